/*
 * Checks game data for mistakes that show only when several assets are put side by side.
 * CheckLevels walks the level list by index, pairing each template with its question row, then
 * inspects the objects of the template and replays the paths its walkthrough names. Findings go to
 * a shared LintReport, which prints them at once and counts refused checks. Most helpers report
 * and carry on, so one run shows as many problems as possible; a DataError that escapes them ends
 * only the check it was thrown in.
 */
#include "app/level_checks.h"

#include <algorithm>
#include <cmath>

#include "app/walkthrough.h"
#include "core/level_data.h"
#include "levels/drag_piece.h"
#include "platform/animator.h"
#include "platform/desktop/sprite_library.h"
#include "platform/skeleton.h"

namespace marble::app {

// Compares the problem count before and after the call, so a file with three problems is refused
// once. Exceptions other than DataError pass through to the caller.
void LintReport::Check(const std::function<void()>& read) {
  ++checked_;
  const std::size_t before = problems_;
  try {
    read();
  } catch (const engine::DataError& e) {
    Problem(e.what());
  }
  // A check run inside another raises the same counter, so a problem in the inner one marks both
  // as refused.
  if (problems_ > before) ++refused_;
}

// A problem reported outside Check is printed but refuses nothing, because only Check turns the
// count into a refusal.
void LintReport::Problem(const std::string& text) {
  ++problems_;
  errors_ << text << '\n';
}

// Leaves the problem count alone, so a check with warnings only is still accepted.
void LintReport::Warning(const std::string& text) {
  ++warnings_;
  errors_ << "warning: " << text << '\n';
}

// Each sprite has its own try block, so one unreadable attachment does not hide the next. A
// skeleton that cannot be loaded throws to the caller instead.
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
  // A text of nothing but spaces, tabs and newlines counts as missing, just like an empty one.
  for (const auto& [language, text] : texts)
    if (text->find_first_not_of(" \t\n") == std::string::npos) report.Problem(where + " has no " + language + " text");
}

// Visits the object itself first, then its children depth first.
void Walk(const engine::GameObject& object, const std::function<void(const engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

// A body on any ancestor counts as the object's own, so a collider on a child of a moving object
// passes.
bool HasBody(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<engine::Rigidbody2D>()) return true;
  return false;
}

// Turns the exception into text so callers can add which object shows the sprite; an empty result
// means it was read.
std::string SpriteProblem(engine::AssetDatabase& assets, const std::string& sprite) {
  try {
    desktop::SpriteLibrary::Read(assets, sprite);
    return {};
  } catch (const engine::DataError& e) {
    return e.what();
  }
}

// A contact the script reacts to can happen in this template: some object carries the tag and a
// collider, a body sits on one side of the pair, and the colliders are of the kind it listens to.
void CheckContact(const std::string& where, const engine::GameObject& piece, const engine::GameObject& root,
                  const LevelNeeds::ContactNeed& contact, LintReport& report) {
  // The tests below go from basic to particular. The first two return, because without a collider
  // on both sides there is no pair to examine; the last two are independent and may both report.
  const std::string what = "reacts to touching an object tagged '" + contact.tag + "'";
  const auto* own = piece.GetComponent<engine::Collider2D>();
  if (!own) {
    report.Problem(where + what + ", but has no collider of its own");
    return;
  }
  std::vector<const engine::Collider2D*> tagged;
  bool anyTagged = false;
  Walk(root, [&](const engine::GameObject& object) {
    // The piece cannot touch itself. If it is the only one with the tag, the report says that no
    // object carries it.
    if (object.tag() != contact.tag || &object == &piece) return;
    // Remembered apart from the collider list so that the message can tell a missing tag from a
    // missing collider.
    anyTagged = true;
    if (const auto* collider = object.GetComponent<engine::Collider2D>()) tagged.push_back(collider);
  });
  if (tagged.empty()) {
    report.Problem(where + what + (anyTagged ? ", but no object with that tag has a collider" : ", but no object in the template carries that tag"));
    return;
  }
  // One body on either side is enough, on the piece or on any of the tagged objects.
  const bool bodied = HasBody(piece) ||
                      std::any_of(tagged.begin(), tagged.end(), [](auto* c) { return HasBody(c->gameObject()); });
  if (!bodied)
    report.Problem(where + what + ", but neither it nor any object with that tag has a Rigidbody2D, so the contact is never reported");
  // A pair counts as a trigger pair when either collider is a trigger. A solid piece and a trigger
  // area therefore fit a trigger contact and not a solid one. One fitting pair is enough.
  const bool fits = std::any_of(tagged.begin(), tagged.end(), [&](auto* c) {
    return (own->isTrigger || c->isTrigger) == contact.trigger;
  });
  if (!fits)
    report.Problem(where + what + (contact.trigger ? " entering a trigger area, but neither collider is a trigger"
                                                   : " as a solid contact, but every such pair has a trigger"));
}

// Each clip event of an animator in the template reaches a component that can take the call.
void CheckClipEvents(const std::string& file, const engine::GameObject& object, LintReport& report) {
  const auto* animator = object.GetComponent<engine::Animator>();
  if (!animator || !animator->clip) return;
  for (const engine::AnimationEvent& event : animator->clip->events) {
    if (animator->EventComponent(event)) continue;
    // Looked up only for an event that found no component, to tell a path that leads nowhere from
    // an object that lacks the component.
    const engine::GameObject* target = animator->EventTarget(event);
    report.Problem(file + ": object '" + object.Path() + "', Animator: clip '" + animator->clip.name() + "' calls " +
                   event.component + "." + event.method + " on " +
                   (event.path.empty() ? "its own object" : "'" + event.path + "'") + ", " +
                   (target ? "which has no " + event.component : "which is not in the template"));
  }
}

// What each piece's script asks of the template, and whether each piece can reach its target.
void CheckPieces(const std::string& file, const engine::GameObject& root, engine::AssetDatabase& assets, LintReport& report) {
  Walk(root, [&](const engine::GameObject& object) {
    CheckClipEvents(file, object, report);
    for (const auto& component : object.components()) {
      if (const auto* effect = dynamic_cast<const engine::ParticleSystem*>(component.get())) {
        const auto& kinds = engine::ParticleSystem::Kinds();
        if (std::find(kinds.begin(), kinds.end(), effect->effect) == kinds.end())
          report.Problem(file + ": object '" + object.Path() + "' plays particles of kind '" + effect->effect +
                         "'; the kinds are confetti, sparkles and bubbles");
      }
      // A renderer with no sprite name is accepted; only a named sprite has to be readable.
      if (const auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(component.get());
          renderer && !renderer->sprite.empty())
        if (const std::string problem = SpriteProblem(assets, renderer->sprite); !problem.empty())
          report.Problem(file + ": object '" + object.Path() + "' shows sprite '" + renderer->sprite + "', which cannot be read: " + problem);
      const auto* script = dynamic_cast<const LevelScript*>(component.get());
      if (!script) continue;
      const std::string where = file + ": object '" + object.Path() + "', " + component->type().name() + ": ";
      // The script lists its own needs: problems it found itself, sprites it will show and
      // contacts it listens for. A new kind of script is covered once it describes them.
      LevelNeeds needs;
      script->DescribeNeeds(needs);
      for (const std::string& problem : needs.problems()) report.Problem(where + problem);
      for (const LevelNeeds::SpriteNeed& sprite : needs.sprites())
        if (const std::string problem = SpriteProblem(assets, sprite.name); !problem.empty())
          report.Problem(where + "'" + sprite.field + "' shows sprite '" + sprite.name + "', which cannot be read: " + problem);
      for (const LevelNeeds::ContactNeed& contact : needs.contacts()) CheckContact(where, object, root, contact, report);
      const auto* piece = dynamic_cast<const DragPiece*>(script);
      if (piece && piece->obj && piece->objFit) {
        // The distance between two points is never less than their difference in depth, so moving
        // the piece sideways cannot make up for it. With z at 0 and 0.5 and a snap distance of
        // 0.4, the depth of 0.5 is reported; an equal depth is reported too.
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
      // Waits, clicks and hints are not checked for object paths.
      if (move.kind == WalkthroughMove::Kind::Wait || move.kind == WalkthroughMove::Kind::Click ||
          move.kind == WalkthroughMove::Kind::Hint)
        continue;
      for (const std::string* path : {&move.path, &move.target}) {
        // An empty path means the move names no object there. The others are looked up from the
        // template's root.
        if (path->empty() || root.transform().Find(*path)) continue;
        report.Problem(file + " line " + std::to_string(move.line) + ": level '" + root.name() + "' has no object '" +
                       *path + "'");
      }
    }
  } catch (const WalkthroughError& e) {
    // Reported here rather than passed on, so that an unreadable walkthrough does not keep the
    // later levels from being checked.
    report.Problem(e.what());
  }
}

}  // namespace

void CheckLevels(const std::filesystem::path& gameData, engine::AssetDatabase& assets, LintReport& report) {
  const auto levels = assets.Load<DataLevel>("assets/level_list");
  const auto questions = assets.Load<DataQuest>("texts/questions");
  const std::string questionFile = assets.PathOf("texts/questions").string();
  const std::size_t templates = levels->entitys.size(), rows = questions->quests.size();
  // A differing count is reported and the loop still runs. With 30 templates and 28 rows, levels
  // 29 and 30 have their pieces and walkthroughs checked but no question; surplus rows are not
  // looked at.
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
    CheckPieces(assets.PathOf(level.name()).string(), root, assets, report);
    CheckWalkthrough(gameData, level.name(), root, report);
  }
}

}  // namespace marble::app
