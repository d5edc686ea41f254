#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# with the address and undefined-behaviour sanitizers (build-test/, -O1),
# builds the fuzz targets with clang (build-fuzz/) and runs each for a fixed
# number of inputs, then runs every test once in the sanitizer build. Exits
# non-zero when a build step, a fuzz run or a test fails.
# Arguments go to ctest (for example -R MDist).
# Every test runs once, with the sanitizers (a second run of the whole suite
# in a plain optimised build took about a third of the command's time). The
# optimised program is built and run by the
# fresh-root step below, as the run command builds it; the benchmarks are
# built here (so they keep compiling) and measured in an optimised folder
# (README.md says how).
# The run command is proved on a fresh Debian 12 root (scripts/clean-root.sh):
# that step shares nothing with the builds here (it clones the commit into a
# root of its own and builds it there), so it starts first, in the
# background and at a lower priority: its downloads and its build fill the
# gaps the other steps leave instead of adding their time at the end (run as
# root; for another user, who may need sudo's password, it runs last). Its
# output goes to build-cleanroot.log and is shown when the test command
# waits for it, last; a failing step before then stops it.
# CAELIX_SKIP_FUZZ=1 skips the fuzz runs, CAELIX_SKIP_CLEAN_ROOT=1 the
# fresh-root run. Where no fresh root can be made (a container, a chroot)
# that step says why and is skipped, unless CAELIX_REQUIRE_CLEAN_ROOT=1 (CI)
# makes it required.
# ctest's result lines are cut to the terminal's width (80 columns when the
# output is not a terminal) by scripts/ctest_lines.py; the summary lines stay
# as ctest writes them. The last lines sum up which steps ran.
# Every build compiles each target's sources in batches of eight (CMake's
# unity build; cmake/Caelix.cmake says how a file that cannot share a batch
# is kept apart): a build from nothing takes about half the time so. A
# developer who rebuilds one file often can configure a folder of their own
# with -DCMAKE_UNITY_BUILD=OFF.
# Each step's time is given in the last lines.
# The sanitizer build links its programs at a fixed address (-no-pie): each
# of the suite's thousands of test processes then starts without first
# relocating the sanitizers' hundred megabytes of check records (about 40 %
# less CPU and 90 MB less memory per start), and the programs take a third
# less disk.
# The builds keep line tables only, compressed (-g1 -gz): enough for the
# sanitizers' and debuggers' file and line, at a third of the disk that full
# debug information takes. They link with lld where it is installed
# (scripts/packages.txt brings it): it links a test program in less than half
# the time of the default linker.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
columns=80
if [ -t 1 ]; then columns="$(tput cols 2>/dev/null || echo 80)"; fi
# ctest with its result lines kept to the terminal's width; ctest's status.
run_ctest() { ctest "$@" | python3 -u "$root/scripts/ctest_lines.py" "$columns"; }
# The sanitizers' settings, for the tests only (not for the fresh root).
sanitizer_env() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Mesa's software GL driver keeps allocations of its own until the process
  # ends and is unloaded before the leak check, which then cannot name it.
  # Loaded from the start it stays mapped, so its frames carry its name and
  # its leak alone is suppressed by that name (scripts/lsan.supp).
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
  if [ -f "$driver" ]; then
    export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
    ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
  fi
}
summary=()
step_began=0
step_start() { step_began=$SECONDS; }
step_time() { echo "$((SECONDS - step_began)) s"; }
bash "$root/scripts/ensure-packages.sh"
clean_root_pid=""
clean_root_dir="${CAELIX_CLEAN_ROOT_DIR:-$root/build-cleanroot}"
clean_root_log="$clean_root_dir.log"
stop_clean_root() {
  if [ -n "$clean_root_pid" ] && kill -0 "$clean_root_pid" 2>/dev/null; then
    # The step and everything it started (the root's build) are one group.
    kill -TERM -- "-$clean_root_pid" 2>/dev/null || true
    wait "$clean_root_pid" 2>/dev/null || true
  fi
}
# As root only: a step in a session of its own has no terminal, where sudo
# would ask for a password; for another user it runs last, in the foreground.
if [ "${CAELIX_SKIP_CLEAN_ROOT:-0}" != "1" ] && [ "$(id -u)" -eq 0 ]; then
  setsid nice -n 10 bash "$root/scripts/clean-root.sh" >"$clean_root_log" 2>&1 &
  clean_root_pid=$!
  trap stop_clean_root EXIT
  echo "fresh root: started in the background (its output: $clean_root_log)"
fi
lines="-g1 -gz"
link="-gz"
if command -v ld.lld >/dev/null 2>&1; then link="-fuse-ld=lld -gz"; fi
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 $lines -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 $lines -DNDEBUG" \
  -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="$san $link -no-pie" -DCMAKE_SHARED_LINKER_FLAGS="$san $link" \
  -DCAELIX_WERROR=ON -DCAELIX_TESTS=ON -DCAELIX_BENCH=ON -DCMAKE_UNITY_BUILD=ON
step_start
cmake --build "$root/build-test" --parallel "$jobs"
summary+=("build-test: built in $(step_time)")
if [ "${CAELIX_SKIP_FUZZ:-0}" != "1" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $lines -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $lines -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCAELIX_FUZZ=ON -DCAELIX_TESTS=OFF -DCAELIX_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON
  step_start
  cmake --build "$root/build-fuzz" --parallel "$jobs" --target caelix_fuzz_targets
  summary+=("build-fuzz: built in $(step_time)")
  step_start
  (cd "$root/build-fuzz" && run_ctest --output-on-failure --parallel "$jobs" -L fuzz)
  summary+=("fuzz targets: passed in $(step_time)")
else
  summary+=("fuzz targets: skipped (CAELIX_SKIP_FUZZ=1)")
fi
step_start
(sanitizer_env && cd "$root/build-test" && run_ctest --output-on-failure --parallel "$jobs" "$@")
summary+=("tests: passed in $(step_time)")
if [ -n "$clean_root_pid" ]; then
  echo "fresh root: waiting for the step started at the beginning"
  step_start
  clean_root_status=0
  wait "$clean_root_pid" || clean_root_status=$?
  clean_root_pid=""
  trap - EXIT
  cat "$clean_root_log"
  outcome="$(cat "$clean_root_dir/result" 2>/dev/null || echo "failed: no result")"
  if [ "$clean_root_status" -ne 0 ]; then
    echo "fresh root: failed (exit $clean_root_status): $outcome"
    exit "$clean_root_status"
  fi
  summary+=("fresh root: $outcome (waited $(step_time) for it at the end)")
elif [ "${CAELIX_SKIP_CLEAN_ROOT:-0}" != "1" ]; then
  bash "$root/scripts/clean-root.sh"
  summary+=("fresh root: $(cat "$clean_root_dir/result" 2>/dev/null || echo "passed")")
else
  summary+=("fresh root: skipped (CAELIX_SKIP_CLEAN_ROOT=1)")
fi
echo "test command: done in $SECONDS s"
printf '  %s\n' "${summary[@]}"
