#!/usr/bin/env bash
# Peak resident memory of the program, per front end and edition: the main
# front end, the Control front end (--front-end control) and the stereo
# edition (--edition VR). Each runs 180 frames offscreen (writing only the
# first frame) from a fresh data folder; the script prints the peak
# resident set the system measured for each run and the median over RUNS
# runs (default 3). With WINDOW_SECONDS=N (for example 300) each also runs
# N seconds in a window on a virtual display (Xvfb) and the peak of that run
# is printed. The target is at most 400 MiB everywhere.
#
# usage: bench/peak_memory.sh [PROGRAM]   (default build/apps/caelix/caelix, the run command's)
#        RUNS=5 TARGETS="main control" bench/peak_memory.sh
#        WINDOW_SECONDS=300 bench/peak_memory.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/apps/caelix/caelix}"
runs="${RUNS:-3}"
targets="${TARGETS:-main control VR}"
window_seconds="${WINDOW_SECONDS:-0}"
if [ ! -x "$program" ]; then
  echo "peak_memory: no program at $program (build it first)" >&2
  exit 2
fi
if [ ! -x /usr/bin/time ]; then
  echo "peak_memory: /usr/bin/time is needed (Debian package time)" >&2
  exit 2
fi
work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

options_of() {
  case "$1" in
  main) echo "" ;;
  control) echo "--front-end control" ;;
  VR) echo "--edition VR" ;;
  *) echo "peak_memory: unknown target $1 (main, control or VR)" >&2; exit 2 ;;
  esac
}

# Peak resident memory in KiB of one offscreen run.
offscreen_once() {
  rm -rf "$work/data" "$work/frames"
  # shellcheck disable=SC2046
  if ! XDG_DATA_HOME="$work/data" /usr/bin/time -f '%M' -o "$work/peak" \
    "$program" $(options_of "$1") --offscreen --frames 180 --every 1000 --out "$work/frames" >"$work/log" 2>&1; then
    echo "peak_memory: the program failed ($1):" >&2
    cat "$work/log" >&2
    exit 1
  fi
  tail -n 1 "$work/peak"
}

# Peak resident memory in KiB of a window kept open window_seconds seconds.
window_once() {
  rm -rf "$work/data"
  # shellcheck disable=SC2046
  DISPLAY="$display" XDG_DATA_HOME="$work/data" "$program" $(options_of "$1") >"$work/log" 2>&1 &
  local pid=$! peak=0
  local end=$((SECONDS + window_seconds))
  while [ "$SECONDS" -lt "$end" ] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
  peak="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "${peak:-0}"
}

for target in $targets; do
  options_of "$target" >/dev/null
  peaks=()
  for _ in $(seq "$runs"); do peaks+=("$(offscreen_once "$target")"); done
  printf '%s\n' "${peaks[@]}" | sort -n | awk -v n="$runs" -v t="$target" '
    { v[NR] = $1 / 1024; line = line sprintf(" %.0f", $1 / 1024) }
    END { m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2;
          printf "peak resident memory (%s, 180 frames offscreen):%s MiB; median %.0f MiB (target <= 400 MiB)\n", t, line, m }'
done

if [ "$window_seconds" -gt 0 ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "peak_memory: Xvfb is needed for the window runs" >&2
    exit 2
  fi
  display=":$((90 + RANDOM % 800))"
  Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
  for target in $targets; do
    peak="$(window_once "$target")"
    awk -v p="$peak" -v t="$target" -v s="$window_seconds" \
      'BEGIN { printf "peak resident memory (%s, a window for %d s): %.0f MiB (target <= 400 MiB)\n", t, s, p / 1024 }'
  done
fi
