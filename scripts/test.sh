#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs
# each fuzz target for a fixed number of inputs (clang build in build-fuzz/),
# then every test. Exits non-zero when a build step, a fuzz run or a test fails.
# Arguments go to the final ctest (for example -R MDist).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
bash "$root/scripts/ensure-packages.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCAELIX_WERROR=ON -DCAELIX_TESTS=ON -DCAELIX_BENCH=ON
cmake --build "$root/build-test" --parallel "$jobs"
if [ "${CAELIX_SKIP_FUZZ:-0}" != "1" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAELIX_FUZZ=ON -DCAELIX_TESTS=OFF -DCAELIX_BENCH=OFF
  cmake --build "$root/build-fuzz" --parallel "$jobs" --target caelix_fuzz_targets
  (cd "$root/build-fuzz" && ctest --output-on-failure --parallel "$jobs" -L fuzz)
fi
cd "$root/build-test"
ctest --output-on-failure --parallel "$jobs" "$@"
