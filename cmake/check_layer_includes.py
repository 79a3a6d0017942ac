#!/usr/bin/env python3
"""Names every project include that climbs the layer order or crosses windows.

The floors are read from ZP_LAYER_FLOORS in cmake/ZpHelpers.cmake, the list the
link check uses, so the two rules cannot drift apart. A file may include a
header of its own floor or a lower one; the link only catches a call, this
catches a header used for its inline code or types alone.

The windows share one floor and one library (src/gui/base below them has its
own), so the link cannot keep them apart: a file under src/gui/<window>/ may include its own folder and
src/gui/base/ only, and src/gui/base/ includes no window. One window opens
another through the openers and hooks in src/gui/base, and what two windows
share lives there; outside src/gui only src/app, the tests and the benchmarks
include a window. An include through a macro counts as the path the file's
own #define gives it (one the file does not define is named too), and an
included .inc is read as a source.
Usage: check_layer_includes.py ROOT
"""
import os
import re
import sys

FLOOR = re.compile(r'"(\d+):([^"]+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|([A-Za-z_]\w*))', re.M)
# A macro's text as an include names it: #define NAME "path" or <path>.
DEFINE = re.compile(r'^\s*#\s*define\s+([A-Za-z_]\w*)\s+(?:"([^"]+)"|<([^>]+)>)', re.M)
# Included text (.inc, .ipp, .tcc) climbs as the file that includes it would.
SOURCE = ('.h', '.c', '.cc', '.cpp', '.hpp', '.inc', '.ipp', '.tcc')
WINDOWS = 'src/gui'
SHARED = 'src/gui/base'
# Who may read a window's header besides the window itself.
WINDOW_READERS = ('src/app/', 'tests/', 'bench/')


def floors(root):
    with open(os.path.join(root, 'cmake', 'ZpHelpers.cmake'), encoding='utf-8') as f:
        text = f.read()
    block = text[text.index('set(ZP_LAYER_FLOORS'):]
    block = block[:block.index(')')]
    return [(int(n), p) for n, p in FLOOR.findall(block)]


def floor_of(path, table):
    best, length = None, -1
    for n, prefix in table:
        if (path == prefix or path.startswith(prefix + '/')) and len(prefix) > length:
            best, length = n, len(prefix)
    return best


def resolve(root, path, quoted, written, tops):
    """The tree path an include names, as the compiler finds it; None outside the tree.

    A quoted include is looked for beside the including file first, then from the
    root; an angle include is the tree's only when its first part is a top folder.
    """
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), written))
        if not beside.startswith('..') and os.path.isfile(os.path.join(root, beside)):
            return beside
    named = os.path.normpath(written)
    if named.startswith('..') or named.split('/')[0] not in tops:
        return None
    return named


def unit_of(path):
    """src/gui/<window>, or src/gui/base for anything below it; else None."""
    parts = path.split('/')
    if len(parts) < 4 or '/'.join(parts[:2]) != WINDOWS:
        return None
    folder = '/'.join(parts[:3])
    return SHARED if folder == SHARED else folder


def main():
    root = os.path.abspath(sys.argv[1])
    table = floors(root)
    tops = {p.split('/')[0] for _, p in table}
    found = 0
    crossed = 0
    unread = 0
    for top in sorted(tops):
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = floor_of(path, table)
                if own is None:
                    continue
                unit = unit_of(path)
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                macros = {m.group(1): m for m in DEFINE.finditer(text)}
                for match in INCLUDE.finditer(text):
                    line = text.count('\n', 0, match.start()) + 1
                    quoted = match.group(1) is not None
                    written = match.group(1) or match.group(2)
                    if match.group(3):
                        # Through a macro: its definition in the file names the
                        # header; one the check cannot read is no pass.
                        named = macros.get(match.group(3))
                        if named is None:
                            print(f'{path}:{line}: includes through the macro {match.group(3)}, '
                                  'which is not defined as a path in the file')
                            unread += 1
                            continue
                        quoted = named.group(2) is not None
                        written = named.group(2) or named.group(3)
                    target = resolve(root, path, quoted, written, tops)
                    if target is None:
                        continue
                    shown = f'"{written}"' if quoted else f'<{written}>'
                    if match.group(3):
                        shown = f'{match.group(3)} ({shown})'
                    if target != written:
                        shown += f' (as "{target}")'
                    other = unit_of(target)
                    if other not in (None, SHARED, unit) and (
                            unit is not None or not path.startswith(WINDOW_READERS)):
                        why = (f'{SHARED} sits below the windows' if unit == SHARED else
                               f'windows reach each other through {SHARED}' if unit else
                               'a window is read by its own folder, src/app and the tests')
                        print(f'{path}:{line}: includes {shown} of the window {other}; {why}')
                        crossed += 1
                        continue
                    theirs = floor_of(target, table)
                    if theirs is not None and theirs > own:
                        print(f'{path}:{line}: includes {shown} (floor {theirs}) from floor {own}')
                        found += 1
    if found:
        print(f'{found} includes climb the layer order')
    if crossed:
        print(f'{crossed} includes reach into another window')
    if unread:
        print(f'{unread} includes through a macro name no path')
    return 1 if found or crossed or unread else 0


if __name__ == '__main__':
    sys.exit(main())
