#!/usr/bin/env python3
"""Names SQL above the database layer that reads or writes a note table.

The note and item tables belong to src/module/db, which reads their names
from its kind table (src/module/db/table_kinds.h); the layers above call its
members. A string literal of a statement (SELECT, INSERT, UPDATE, DELETE,
REPLACE) outside that folder is named when it names a table of the kind
table, or leaves the table to the code (it ends at FROM, INTO, UPDATE, JOIN
or TABLE, the name added at run time): such a statement can only be built
from the kind table, or from a name written elsewhere.
Usage: check_note_sql.py ROOT [FOLDER...] (default: src)
"""
import os
import re
import sys

DATABASE = 'src/module/db'
KINDS = os.path.join(DATABASE, 'table_kinds.h')
SOURCE = ('.h', '.c', '.cc', '.cpp', '.hpp', '.inc')
TABLE = re.compile(r'\.(?:item_)?table\s*=\s*"(\w+)"')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
STATEMENT = re.compile(r'\b(?:SELECT|INSERT|UPDATE|DELETE|REPLACE)\b')
OPEN_TABLE = re.compile(r'\b(?:FROM|INTO|UPDATE|JOIN|TABLE)\s*$')


def note_tables(root):
    with open(os.path.join(root, KINDS), encoding='utf-8') as f:
        return set(TABLE.findall(f.read()))


def main():
    root = os.path.abspath(sys.argv[1])
    tables = note_tables(root)
    if not tables:
        print(f'{KINDS} names no table: the check would pass anything')
        return 1
    named = re.compile(r'\b(' + '|'.join(sorted(tables)) + r')\b')
    found = 0
    for top in sys.argv[2:] or ['src']:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(('build', '.')))
            for file in sorted(files):
                path = os.path.relpath(os.path.join(folder, file), root)
                if not file.endswith(SOURCE) or path.startswith(DATABASE + '/'):
                    continue
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for m in LITERAL.finditer(text):
                    sql = m.group(1)
                    if not STATEMENT.search(sql):
                        continue
                    table = named.search(sql)
                    if table:
                        why = f'names the note table {table.group(1)}'
                    elif OPEN_TABLE.search(sql):
                        why = 'adds its table at run time'
                    else:
                        continue
                    line = text.count('\n', 0, m.start()) + 1
                    print(f'{path}:{line}: SQL above {DATABASE} {why} (a DataDB member '
                          f'reads the kind table): "{sql}"')
                    found += 1
    if found:
        print(f'{found} statements above the database layer reach a note table')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
