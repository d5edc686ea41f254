#!/usr/bin/env python3
"""Checks that building and testing leave the source tree as it was checked out.

usage: check_source_tree.py SOURCE_ROOT

Everything the build generates belongs in its build tree. Fails (exit 1,
listing the paths) when git reports, in SOURCE_ROOT:
  - an ignored path other than a build tree (a top-level folder holding
    CMakeCache.txt), the fresh-root step's folder (build-cleanroot/, see
    scripts/clean-root.sh) and its log (build-cleanroot.log, written by
    scripts/test.sh), .cache/ or compile_commands.json: an ignore rule
    hiding what a build wrote into the sources;
  - an untracked path under content/, or an untracked package (*.bundle)
    anywhere: generated data written beside the reviewed data.
Exits 77 (skipped) when SOURCE_ROOT is not a git checkout or git is missing.
Standard library only.
"""

import os
import subprocess
import sys

SKIP = 77


def porcelain(root):
    out = subprocess.run(
        ['git', '-C', root, 'status', '--porcelain=v1', '-z', '--ignored=matching', '--untracked-files=all'],
        check=True, capture_output=True).stdout
    for record in out.split(b'\0'):
        if len(record) > 3:
            yield record[:2].decode(), record[3:].decode('utf-8', 'replace')


def allowed_ignored(root, path):
    top = path.split('/', 1)[0]
    if path in ('compile_commands.json', '.cache/', 'build-cleanroot.log') or top in ('.cache', 'build-cleanroot'):
        return True
    return os.path.isfile(os.path.join(root, top, 'CMakeCache.txt'))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = argv[1]
    try:
        inside = subprocess.run(['git', '-C', root, 'rev-parse', '--is-inside-work-tree'],
                                capture_output=True, text=True)
    except OSError:
        print('git not found: skipped')
        return SKIP
    if inside.returncode != 0 or inside.stdout.strip() != 'true':
        print('not a git checkout: skipped')
        return SKIP
    bad = []
    for status, path in porcelain(root):
        if status == '!!' and not allowed_ignored(root, path):
            bad.append('ignored   ' + path)
        elif status == '??' and (path.startswith('content/') or path.endswith('.bundle')):
            bad.append('untracked ' + path)
    if bad:
        print('Files in the source tree that belong in a build tree:')
        for line in bad:
            print('  ' + line)
        return 1
    print('Source tree clean')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
