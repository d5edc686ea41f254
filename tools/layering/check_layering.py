#!/usr/bin/env python3
"""Fails when a source file of a library includes a header of another library
that the library does not declare among its own links (reaching it only
through another library is not enough), when a test, app or benchmark source
includes a header of a library its target does not link at all (directly or
through the libraries it links), or when the declared links form a cycle.

usage: check_layering.py <source root> <build>/layering.txt
layering.txt holds one line per target: target, folder, comma-separated deps.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def main():
    root, table = sys.argv[1], sys.argv[2]
    folders = {}   # folder -> list of targets recorded there
    deps = {}      # target -> set of direct deps
    for line in open(table, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line:
            continue
        target, folder, dep_text = (line.split('\t') + ['', ''])[:3]
        folders.setdefault(folder, []).append(target)
        deps.setdefault(target, set()).update(d for d in dep_text.split(',') if d)

    known = set(deps)

    def closure(target):
        seen, stack = set(), [target]
        while stack:
            t = stack.pop()
            for d in deps.get(t, ()):
                if d in known and d not in seen:
                    seen.add(d)
                    stack.append(d)
        return seen

    errors = []
    for t in sorted(known):
        if t in closure(t):
            errors.append(f'link cycle through target {t}')

    # Library folders own their headers; tests, apps and benchmarks own nothing
    # that others may include.
    library_folder = {}
    for folder, targets in folders.items():
        for t in targets:
            if not folder.endswith('/tests') and not t.endswith('_tests'):
                library_folder.setdefault(folder, t)

    def owner_of(rel_path, table_of_folders):
        best = None
        for folder in table_of_folders:
            prefix = folder + '/' if folder else ''
            if rel_path.startswith(prefix) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def is_library(folder, target):
        return not folder.endswith('/tests') and not target.endswith('_tests')

    for folder, targets in sorted(folders.items()):
        allowed = set()
        for t in targets:
            # A library names every library it uses; tests and programs may
            # lean on what the library they test brings with it.
            allowed |= (deps.get(t, set()) if is_library(folder, t) else closure(t)) | {t}
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, files in os.walk(base):
            for name in files:
                if not name.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                if owner_of(rel, folders) != folder:
                    continue  # a deeper folder with a target of its own
                text = open(path, encoding='utf-8', errors='replace').read()
                for inc in INCLUDE.findall(text):
                    if not os.path.isfile(os.path.join(root, inc)):
                        continue  # a system or generated header
                    owner = owner_of(inc, library_folder)
                    if owner is None:
                        continue
                    target = library_folder[owner]
                    if target not in allowed:
                        errors.append(f'{rel}: includes "{inc}" of {target}, '
                                      f'which {", ".join(targets)} does not link')
    for e in errors:
        print(e)
    print(f'layering: {len(errors)} problem(s) in {len(folders)} folder(s)')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
