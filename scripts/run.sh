#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it. Arguments go to the app.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCAELIX_TESTS=OFF -DCAELIX_BENCH=OFF
cmake --build "$root/build" --parallel "$(nproc)" --target caelix
exec "$root/build/apps/caelix/caelix" "$@"
