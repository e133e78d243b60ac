#include "app/level_checks.h"

#include <algorithm>
#include <cmath>

#include "app/walkthrough.h"
#include "core/level_data.h"
#include "levels/drag_piece.h"
#include "platform/desktop/sprite_library.h"
#include "platform/skeleton.h"

namespace marble::app {

void LintReport::Check(const std::function<void()>& read) {
  ++checked_;
  const std::size_t before = problems_;
  try {
    read();
  } catch (const engine::DataError& e) {
    Problem(e.what());
  }
  if (problems_ > before) ++refused_;
}

void LintReport::Problem(const std::string& text) {
  ++problems_;
  errors_ << text << '\n';
}

void LintReport::Warning(const std::string& text) {
  ++warnings_;
  errors_ << "warning: " << text << '\n';
}

void CheckSkeleton(engine::AssetDatabase& assets, const std::string& name, LintReport& report) {
  const auto skeleton = assets.Load<engine::SkeletonData>(name);
  for (const auto& [attachment, sprite] : skeleton->attachments) {
    try {
      desktop::SpriteLibrary::Read(assets, sprite);
    } catch (const engine::DataError& e) {
      report.Problem(assets.PathOf(name).string() + ": attachment '" + attachment + "' shows sprite '" + sprite +
                     "', which cannot be read: " + e.what());
    }
  }
}

namespace {

void CheckQuestion(const std::string& where, const Quest& row, LintReport& report) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"english", &row.english}, {"vietnamese", &row.vietnamese}, {"es", &row.es}, {"ru", &row.ru}, {"fr", &row.fr}};
  for (const auto& [language, text] : texts)
    if (text->find_first_not_of(" \t\n") == std::string::npos) report.Problem(where + " has no " + language + " text");
}

void Walk(const engine::GameObject& object, const std::function<void(const engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

// What each piece's script asks of the template, and whether each piece can reach its target.
void CheckPieces(const std::string& file, const engine::GameObject& root, LintReport& report) {
  Walk(root, [&](const engine::GameObject& object) {
    for (const auto& component : object.components()) {
      if (const auto* effect = dynamic_cast<const engine::ParticleSystem*>(component.get())) {
        const auto& kinds = engine::ParticleSystem::Kinds();
        if (std::find(kinds.begin(), kinds.end(), effect->effect) == kinds.end())
          report.Problem(file + ": object '" + object.Path() + "' plays particles of kind '" + effect->effect +
                         "'; the kinds are confetti, sparkles and bubbles");
      }
      const auto* piece = dynamic_cast<const DragPiece*>(component.get());
      if (!piece) continue;
      const std::string where = file + ": object '" + object.Path() + "', " + component->type().name() + ": ";
      LevelNeeds needs;
      piece->DescribeNeeds(needs);
      for (const std::string& problem : needs.problems()) report.Problem(where + problem);
      if (piece->obj && piece->objFit) {
        const float depth = std::fabs(piece->obj->transform().position().z - piece->objFit->transform().position().z);
        if (depth >= piece->dis)
          report.Problem(where + "the piece lies " + std::to_string(depth) + " deeper or nearer than its target, more than its snap distance " +
                         std::to_string(piece->dis) + ", so it can never fit");
      }
    }
  });
}

void CheckWalkthrough(const std::filesystem::path& gameData, const std::string& level, const engine::GameObject& root,
                      LintReport& report) {
  try {
    const std::string file = WalkthroughFile(gameData, level).string();
    for (const WalkthroughMove& move : ReadWalkthrough(gameData, level)) {
      if (move.kind == WalkthroughMove::Kind::Wait || move.kind == WalkthroughMove::Kind::Click) continue;
      for (const std::string* path : {&move.path, &move.target}) {
        if (path->empty() || root.transform().Find(*path)) continue;
        report.Problem(file + " line " + std::to_string(move.line) + ": level '" + root.name() + "' has no object '" +
                       *path + "'");
      }
    }
  } catch (const WalkthroughError& e) {
    report.Problem(e.what());
  }
}

}  // namespace

void CheckLevels(const std::filesystem::path& gameData, engine::AssetDatabase& assets, LintReport& report) {
  const auto levels = assets.Load<DataLevel>("assets/level_list");
  const auto questions = assets.Load<DataQuest>("texts/questions");
  const std::string questionFile = assets.PathOf("texts/questions").string();
  const std::size_t templates = levels->entitys.size(), rows = questions->quests.size();
  if (rows != templates)
    report.Problem(questionFile + ": " + std::to_string(rows) + " question rows for " + std::to_string(templates) +
                   " level templates; each template needs its row, in the same order");
  for (std::size_t i = 0; i < templates; ++i) {
    const engine::Asset<engine::Prefab>& level = levels->entitys[i];
    if (!level) continue;  // a null entry is already a refusal of the list
    if (i < rows)
      CheckQuestion(questionFile + ": the question of level " + std::to_string(i + 1) + " (" + level.name() + ")",
                    questions->quests[i], report);
    const engine::GameObject& root = level->root();
    CheckPieces(assets.PathOf(level.name()).string(), root, report);
    CheckWalkthrough(gameData, level.name(), root, report);
  }
}

}  // namespace marble::app
