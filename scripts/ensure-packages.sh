#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# "run" as the argument: only those the app needs (lines not marked "# test").
set -euo pipefail
mode="${1:-all}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
missing=()
while read -r line; do
  pkg="${line%%#*}"; pkg="${pkg// /}"
  if [ "$mode" = "run" ] && [[ "$line" =~ \#[[:space:]]*test[[:space:]]*$ ]]; then continue; fi
  [ -z "$pkg" ] && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done < "$here/packages.txt"
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
