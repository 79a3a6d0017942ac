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
share lives there.
Usage: check_layer_includes.py ROOT
"""
import os
import re
import sys

FLOOR = re.compile(r'"(\d+):([^"]+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SOURCE = ('.h', '.cc', '.cpp', '.hpp')
WINDOWS = 'src/gui'
SHARED = 'src/gui/base'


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
                for match in INCLUDE.finditer(text):
                    written = match.group(1) or match.group(2)
                    target = resolve(root, path, match.group(1) is not None, written, tops)
                    if target is None:
                        continue
                    shown = f'"{written}"' if match.group(1) is not None else f'<{written}>'
                    if target != written:
                        shown += f' (as "{target}")'
                    line = text.count('\n', 0, match.start()) + 1
                    other = unit_of(target)
                    if unit is not None and other not in (None, SHARED, unit):
                        why = (f'{SHARED} sits below the windows' if unit == SHARED else
                               f'windows reach each other through {SHARED}')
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
    return 1 if found or crossed else 0


if __name__ == '__main__':
    sys.exit(main())
