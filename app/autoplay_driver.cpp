/*
 * Plays levels the way a finger would, with a small action before each frame. BeforeFrame is a
 * state machine: it waits for a new level object, lets it settle, feeds the walkthrough's moves
 * through Step, waits for the win and taps the win panel's next button, which leads back to the
 * first phase. A level that fails skips the panel and is left through NextLevel. `index_` is the
 * level being played, and `move_` and `frameOfMove_` are the place within its walkthrough. Ads and
 * the rate prompt are dealt with before a move, which stands still meanwhile.
 */
#include "app/autoplay_driver.h"

#include <cstdio>
#include <utility>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/spawn_level.h"
#include "hints/hint_manager.h"
#include "platform/ads.h"
#include "ui/panel_game_play.h"
#include "ui/ui_controller.h"

namespace marble::app {

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

GameController* Controller() { return GameController::Instance.get(); }

// The last entry of the list counts as the current level. A missing controller or an empty list
// gives nullptr, which BeforeFrame takes as not there yet.
GameObject* CurrentLevelRoot() {
  GameController* controller = Controller();
  if (!controller || controller->listLevelObject.empty()) return nullptr;
  return controller->listLevelObject.back().get();
}

Vec2 OnScreen(Vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw engine::EngineError("there is no main camera to aim the finger with");
  const Vec3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// A button below `root` (or `root` itself) named `name`.
engine::Button* FindButton(GameObject& root, std::string_view name) {
  // Searches depth first with the root ahead of its children. An object with the right name but no
  // Button does not end the search.
  if (root.name() == name)
    if (auto* button = root.GetComponent<engine::Button>()) return button;
  for (const auto& child : root.children())
    if (auto* button = FindButton(*child, name)) return button;
  return nullptr;
}

// Press and release both go in before the next frame, unlike a walkthrough's Tap move, which keeps
// the finger down over a frame.
void Tap(Engine& engine, const engine::Button& button) {
  const Vec2 centre = button.CenterOnScreen();
  engine.PointerDown(centre);
  engine.PointerUp(centre);
}

}  // namespace

AutoplayDriver::AutoplayDriver(std::filesystem::path gameData, std::ostream& out, int first, int last)
    : gameData_(std::move(gameData)), out_(out), index_(first), last_(last) {}

// No results counts as not won, so a run that never got to a level cannot pass.
bool AutoplayDriver::AllWon() const {
  if (results_.empty()) return false;
  for (const LevelResult& r : results_)
    if (!r.won) return false;
  return true;
}

// Returns true while the run goes on. False means that the last level has been dealt with or that
// the win panel never offered the next one, and the caller then stops.
bool AutoplayDriver::BeforeFrame(Engine& engine) {
  const double now = engine.clock().time;
  switch (phase_) {
    case Phase::WaitForLevel: {
      GameObject* root = CurrentLevelRoot();
      // The previous level's object may still be the last in the list while the next one is being
      // made; comparing ids keeps it from being played twice.
      if (!root || root->id() == levelRoot_ || !engine.IsLive(*root)) return true;
      levelRoot_ = root->id();
      settleFrames_ = 2;  // the pieces take their first frame before the finger comes
      phase_ = Phase::Settle;
      return true;
    }
    case Phase::Settle:
      // From 2, the first call counts down to 1 and waits, and the second reaches 0 and begins the
      // level, so two frames pass after the level is found.
      if (--settleFrames_ > 0) return true;
      BeginLevel(engine);
      return phase_ != Phase::Done;
    case Phase::Play: {
      if (WatchAd(engine) || DismissPrompt(engine)) return true;
      GameController& controller = *Controller();
      if (controller.IsLevelWon()) {
        // Zero or more means that the last move has begun. A win before that shows that the
        // walkthrough no longer fits the level, so it counts as a failure.
        if (lastMoveStart_ >= 0) {  // won during its last move
          // A tap piece can win on the press itself; the finger still lifts, as a player's does,
          // so that the win panel's button takes the next tap.
          if (fingerDown_) Release(engine);
          phase_ = Phase::AwaitWin;
          // Goes straight on to AwaitWin so that the win can be recorded before another frame
          // runs. No deadline is set on this path, because the level is already won.
          return BeforeFrame(engine);
        }
        Finish(false, "won before its last move");
        NextLevel(engine);
        return phase_ != Phase::Done;
      }
      const WalkthroughMove& move = moves_[move_];
      // Noted before Step runs, so a win caused by the very first frame of the last move counts.
      // With three moves this happens when `move_` is 2.
      if (frameOfMove_ == 0 && move_ + 1 == moves_.size()) lastMoveStart_ = now;
      bool over = false;
      engine.Guard(controller, "walkthrough", [&] { over = Step(engine, move); });
      // AskForHint reports its failures here. The exchange empties the text, or the next level
      // would fail with the same message.
      if (!moveProblem_.empty()) {
        Finish(false, std::exchange(moveProblem_, {}));
        NextLevel(engine);
        return phase_ != Phase::Done;
      }
      if (!over) return true;
      frameOfMove_ = 0;
      // The win may come some time after the last move, so AwaitWin gets kPatience seconds before
      // the level is given up.
      if (++move_ == moves_.size()) {
        phase_ = Phase::AwaitWin;
        deadline_ = now + kPatience;
      }
      return true;
    }
    case Phase::AwaitWin:
      if (WatchAd(engine) || DismissPrompt(engine)) return true;
      if (Controller()->IsLevelWon()) {
        Finish(true, "");
        // The run ends on its last win and leaves the panel alone, since a tap there would open a
        // level nobody asked for.
        if (index_ >= last_) {
          phase_ = Phase::Done;
          return false;
        }
        phase_ = Phase::AwaitPanel;
        deadline_ = now + kPatience;
      } else if (now >= deadline_) {
        Finish(false, "not won " + std::to_string(static_cast<int>(kPatience)) + " s after its last move");
        NextLevel(engine);
        return phase_ != Phase::Done;
      }
      return true;
    case Phase::AwaitPanel: {
      if (WatchAd(engine)) return true;
      GameObject& panel = *GameController::UI().panelWin;
      if (panel.activeInHierarchy()) {
        // Here the button itself brings the next level, so `index_` moves on with the tap and
        // ChooseLevel is not called, unlike in NextLevel.
        if (engine::Button* next = FindButton(panel, "BtnNext")) {
          Tap(engine, *next);
          ++index_;
          phase_ = Phase::WaitForLevel;
          return true;
        }
      }
      if (now >= deadline_) {
        out_ << "the win panel did not offer the next level; stopping\n";
        phase_ = Phase::Done;
        return false;
      }
      return true;
    }
    case Phase::Done: return false;
  }
  return false;
}

// The start time and counters are reset before the walkthrough is read, because Finish works out
// the seconds from `levelStart_` even when the reading fails.
void AutoplayDriver::BeginLevel(Engine& engine) {
  levelStart_ = engine.clock().time;
  lastMoveStart_ = -1;
  move_ = 0;
  frameOfMove_ = 0;
  const auto& templates = Controller()->spawner->dataLevel->entitys;
  const std::string name = index_ < static_cast<int>(templates.size()) ? templates[index_].name() : "?";
  try {
    moves_ = ReadWalkthrough(gameData_, name);
    phase_ = Phase::Play;
  } catch (const WalkthroughError& e) {
    moves_.clear();
    Finish(false, e.what());
    NextLevel(engine);
  }
}

// Plays one frame of a move and returns true when the move is over. Each call raises
// `frameOfMove_`, so `frame` runs 0, 1, 2 and so on until BeforeFrame resets the counter for the
// next move.
bool AutoplayDriver::Step(Engine& engine, const WalkthroughMove& move) {
  GameObject& root = *CurrentLevelRoot();
  const auto find = [&](const std::string& path) -> GameObject& {
    engine::Transform* found = root.transform().Find(path);
    if (!found)
      throw engine::EngineError("walkthrough line " + std::to_string(move.line) + ": level '" + root.name() +
                                "' has no object '" + path + "'");
    return found->gameObject();
  };
  const int frame = frameOfMove_++;
  using Kind = WalkthroughMove::Kind;
  switch (move.kind) {
    case Kind::Drag: {
      if (frame == 0) {
        pressedAt_ = find(move.path).transform().position();
        Press(engine, OnScreen(pressedAt_));
        return false;
      }
      if (frame <= kDragFrames) {
        // The target is looked up again each frame, so one that moves is still met, while the
        // start stays where the finger went down. At frame kDragFrames the fraction is exactly 1,
        // so the finger is on the target before it lifts.
        const Vec3 target = find(move.target).transform().position();
        engine.PointerMove(OnScreen(engine::Lerp(pressedAt_, target, static_cast<float>(frame) / kDragFrames)));
        return false;
      }
      if (frame == kDragFrames + 1) {
        Release(engine);
        return false;
      }
      return true;  // one frame for the release to land
    }
    case Kind::Tap:
      // Frame 0 presses, frame 1 lifts and frame 2 ends the move, so the press and the release
      // each get a frame of their own.
      if (frame == 0) {
        Press(engine, OnScreen(find(move.path).transform().position()));
        return false;
      }
      if (frame == 1) {
        Release(engine);
        return false;
      }
      return true;
    case Kind::Rub: {
      if (frame == 0) {
        pressedAt_ = find(move.path).transform().position();
        Press(engine, OnScreen(pressedAt_));
        return false;
      }
      if (frame <= move.frames) {
        // To and fro across the object, a little each frame, as a rubbing finger does.
        const float swing = ((frame / 4) % 2 == 0 ? 0.5f : -0.5f);
        // Frames 1 to 3 hold the finger half a unit along +x, frames 4 to 7 half a unit the other
        // way, and frames 8 to 11 are back at +x.
        engine.PointerMove(OnScreen(pressedAt_ + Vec3{swing, 0, 0}));
        return false;
      }
      if (frame == move.frames + 1) {
        Release(engine);
        return false;
      }
      return true;
    }
    case Kind::Wait:
      if (frame == 0) waitUntil_ = engine.clock().time + move.seconds;
      // The small margin absorbs rounding in the clock, which could otherwise cost one more frame
      // when the time is exactly due.
      return engine.clock().time + 1e-9 >= waitUntil_;
    case Kind::Click: {
      // Looked up through the engine and not below the level's root, so a walkthrough can reach
      // buttons that are outside the level.
      GameObject* object = engine.FindByPath(move.path, true);
      engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
      if (!button)
        throw engine::EngineError("walkthrough line " + std::to_string(move.line) + ": there is no button at '" +
                                  move.path + "'");
      if (frame == 0) Tap(engine, *button);
      return frame >= 1;
    }
    case Kind::Hint: return AskForHint(engine, move, frame);
  }
  return true;
}

// Taps the hint button on frame 0 and then checks each frame whether the hint has been granted.
// Failures go into `moveProblem_` with a false result, and BeforeFrame ends the level when it sees
// the text.
bool AutoplayDriver::AskForHint(Engine& engine, const WalkthroughMove& move, int frame) {
  const std::string line = "walkthrough line " + std::to_string(move.line) + ": ";
  const auto panels = engine.FindObjectsOfType<PanelGamePlay>();
  GameObject* button = panels.empty() ? nullptr : panels.front()->hintButton().get();
  if (frame == 0) {
    engine::Button* tappable = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!tappable || !button->activeInHierarchy()) {
      moveProblem_ = line + "the hint button is not shown";
      return false;
    }
    Tap(engine, *tappable);
    waitUntil_ = engine.clock().time + kPatience;
    return false;
  }
  // Granted: the button has gone and the level's hint manager shows its steps.
  const Ref<HintManager>& hints = HintManager::Instance();
  if (!button->activeSelf() && hints && hints->isHint) return true;
  if (engine.clock().time >= waitUntil_)
    moveProblem_ = line + "the hint was not granted within " + std::to_string(static_cast<int>(kPatience)) + " s";
  return false;
}

// True while an ad is showing, which holds the level's moves back. The finger is lifted first, so
// that the tap on the close button is a fresh press. Until a close button is offered, the frames
// simply pass.
bool AutoplayDriver::WatchAd(Engine& engine) {
  engine::AdsService& ads = engine.Service<engine::AdsService>();
  if (!ads.IsShowing()) return false;
  if (fingerDown_) Release(engine);
  if (engine::Button* close = ads.OfferedClose()) Tap(engine, *close);
  return true;
}

void AutoplayDriver::Press(Engine& engine, Vec2 screen) {
  engine.PointerDown(screen);
  fingerDown_ = true;
}

void AutoplayDriver::Release(Engine& engine) {
  // Lifts where the pointer already is, so letting go adds no movement to a drag.
  engine.PointerUp(engine.pointerPosition());
  fingerDown_ = false;
}

// The rate prompt opens over level 5 and blocks the pieces; a player closes it with "Not now".
bool AutoplayDriver::DismissPrompt(Engine& engine) {
  UiController& ui = GameController::UI();
  GameObject& rate = *ui.panelRate;
  // `frameOfMove_` is 0 between moves. In the middle of one the prompt has to wait, because a tap
  // on it would lift the finger from the piece being dragged.
  if (!rate.activeInHierarchy() || frameOfMove_ != 0) return false;
  if (engine::Button* later = FindButton(rate, "BtnLater")) {
    Tap(engine, *later);
    return true;
  }
  return false;
}

// Must run before `index_` moves on, because the level's name is looked up by it; an index past
// the list is written as "?".
void AutoplayDriver::Finish(bool won, std::string problem) {
  const double now = Engine::Current().clock().time;
  LevelResult r;
  r.number = GameData::HighestQuizText;
  const auto& templates = Controller()->spawner->dataLevel->entitys;
  r.level = index_ < static_cast<int>(templates.size()) ? templates[index_].name() : "?";
  r.won = won;
  r.seconds = now - levelStart_;
  r.problem = std::move(problem);
  // snprintf cuts a line that would not fit. The problem text is written to the stream separately,
  // so its length does not matter.
  char line[256];
  std::snprintf(line, sizeof line, "level %3d  %-22s %s %6.2f s", r.number, r.level.c_str(), won ? "won in    " : "NOT WON at",
                r.seconds);
  out_ << line;
  if (!won) out_ << "  (" << r.problem << ")";
  out_ << '\n';
  results_.push_back(std::move(r));
}

// Leaves a failed level without the win panel by asking the controller for the next one directly.
// `levelRoot_` still holds the failed level's id, so WaitForLevel waits until a different object
// appears.
void AutoplayDriver::NextLevel(Engine& engine) {
  if (fingerDown_) Release(engine);
  if (index_ >= last_) {
    phase_ = Phase::Done;
    return;
  }
  ++index_;
  phase_ = Phase::WaitForLevel;
  GameController::Instance->ChooseLevel(index_);
}

}  // namespace marble::app
