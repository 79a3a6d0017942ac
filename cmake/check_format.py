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

SOURCE = ('.h', '.c', '.cc', '.cpp', '.hpp')
# The version the tree is formatted with; another may lay out some lines apart.
VERSION = '14'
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
    named = sorted({line.split(':', 1)[0] for line in done.stderr.splitlines()
                    if ': error:' in line or ': warning:' in line})
    # A failure that names no file of the batch (a style the tool cannot read) is
    # no pass: it is told whole, against the batch's first file.
    if not any(os.path.isfile(n) for n in named):
        raise SystemExit(f'clang-format failed on {files[0]} and {len(files) - 1} more:\n'
                         + done.stderr.strip())
    return named


def version(tool):
    done = subprocess.run([tool, '--version'], capture_output=True, text=True)
    return done.stdout.strip() or 'an unknown version'


def main():
    root = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    files = rest[1:] if rest[:1] == ['--files'] else list(sources(root, rest))
    tool = shutil.which('clang-format')
    if tool is None:
        print('clang-format is not installed (scripts/setup installs it)')
        return 1
    # By file, so that nested options (lists, maps) reach the tool as written.
    style = '--style=file:' + os.path.join(root, '.clang-format')
    batches = [files[i:i + BATCH] for i in range(0, len(files), BATCH)]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        found = [p for batch in pool.map(lambda b: differing(tool, style, b), batches) for p in batch]
    for path in found:
        print(f'{os.path.relpath(path, root)}: differs from .clang-format (clang-format -i {os.path.relpath(path, root)})')
    if found:
        print(f'{len(found)} of {len(files)} files differ from .clang-format '
              f'(the tree is formatted with clang-format {VERSION}; this is {version(tool)})')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
