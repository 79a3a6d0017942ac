#!/usr/bin/env python3
"""Finds files that use a standard-library name (or gtest's macros) whose header they do not include.

The batched builds compile many files as one, so a file that forgets <fstream>
still compiles when an earlier file of its batch included it. This reads each
file of the project with the headers it includes (its own project headers,
followed from the root), and names every standard name it uses without its header.
Usage: check_std_includes.py ROOT [FOLDER...]
"""
import os
import re
import sys

# The names whose header is rarely pulled in by another standard header by chance.
HEADERS = {
    'fstream': ['ofstream', 'ifstream', 'fstream'],
    'sstream': ['ostringstream', 'istringstream', 'stringstream'],
    'map': ['map', 'multimap'],
    'set': ['set', 'multiset'],
    'unordered_map': ['unordered_map'],
    'unordered_set': ['unordered_set'],
    'deque': ['deque'],
    'list': ['list'],
    'queue': ['queue', 'priority_queue'],
    'optional': ['optional', 'nullopt'],
    'variant': ['variant', 'visit', 'holds_alternative'],
    'thread': ['thread', 'this_thread'],
    'mutex': ['mutex', 'lock_guard', 'unique_lock', 'scoped_lock'],
    'condition_variable': ['condition_variable'],
    'future': ['future', 'promise', 'async'],
    'atomic': ['atomic'],
    'chrono': ['chrono'],
    'regex': ['regex', 'regex_match', 'regex_search', 'regex_replace'],
    'filesystem': ['filesystem'],
    'random': ['mt19937', 'mt19937_64', 'random_device', 'uniform_int_distribution'],
    'numeric': ['accumulate', 'iota'],
    'iomanip': ['setw', 'setfill', 'put_time'],
    'array': ['array'],
    'span': ['span'],
    'bitset': ['bitset'],
    'charconv': ['from_chars', 'to_chars'],
}
NAME_TO_HEADER = {n: h for h, names in HEADERS.items() for n in names}
USE = re.compile(r'\bstd::(' + '|'.join(sorted(NAME_TO_HEADER, key=len, reverse=True)) + r')\b(?!\w)')
# A test file's own test macros: gmock's header brings gtest's.
TEST_USE = re.compile(r'^(?:TEST|TEST_F|TEST_P)\(', re.M)
TEST_HEADERS = {'gtest/gtest.h', 'gmock/gmock.h'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def main():
    root = os.path.abspath(sys.argv[1])
    folders = sys.argv[2:] or ['.']
    cache = {}

    def read(path):
        if path not in cache:
            try:
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    text = f.read()
            except OSError:
                text = None
            cache[path] = text
        return cache[path]

    reach = {}

    def headers_of(path, seen):
        # The standard headers |path| brings, through the project headers it includes.
        if path in reach:
            return reach[path]
        text = read(path)
        found = set()
        if text is None or path in seen:
            return found
        seen.add(path)
        for kind, name in INCLUDE.findall(text):
            if kind == '<':
                found.add(name)
            else:
                # As the compiler looks: beside the including file, then from the root.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                for candidate in (beside, name):
                    if read(candidate) is not None:
                        found |= headers_of(candidate, seen)
                        break
        reach[path] = found
        return found

    problems = []
    for folder in folders:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(('.', 'build')))
            for name in sorted(files):
                if not name.endswith(('.cc', '.h', '.cpp')):
                    continue
                path = os.path.relpath(os.path.join(base, name), root)
                text = read(path)
                body = STRING.sub('""', COMMENT.sub('', text))
                have = headers_of(path, set())
                if path.endswith(('.cc', '.cpp')):
                    own = os.path.splitext(path)[0] + '.h'
                    if read(own) is not None:
                        have = have | headers_of(own, set())
                missing = sorted({NAME_TO_HEADER[m] for m in USE.findall(body)} - have)
                if TEST_USE.search(body) and not TEST_HEADERS & have:
                    missing.append('gtest/gtest.h')
                if missing:
                    problems.append(f"{path}: uses {', '.join('<' + h + '>' for h in missing)}"
                                    " without including it")
    for line in problems:
        print(line)
    print(f"{len(problems)} files miss a header")
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
