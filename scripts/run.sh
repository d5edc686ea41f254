#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it. Arguments go to the app.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCAELIX_TESTS=OFF -DCAELIX_BENCH=OFF
cmake --build "$root/build" --parallel "$(nproc)" --target caelix
# Each frame reads thousands of scene objects spread over the heap; backing the
# heap with huge pages saves many address-translation misses. A value the
# caller set is kept; a C library without the setting ignores it.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:-glibc.malloc.hugetlb=1}"
exec "$root/build/apps/caelix/caelix" "$@"
