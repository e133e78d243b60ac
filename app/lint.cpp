/*
 * Loads the game data asset by asset and sums up how much of it was refused. RunLint starts an
 * engine on the data folder and wraps each asset in LintReport::Check, so a broken one is counted
 * and the next is still read. Scenes, levels, sprites, clips and skeletons are found by listing
 * folders, while the notification plan, house ads and level list are checked only if present. The
 * exit code follows the refusals alone.
 */
#include "app/lint.h"

#include <algorithm>

#include <filesystem>
#include <set>

#include "app/level_checks.h"
#include "app/panel_checks.h"
#include "platform/animator.h"
#include "platform/desktop/sprite_library.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/skeleton.h"
#include "services/notification_plan.h"

namespace marble::app {

namespace {

constexpr const char* kNotificationPlan = "texts/notifications";
constexpr const char* kHouseAds = "ads/house_ads";

// The desktop's house ads: the card and banner templates read, and every ad's picture exists.
void CheckHouseAds(engine::AssetDatabase& assets, LintReport& report) {
  // These checks are nested in the caller's own, so a broken card template counts as two refusals:
  // the template and the ad list.
  for (const char* layout : {"ads/house_card", "ads/house_banner"}) report.Check([&] { assets.Load<engine::Prefab>(layout); });
  const auto list = assets.Load<engine::HouseAdList>(kHouseAds);
  const std::string file = assets.PathOf(kHouseAds).string();
  if (list->ads.empty()) report.Problem(file + ": the list has no ad");
  for (std::size_t i = 0; i < list->ads.size(); ++i) {
    const engine::HouseAd& ad = list->ads[i];
    if (ad.title.empty()) report.Problem(file + ": ad " + std::to_string(i) + " has no title");
    // An empty name is caught first, before a path is built from it.
    if (ad.picture.empty() || !std::filesystem::exists(assets.PathOf(ad.picture)))
      report.Problem(file + ": ad " + std::to_string(i) + " ('" + ad.title + "') shows the sprite '" + ad.picture +
                     "', which is not in the game data");
  }
}

// Names of the assets below `folder`, its subfolders included ("sprites/items/hat").
std::vector<std::string> AssetsBelow(const std::filesystem::path& root, const std::string& folder) {
  std::vector<std::string> names;
  const std::filesystem::path dir = root / folder;
  // A missing folder gives an empty list, so game data without clips, for instance, is not
  // refused.
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Turns a file path into an asset name: sprites/items/hat.json below the root becomes
    // "sprites/items/hat", with forward slashes on every platform.
    std::filesystem::path name = entry.path().lexically_relative(root);
    name.replace_extension();
    names.push_back(name.generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int RunLint(const CommonOptions& options, std::ostream& out, std::ostream& errors) {
  LintReport report(errors);
  try {
    engine::EngineConfig config;
    config.gameData = options.gameData;
    config.network = std::make_unique<engine::SwitchableNetwork>();
    engine::Engine engine(std::move(config));
    engine::AssetDatabase& assets = engine.assets();

    for (const std::string& scene : assets.List("scenes")) {
      // "scenes/Menu" becomes "Menu". A name without a slash stays whole, since npos + 1 wraps to
      // 0.
      const std::string name = scene.substr(scene.find('/') + 1);
      report.Check([&] { CheckPanelShades(engine, name, report); });
    }
    for (const std::string& level : assets.List("levels"))
      report.Check([&] { assets.Load<engine::Prefab>(level); });
    for (const std::string& sprite : AssetsBelow(options.gameData, "sprites"))
      report.Check([&] { desktop::SpriteLibrary::Read(assets, sprite); });
    for (const std::string& clip : AssetsBelow(options.gameData, "clips"))
      report.Check([&] { assets.Load<engine::AnimationClip>(clip); });
    for (const std::string& skeleton : AssetsBelow(options.gameData, "skeletons"))
      report.Check([&] { CheckSkeleton(assets, skeleton, report); });
    if (std::filesystem::exists(assets.PathOf(kNotificationPlan)))
      report.Check([&] {
        for (const std::string& problem : PlanProblems(*assets.Load<NotificationData>(kNotificationPlan)))
          report.Problem(assets.PathOf(kNotificationPlan).string() + ": " + problem);
      });
    if (std::filesystem::exists(assets.PathOf(kHouseAds))) report.Check([&] { CheckHouseAds(assets, report); });
    // The templates were already loaded one by one above; this pass looks at how they fit their
    // questions, scripts and walkthroughs.
    if (std::filesystem::exists(assets.PathOf("assets/level_list")))
      report.Check([&] { CheckLevels(options.gameData, assets, report); });
  } catch (const engine::DataError& e) {
    // Reached by a DataError thrown outside any Check, for example while the engine is set up; no
    // summary is printed then.
    errors << e.what() << '\n';
    return 1;
  }
  const int checked = report.checked();
  out << "checked " << checked << (checked == 1 ? " file: " : " files: ")
      << (report.refused() == 0 ? "all accepted" : std::to_string(report.refused()) + " refused");
  if (report.warnings() > 0) out << ", " << report.warnings() << (report.warnings() == 1 ? " warning" : " warnings");
  out << '\n';
  // Warnings appear in the summary but do not change the exit code.
  return report.refused() == 0 ? 0 : 1;
}

}  // namespace marble::app
