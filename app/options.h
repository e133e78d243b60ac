#pragma once
// Command-line words of the marble subcommands.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace marble::app {

// A command line the program cannot follow; the text says which word and why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads "--name value" pairs and flags; every option must be one the subcommand knows.
class OptionReader {
 public:
  OptionReader(std::string command, std::vector<std::string> args) : command_(std::move(command)), args_(std::move(args)) {}

  std::optional<std::string> Text(const std::string& name);
  std::optional<std::filesystem::path> Path(const std::string& name);
  std::optional<double> Number(const std::string& name, double min, double max);
  std::optional<std::uint32_t> Whole(const std::string& name);
  bool Flag(const std::string& name);
  // Call after every option was asked for: anything left over is an error.
  void Finish() const;

 private:
  std::string command_;
  std::vector<std::string> args_;
  std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
};

// Settings every subcommand shares.
struct CommonOptions {
  std::filesystem::path gameData;                // --game-data, $MARBLE_GAME_DATA, or the built-in data folder
  std::optional<std::filesystem::path> dataDir;  // --data-dir: the player's stored values
  std::uint32_t seed = 1;                        // --seed
  // --remote-config URL, else $MARBLE_REMOTE_CONFIG_URL: where remote values are fetched from,
  // instead of the scene data's address.
  std::optional<std::string> remoteConfigUrl;
  // The player's folder was made for this run and goes with it: its store need not wait for the disk.
  bool scratchDataDir = false;
  // The headless runner's local clock: --tz ZONE sets the time zone (as TZ does), --now
  // YYYY-MM-DDTHH:MM[:SS] the local time it starts at; it then moves with the runner's clock.
  // The runner starts at 2026-01-01T10:00:00 UTC unless told otherwise; the other commands use the
  // system clock and zone.
  std::string timeZone{};
  std::optional<std::string> startTime{};
  bool verbose = false;  // --verbose: SDL's and the sound system's own lines too
};
CommonOptions ReadCommonOptions(OptionReader& reader);
// Reads --now and --tz into `options`; a start time that is not a local date and time is an error.
void ReadClockOptions(OptionReader& reader, CommonOptions& options);

// The game's data when nothing names it: the installed data beside the executable
// (PREFIX/bin/marble → PREFIX/share/marble-tumble-quest), else the data folder of the source tree
// the build was made from.
std::filesystem::path DefaultGameData();

}  // namespace marble::app
