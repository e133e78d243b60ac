/*
 * Turns command-line words into typed settings. The readers mark each word they take in `used_`,
 * and Finish rejects whatever is left, so options may come in any order but must all be asked for
 * before Finish. Shared settings fall back from the command line to the environment and, for the
 * data folder, to a default.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/clock.h"

namespace marble::app {

// Takes the first unused match and marks both words. A repeated option therefore stays unused and
// is refused by Finish, unless it is asked for again.
std::optional<std::string> OptionReader::Text(const std::string& name) {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (used_[i] || args_[i] != name) continue;
    // A following word that starts with two dashes is taken for the next option, not a value; "-5"
    // is accepted.
    if (i + 1 >= args_.size() || args_[i + 1].rfind("--", 0) == 0)
      throw UsageError(command_ + ": " + name + " needs a value");
    used_[i] = used_[i + 1] = true;
    return args_[i + 1];
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> OptionReader::Path(const std::string& name) {
  auto text = Text(name);
  if (!text) return std::nullopt;
  if (text->empty()) throw UsageError(command_ + ": " + name + " needs a folder or file, not an empty word");
  return std::filesystem::path(*text);
}

std::optional<double> OptionReader::Number(const std::string& name, double min, double max) {
  auto text = Text(name);
  if (!text) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be used up, so "5s" is refused. from_chars also reads "inf" and "nan", and
  // nan would pass both range comparisons, hence the isfinite test.
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value < min || value > max)
    throw UsageError(command_ + ": " + name + " takes a number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + *text + "'");
  return value;
}

std::optional<std::uint32_t> OptionReader::Whole(const std::string& name) {
  auto text = Text(name);
  if (!text) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // A minus sign and a value above 4294967295 are refused as well.
  if (error != std::errc() || end != text->data() + text->size())
    throw UsageError(command_ + ": " + name + " takes a whole number, not '" + *text + "'");
  return value;
}

bool OptionReader::Flag(const std::string& name) {
  for (std::size_t i = 0; i < args_.size(); ++i)
    if (!used_[i] && args_[i] == name) return used_[i] = true;
  return false;
}

void OptionReader::Finish() const {
  for (std::size_t i = 0; i < args_.size(); ++i)
    if (!used_[i]) throw UsageError(command_ + ": unknown option '" + args_[i] + "'");
}

CommonOptions ReadCommonOptions(OptionReader& reader) {
  CommonOptions options;
  // The command line wins over the environment, and a variable set to an empty text counts as
  // unset.
  if (auto dir = reader.Path("--game-data")) {
    options.gameData = *dir;
  } else if (const char* env = std::getenv("MARBLE_GAME_DATA"); env && *env) {
    options.gameData = env;
  } else {
    options.gameData = DefaultGameData();
  }
  options.dataDir = reader.Path("--data-dir");
  if (auto seed = reader.Whole("--seed")) options.seed = *seed;
  options.verbose = reader.Flag("--verbose");
  if (auto url = reader.Text("--remote-config")) {
    options.remoteConfigUrl = *url;
  } else if (const char* env = std::getenv("MARBLE_REMOTE_CONFIG_URL"); env && *env) {
    options.remoteConfigUrl = env;
  }
  return options;
}

std::filesystem::path DefaultGameData() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Going up twice leads from /usr/bin/marble to /usr, where the installed data is looked for.
    const std::filesystem::path installed = executable.parent_path().parent_path() / MARBLE_INSTALLED_GAME_DATA;
    // The folder counts only if it holds app.json; otherwise the build's default path is used.
    if (std::filesystem::is_regular_file(installed / "app.json", error)) return installed;
  }
  return MARBLE_DEFAULT_GAME_DATA;
}

// Has to run before the reader's Finish, or --tz and --now would be reported as unknown.
void ReadClockOptions(OptionReader& reader, CommonOptions& options) {
  if (auto zone = reader.Text("--tz")) options.timeZone = *zone;
  if (auto now = reader.Text("--now")) {
    // Filled only to test the form; the text itself is what gets stored.
    std::tm local{};
    if (!engine::ParseLocalDateTime(*now, local))
      throw UsageError("--now takes a local date and time as YYYY-MM-DDTHH:MM[:SS], not '" + *now + "'");
    options.startTime = *now;
  }
}

}  // namespace marble::app
