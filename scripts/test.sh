#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test. Exits non-zero when a build step or a test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCAELIX_WERROR=ON -DCAELIX_TESTS=ON -DCAELIX_BENCH=ON
cmake --build "$root/build-test" --parallel "$(nproc)"
cd "$root/build-test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
