#pragma once
// A level's walkthrough: the moves that solve it, as a player would make them. One move a line in
// data/walkthroughs/<template>.txt; `#` starts a comment.
//
//   drag PIECE TARGET   press on PIECE, move the finger onto TARGET, let go
//   tap PATH            press on PATH and let go
//   rub PATH [FRAMES]   press on PATH and rub to and fro for FRAMES frames (60 unless given)
//   wait SECONDS        let game time pass
//   click PATH          tap the interface button at PATH (a path from the scene's root)
//   hint                tap the hint button and wait until the hint is granted, watching the
//                       rewarded video through when the level asks for one
//
// PIECE, TARGET and a tapped or rubbed PATH are paths below the level's root object
// ("Scarecrow/PoleSpot").

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace marble::app {

struct WalkthroughMove {
  enum class Kind { Drag, Tap, Rub, Wait, Click, Hint };
  Kind kind = Kind::Wait;
  std::string path;    // the piece, tapped or rubbed object, or button
  std::string target;  // drag only
  int frames = 0;      // rub only
  double seconds = 0;  // wait only
  int line = 0;
};

// A walkthrough that cannot be read; the text names the file and line.
class WalkthroughError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<WalkthroughMove> ParseWalkthrough(const std::string& text, const std::string& file);
// The walkthrough of a level template ("levels/dg" → walkthroughs/dg.txt).
std::filesystem::path WalkthroughFile(const std::filesystem::path& gameData, const std::string& levelTemplate);
std::vector<WalkthroughMove> ReadWalkthrough(const std::filesystem::path& gameData, const std::string& levelTemplate);

}  // namespace marble::app
