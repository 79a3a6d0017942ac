#!/usr/bin/env python3
"""Names every project include that climbs the layer order.

The floors are read from ZP_LAYER_FLOORS in cmake/ZpHelpers.cmake, the list the
link check uses, so the two rules cannot drift apart. A file may include a
header of its own floor or a lower one; the link only catches a call, this
catches a header used for its inline code or types alone.
Usage: check_layer_includes.py ROOT
"""
import os
import re
import sys

FLOOR = re.compile(r'"(\d+):([^"]+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE = ('.h', '.cc', '.cpp', '.hpp')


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


def main():
    root = os.path.abspath(sys.argv[1])
    table = floors(root)
    found = 0
    for top in sorted({p.split('/')[0] for _, p in table}):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = floor_of(path, table)
                if own is None:
                    continue
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    theirs = floor_of(target, table)
                    if theirs is not None and theirs > own:
                        line = text.count('\n', 0, match.start()) + 1
                        print(f'{path}:{line}: includes "{target}" (floor {theirs}) from floor {own}')
                        found += 1
    if found:
        print(f'{found} includes climb the layer order')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
