#!/usr/bin/env python3
"""Names every class whose header gives it one thread while no member it defines checks it.

A header's "// Thread:" comment whose first statement names one thread alone
(the UI or main thread, the Service thread or another by name or number; not
"any", not several; exceptions in brackets or after "except" aside) promises
the class is used there only; ZP_DCHECK_ON_THREAD in its definitions is what
makes a debug build keep that promise. A class, nested or not, whose public
members are defined in the .cc files beside its header or in the header
itself (inline, or in the class body; its constructors and destructor too)
and none of whose definitions checks the thread is named with the header's line; a class of the header alone with
no data member keeps no state and passes. "/* Thread: ... */" counts as the
line comment does, a class's own comment may stand a blank line above it, and
"the GTK main loop" is the UI thread. A header that
means to go unchecked says so in a line "// No thread check: <reason>".
Usage: check_thread_rule.py ROOT FOLDER...
"""
import os
import re
import sys

THREAD = re.compile(r'^// Thread:(.*(?:\n//(?! *\n).*)*)|^/\*+ *Thread:(.*?)\*/', re.M | re.S)
EXEMPT = re.compile(r'^// No thread check: \S.{8,}', re.M)
CLASS = re.compile(r'^( *)(class|struct) (?:\[\[\w+\]\] )?(\w+)(?: final)?\b[^;{()]*\{', re.M)
ACCESS = re.compile(r'^\s*(public|protected|private):', re.M)
CHECK = 'ZP_DCHECK_ON_THREAD'
# The threads a statement may give a class alone: the UI thread (the
# process's main thread, thread 0) and the workers by name or number.
NAMED = re.compile(r"\b(?:ui|main|service|global misc|sync|database) thread\b(?!')|\bthread \d+\b"
                   r"|\b(?:gtk|main|ui) (?:main )?loop\b")
SEVERAL = re.compile(r'\bany\b|\bevery\b|\bthreads\b|\bworkers?\b|\bboth\b|\bor\b')


def one_thread(text):
    """True when the comment's first sentence gives the class one thread.

    What the sentence says in brackets or after "except" or "but" are the
    exceptions (a member of another thread), not the class's thread.
    """
    flat = ' '.join(text.split())
    while True:
        bare = re.sub(r'\([^()]*\)', ' ', flat)
        if bare == flat:
            break
        flat = bare
    first = re.split(r'\.(?:\s|$)', flat, maxsplit=1)[0].lower()
    first = re.split(r'\bexcept\b|\bbut\b', first, maxsplit=1)[0]
    if SEVERAL.search(first):
        return False
    return bool(NAMED.search(first))


def said_thread(comment):
    """Whether the first sentence of |comment| lines that speaks of threads names one; else None."""
    said = [s for s in re.split(r'(?<=[.;])\s', ' '.join(' '.join(comment).split()))
            if re.search(r'\bthreads?\b', s, re.I)]
    return one_thread(said[0]) if said else None


def own_thread(text, start):
    """For a class whose own comment names a thread: whether it names one; else None."""
    lines = text[:start].split('\n')[:-1]
    # A blank line between the comment and its class still leaves it the class's.
    while lines and not lines[-1].strip():
        lines.pop()
    comment = []
    if lines and lines[-1].rstrip().endswith('*/'):
        while lines:
            line = lines.pop().strip()
            comment.insert(0, line.lstrip('/*').rstrip('*/'))
            if line.startswith('/*'):
                break
        return said_thread(comment)
    while lines and lines[-1].lstrip().startswith('//'):
        comment.insert(0, lines.pop().lstrip()[2:])
    return said_thread(comment)


def file_thread(text):
    """The header's word: its "Thread:" comment, else its opening comment."""
    thread = THREAD.search(text)
    if thread:
        return one_thread(thread.group(1) or thread.group(2)), thread.start()
    top = []
    for line in text.split('\n'):
        if not line.startswith('//'):
            break
        top.append(line[2:])
    return bool(said_thread(top)), 0


def class_body(text, start):
    """The text of the braces that open at or after |start|."""
    at = text.index('{', start)
    depth = 0
    for i in range(at, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return text[at + 1:i]
    return text[at + 1:]


def public_names(kind, body):
    """Names of the functions the class declares where anyone may call them."""
    names = set()
    public = kind == 'struct'
    depth = 0
    for line in body.split('\n'):
        label = ACCESS.match(line)
        if label and depth == 0:
            public = label.group(1) == 'public'
            continue
        if public and depth == 0:
            for m in re.finditer(r'(~?\w+)\s*\(', line):
                names.add(m.group(1))
                break
        depth += line.count('{') - line.count('}')
    return names


def inline_definitions(kind, body):
    """(member, body) of each function the class body defines where anyone may call it."""
    found = []
    public = kind == 'struct'
    depth = 0
    at = 0
    for line in body.split('\n'):
        label = ACCESS.match(line)
        if label and depth == 0:
            public = label.group(1) == 'public'
        elif public and depth == 0:
            m = re.match(r'\s*(?:[\w:<>,*&~ ]+\s)?(~?\w+)\s*\(', line)
            brace = body.find('{', at)
            semi = body.find(';', at)
            # A body's own statements end in semicolons: the brace opens it first.
            if m and m.group(1) not in ('if', 'for', 'while', 'return') and 0 <= brace and (
                    semi < 0 or brace < semi):
                found.append((m.group(1), '{' + class_body(body, brace) + '}'))
        depth += line.count('{') - line.count('}')
        at += len(line) + 1
    return found


MEMBER = re.compile(r'^(?!\s*(?:using|typedef|friend|static|enum|class|struct|return)\b)\s*'
                    r'[\w:<>,*&\s]+[\s*&](\w+)\s*(?:=[^;(]*|\{[^;]*\}|\[\w*\])?;\s*(?://.*)?$')


def holds_state(body):
    """Whether the class body declares a data member of its own."""
    depth = 0
    for line in body.split('\n'):
        if depth == 0 and '(' not in line and MEMBER.match(line):
            return True
        depth += line.count('{') - line.count('}')
    return False


def definitions(source, name):
    """(member, body) of each member of |name| (nested in another class or not) that
    |source| defines."""
    found = []
    # A constructor or destructor stands at the line's start, with no type before it.
    for m in re.finditer(r'^(?:[^\s/#].*?\b)?%s::(~?\w+)\s*\(' % re.escape(name), source, re.M):
        after = past_initializers(source, balanced(source, m.end() - 1))
        at = source.find('\n{', after)
        brace = source.find('{', after)
        semi = source.find(';', after)
        if brace < 0 or (0 <= semi < brace and at != brace - 1):
            continue
        found.append((m.group(1), '{' + class_body(source, brace) + '}'))
    return found


def balanced(text, at):
    """The index after the bracket group that opens at |at|. Angle brackets are no
    group inside one: `big_(k < 10)` and `out_(s << 1)` compare and shift."""
    pairs = {'(': ')', '{': '}', '[': ']'}
    stack = []
    for i in range(at, len(text)):
        if text[i] in pairs:
            stack.append(pairs[text[i]])
        elif stack and text[i] == stack[-1]:
            stack.pop()
            if not stack:
                return i + 1
    return len(text)


def past_initializers(text, at):
    """After a constructor's parameters: the index past its initializer list (": a_(1),
    b_{2}"), whose braces are no body; |at| itself when there is none."""
    m = re.match(r'[^:;{]*?:(?!:)', text[at:])
    if not m or re.search(r'[{;]', m.group(0)):
        return at
    i = at + m.end()
    while True:
        name = re.match(r'\s*[\w:<>, ]*?(?=[({])', text[i:])
        if not name:
            return i
        i = balanced(text, i + name.end())
        comma = re.match(r'\s*,', text[i:])
        if not comma:
            return i
        i += comma.end()


def folder_sources(folder):
    """The .cc files beside a header: a class's members may be defined in any."""
    code = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith('.cc'):
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                code[name] = f.read()
    return code


def main():
    root = os.path.abspath(sys.argv[1])
    named = 0
    for top in sys.argv[2:]:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d != 'build' and not d.startswith('.'))
            code = None
            for file in sorted(files):
                if not file.endswith('.h'):
                    continue
                header = os.path.join(folder, file)
                with open(header, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                if EXEMPT.search(text):
                    continue
                whole, said_at = file_thread(text)
                for m in CLASS.finditer(text):
                    kind, name = m.group(2), m.group(3)
                    own = own_thread(text, m.start())
                    if not (own if own is not None else whole):
                        continue
                    if code is None:
                        code = folder_sources(folder)
                    at = m.start() if own is not None else said_at
                    line = text.count('\n', 0, at) + 1
                    public = public_names(kind, class_body(text, m.start()))
                    # Out of the class in the .cc files beside it or in the header
                    # (inline), or in the class body itself.
                    defined = [(source, member, body)
                               for source, cc in list(code.items()) + [(file, text)]
                               for member, body in definitions(cc, name)]
                    defined += [(file, member, body) for member, body in
                                inline_definitions(kind, class_body(text, m.start()))]
                    # A comparator or another operator alone keeps no state, nor
                    # does a class of the header alone without a data member.
                    if all(member == 'operator' for _, member, _ in defined):
                        continue
                    if all(source == file for source, _, _ in defined) and not holds_state(
                            class_body(text, m.start())):
                        continue
                    if not any(member in public for _, member, _ in defined):
                        continue
                    if any(CHECK in body for _, _, body in defined):
                        continue
                    rel = os.path.relpath(header, root)
                    where = ', '.join(sorted({source for source, _, _ in defined}))
                    print(f'{rel}:{line}: {name} is given one thread, and none of its members '
                          f'in {where} checks it ({CHECK})')
                    named += 1
    if named:
        print(f'{named} classes of one thread check none')
    return 1 if named else 0


if __name__ == '__main__':
    sys.exit(main())
