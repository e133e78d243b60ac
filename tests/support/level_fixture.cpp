/*
 * Puts shipped levels into the test's own data folder, opens the game on them and plays them with
 * a simulated finger. OpenLevel has to come first, because the other fixture methods look up the
 * spawned level, its camera or its traces. Paths are resolved below the root of the level spawned
 * last, world points are projected to screen pixels, and each pointer event is followed by a frame
 * so that the game sees it. The reading methods take their answers from the trace, the log and the
 * skeletons.
 */
#include "tests/support/level_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace marble::testing {
namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Read whole and compared at once: a character at a time is slow in the sanitizer build.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Sizes are compared first, so files of different length are never read. If neither size can be
  // read, both calls return the same value and only `error` makes the answer false, which leads to
  // a fresh copy.
  std::error_code error;
  if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error) return false;
  return Contents(a) == Contents(b);
}

// Makes `to` hold every file of `from` as shipped. A file the test has not changed since the last
// open is left alone: rewriting a few hundred files at each open is what a test that opens a
// level per row of its table would spend most of its time on.
void CopyShipped(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
    const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
    if (entry.is_directory()) {
      std::filesystem::create_directories(target);
    } else if (!std::filesystem::exists(target) || !SameBytes(entry.path(), target)) {
      std::filesystem::create_directories(target.parent_path());
      std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

std::vector<std::string> ShippedLevels() {
  std::ifstream file(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "assets/level_list.json");
  // Kept whole: a loop over a part of a temporary would read freed memory.
  const nlohmann::json list = nlohmann::json::parse(file);
  std::vector<std::string> names;
  for (const auto& entry : list.at("fields").at("entitys")) {
    const std::string path = entry.get<std::string>();
    // "levels/drag0a" becomes "drag0a". A name without a slash stays whole, since npos + 1 wraps
    // to 0.
    names.push_back(path.substr(path.find('/') + 1));
  }
  return names;
}

void LevelFixture::OpenLevel(const std::string& name, const std::vector<std::string>& after, int screenWidth,
                             int screenHeight) {
  for (const char* part : {"levels", "skeletons", "clips"}) {
    const std::filesystem::path from = std::filesystem::path(MARBLE_GAME_DATA_DIR) / part;
    // A missing folder is skipped, since iterating over it would throw.
    if (std::filesystem::exists(from)) CopyShipped(from, data.path() / part);
  }
  std::vector<std::string> list = {"levels/" + name};
  for (const std::string& next : after) list.push_back("levels/" + next);
  UseLevels(list);
  StartGame();  // a fresh engine reads the level list anew
  // The size is set between StartGame and OpenGame, so it applies to the new engine before the
  // scene opens. Both sides must be positive, or the default stays.
  if (screenWidth > 0 && screenHeight > 0) game->SetScreenSize(screenWidth, screenHeight);
  OpenGame();
  Frames(2);
}

engine::GameObject& LevelFixture::root() const {
  const auto& spawned = controller().listLevelObject;
  // Throws because a function returning a reference cannot use gtest's ASSERT macros, which return
  // void.
  if (spawned.empty() || !spawned.back()) throw std::runtime_error("no level is spawned");
  return *spawned.back();
}

engine::GameObject& LevelFixture::Part(const std::string& path) const {
  engine::Transform* found = root().transform().Find(path);
  if (!found) throw std::runtime_error("the level has no '" + path + "'");
  return found->gameObject();
}

engine::Vec2 LevelFixture::OnScreen(engine::Vec3 world) const {
  const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void LevelFixture::DragTo(const std::string& piece, engine::Vec3 world) {
  // Read before the press, so the path stays a straight line even as the piece moves with the
  // finger.
  const engine::Vec3 from = At(piece);
  game->PointerDown(OnScreen(from));
  Frames(1);
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) {
    // Step 1 is a sixth of the way and step 6 is exactly `world`, where the release follows.
    // Without the cast, integer division would give 0 until the last step.
    game->PointerMove(OnScreen(engine::Lerp(from, world, static_cast<float>(i) / kSteps)));
    Frames(1);
  }
  game->PointerUp(OnScreen(world));
  Frames(1);
}

void LevelFixture::Place(const std::string& piece, const std::string& target) {
  Drag(piece, target);
  Seconds(0.5);
}

void LevelFixture::UntilArrived(const std::string& piece) {
  // Waits at most 60 frames, one second at the rate Seconds uses. The assertion leaves only this
  // function, so a caller goes on after a failure.
  for (int i = 0; i < 60 && Part(piece).activeSelf(); ++i) Frames(1);
  ASSERT_FALSE(Part(piece).activeSelf()) << piece << " never arrived";
}

void LevelFixture::PlaceAndArrive(const std::string& piece, const std::string& target) {
  Drag(piece, target);
  UntilArrived(piece);
}

int LevelFixture::Sounds(const std::string& clip) const {
  int n = 0;
  for (const auto& e : trace.Of("sound")) n += e["clip"] == "sounds/" + clip ? 1 : 0;
  return n;
}

void LevelFixture::Tap(const std::string& path) {
  const engine::Vec2 point = OnScreen(At(path));
  game->PointerDown(point);
  Frames(1);
  game->PointerUp(point);
  Frames(1);
}

void LevelFixture::Rub(const std::string& path, int frames) {
  const engine::Vec3 centre = At(path);
  game->PointerDown(OnScreen(centre));
  Frames(1);
  for (int i = 0; i < frames; ++i) {
    // Frames 0 to 3 sit half a unit to the right, 4 to 7 half a unit to the left, then right
    // again.
    game->PointerMove(OnScreen(centre + engine::Vec3{(i / 4) % 2 == 0 ? 0.5f : -0.5f, 0, 0}));
    Frames(1);
  }
  game->PointerUp(game->pointerPosition());
  Frames(1);
}

std::vector<std::string> LevelFixture::Faults() const {
  std::vector<std::string> faults = Errors();
  // Lines that IsReminderHandOver recognises are left out too.
  std::erase_if(faults, [](const std::string& line) { return line.starts_with("VERSION") || IsReminderHandOver(line); });
  return faults;
}

std::vector<std::string> LevelFixture::AnimationsPlayed(const std::string& path) const {
  // Trace events carry the full scene path, so the path below the level's root is widened before
  // comparing.
  const std::string full = Part(path).Path();
  std::vector<std::string> names;
  for (const auto& e : trace.Of("animation"))
    if (e["path"] == full) names.push_back(e["name"]);
  return names;
}

std::string LevelFixture::Showing(const std::string& path, const std::string& slot) const {
  auto& skeleton = PartComponent<engine::SkeletonAnimation>(path).skeleton();
  engine::Slot* found = skeleton.FindSlot(slot);
  // A misspelt slot throws, so it cannot pass for a slot that shows nothing.
  if (!found) throw std::runtime_error("the skeleton on '" + path + "' has no slot '" + slot + "'");
  return found->attachment;
}

}  // namespace marble::testing
