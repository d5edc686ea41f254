#!/usr/bin/env bash
# The CPU time a still window of the program costs: runs the program in a
# window on a virtual X display of its own (Xvfb, software renderer), at the
# default view with the clock at real time and nothing touched; after WARMUP
# seconds (default 10: the start and the loads settle; the intro, an animation
# that loops until a tap at a first start, is left out) it reads the
# process's CPU time (user + system, every thread) over SPAN seconds (default
# 20) and prints it as a share of one core. It measures both front ends, one
# after the other: the main one, then the Control one (--front-end control,
# its heliocentric view after the start-up scene, without its intro), then
# the Control front end's night sky (control:nightsky, its --view).
# FRONT_ENDS="control" (or "main", or "control:VIEW" for another Control
# view) measures those only. The stereo edition's
# rows (--edition VR): vr-choice (its mode choice), vr-headset (the headset
# mode at the solar system), vr-phone (phone-held at the solar system) and
# vr-apollo (phone-held at the Apollo 11 site), each started past the choice
# by CAELIX_VR_START; FRONT_ENDS="vr-choice vr-headset vr-phone vr-apollo"
# measures those. The stereo rows wait VR_WARMUP seconds (default 20): the
# edition's start reads every body's textures at their finest size, which on
# a loaded machine runs past 10 s and would be counted as the still cost.
#
# usage: bench/still_window.sh [PROGRAM]   (default build/apps/caelix/caelix, the run command's)
#        WARMUP=5 SPAN=30 bench/still_window.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/apps/caelix/caelix}"
warmup="${WARMUP:-10}"
vr_warmup="${VR_WARMUP:-20}"
span="${SPAN:-20}"
front_ends="${FRONT_ENDS:-main control control:nightsky vr-choice vr-headset vr-phone vr-apollo}"
if [ ! -x "$program" ]; then
  echo "still_window: no program at $program (build it first)" >&2
  exit 2
fi
export program warmup vr_warmup span
for entry in $front_ends; do
front_end="${entry%%:*}"
view_args=""
[ "$entry" != "$front_end" ] && view_args="--view ${entry#*:}"
export front_end view_args entry
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  ticks="$(getconf CLK_TCK)"
  cpu() { awk "{ print \$14 + \$15 }" "/proc/$1/stat"; }
  log="$(mktemp)"
  case "$front_end" in
    vr-choice) env -u CAELIX_VR_START "$program" --edition VR >"$log" 2>&1 & ;;
    vr-headset) CAELIX_VR_START=stereo:SolarSystem "$program" --edition VR >"$log" 2>&1 & ;;
    vr-phone) CAELIX_VR_START=phone:SolarSystem "$program" --edition VR >"$log" 2>&1 & ;;
    vr-apollo) CAELIX_VR_START=phone:MoonApollo11 "$program" --edition VR >"$log" 2>&1 & ;;
    # shellcheck disable=SC2086
    *) "$program" --front-end "$front_end" $view_args --no-intro >"$log" 2>&1 & ;;
  esac
  pid=$!
  trap "kill $pid 2>/dev/null || true; rm -f \"$log\"" EXIT
  case "$front_end" in
    vr-*) sleep "$vr_warmup" ;;
    *) sleep "$warmup" ;;
  esac
  kill -0 "$pid" 2>/dev/null || { echo "still_window: the program ended early:" >&2; cat "$log" >&2; exit 1; }
  before="$(cpu "$pid")"
  start="$(date +%s.%N)"
  sleep "$span"
  after="$(cpu "$pid")"
  end="$(date +%s.%N)"
  awk -v f="$entry" -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" \
    "BEGIN { cpu = (a - b) / t; wall = e - s;
             printf \"still window (%s): %.2f s of CPU in %.1f s: %.1f%% of one core\\n\", f, cpu, wall, 100 * cpu / wall }"
'
done
