#!/usr/bin/env bash
# Proves the README's run command on a fresh Debian 12: makes a minimal
# Debian root (mmdebstrap, apt variant, with git and ca-certificates) from the
# Debian package sources this machine is configured with, clones a commit of
# this repository into it, runs `bash scripts/run.sh --frames 3 --offscreen`
# there as a new user would, and checks that the three frames were written
# and show something. Exits non-zero when any step fails.
#
#   bash scripts/clean-root.sh [COMMIT]     (default HEAD)
#
# The root lives in build-cleanroot/ and is made anew on every run; /proc and
# /dev are bound inside a private mount namespace, so they are gone when the
# run ends, whatever happens. Needs root (or sudo) for mmdebstrap and chroot.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
work="${CAELIX_CLEAN_ROOT_DIR:-$repo/build-cleanroot}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

rev="$(git -C "$repo" rev-parse --verify "$commit^{commit}")"
echo "clean root: commit $rev"
$sudo rm -rf "$work"
mkdir -p "$work"
chroot_dir="$work/root"
# Where the clone lies, relative to the new root (the root user's home).
clone="root/caelix"
log="$work/run.log"

# The Debian sources of this machine: deb822 stanzas and one-line entries
# whose suite is bookworm or one of its companions (updates, security).
sources="$work/sources.list"
python3 - "$sources" <<'PY'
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

$sudo mmdebstrap --variant=apt --include=ca-certificates,git --quiet bookworm "$chroot_dir" "$sources"
$sudo cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
$sudo git clone --quiet --no-hardlinks "$repo" "$chroot_dir/$clone"
$sudo git -C "$chroot_dir/$clone" checkout --quiet --detach "$rev"

# Inside a private mount namespace: the binds vanish with it.
set +e
$sudo unshare --mount --propagation private /bin/bash -c '
  set -e
  r="$1"
  clone="$2"
  mount --bind /proc "$r/proc"
  mount --rbind /dev "$r/dev"
  exec chroot "$r" /usr/bin/env -i HOME="/${clone%/*}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb /bin/bash -c "cd \"/$clone\" && bash scripts/run.sh --frames 3 --offscreen"
' clean-root "$chroot_dir" "$clone" >"$log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "clean root: the run command failed (exit $status); the end of its output:"
  tail -n 40 "$log"
  exit 1
fi
python3 "$repo/scripts/check_frames.py" "$chroot_dir/$clone/build/frames" 3
echo "clean root: the run command works on a fresh Debian 12"
$sudo rm -rf "$chroot_dir"
