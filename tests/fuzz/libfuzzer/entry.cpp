// The libFuzzer entry point: one binary for every target, chosen by MARBLE_FUZZ_TARGET.
// Built by scripts/fuzz.sh (MARBLE_FUZZ=ON, clang), never by the suite.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

namespace {
const marble::fuzz::FuzzTarget* chosen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("MARBLE_FUZZ_TARGET");
  chosen = name != nullptr ? marble::fuzz::FindTarget(name) : nullptr;
  if (chosen == nullptr) {
    std::fprintf(stderr, "set MARBLE_FUZZ_TARGET to one of:");
    for (const auto& target : marble::fuzz::Targets()) std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chosen->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
