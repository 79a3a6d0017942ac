#!/usr/bin/env python3
"""cmake/check_shared_programs.py against a planted shared executable's
objects: two files' inline functions of one name and other bodies are named;
one header's inline function in both, an unnamed namespace's and the standard
library's are fine.
Usage: shared_programs_test.py SOURCE_ROOT CXX
"""
import os
import subprocess
import sys
import tempfile

HEADER = 'namespace planted {\ninline int Shared(int x) { return x * 3; }\n}  // namespace planted\n'
ONE = ('#include <string>\n#include "shared.h"\nnamespace planted {\n'
       'inline int Twice(int x) { return x + 1; }\n}  // namespace planted\n'
       'namespace {\nint Local(int x) { return x; }\n}  // namespace\n'
       'int One(int x) { return planted::Twice(x) + planted::Shared(x) + Local(x) +\n'
       '  static_cast<int>(std::to_string(x).size()); }\n')
TWO = ('#include <string>\n#include "shared.h"\nnamespace planted {\n'
       'inline int Twice(int x) { return x * x * x + x / 7 - 3; }\n}  // namespace planted\n'
       'namespace {\nint Local(int x) { return x * x + 5; }\n}  // namespace\n'
       'int Two(int x) { return planted::Twice(x) + planted::Shared(x) + Local(x) +\n'
       '  static_cast<int>(std::to_string(x + 1).size()); }\n')
SAME = ONE.replace('x + 1; }', 'x * x * x + x / 7 - 3; }').replace('int One(', 'int Three(')


def check(root, cxx, sources):
    with tempfile.TemporaryDirectory() as build:
        folder = os.path.join(build, 'CMakeFiles', 'tests_shared_planted.dir')
        os.makedirs(folder)
        with open(os.path.join(build, 'shared.h'), 'w', encoding='utf-8') as out:
            out.write(HEADER)
        for index, text in enumerate(sources):
            source = os.path.join(build, f'file_{index}.cc')
            with open(source, 'w', encoding='utf-8') as out:
                out.write(text)
            subprocess.run([cxx, '-std=c++20', '-O0', '-c', source, '-o',
                            os.path.join(folder, f'file_{index}.cc.o')], check=True)
        done = subprocess.run(
            [sys.executable, os.path.join(root, 'cmake', 'check_shared_programs.py'), build],
            capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    root, cxx = sys.argv[1], sys.argv[2]
    failures = []
    code, output = check(root, cxx, [ONE, TWO])
    if code == 0 or 'planted::Twice(int) has 2 definitions' not in output:
        failures.append(f'two bodies of planted::Twice were not named:\n{output}')
    for fine in ('Shared', 'Local', 'std::'):
        if fine in output:
            failures.append(f'{fine} was named as well:\n{output}')
    code, output = check(root, cxx, [TWO, SAME])
    if code != 0:
        failures.append(f'one body in two files failed:\n{output}')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
