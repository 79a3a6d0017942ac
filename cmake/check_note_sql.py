#!/usr/bin/env python3
"""Names SQL above the database layer that reads or writes a table of the schema.

The tables belong to src/module/db: the note and item tables' names come from
its kind table (src/module/db/table_kinds.h), every table's from its schema
(the CREATE TABLE statements of src/module/db/*.cc), and the layers above call
its members. A statement (SELECT, INSERT, UPDATE, DELETE, REPLACE, in any
case) outside that folder is read as the compiler joins it: adjacent string
literals, raw strings over several lines, and literals joined by `+` (through
std::string(...)) are one text. It is named when it names a table of the
schema or the kind table, or leaves the table to the code (the text ends at
FROM, INTO, UPDATE, JOIN or TABLE, the name added at run time). A statement's
first word is written in one case, as SQL is ("SELECT", "select"): a sentence
of the interface ("Select a picture from " + folder) is no statement.
Usage: check_note_sql.py ROOT [FOLDER...] (default: src)
"""
import os
import re
import sys

DATABASE = 'src/module/db'
KINDS = os.path.join(DATABASE, 'table_kinds.h')
SOURCE = ('.h', '.c', '.cc', '.cpp', '.hpp', '.inc')
TABLE = re.compile(r'\.(?:item_)?table\s*=\s*"(\w+)"')
CREATED = re.compile(r'\bCREATE\s+(?:VIRTUAL\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(?!IF\b)"?(\w+)', re.I)
# A literal, raw (R"delim(...)delim", over lines) or not, with its prefix.
LITERAL = re.compile(r'(?:\b(?:u8|u|U|L))?(?:R"([^(\s"]{0,16})\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)")',
                     re.S)
# What may stand between two literals the program joins into one text.
JOIN = re.compile(r'^(?:\s|\+|\(|\)|std::string(?:_view)?\b|//[^\n]*\n)*$')
# Group 1 is the statement's first word.
STATEMENT = re.compile(r'\b(?=(\w+))(?:select\b.*\bfrom|'
                       r'(?:insert|replace)\s+(?:or\s+\w+\s+)?into|'
                       r'update\s+(?:or\s+\w+\s+)?\S+\s+set|delete\s+from)\b', re.I | re.S)


def is_statement(text):
    """A statement's first word is in one case, as SQL is written: "Select a
    picture from " + folder is a sentence of the interface."""
    return any(m.group(1).isupper() or m.group(1).islower() for m in STATEMENT.finditer(text))


OPEN_TABLE = re.compile(r'\b(?:FROM|INTO|UPDATE|JOIN|TABLE)\s*$', re.I)


def note_tables(root):
    with open(os.path.join(root, KINDS), encoding='utf-8') as f:
        tables = set(TABLE.findall(f.read()))
    folder = os.path.join(root, DATABASE)
    for name in sorted(os.listdir(folder)):
        if name.endswith('.cc'):
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                tables |= {t.lower() for t in CREATED.findall(f.read())}
    return tables


def statements(text):
    """(offset, text) of each run of literals the compiler or a `+` joins."""
    run, start, end = [], 0, 0
    for m in LITERAL.finditer(text):
        if run and not JOIN.match(text[end:m.start()]):
            yield start, ''.join(run)
            run = []
        if not run:
            start = m.start()
        run.append(m.group(2) if m.group(2) is not None else m.group(3))
        end = m.end()
    if run:
        yield start, ''.join(run)


def main():
    root = os.path.abspath(sys.argv[1])
    tables = note_tables(root)
    if not tables:
        print(f'{KINDS} names no table: the check would pass anything')
        return 1
    named = re.compile(r'\b(' + '|'.join(sorted(tables)) + r')\b', re.I)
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
                for at, sql in statements(text):
                    if not is_statement(sql):
                        continue
                    table = named.search(sql)
                    if table:
                        why = f'names the table {table.group(1)}'
                    elif OPEN_TABLE.search(sql):
                        why = 'adds its table at run time'
                    else:
                        continue
                    line = text.count('\n', 0, at) + 1
                    print(f'{path}:{line}: SQL above {DATABASE} {why} (a DataDB member '
                          f'reads the kind table): "{sql}"')
                    found += 1
    if found:
        print(f'{found} statements above the database layer reach a table')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
