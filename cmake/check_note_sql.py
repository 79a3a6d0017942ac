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
FROM, INTO, UPDATE, JOIN or TABLE, the name added at run time). Its words are
read as SQLite reads them, in any case ("Select id From ..."); a SELECT whose
columns SQLite would refuse is a sentence of the interface: words side by side
without an operator ("Select the first picture from "), a quote left open, or
a word and its alias written without AS where the word is no column of the
schema ("select a picture from " + folder, `a` aliased `picture`).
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
# SQLite's tokens: a word, a quoted name or text, a number, a parameter, an operator.
TOKEN = re.compile(r"\s*(?:([A-Za-z_][\w$]*)|(\"[^\"]*\"|`[^`]*`|\[[^\]]*\])|('(?:[^']|'')*')|"
                   r"(\d+(?:\.\d*)?(?:e[+-]?\d+)?|\.\d+)|([?:@$]\w*)|(\|\||<<|>>|<=|>=|==|!=|<>|"
                   r"[-+*/%&|~<>=(),.;]))", re.I)
# The words of SQLite that join or shape an expression, not columns.
KEYWORDS = set("""all and as asc between by case cast collate current_date current_time
current_timestamp desc distinct else end escape exists glob in is isnull like match
not notnull null or regexp then when""".split())


def tokens(text):
    """(kind, text) of SQLite's tokens of |text|, None when it holds one SQLite cannot
    read (an open quote, a character of no token)."""
    out, at = [], 0
    while text[at:].strip():
        m = TOKEN.match(text, at)
        if not m:
            return None
        kind = next(i for i in range(1, 7) if m.group(i) is not None)
        word = m.group(kind)
        out.append(('key' if kind == 1 and word.lower() in KEYWORDS else
                    ('name', 'name', 'value', 'value', 'value', 'op')[kind - 1], word))
        at = m.end()
    return out


def columns_read(listed, columns):
    """Whether SQLite reads |listed| (what stands between SELECT and FROM) as result
    columns: each `*`, `t.*` or an expression with its alias, named with AS or not."""
    toks = tokens(listed)
    if not toks:
        return False
    parts, depth = [[]], 0
    for kind, word in toks:
        depth += (word == '(') - (word == ')') if kind == 'op' else 0
        if kind == 'op' and word == ',' and depth == 0:
            parts.append([])
        else:
            parts[-1].append((kind, word))
    for part in parts:
        if len(part) >= 2 and part[-2][0] == 'key' and part[-2][1].lower() == 'as':
            part = part[:-2]
        elif len(part) >= 2 and part[-1][0] == 'name' and part[-2][0] == 'name':
            # "a picture": the column a, aliased. SQLite takes it only where a
            # table has the column.
            if part[-2][1].lower().strip('"`[]') not in columns:
                return False
            part = part[:-1]
        if not part:
            return False
        operand = ('name', 'value')
        for (kind, _), (then, _) in zip(part, part[1:]):
            if kind in operand and then in operand:
                return False
    return True


def is_statement(text, columns):
    """Whether SQLite would read a statement in |text|: a SELECT its columns too."""
    for m in STATEMENT.finditer(text):
        if m.group(1).lower() != 'select':
            return True
        start = m.start() + len(m.group(1))
        # The first FROM after SELECT, outside brackets, ends its columns.
        depth = 0
        for word in re.finditer(r'\(|\)|\bfrom\b', text[start:m.end()], re.I):
            if word.group(0) == '(':
                depth += 1
            elif word.group(0) == ')':
                depth -= 1
            elif depth == 0:
                if columns_read(text[start:start + word.start()], columns):
                    return True
                break
    return False


OPEN_TABLE = re.compile(r'\b(?:FROM|INTO|UPDATE|JOIN|TABLE)\s*$', re.I)


def note_tables(root):
    """The tables of the kind table and the schema, and the words of the schema's
    CREATE and ALTER statements (its columns among them)."""
    with open(os.path.join(root, KINDS), encoding='utf-8') as f:
        tables = set(TABLE.findall(f.read()))
    columns = set()
    folder = os.path.join(root, DATABASE)
    for name in sorted(os.listdir(folder)):
        if name.endswith('.cc'):
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                text = f.read()
            tables |= {t.lower() for t in CREATED.findall(text)}
            for _, sql in statements(text):
                if re.search(r'\b(?:CREATE|ALTER)\s+(?:VIRTUAL\s+)?TABLE\b', sql, re.I):
                    columns |= {w.lower() for w in re.findall(r'\w+', sql)}
    return tables, columns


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
    tables, columns = note_tables(root)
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
                    if not is_statement(sql, columns):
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
