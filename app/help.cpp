/*
 * Builds the help texts from one constant table of commands. The main usage lists each row's name
 * and summary, a command's own usage joins its page with the options shared by every command, and
 * the list of names goes into the message for an unknown command. Main in cli.cpp also uses the
 * lookup to decide whether a command exists, so the table governs what can be run as well as what
 * is printed.
 */
#include "app/help.h"

#include <algorithm>
#include <array>

namespace marble::app {

namespace {

// One row of the table. The views point at string literals, which live as long as the program, so
// rows can be constexpr and copied freely; a view of a temporary string would dangle.
struct Command {
  std::string_view name;
  std::string_view summary;  // one line for the overview
  std::string_view page;     // usage and options, for `marble NAME --help`
};

// Appended to the main usage and to every command's page, so an option described here should not
// be repeated in a page. The text ends with a newline, which lets callers add more lines straight
// after it.
constexpr std::string_view kShared =
    "  --game-data DIR   the game's data folder (also $MARBLE_GAME_DATA; the installed data otherwise)\n"
    "  --data-dir DIR    the player's stored values (also $MARBLE_DATA_DIR; otherwise\n"
    "                    $XDG_DATA_HOME/<application id>, or ~/.local/share/<application id>)\n"
    "  --seed N          the seed of the game's random numbers (1 unless given)\n"
    "  --remote-config URL  where remote values are fetched from, a JSON object of key to text\n"
    "                    (also $MARBLE_REMOTE_CONFIG_URL; the game plays on its defaults otherwise)\n"
    "  --verbose         also show what SDL and the sound system say\n"
    "  -h, --help        show this help\n";

// Row order is the order shown to the player, in the overview and in the list of names. The count
// is part of the type: a sixth row fails to compile until it is raised, while a removed row with
// the count left at 5 leaves an empty row that prints a blank entry and matches an empty command
// name. Defaults quoted in the pages, such as 540x960, are plain text, so a changed default has to
// be edited here too.
constexpr std::array<Command, 5> kCommands{{
    {"play", "play the game in a window, or draw it off-screen into a picture",
     "usage: marble play [--size WxH] [--fullscreen] [--seconds S]\n"
     "       marble play --screenshot FILE [--after S] [--size WxH]\n"
     "       marble play --headless [--seconds S]\n"
     "\n"
     "Plays the game in a resizable window: the mouse is the finger, F11 or Alt+Enter fills the\n"
     "screen, Escape opens the settings, closing the window ends the game (everything is saved).\n"
     "\n"
     "  --size WxH        the window's size in pixels (the last one used, or 540x960)\n"
     "  --fullscreen      start on the whole screen\n"
     "  --seconds S       close the window after S seconds\n"
     "  --screenshot FILE play off-screen, with no display, and write the last frame as a PNG\n"
     "  --after S         the game time before the picture (4 seconds unless given)\n"
     "  --headless        play without a window in real time, printing what happens\n"},
    {"sim", "run the game headless on a script and write a trace of what happens",
     "usage: marble sim [--scene NAME] [--script FILE] [--now YYYY-MM-DDTHH:MM] [--tz ZONE]\n"
     "                  [--platform android|desktop]\n"
     "\n"
     "Runs the game headless on the deterministic clock, follows the script (standard input when no\n"
     "file is given) and writes one JSON line per event to standard output; docs/sim.md has the\n"
     "script's words and the trace's events.\n"
     "\n"
     "  --scene NAME      the scene to open instead of the first one\n"
     "  --script FILE     the script to follow\n"
     "  --now TIME        the local time the run starts at, YYYY-MM-DDTHH:MM[:SS]\n"
     "                    (2026-01-01T10:00:00 UTC unless given); it moves with the runner's clock\n"
     "  --tz ZONE         the time zone of that clock, as TZ names it\n"
     "  --platform NAME   android (unless given) or desktop: on Android the banner comes back with\n"
     "                    the focus\n"},
    {"autoplay", "play every level's walkthrough and say how each went",
     "usage: marble autoplay [--level N]\n"
     "       marble autoplay --window [--size WxH] [--level N]\n"
     "       marble autoplay --screenshot FILE [--after S] [--size WxH] [--level N]\n"
     "\n"
     "Plays each level's walkthrough from the level's start to its win, one line per level with its\n"
     "result and game time; fails when a level is not won, or is won before its last move. The\n"
     "player's stored game is not touched unless --data-dir is given.\n"
     "\n"
     "  --level N         only level N\n"
     "  --window          on screen, at normal speed\n"
     "  --size WxH        the window's or the picture's size in pixels (540x960 unless given)\n"
     "  --screenshot FILE off-screen, writing the frame after --after S seconds (4) as a PNG\n"},
    {"lint", "check the game data",
     "usage: marble lint\n"
     "\n"
     "Reads every scene, template, sprite, skeleton and clip, and checks each level against its\n"
     "question row, its walkthrough and what its script needs. Prints what is wrong and fails\n"
     "when anything is.\n"},
    {"import-questions", "download the question sheet and show, or write, what it changes",
     "usage: marble import-questions --url URL [--write]\n"
     "       marble import-questions --sheet ID [--write]\n"
     "\n"
     "Downloads the question sheet and shows row by row what it would change in the shipped question\n"
     "table. The table is written only with --write, and only when the whole sheet was read without\n"
     "a problem.\n"
     "\n"
     "  --url URL         the sheet's comma-separated export\n"
     "  --sheet ID        a sheet id, on the host the game's question sheet names\n"
     "  --write           replace the question table\n"},
}};

}  // namespace

std::string MainUsage() {
  std::string text = "usage: marble <command> [options]\n       marble --version\n\ncommands:\n";
  // The first pass finds the longest name so that the summaries line up in one column. That is
  // import-questions with 16 characters, so names are padded to 18: sim gets 15 spaces after it
  // and import-questions gets 2. A longer name widens the column by itself.
  std::size_t width = 0;
  for (const Command& c : kCommands) width = std::max(width, c.name.size());
  for (const Command& c : kCommands) {
    std::string name(c.name);
    name.resize(width + 2, ' ');
    text += "  " + name + std::string(c.summary) + "\n";
  }
  // The explicit std::string is needed because a literal and a string_view cannot be joined with +
  // directly.
  text += "\noptions of every command:\n" + std::string(kShared);
  text += "\n`marble <command> --help` tells more about each command.\n";
  return text;
}

std::string CommandUsage(std::string_view command) {
  // Names must match exactly, including case. The result for a known command is never empty,
  // because the shared options are always added, so an empty string can stand for an unknown
  // command; Main relies on that.
  for (const Command& c : kCommands)
    if (c.name == command) return std::string(c.page) + "\noptions of every command:\n" + std::string(kShared);
  return {};
}

std::string CommandNames() {
  std::string names;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    // The separator goes before each name but the first, and the last name gets \" and \" instead
    // of a comma. The five rows give: play, sim, autoplay, lint and import-questions. A table with
    // a single row would give just its name, as the first test skips the separator.
    if (i > 0) names += i + 1 == kCommands.size() ? " and " : ", ";
    names += kCommands[i].name;
  }
  return names;
}

}  // namespace marble::app
