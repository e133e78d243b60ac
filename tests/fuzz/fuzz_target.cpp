/*
 * Keeps the list of fuzz targets and supplies what they run on: starting inputs and a scratch
 * folder on disk. Registration objects fill the list, FindTarget looks a target up by name, and
 * SeedsOf gathers its inputs in a fixed order. The scratch folder is made on first use and named
 * after the process id, so processes running side by side do not share one.
 */
#include "tests/fuzz/fuzz_target.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace marble::fuzz {

std::vector<FuzzTarget>& Targets() {
  // Created on the first call, so a Registration that is itself a static object can add to it
  // before main, whatever order the files are initialized in.
  static std::vector<FuzzTarget> targets;
  return targets;
}

const FuzzTarget* FindTarget(std::string_view name) {
  // The first match wins if a name is registered twice. The result points into the list, so a
  // later registration may leave it dangling.
  for (const FuzzTarget& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

Registration::Registration(const char* name, void (*run)(std::string_view), std::vector<std::string> seedFolders,
                           std::vector<std::string> builtInSeeds, std::vector<std::string> (*makeSeeds)()) {
  Targets().push_back({name, run, std::move(seedFolders), std::move(builtInSeeds), makeSeeds});
}

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::string> SeedsOf(const FuzzTarget& target, const std::filesystem::path& gameData) {
  std::vector<std::string> seeds = target.builtInSeeds;
  if (target.makeSeeds)
    for (std::string& made : target.makeSeeds()) seeds.push_back(std::move(made));
  for (const std::string& place : target.seedFolders) {
    const std::filesystem::path path = gameData / place;
    if (std::filesystem::is_regular_file(path)) {
      seeds.push_back(ReadWhole(path));
      continue;
    }
    std::vector<std::filesystem::path> files;
    // A place that is neither a file nor a folder makes this iterator throw, so a mistyped seed
    // folder is not silently skipped.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order, so the same mutations, everywhere
    for (const auto& file : files) seeds.push_back(ReadWhole(file));
  }
  return seeds;
}

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    // In memory where the machine offers it: the store's fsyncs then cost nothing.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    const std::filesystem::path made = base / ("marble-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  // Removed when the process ends normally; a crashed run leaves it for inspection.
  static const struct Cleanup {
    // Uses the error-code form because an exception leaving a destructor would end the process.
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } cleanup;
  return folder;
}

void ClearScratch() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

std::filesystem::path WriteScratch(const std::string& name, std::string_view input) {
  const std::filesystem::path file = Scratch() / name;
  // The name may contain subfolders, which are created here.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
  return file;
}

}  // namespace marble::fuzz
