#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it. Arguments go to the app.
# A step that fails is named: "run.sh: the package install failed (exit N)"
# or "run.sh: the build failed (exit N)"; past them the app's own exit status
# is the script's.
# The build is optimised as the benchmarks measure it (-O2, each target's
# sources compiled in batches of eight, as scripts/test.sh builds them) and
# carries no debug information; CAELIX_DEBUG_INFO=1 builds it with full
# debug information instead, for a debugger (in the same build/ folder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
step() {
  local name="$1" status=0
  shift
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run.sh: $name failed (exit $status)" >&2
    exit "$status"
  fi
}
step "the package install" bash "$root/scripts/ensure-packages.sh" run
if [ "${CAELIX_DEBUG_INFO:-0}" = "1" ]; then
  type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG"
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG")
else
  type=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG")
fi
step "the build" cmake -S "$root" -B "$root/build" -G Ninja "${type[@]}" \
  -DCAELIX_TESTS=OFF -DCAELIX_BENCH=OFF -DCMAKE_UNITY_BUILD=ON
step "the build" cmake --build "$root/build" --parallel "$(nproc)" --target caelix
exec "$root/build/apps/caelix/caelix" "$@"
