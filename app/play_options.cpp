/*
 * Turns the words of the command into a PlayOptions and refuses combinations that contradict each
 * other. The options are read first, then the reader is told to finish, and the rules between
 * options are checked last, when all the values are known.
 */
#include "app/play_options.h"

#include <charconv>

namespace marble::app {

namespace {
constexpr int kLargestSide = 8192;  // a larger picture would take gigabytes
}

std::pair<int, int> ParseSize(const std::string& command, const std::string& text) {
  const auto fail = [&] {
    throw UsageError(command + ": --size takes WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide) +
                     " (such as 540x960), not '" + text + "'");
  };
  const std::size_t x = text.find_first_of("xX");
  // The lambda throws, so below this line x is a real position in the text.
  if (x == std::string::npos) fail();
  int width = 0, height = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [wEnd, wError] = std::from_chars(begin, begin + x, width);
  const auto [hEnd, hError] = std::from_chars(begin + x + 1, end, height);
  // Each number must use up its whole side: '540x960px' leaves 'px' unread and 'x960' has no
  // digits for the width. A minus sign does parse, and the range check below catches it.
  if (wError != std::errc() || wEnd != begin + x || hError != std::errc() || hEnd != end) fail();
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) fail();
  return {width, height};
}

PlayOptions ReadPlayOptions(OptionReader& reader) {
  const std::string command = "marble play";
  PlayOptions options;
  options.common = ReadCommonOptions(reader);
  if (auto size = reader.Text("--size")) {
    std::tie(options.width, options.height) = ParseSize(command, *size);
    // Tells a typed 540x960 from the same default, which a remembered window may replace.
    options.sizeGiven = true;
  }
  options.rememberWindow = true;
  options.fullscreen = reader.Flag("--fullscreen");
  options.screenshot = reader.Path("--screenshot");
  // Kept optional until the check below, since options.after holds 4 even when nothing was typed.
  const auto after = reader.Number("--after", 0, 86400);
  options.seconds = reader.Number("--seconds", 0, 1e7);
  options.headless = reader.Flag("--headless");
  reader.Finish();
  if (after && !options.screenshot) throw UsageError(command + ": --after belongs with --screenshot FILE");
  if (after) options.after = *after;
  if (options.screenshot && (options.fullscreen || options.seconds || options.headless))
    throw UsageError(command + ": --screenshot draws off-screen and takes no --fullscreen, --seconds or --headless");
  if (options.headless && options.fullscreen) throw UsageError(command + ": --headless has no window to fill the screen with");
  return options;
}

}  // namespace marble::app
