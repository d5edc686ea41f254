#!/usr/bin/env bash
# Proves the README's run command on a fresh Debian 12: makes a minimal
# Debian root (mmdebstrap, apt variant, with git and ca-certificates) from the
# Debian package sources this machine is configured with, clones a commit of
# this repository into it, runs `bash scripts/run.sh --frames 3 --offscreen`
# there as a new user would, and checks that the three frames were written
# and show something, that the build made the Moon's landscape and the Milky
# Way picture, and that the run logged no error and the sound library printed
# nothing of its own; then runs the program it built as the second front end
# (--front-end control) and as the stereo edition (--edition VR), three
# offscreen frames each, with the same checks.
#
#   bash scripts/clean-root.sh [COMMIT]     (default HEAD)
#
# The root lives in build-cleanroot/root and is made anew on every run, and
# removed when the run ends, passed or failed (build-cleanroot/run.log keeps
# the output); /proc and /dev are bound inside a private mount namespace, so
# they are gone when the run ends, whatever happens. Needs root (or sudo).
#
# Steps, each named when it fails: making the root, the clone, the package
# install, the build, the run, the control run, the stereo run. Exits non-zero when one fails.
#
# Where no fresh root can be made (inside a container or a chroot, "/" not a
# mount point, no mount namespaces, no root rights), it says why and how to
# run it elsewhere, and exits 0 with the step skipped, unless
# CAELIX_REQUIRE_CLEAN_ROOT=1 (CI) makes it required: then it exits 1.
# The outcome ("passed", "skipped: REASON" or "failed: STEP") is also written
# to build-cleanroot/result for the test command's summary.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
work="${CAELIX_CLEAN_ROOT_DIR:-$repo/build-cleanroot}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

chroot_dir="$work/root"
# Where the clone lies, relative to the new root (the root user's home).
clone="root/caelix"
log="$work/run.log"
result="$work/result"

# Removes the root (never crossing into another file system).
remove_root() {
  [ -e "$chroot_dir" ] && $sudo rm -rf --one-file-system "$chroot_dir"
  return 0
}
fail() {
  local step="$1"; shift
  echo "clean root: $step failed: $*"
  echo "failed: $step" >"$result"
  exit 1
}
# skip REASON [HOW]: no fresh root here; HOW says how to run the step elsewhere.
skip() {
  local verdict="skipped"
  [ "${CAELIX_REQUIRE_CLEAN_ROOT:-0}" = "1" ] && verdict="failed (required: CAELIX_REQUIRE_CLEAN_ROOT=1)"
  echo "clean root: $verdict: a fresh root cannot be made here: $1"
  if [ -n "${2:-}" ]; then
    echo "clean root: $2"
  else
    echo "clean root: run it as root (or with sudo) on a Debian 12 machine or virtual"
    echo "clean root: machine of its own, outside any container or chroot:"
    echo "clean root:   bash scripts/clean-root.sh [COMMIT]"
  fi
  if [ "$verdict" != "skipped" ]; then
    echo "failed: the fresh root cannot be made: $1" >"$result"
    exit 1
  fi
  echo "skipped: $1" >"$result"
  exit 0
}

rev="$(git -C "$repo" rev-parse --verify "$commit^{commit}")"
echo "clean root: commit $rev"
$sudo rm -rf --one-file-system "$work"
mkdir -p "$work"

# Can a fresh root be made and entered here? Each probe does what the steps
# below do, on nothing.
if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
  skip "not root, and sudo is not installed"
fi
for tool in mmdebstrap unshare mount chroot mountpoint; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null ||
    skip "$tool is not installed" "bash scripts/ensure-packages.sh installs it (and all the tests need)"
done
if ! mountpoint -q /; then
  skip "\"/\" is not a mount point (this looks like a chroot)"
fi
probe="$work/probe"
mkdir -p "$probe"
if ! why="$($sudo unshare --mount --propagation private /bin/sh -c \
    'mount --bind /proc "$1" && chroot / /bin/true' probe "$probe" 2>&1)"; then
  skip "no private mount namespace with bind mounts and chroot (${why:-no reason given}); inside a container or a chroot?"
fi
rmdir "$probe"
echo "started" >"$result"
# From here on the root goes when the script ends, whatever happens.
trap remove_root EXIT
trap 'exit 130' INT TERM

# The Debian sources of this machine: deb822 stanzas and one-line entries
# whose suite is bookworm or one of its companions (updates, security).
sources="$work/sources.list"
python3 - "$sources" <<'PY' || fail "making the root" "no Debian 12 package source to make it from"
import glob, sys, re
out = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path, encoding='utf-8').read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip().lower()] = value.strip()
        if fields.get('enabled', 'yes').lower() == 'no':
            continue
        suites = fields.get('suites', '').split()
        if 'deb' in fields.get('types', '').split() and any(s.startswith('bookworm') for s in suites):
            for uri in fields.get('uris', '').split():
                out.append(f"deb {uri} {' '.join(suites)} {fields.get('components', 'main')}")
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path, encoding='utf-8').read().splitlines()
    except OSError:
        continue
    for line in lines:
        parts = line.split('#', 1)[0].split()
        if len(parts) >= 4 and parts[0] == 'deb':
            rest = [p for p in parts[1:] if not p.startswith('[')]
            if len(rest) >= 3 and rest[1].startswith('bookworm'):
                out.append('deb ' + ' '.join(rest))
if not out:
    sys.exit('clean root: no Debian 12 (bookworm) package source in /etc/apt')
open(sys.argv[1], 'w', encoding='utf-8').write('\n'.join(out) + '\n')
PY
echo "clean root: package sources:"; sed 's/^/  /' "$sources"

echo "clean root: making the root"
if ! $sudo mmdebstrap --variant=apt --include=ca-certificates,git --quiet bookworm "$chroot_dir" "$sources" \
    >"$work/mmdebstrap.log" 2>&1; then
  tail -n 20 "$work/mmdebstrap.log"
  fail "making the root" "mmdebstrap could not make a Debian 12 root (its output above, in full in $work/mmdebstrap.log)"
fi
$sudo cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf" || fail "making the root" "cannot copy /etc/resolv.conf into it"

echo "clean root: the clone"
$sudo git clone --quiet --no-hardlinks "$repo" "$chroot_dir/$clone" &&
  $sudo git -C "$chroot_dir/$clone" checkout --quiet --detach "$rev" ||
  fail "the clone" "cannot clone $repo at $rev into the root"

echo "clean root: the package install, the build and the run (bash scripts/run.sh --frames 3 --offscreen)"
# Inside a private mount namespace: the binds vanish with it.
status=0
$sudo unshare --mount --propagation private /bin/bash -c '
  set -e
  r="$1"
  clone="$2"
  mount --bind /proc "$r/proc"
  mount --rbind /dev "$r/dev"
  exec chroot "$r" /usr/bin/env -i HOME="/${clone%/*}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb /bin/bash -c "cd \"/$clone\" && bash scripts/run.sh --frames 3 --offscreen"
' clean-root "$chroot_dir" "$clone" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "clean root: the end of the output (in full in $log):"
  tail -n 40 "$log"
  # The run command names the step of its own that failed; past them, the
  # program itself ran and failed.
  step="$(sed -n 's/^run\.sh: \(.*\) failed (exit [0-9]*)$/\1/p' "$log" | tail -n 1)"
  fail "${step:-the run}" "exit $status"
fi
built="$chroot_dir/$clone/build"
python3 "$repo/scripts/check_frames.py" "$built/frames" 3 || fail "the run" "the frames show no picture"
for file in Landscapes/moon_landscape.pgm DSO/milky_way.bundle; do
  [ -s "$built/generated/content/$file" ] || fail "the build" "it did not make build/generated/content/$file"
done
if grep -n -e '^\[Error\]' -e '^ALSA lib' "$log" >"$work/errors.txt"; then
  cat "$work/errors.txt"
  fail "the run" "the lines above (error lines, or the sound library's own)"
fi
# The second front end and the stereo edition, with the program that run
# built, inside the same root: three frames each that show something, and no
# error line (nor the sound library's own) from either.
in_root() {
  $sudo unshare --mount --propagation private /bin/bash -c '
    set -e
    r="$1"
    clone="$2"
    mount --bind /proc "$r/proc"
    mount --rbind /dev "$r/dev"
    exec chroot "$r" /usr/bin/env -i HOME="/${clone%/*}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      LANG=C.UTF-8 TERM=dumb /bin/bash -c "cd \"/$clone\" && $3"
  ' clean-root "$chroot_dir" "$clone" "$1"
}
for edition in "control|--front-end control" "stereo|--edition VR"; do
  name="${edition%%|*}"
  args="${edition#*|}"
  runlog="$work/run-$name.log"
  echo "clean root: the $name run (caelix $args --frames 3 --offscreen)"
  status=0
  in_root "build/apps/caelix/caelix $args --frames 3 --offscreen --out build/frames-$name" >"$runlog" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "clean root: the end of the output (in full in $runlog):"
    tail -n 40 "$runlog"
    fail "the $name run" "exit $status"
  fi
  python3 "$repo/scripts/check_frames.py" "$built/frames-$name" 3 || fail "the $name run" "the frames show no picture"
  if grep -n -e '^\[Error\]' -e '^ALSA lib' "$runlog" >"$work/errors-$name.txt"; then
    cat "$work/errors-$name.txt"
    fail "the $name run" "the lines above (error lines, or the sound library's own)"
  fi
done
echo "passed" >"$result"
echo "clean root: the run command, the second front end and the stereo edition work on a fresh Debian 12"
