#pragma once
// Plays the levels' walkthroughs in order, one finger action a frame, the way a player would: it
// waits for each level, makes its moves, closes the rate prompt when it asks, checks that the
// level is won only after its last move began, and takes the win panel's button to the next
// level. It runs before every frame of whatever front end drives the engine.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/walkthrough.h"
#include "platform/engine.h"

namespace marble::app {

struct LevelResult {
  int number = 0;         // the level number the player saw
  std::string level;      // its template
  bool won = false;
  double seconds = 0;     // game time from the level's start to its win (or to giving up)
  std::string problem;    // why it does not count as won
};

class AutoplayDriver {
 public:
  // Plays the templates from `first` (0-based) to `last` inclusive; one line per level goes to `out`.
  AutoplayDriver(std::filesystem::path gameData, std::ostream& out, int first, int last);

  // Runs before each frame; false once every level has been played.
  bool BeforeFrame(engine::Engine& engine);
  const std::vector<LevelResult>& results() const { return results_; }
  bool AllWon() const;

  // Game seconds a level may take after its last move began before it counts as not won.
  static constexpr double kPatience = 12;
  // Frames a drag takes from the piece to its target.
  static constexpr int kDragFrames = 12;

 private:
  enum class Phase { WaitForLevel, Settle, Play, AwaitWin, AwaitPanel, Done };
  void BeginLevel(engine::Engine& engine);
  // One frame's finger work for the current move; true when the move is over.
  bool Step(engine::Engine& engine, const WalkthroughMove& move);
  void Finish(bool won, std::string problem);
  bool DismissPrompt(engine::Engine& engine);
  // While a full-screen ad is up the game is behind it: the player waits, and closes it once the
  // presenter offers its close button. True while one is up.
  bool WatchAd(engine::Engine& engine);
  // The hint move: tap the hint button, then wait until the hint shows. False while waiting.
  bool AskForHint(engine::Engine& engine, const WalkthroughMove& move, int frame);
  // The finger of a move goes down and comes up again.
  void Press(engine::Engine& engine, engine::Vec2 screen);
  void Release(engine::Engine& engine);
  void NextLevel(engine::Engine& engine);

  std::filesystem::path gameData_;
  std::ostream& out_;
  int index_, last_;
  Phase phase_ = Phase::WaitForLevel;
  engine::ObjectId levelRoot_{};
  int settleFrames_ = 0;
  double levelStart_ = 0;
  double lastMoveStart_ = -1;
  double waitUntil_ = 0;
  double deadline_ = 0;
  std::vector<WalkthroughMove> moves_;
  std::size_t move_ = 0;  // the next move to begin
  int frameOfMove_ = 0;   // finger actions of the current move done so far
  engine::Vec3 pressedAt_;  // world point of the current press
  bool fingerDown_ = false;  // a move has pressed and not yet let go
  std::string moveProblem_;  // why the current move cannot go on; the level is then not won
  std::vector<LevelResult> results_;
};

}  // namespace marble::app
