#!/usr/bin/env python3
"""Names every C++ file that differs from the root's .clang-format.

The tree was formatted once; this keeps a change from bringing unformatted
code back. The style is the root's file, passed by path, so a file checked from
outside the tree is held to the same rules.
Usage: check_format.py ROOT FOLDER... | check_format.py ROOT --files FILE...
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

SOURCE = ('.h', '.cc', '.cpp', '.hpp')
BATCH = 64


def sources(root, folders):
    for top in folders:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d != 'build' and not d.startswith('.'))
            for name in sorted(names):
                if name.endswith(SOURCE):
                    yield os.path.join(folder, name)


def differing(tool, style, files):
    done = subprocess.run([tool, '--dry-run', '--Werror', '--ferror-limit=1', style] + files,
                          capture_output=True, text=True)
    if done.returncode == 0:
        return []
    return sorted({line.split(':', 1)[0] for line in done.stderr.splitlines()
                   if ': error:' in line or ': warning:' in line})


def main():
    root = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    files = rest[1:] if rest[:1] == ['--files'] else list(sources(root, rest))
    tool = shutil.which('clang-format')
    if tool is None:
        print('clang-format is not installed (scripts/setup installs it)')
        return 1
    with open(os.path.join(root, '.clang-format'), encoding='utf-8') as f:
        style = '--style={' + ', '.join(l.strip() for l in f if ':' in l) + '}'
    batches = [files[i:i + BATCH] for i in range(0, len(files), BATCH)]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        found = [p for batch in pool.map(lambda b: differing(tool, style, b), batches) for p in batch]
    for path in found:
        print(f'{os.path.relpath(path, root)}: differs from .clang-format (clang-format -i {os.path.relpath(path, root)})')
    if found:
        print(f'{len(found)} of {len(files)} files differ from .clang-format')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
