#!/usr/bin/env python3
"""The programs that share one test executable (zp_test_share,
cmake/ZpHelpers.cmake) were written apart: two of their files may give one
name of namespace scope two inline definitions, which the linker then takes
as one, so one folder's tests run the other's code without an error. Lists
each such name: an inline function or variable outside the standard library
and GoogleTest that the objects of one shared executable define with sizes
that differ. (Two definitions of one size pass; a clash of that kind is rare.)
Usage: check_shared_programs.py BUILD_DIR
"""
import collections
import glob
import os
import subprocess
import sys

# Mangled prefixes of the libraries' own names, whose code differs with the
# calls around it.
FOREIGN = ('_ZNSt', '_ZNKSt', '_ZSt', '_ZN9__gnu_cxx', '_ZNK9__gnu_cxx', '_ZN7testing',
           '_ZNK7testing', '_ZN8nlohmann', '_ZNK8nlohmann', '_ZGVZNSt', '_ZTS', '_ZTI', '_ZTV',
           'DW.ref.')


def built_objects(build):
    """The objects the build makes now, or None where it cannot say: a build dir
    that was built before keeps the objects of batches it no longer has."""
    if not os.path.exists(os.path.join(build, 'build.ninja')):
        return None
    listed = subprocess.run(['ninja', '-C', build, '-t', 'targets', 'all'], capture_output=True,
                            text=True)
    if listed.returncode != 0:
        return None
    return {os.path.normpath(os.path.join(build, line.split(':', 1)[0]))
            for line in listed.stdout.splitlines() if line.split(':', 1)[0].endswith('.o')}


def clashes(folder, built=None):
    """The names the objects under |folder| define more than once with other sizes."""
    sizes = collections.defaultdict(dict)
    for obj in sorted(glob.glob(os.path.join(folder, '**', '*.o'), recursive=True)):
        if built is not None and obj.endswith('.cc.o') and os.path.normpath(obj) not in built:
            continue
        listed = subprocess.run(['nm', '-S', '--defined-only', obj], capture_output=True,
                                text=True, check=True).stdout
        for line in listed.splitlines():
            fields = line.split()
            if len(fields) == 4 and fields[2] in 'WVu' and not fields[3].startswith(FOREIGN):
                sizes[fields[3]].setdefault(int(fields[1], 16), obj)
    return {name: objs for name, objs in sizes.items() if len(objs) > 1}


def main():
    build = sys.argv[1]
    found = 0
    built = built_objects(build)
    # The shared executables are targets of the root folder.
    for folder in sorted(glob.glob(os.path.join(build, 'CMakeFiles', 'tests_shared*.dir'))):
        program = os.path.basename(folder)[:-len('.dir')]
        for name, objs in sorted(clashes(folder, built).items()):
            shown = subprocess.run(['c++filt', name], capture_output=True, text=True).stdout.strip()
            places = ', '.join(f'{os.path.relpath(obj, folder)} ({size} bytes)'
                               for size, obj in sorted(objs.items()))
            print(f'{program}: {shown} has {len(objs)} definitions: {places}')
            found += 1
    if found:
        print(f'{found} names defined twice in a shared test executable: give each a name of '
              f'its file, or put it in an unnamed namespace')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
