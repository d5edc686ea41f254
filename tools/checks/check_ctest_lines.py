#!/usr/bin/env python3
"""Checks scripts/ctest_lines.py on lines as ctest writes them.

usage: check_ctest_lines.py SOURCE_ROOT

Runs the filter as the test command does (a pipe, 80 columns) on a run padded
to a 200-character test name and checks: every passed, skipped and "Start"
line fits 80 columns and begins with its test's name's start; a failed
test's line keeps its whole name; everything else (the test's own output,
bytes that are not UTF-8, the summary line CI reads, the failed list) comes
out exactly as it went in. Exit 1 naming each fault. Standard library only.
"""

import re
import subprocess
import sys

LONG = 'Suite.' + 'AVeryLongDescriptiveTestName' * 7
WIDTH = len(LONG + '.Fails') + 4  # ctest pads to the longest name


def result(i, name, status, sec):
    return f'{i:>4}/2000 Test ' + f'#{i}'.rjust(5) + ': ' + (name + ' ').ljust(WIDTH, '.') + f'{status}{sec:>8} sec'


def main(argv):
    script = f'{argv[0]}/scripts/ctest_lines.py'
    lines = [
        f'      Start    1: {LONG}',
        result(1, LONG, '   Passed', '0.02'),
        result(2, 'Short.Name', '   Passed', '12.50'),
        result(3, 'Skipped.' + 'Name' * 30, '***Skipped', '0.00'),
        result(6, 'Backends/Param.Case/File  # GetParam() = true', '   Passed', '0.01'),
        result(4, LONG + '.Fails', '***Failed', '1.00'),
        result(5, 'Crash.Name', '***Exception: SegFault', '0.10'),
        '[ RUN      ] Crash.Name',
        'bytes \xff\xfe from the test',
        '',
        '99% tests passed, 2 tests failed out of 2000',
        '',
        'The following tests FAILED:',
        f'\t  4 - {LONG}.Fails (Failed)',
    ]
    raw = '\n'.join(lines).encode('latin-1') + b'\n'
    out = subprocess.run([sys.executable, script, '80'], input=raw, capture_output=True, check=True).stdout
    got = out.decode('latin-1').split('\n')
    faults = []
    if len(got) != len(lines) + 1 or got[-1] != '':
        faults.append(f'{len(got) - 1} lines out for {len(lines)} in')
    for before, after in zip(lines, got):
        if re.search(r' Test +#', before) or 'Start' in before:
            name = before.split(': ', 1)[1].split(' ...', 1)[0]
            cut = 'Passed' in before or 'Skipped' in before or 'Start' in before
            if cut and len(after) > 80:
                faults.append(f'{len(after)} columns: {after}')
            if cut and name[:40] not in after:
                faults.append(f'the name is lost: {after}')
            if not cut and name not in after:
                faults.append(f'a failed test lost its name: {after}')
            if '.....' in after:
                faults.append(f'still padded: {after}')
        elif after != before:
            faults.append(f'changed: {before!r} -> {after!r}')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
