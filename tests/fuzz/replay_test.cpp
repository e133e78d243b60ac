// Every fuzz target replayed in the suite, so the sanitizer build checks them without a fuzzing
// build of its own: the seeds, every kept reproducer in tests/fuzz/<target>/, and a few hundred
// inputs mutated from the seeds with a fixed seed, so a run is the same everywhere.
//
// MARBLE_FUZZ_EXPORT=DIR writes each target's seeds to DIR/<target>/ for scripts/fuzz.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/fuzz/fuzz_target.h"

namespace marble::fuzz {
namespace {

constexpr int kMutationsPerTarget = 300;

// Small edits of the kinds that break parsers: bytes flipped, dropped or repeated, pieces of
// another seed spliced in, and numbers at the edges of what the game reads.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  std::string Mutate(const std::vector<std::string>& seeds) {
    std::string text = seeds[Below(seeds.size())];
    const int edits = 1 + static_cast<int>(Below(4));
    for (int i = 0; i < edits; ++i) Edit(text, seeds);
    return text;
  }

 private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  void Edit(std::string& text, const std::vector<std::string>& seeds) {
    static const std::string_view kTokens[] = {"1e400", "-1e400", "2147483648", "-2147483649", "NaN", "\"\"", "[]",
                                               "{}", "null", "\xff\xfe", {"\0", 1}, "\n", "\"", "99999999999999999999"};
    const std::size_t at = Below(text.size() + 1);
    switch (Below(6)) {
      case 0:
        if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
        break;
      case 1: text.erase(at, Below(16) + 1); break;
      case 2: {
        const std::size_t length = std::min<std::size_t>(Below(64) + 1, text.size() - std::min(at, text.size()));
        text.insert(at, text.substr(at, length));
        break;
      }
      case 3: {
        const std::string& other = seeds[Below(seeds.size())];
        const std::size_t from = Below(other.size() + 1);
        text.insert(at, other.substr(from, Below(128) + 1));
        break;
      }
      case 4: text.insert(at, kTokens[Below(std::size(kTokens))]); break;
      default: text.resize(at); break;
    }
  }

  std::mt19937 random_;
};

std::vector<std::string> Reproducers(const FuzzTarget& target) {
  std::vector<std::string> found;
  const std::filesystem::path folder = std::filesystem::path(MARBLE_TEST_SOURCE_DIR) / "fuzz" / target.name;
  if (!std::filesystem::is_directory(folder)) return found;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    found.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return found;
}

// Runs one input with standard error captured: the parsers' refusals are expected, and thousands
// of them would bury the suite's own output.
void RunQuietly(const FuzzTarget& target, const std::string& input) {
  ::testing::internal::CaptureStderr();
  try {
    target.run(input);
  } catch (...) {
    ::testing::internal::GetCapturedStderr();
    throw;
  }
  ::testing::internal::GetCapturedStderr();
}

class FuzzReplay : public ::testing::TestWithParam<const FuzzTarget*> {};

TEST_P(FuzzReplay, SeedsReproducersAndMutationsNeitherCrashNorEscape) {
  const FuzzTarget& target = *GetParam();
  const std::vector<std::string> seeds = SeedsOf(target, MARBLE_GAME_DATA_DIR);
  ASSERT_FALSE(seeds.empty()) << "a target needs seeds to start from";
  const auto run = [&](const std::string& input, const std::string& what) {
    EXPECT_NO_THROW(RunQuietly(target, input)) << target.name << ": " << what << " escaped with an exception";
  };
  for (std::size_t i = 0; i < seeds.size(); ++i) run(seeds[i], "seed " + std::to_string(i));
  const std::vector<std::string> kept = Reproducers(target);
  for (std::size_t i = 0; i < kept.size(); ++i) run(kept[i], "reproducer " + std::to_string(i));
  Mutator mutator(20261223u + static_cast<std::uint32_t>(std::string_view(target.name).size()));
  for (int i = 0; i < kMutationsPerTarget; ++i) run(mutator.Mutate(seeds), "mutation " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn([] {
                           std::vector<const FuzzTarget*> all;
                           for (const FuzzTarget& t : Targets()) all.push_back(&t);
                           return all;
                         }()),
                         [](const ::testing::TestParamInfo<const FuzzTarget*>& info) { return std::string(info.param->name); });

TEST(FuzzTargets, ExportSeedsForTheFuzzer) {
  const char* dir = std::getenv("MARBLE_FUZZ_EXPORT");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "set MARBLE_FUZZ_EXPORT=DIR to write the seed corpora";
  for (const FuzzTarget& target : Targets()) {
    const std::filesystem::path folder = std::filesystem::path(dir) / target.name;
    std::filesystem::create_directories(folder);
    const std::vector<std::string> seeds = SeedsOf(target, MARBLE_GAME_DATA_DIR);
    for (std::size_t i = 0; i < seeds.size(); ++i)
      std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
  }
}

}  // namespace
}  // namespace marble::fuzz
