#!/usr/bin/env bash
# Builds the benchmarks optimised exactly as the run command builds the
# program (-O2, batches of eight, no debug information) into build-bench/,
# and runs one of them when named. The test command builds them too, but
# with the sanitizers, only so that they keep compiling: measure here.
#
# usage: bash scripts/bench.sh                      builds every benchmark
#        bash scripts/bench.sh main_scene [ARGS...] builds bench_main_scene
#                                                   and runs it with ARGS
#        bash scripts/bench.sh caelix               builds the program only
#                                                   (for bench/*.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCAELIX_TESTS=OFF -DCAELIX_BENCH=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
if [ "$#" -eq 0 ]; then
  exec cmake --build "$root/build-bench" --parallel "$(nproc)"
fi
name="$1"
shift
if [ "$name" = "caelix" ]; then
  exec cmake --build "$root/build-bench" --parallel "$(nproc)" --target caelix
fi
cmake --build "$root/build-bench" --parallel "$(nproc)" --target "bench_$name"
exec "$root/build-bench/bench/bench_$name" "$@"
