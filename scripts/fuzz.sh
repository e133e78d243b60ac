#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer (clang, ASan, UBSan), on demand.
#   scripts/fuzz.sh                 every target, 600 s each
#   scripts/fuzz.sh 60 scene wav    60 s each for the named targets
# New crashes land in tests/fuzz/<target>/, where the suite replays them from then on; the
# corpora grow in build-fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true

bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMARBLE_SANITIZE=ON -DMARBLE_FUZZ=ON -DMARBLE_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz --target marble_fuzz marble_tests

# Seed corpora from the shipped data and the targets' own seeds.
MARBLE_FUZZ_EXPORT="$PWD/build-fuzz/seeds" ./build-fuzz/tests/marble_tests \
  --gtest_filter='FuzzTargets.ExportSeedsForTheFuzzer' >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ls build-fuzz/seeds)
fi

export LSAN_OPTIONS="suppressions=$PWD/tests/desktop/third_party_leaks.supp"
status=0
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  crashes="tests/fuzz/$target"
  mkdir -p "$corpus" "$crashes"
  echo "== $target: ${seconds} s"
  if ! MARBLE_FUZZ_TARGET="$target" ./build-fuzz/tests/marble_fuzz "$corpus" "build-fuzz/seeds/$target" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
      -artifact_prefix="$crashes/" -print_final_stats=1 2>&1 | tail -n 12; then
    status=1
  fi
done
exit $status
