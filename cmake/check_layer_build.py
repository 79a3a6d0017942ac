#!/usr/bin/env python3
"""Names every link and include that climbs the layer order, as the build made them.

The text of the sources and CMake files can hide what the build does (a
macro the command line defines, a generator expression, an interface or
helper target between two layers); the build's own records cannot:

  ROOT links BUILD     CMake's file API (the codemodel-v2 reply the configure
                       wrote, cmake/ZpHelpers.cmake asks for it): every target
                       stands on the floor of the folder that declares it, and
                       each target it depends on or links (through interface
                       targets and generator expressions, as CMake resolved
                       them; a library named by its file, $<TARGET_FILE:...>,
                       too, and one CMake writes as -L... -lNAME) and each file
                       it compiles stands on that floor or below. A link is
                       named with the CMake line that wrote it, a helper's
                       (cmake/*.cmake) by the call that gave it its target; a
                       link one target writes for what links it (INTERFACE,
                       PUBLIC) is named once, with the targets it reaches.
  ROOT includes BUILD  the compiler's dependency record (Ninja's, `ninja -t
                       deps`): every header an object read, directly or not,
                       stands on the floor of the object's source or below; a
                       window's header is read only by its own window, src/app
                       and the tests. A batch's header is named with the file
                       of the batch whose includes reach it.

The floors are ZP_LAYER_FLOORS (cmake/ZpHelpers.cmake), read as
check_layer_includes.py reads them; a target or compiled file of the tree
outside every floor is named too.
Usage: check_layer_build.py ROOT links BUILD [CMAKE]
       check_layer_build.py ROOT includes BUILD [NINJA]
"""
import glob
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layer_includes import SHARED, WINDOW_READERS, floor_of, floors, unit_of  # noqa: E402

BATCHED = re.compile(r'^#include "([^"]+)"', re.M)


def in_tree(root, build, path):
    """|path| (absolute) relative to the root when it is a file of the tree, else None."""
    if path == build or path.startswith(build + os.sep):
        return None
    rel = os.path.relpath(path, root)
    return None if rel.startswith('..') else rel


def sources_of(root, build, path):
    """The tree's files one compiled file stands for: a batch stands for the files it
    includes (cmake/ZpHelpers.cmake, zp_batches); another generated file for none."""
    rel = in_tree(root, build, path)
    if rel is not None:
        return [rel]
    if path.endswith(('.c', '.cc', '.cpp')) and os.path.basename(
            os.path.dirname(path)).endswith('_batches'):
        with open(path, encoding='utf-8') as f:
            return BATCHED.findall(f.read())
    return []


def summary(read, named, what):
    print(f'{read} read')
    if named:
        print(f'{named} {what}')
    return 1 if named else 0


def command_at(root, path, line):
    """The text of the CMake command that starts at |line| of |path|, to its closing bracket."""
    try:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            lines = f.read().split('\n')[line - 1:]
    except OSError:
        return ''
    text = ''
    for part in lines:
        text += part + '\n'
        if text.count('(') and text.count('(') <= text.count(')'):
            break
    return text


def first_argument(command):
    found = re.match(r'\s*\w+\s*\(\s*([^\s)]+)', command)
    return found.group(1) if found else ''


def written_at(root, target, backtrace):
    """(file, line, target named, text) of the command a backtrace of the target's reply names:
    a helper's command (cmake/*.cmake, its target a variable) is named by the call
    of the helper that gave it its target. None when the reply names no line."""
    graph = target.get('backtraceGraph', {})
    nodes = graph.get('nodes', [])
    while backtrace is not None and 0 <= backtrace < len(nodes) and 'line' in nodes[backtrace]:
        node = nodes[backtrace]
        path = graph['files'][node['file']]
        command = command_at(root, path, node['line'])
        name = first_argument(command)
        if not name.startswith('$') or node.get('parent') is None:
            return path, node['line'], name, command
        backtrace = node['parent']
    return None


def written_naming(root, target, other):
    """file:line of a target_link_libraries of the target's own files that names
    |other|: a link CMake wrote as -L... -lNAME has no backtrace in the reply."""
    graph = target.get('backtraceGraph', {})
    word = re.compile(r'(?<![\w-])' + re.escape(other) + r'(?![\w-])')
    for path in graph.get('files', []):
        try:
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                text = f.read()
        except OSError:
            continue
        for m in re.finditer(r'\btarget_link_libraries\s*\(', text):
            line = text.count('\n', 0, m.start()) + 1
            command = command_at(root, path, line)
            if first_argument(command) == target['name'] and word.search(command):
                return path, line, target['name'], command
    return None


def linked(root, target, made, targets):
    """{target id: where the link is written} of what |target| builds after or links.

    A library on the link line is found by its file too ($<TARGET_FILE:...>
    makes no dependency; a shared one CMake may write as -L... -lNAME), and named
    where its link was written: through an interface target, that is the
    interface target's line, not its consumer's.
    """
    found = {}
    by_name = {}
    for path, tid in made.items():
        stem = os.path.basename(path)
        if stem.startswith('lib') and stem.endswith(('.so', '.a')):
            by_name.setdefault(stem[3:].rsplit('.', 1)[0], tid)
    for fragment in target.get('link', {}).get('commandFragments', []):
        text = fragment['fragment'].strip('"')
        other = made.get(os.path.normpath(text))
        if other is None and text.startswith('-l'):
            other = by_name.get(text[2:])
        if fragment.get('role') == 'libraries' and other is not None:
            where = written_at(root, target, fragment.get('backtrace'))
            if where is None:
                where = written_naming(root, target, targets[other]['name'])
            found.setdefault(other, where)
    for dep in target.get('dependencies', []):
        found.setdefault(dep['id'], written_at(root, target, dep.get('backtrace')))
    return found


def links(root, build, table, cmake):
    pattern = os.path.join(build, '.cmake', 'api', 'v1', 'reply', 'index-*.json')
    replies = glob.glob(pattern)
    if not replies and cmake:
        # CMake reads the queries before it configures: the configure that wrote
        # the query (a new build folder's first) answers none.
        subprocess.run([cmake, build], capture_output=True)
        replies = glob.glob(pattern)
    if not replies:
        print(f'{build} holds no reply of the file API: configure it again')
        return 1
    with open(sorted(replies)[-1], encoding='utf-8') as f:
        index = json.load(f)
    reply = os.path.dirname(replies[0])
    model = index['reply'].get('codemodel-v2')
    if not model:
        print(f'{build} holds no codemodel-v2 reply: configure it again')
        return 1
    with open(os.path.join(reply, model['jsonFile']), encoding='utf-8') as f:
        config = json.load(f)['configurations'][0]
    targets = {}
    for entry in config['targets']:
        with open(os.path.join(reply, entry['jsonFile']), encoding='utf-8') as f:
            targets[entry['id']] = json.load(f)
    compiled = {tid: [rel for source in t.get('sources', [])
                      for rel in sources_of(root, build, os.path.normpath(
                          os.path.join(root, source['path'])))]
                for tid, t in targets.items()}
    stands = {tid: floor_of(t['paths']['source'], table) for tid, t in targets.items()}
    for tid, target in targets.items():
        if target['paths']['source'] == '.':
            # Declared at the root by a deferred call (the shared test programs
            # and the names of the programs in them, zp_test_share): it stands
            # where the highest file it compiles or target it builds after does.
            below = [floor_of(rel, table) for rel in compiled[tid]] + [
                stands.get(d['id']) for d in target.get('dependencies', [])]
            stands[tid] = max((n for n in below if n is not None), default=None)
    for tid, target in targets.items():
        if stands[tid] is None and target['paths']['source'] == '.':
            below = [stands.get(d['id']) for d in target.get('dependencies', [])]
            stands[tid] = max((n for n in below if n is not None), default=None)
    made = {os.path.normpath(a['path']): tid for tid, t in targets.items()
            for a in t.get('artifacts', [])}
    names = {t['name']: tid for tid, t in targets.items()}
    reach = {tid: linked(root, t, made, targets) for tid, t in targets.items()}
    # A link one target writes for what links it (INTERFACE, PUBLIC) is named once,
    # at its line, with the targets it reaches: {(file, line, writer, other): [target]}.
    passed = {}
    own_links = []
    for tid, target in targets.items():
        own = stands[tid]
        if own is None:
            continue
        for other_id, where in reach[tid].items():
            theirs = stands.get(other_id)
            if other_id not in targets or theirs is None or theirs <= own:
                continue
            writer = names.get(where[2]) if where else None
            if writer is not None and writer != tid:
                passed.setdefault((where[0], where[1], writer, other_id), []).append(tid)
            else:
                own_links.append((tid, other_id, where))
    writers = {(key[2], key[3]): key for key in passed}
    named = 0
    for tid, target in sorted(targets.items(), key=lambda t: t[1]['name']):
        if stands[tid] is None:
            print(f'{target["name"]} ({target["paths"]["source"]}) stands on no floor of '
                  'ZP_LAYER_FLOORS')
            named += 1
    said = []
    for tid, other_id, where in own_links:
        other = targets[other_id]
        if where and not re.search(r'(?<![\w-])' + re.escape(other['name']) + r'(?![\w-])',
                                   where[3]):
            # The command names something else: the link came through a target
            # that line links, named where it is written.
            through = [d['id'] for d in targets[tid].get('dependencies', [])
                       if d['id'] != other_id and other_id in reach.get(d['id'], {})]
            key = next((writers[(d, other_id)] for d in through if (d, other_id) in writers),
                       None)
            if key is not None:
                passed[key].append(tid)
                continue
            if through:
                continue
        at = f'{where[0]}:{where[1]}: ' if where else ''
        mine = targets[tid]
        said.append((mine['name'], f'{at}{mine["name"]} ({mine["paths"]["source"]}, '
                     f'floor {stands[tid]}) links {other["name"]} ({other["paths"]["source"]}, '
                     f'floor {stands[other_id]}), a layer above it'))
    for (path, line, writer, other_id), readers in passed.items():
        w, other = targets[writer], targets[other_id]
        who = ', '.join(sorted({targets[r]['name'] for r in readers}))
        said.append((w['name'], f'{path}:{line}: {w["name"]} ({w["paths"]["source"]}, floor '
                     f'{stands[writer]}) passes on {other["name"]} ({other["paths"]["source"]}, '
                     f'floor {stands[other_id]}), a layer above it, to what links it: {who}'))
    for _, line in sorted(said):
        print(line)
    named += len(said)
    for tid, target in sorted(targets.items(), key=lambda t: t[1]['name']):
        own = stands[tid]
        if own is None:
            continue
        folder = target['paths']['source']
        for rel in compiled[tid]:
            theirs = floor_of(rel, table)
            if theirs is None or theirs > own:
                where = 'no floor' if theirs is None else f'floor {theirs}'
                print(f'{target["name"]} ({folder}, floor {own}) compiles {rel} ({where})')
                named += 1
    return summary(f'{len(targets)} targets', named, 'links or files climb the layer order')


def deps(build, ninja):
    """{object: [file, ...]} of Ninja's record, paths absolute, the source first."""
    done = subprocess.run([ninja, '-C', build, '-t', 'deps'], capture_output=True, text=True)
    if done.returncode != 0:
        print(f'ninja -t deps failed: {done.stderr.strip()}')
        return None
    record = {}
    files = None
    for line in done.stdout.split('\n'):
        if not line.strip():
            continue
        if not line.startswith(' '):
            files = record.setdefault(line.split(': #deps')[0], [])
        elif files is not None:
            files.append(os.path.normpath(os.path.join(build, line.strip())))
    return record


QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def closure(root, source, written):
    """The tree's files |source| includes by name, directly or not (|written| caches
    each file's own includes)."""
    reached, todo = set(), [source]
    while todo:
        rel = todo.pop()
        if rel not in written:
            try:
                with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                    names = QUOTED.findall(f.read())
            except OSError:
                names = []
            here = os.path.dirname(rel)
            written[rel] = [n if os.path.exists(os.path.join(root, n)) else
                            os.path.normpath(os.path.join(here, n)) for n in names]
        for name in written[rel]:
            if name not in reached:
                reached.add(name)
                todo.append(name)
    return reached


def includes(root, build, table, ninja):
    record = deps(build, ninja)
    if record is None:
        return 1
    objects = {o: f for o, f in record.items() if o.endswith('.o') and f}
    if not objects:
        print(f'{build} records no compiled object: build it first')
        return 1
    named = 0
    seen = set()
    written = {}
    for obj in sorted(objects):
        files = objects[obj]
        sources = sources_of(root, build, files[0])
        floors_of = [floor_of(s, table) for s in sources]
        if not sources or None in floors_of:
            if sources and (sources[0], None) not in seen:
                seen.add((sources[0], None))
                print(f'{sources[0]}: compiled, and stands on no floor of ZP_LAYER_FLOORS')
                named += 1
            continue
        # A batch's record does not say which of its files read a header: it
        # is judged at its highest file's floor (a layer's batches hold one
        # floor; a test batch may hold the low test-support files beside tests).
        own = max(floors_of)
        units = {unit_of(s) for s in sources}
        unit = units.pop() if len(units) == 1 else None
        reader = all(s.startswith(WINDOW_READERS) for s in sources)
        batch = f'{obj} (of {", ".join(sources)})'
        for path in files[1:]:
            header = in_tree(root, build, path)
            if header is None:
                continue
            theirs = floor_of(header, table)
            other = unit_of(header)
            if theirs is not None and theirs > own:
                why = f'(floor {theirs}) from floor {own}'
            elif other not in (None, SHARED) and other != unit and not reader and (
                    unit is not None or not any(unit_of(s) for s in sources)):
                why = f'of the window {other}, which its own folder, src/app and the tests read'
            else:
                continue
            if len(sources) == 1:
                readers = sources
            else:
                # A batch's files are named by the includes they are written with;
                # one that reads the header only through a macro leaves the batch.
                readers = [s for s in sources if header in closure(root, s, written)] or [batch]
            for shown in readers:
                if (shown, header) in seen:
                    continue
                seen.add((shown, header))
                print(f'{shown}: reads {header} {why}')
                named += 1
    return summary(f'{len(objects)} objects', named,
                   'headers read climb the layer order or reach into a window')


def main():
    root, mode, build = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    table = floors(root)
    tool = sys.argv[4] if len(sys.argv) > 4 else None
    if mode == 'links':
        return links(root, build, table, tool)
    return includes(root, build, table, tool or 'ninja')


if __name__ == '__main__':
    sys.exit(main())
