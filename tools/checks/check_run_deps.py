#!/usr/bin/env python3
"""Checks that building the program alone builds every content set.

usage: check_run_deps.py NINJA BUILD_DIR PROGRAM_TARGET REQUIRED_TARGET...

The run command builds one target (the program), so every content set the
build generates must be among that target's dependencies, or a fresh clone
runs without it. A content set is a utility target of the build's tools/
folder named caelix_* (the converters' outputs: catalogues, pictures,
packages, the landscape). Fails (exit 1, naming them) when one of them is
not in the program's dependency closure, or when a REQUIRED_TARGET is not
even defined. Exits 77 (skipped) when the build is not a Ninja build.
Standard library only.
"""

import os
import re
import subprocess
import sys

SKIP = 77


def ninja(tool_args, ninja_exe, build_dir):
    return subprocess.run([ninja_exe, '-C', build_dir, '-t'] + tool_args, check=True,
                          capture_output=True, text=True).stdout


def content_targets(targets_text):
    """The phony targets tools/.../caelix_* of `ninja -t targets all`."""
    found = set()
    for line in targets_text.splitlines():
        path, _, rule = line.partition(': ')
        if rule.strip() != 'phony' or not path.startswith('tools/') or '/CMakeFiles/' in path:
            continue
        if re.fullmatch(r'caelix_\w+', path.rsplit('/', 1)[-1]):
            found.add(path)
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    ninja_exe, build_dir, program, required = argv[0], argv[1], argv[2], argv[3:]
    if not os.path.isfile(os.path.join(build_dir, 'build.ninja')):
        print(f'{build_dir} is not a Ninja build: skipped')
        return SKIP
    content = content_targets(ninja(['targets', 'all'], ninja_exe, build_dir))
    closure = set(ninja(['inputs', program], ninja_exe, build_dir).splitlines())
    names = {path.rsplit('/', 1)[-1]: path for path in content}
    faults = [f'{name}: no such content target' for name in required if name not in names]
    faults += [f'{path}: not built by the target {program}' for path in sorted(content - closure)]
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f'{program} builds every content set: ' + ', '.join(sorted(names)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
