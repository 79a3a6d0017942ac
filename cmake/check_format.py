#!/usr/bin/env python3
"""Names every C++ file that differs from the root's .clang-format.

The tree was formatted once; this keeps a change from bringing unformatted
code back. The style is the root's file, passed by path, so a file checked from
outside the tree is held to the same rules. Without folders every C and C++
file of the tree is checked (those git lists in a checkout, else every one
outside build and hidden folders), so a new folder cannot be left out.
Usage: check_format.py ROOT [FOLDER...] | check_format.py ROOT --files FILE...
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


def tree_sources(root):
    """The tree's files: git's list in a checkout whose top is |root|, else a walk."""
    top = subprocess.run(['git', '-C', root, 'rev-parse', '--show-toplevel'],
                         capture_output=True, text=True)
    if top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(root):
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others',
                                 '--exclude-standard'], capture_output=True, text=True)
        if listed.returncode == 0:
            return [os.path.join(root, n) for n in sorted(listed.stdout.split('\0'))
                    if n.endswith(SOURCE) and os.path.isfile(os.path.join(root, n))]
    return list(sources(root, ['.']))


def sources(root, folders):
    for top in folders:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(('build', '.')))
            for name in sorted(names):
                if name.endswith(SOURCE):
                    yield os.path.join(folder, name)


def differing(tool, style, files):
    done = subprocess.run([tool, '--dry-run', '--Werror', '--ferror-limit=1', style] + files,
                          capture_output=True, text=True)
    if done.returncode == 0:
        return []
    batch = set(files)
    named = sorted({line.split(':', 1)[0] for line in done.stderr.splitlines()
                    if ': error:' in line or ': warning:' in line} & batch)
    # A failure that names no file of the batch is no pass: it is told whole,
    # against the batch's first file.
    if not named:
        raise SystemExit(f'clang-format failed on {files[0]} and {len(files) - 1} more:\n'
                         + done.stderr.strip())
    return named


def version(tool):
    done = subprocess.run([tool, '--version'], capture_output=True, text=True)
    return done.stdout.strip() or 'an unknown version'


def unreadable_style(tool, style_file):
    """What the tool says of a style it cannot read, else None."""
    if not os.path.isfile(style_file):
        return 'there is no such file'
    done = subprocess.run([tool, '--style=file:' + style_file, '--dump-config'],
                          capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if done.returncode == 0:
        return None
    return done.stderr.strip() or f'clang-format ended with {done.returncode}'


def main():
    root = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    if rest[:1] == ['--files']:
        files = rest[1:]
    elif rest:
        files = list(sources(root, rest))
    else:
        files = tree_sources(root)
    tool = shutil.which('clang-format')
    if tool is None:
        print('clang-format is not installed (scripts/setup installs it)')
        return 1
    # Checked first: every file would differ from a style the tool cannot read.
    style_file = os.path.join(root, '.clang-format')
    why = unreadable_style(tool, style_file)
    if why is not None:
        print(f'the style file .clang-format cannot be read, so no file was checked: {why}')
        return 1
    # By file, so that nested options (lists, maps) reach the tool as written.
    style = '--style=file:' + style_file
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
