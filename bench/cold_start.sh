#!/usr/bin/env bash
# The cold start: the time from the program's start to the first frame of
# the main scene on screen (the start-up scene's phases, the asset preload
# and the main scene's load in between), offscreen, on a warm disk cache.
# One run first warms the cache (not counted), then RUNS runs (default 5)
# each print the time the program itself reports; the script prints them
# and their median. It measures both front ends, one after the other: the
# main one, then the Control one (--front-end control); FRONT_ENDS="main"
# (or "control") measures one only. The target is 2 s on a quiet machine.
#
# usage: bench/cold_start.sh [PROGRAM]   (default build/apps/caelix/caelix, the run command's)
#        RUNS=9 bench/cold_start.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/apps/caelix/caelix}"
runs="${RUNS:-5}"
front_ends="${FRONT_ENDS:-main control}"
if [ ! -x "$program" ]; then
  echo "cold_start: no program at $program (build it first)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A fresh data folder, the same for every run: no saved state, no intro.
export XDG_DATA_HOME="$work/data"
once() {
  local log="$work/log"
  if ! "$program" --front-end "$front_end" --offscreen --frames 1 --no-intro --out "$work/frames" >"$log" 2>&1; then
    echo "cold_start: the program failed:" >&2
    cat "$log" >&2
    exit 1
  fi
  sed -n 's/^caelix: main scene.s first frame (frame [0-9]*) drawn \([0-9.]*\) s after start$/\1/p' "$log"
}
for front_end in $front_ends; do
  once >/dev/null
  times=()
  for _ in $(seq "$runs"); do
    t="$(once)"
    if [ -z "$t" ]; then
      echo "cold_start: the program did not report its first main-scene frame" >&2
      exit 1
    fi
    times+=("$t")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" -v f="$front_end" '
    { v[NR] = $1; line = line sprintf(" %.3f", $1) }
    END { m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2;
          printf "cold start (%s) to the main scene'"'"'s first frame:%s s; median %.3f s (target < 2 s)\n", f, line, m }'
done
