/*
 * Finds a level's walkthrough file, reads it whole and turns each line into a move, in file order.
 * ReadWalkthrough chains the path lookup and the parser, passing the path along so that errors can
 * name it. Parsing stops at the first bad line with a WalkthroughError, so a caller gets a
 * complete list or none.
 */
#include "app/walkthrough.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace marble::app {

namespace {

std::vector<std::string> Words(const std::string& line) {
  // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts it
  // too: "tap A#B" reads as "tap A".
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::vector<WalkthroughMove> ParseWalkthrough(const std::string& text, const std::string& file) {
  std::vector<WalkthroughMove> moves;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank and comment lines are skipped, so errors match the line an editor
    // shows.
    ++number;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    // Always throws, so the code after a failed check never runs with missing words.
    const auto fail = [&](const std::string& what) -> void {
      throw WalkthroughError(file + " line " + std::to_string(number) + ": " + what);
    };
    // Both bounds count the verb itself: drag with its two paths is 3 words.
    const auto expect = [&](std::size_t least, std::size_t most, const char* form) {
      if (w.size() < least || w.size() > most) fail(std::string("'") + w[0] + "' takes " + form);
    };
    WalkthroughMove move;
    move.line = number;
    const std::string& verb = w[0];
    if (verb == "drag") {
      expect(3, 3, "a piece and a target: drag PIECE TARGET");
      move.kind = WalkthroughMove::Kind::Drag;
      move.path = w[1];
      move.target = w[2];
    } else if (verb == "tap") {
      expect(2, 2, "one path: tap PATH");
      move.kind = WalkthroughMove::Kind::Tap;
      move.path = w[1];
    } else if (verb == "rub") {
      expect(2, 3, "a path and how many frames: rub PATH [FRAMES]");
      move.kind = WalkthroughMove::Kind::Rub;
      move.path = w[1];
      move.frames = 60;
      if (w.size() == 3) {
        const auto [end, error] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), move.frames);
        // The whole word must be used up: "60x" stops at the x and is refused, as is "+60", since
        // from_chars takes no plus sign.
        if (error != std::errc() || end != w[2].data() + w[2].size() || move.frames < 1 || move.frames > 100000)
          fail("rub takes a number of frames from 1 to 100000, not '" + w[2] + "'");
      }
    } else if (verb == "wait") {
      expect(2, 2, "seconds: wait SECONDS");
      std::istringstream in(w[1]);
      in >> move.seconds;
      // Reaching the end of the word proves nothing trails the number: "1.5" passes, "1.5s" leaves
      // the s unread and fails.
      if (!in || !in.eof() || !std::isfinite(move.seconds) || move.seconds < 0 || move.seconds > 600)
        fail("wait takes seconds from 0 to 600, not '" + w[1] + "'");
      move.kind = WalkthroughMove::Kind::Wait;
    } else if (verb == "click") {
      expect(2, 2, "a button's path: click PATH");
      move.kind = WalkthroughMove::Kind::Click;
      move.path = w[1];
    } else if (verb == "hint") {
      expect(1, 1, "nothing: hint");
      move.kind = WalkthroughMove::Kind::Hint;
    } else {
      fail("unknown move '" + verb + "' (drag, tap, rub, wait, click or hint)");
    }
    moves.push_back(move);
  }
  // A file holding only comments or blank lines ends here, so the returned list is never empty.
  if (moves.empty()) throw WalkthroughError(file + ": a walkthrough needs at least one move");
  return moves;
}

std::filesystem::path WalkthroughFile(const std::filesystem::path& gameData, const std::string& levelTemplate) {
  const std::filesystem::path name(levelTemplate);
  // Only the last part of the template name counts, so "a/dg" and "b/dg" share dg.txt.
  return gameData / "walkthroughs" / (name.filename().string() + ".txt");
}

std::vector<WalkthroughMove> ReadWalkthrough(const std::filesystem::path& gameData, const std::string& levelTemplate) {
  const std::filesystem::path file = WalkthroughFile(gameData, levelTemplate);
  std::ifstream in(file);
  if (!in) throw WalkthroughError(file.string() + ": level '" + levelTemplate + "' has no walkthrough");
  std::stringstream text;
  text << in.rdbuf();
  return ParseWalkthrough(text.str(), file.string());
}

}  // namespace marble::app
