#pragma once
// The parsers of outside input as fuzz targets: each takes any bytes and must either read them or
// refuse them with the clear error its callers expect, never crash, hang or leak. They run under
// libFuzzer (scripts/fuzz.sh) and, replayed from their seeds and kept reproducers, in the suite.
//
//   MARBLE_FUZZ_TARGET(walkthrough, {"walkthroughs"}) { ParseWalkthrough(std::string(input), "fuzz"); }

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marble::fuzz {

struct FuzzTarget {
  const char* name;                      // also the folder of its reproducers, tests/fuzz/<name>/
  void (*run)(std::string_view input);   // refusals are caught inside; anything else escapes
  std::vector<std::string> seedFolders;  // shipped files to start from, below the game data folder
  std::vector<std::string> builtInSeeds;  // inputs no shipped file shows
  std::vector<std::string> (*makeSeeds)() = nullptr;  // seeds that must be made at run time
};

std::vector<FuzzTarget>& Targets();
const FuzzTarget* FindTarget(std::string_view name);

struct Registration {
  Registration(const char* name, void (*run)(std::string_view), std::vector<std::string> seedFolders,
               std::vector<std::string> builtInSeeds = {}, std::vector<std::string> (*makeSeeds)() = nullptr);
};

// Every seed of a target: its built-in and made inputs, then the shipped files of its folders.
std::vector<std::string> SeedsOf(const FuzzTarget& target, const std::filesystem::path& gameData);

// A scratch folder of this process for targets whose parser reads files; emptied per input.
const std::filesystem::path& Scratch();
void ClearScratch();
// Writes `input` below the scratch folder and returns its path.
std::filesystem::path WriteScratch(const std::string& name, std::string_view input);

}  // namespace marble::fuzz

#define MARBLE_FUZZ_CONCAT2(a, b) a##b
#define MARBLE_FUZZ_CONCAT(a, b) MARBLE_FUZZ_CONCAT2(a, b)
#define MARBLE_FUZZ_TARGET(name, ...)                                                           \
  static void MARBLE_FUZZ_CONCAT(FuzzRun_, name)(std::string_view input);                      \
  static const ::marble::fuzz::Registration MARBLE_FUZZ_CONCAT(fuzzRegistration_, name){        \
      #name, &MARBLE_FUZZ_CONCAT(FuzzRun_, name), __VA_ARGS__};                                 \
  static void MARBLE_FUZZ_CONCAT(FuzzRun_, name)([[maybe_unused]] std::string_view input)
