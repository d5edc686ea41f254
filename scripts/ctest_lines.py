#!/usr/bin/env python3
"""Keeps ctest's progress lines within a terminal's width.

usage: ctest ... | ctest_lines.py [COLUMNS]     (default 80)

ctest pads every result line to the longest test name of the run, so with
long names each line is far wider than a terminal. This filter rewrites each
result line as "COUNT STATUS TIME NAME" and cuts a passed or skipped test's
line to COLUMNS (its full name stays in Testing/Temporary/LastTest.log); a
test that did not pass keeps its whole name, since that is the line to read.
"Start" lines are cut the same way. Every other line (a failed test's output,
the summary "N% tests passed, M tests failed out of T", the list of failed
tests) passes through unchanged, as read. Standard library only.
"""

import re
import sys

RESULT = re.compile(rb'^(?P<count>\s*\d+/\d+) Test\s+#\s*\d+: (?P<name>.*?) \.{3,}\s*(?P<status>(?:\*\*\*)?\S.*?)'
                    rb'\s+(?P<time>\d+\.\d+) sec$')
START = re.compile(rb'^\s*Start\s+\d+: ')
CUT_STATUSES = (b'Passed', b'Skipped', b'Not Run (Disabled)')
ELLIPSIS = b'...'


def cut(line, width):
    return line if len(line) <= width else line[:max(width - len(ELLIPSIS), 0)] + ELLIPSIS


def rewrite(line, width):
    """One line of ctest's output, without its line end."""
    match = RESULT.match(line)
    if match:
        status = match['status'].strip()
        out = b'%s %-9s %6ss %s' % (match['count'], status, match['time'], match['name'])
        return cut(out, width) if status.lstrip(b'*') in CUT_STATUSES else out
    if START.match(line):
        return cut(line, width)
    return line


def main(argv):
    width = int(argv[0]) if argv and argv[0].isdigit() else 80
    out = sys.stdout.buffer
    for raw in sys.stdin.buffer:
        body = raw.rstrip(b'\r\n')
        out.write(rewrite(body, width) + raw[len(body):])
        out.flush()
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
