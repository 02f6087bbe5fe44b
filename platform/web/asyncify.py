#!/usr/bin/python3
"""The functions Asyncify instruments, worked out from the program's own call graph.

Asyncify must instrument every function that can be on the stack when the program pauses (an
import of ASYNCIFY_IMPORTS). Left to itself it counts every indirect call, and with -fexceptions
every invoke_* import (the calls a try block or a destructor guards), as one that can pause, which
instruments most of the program. Here the calls are followed instead: an invoke_* whose first
argument is a constant calls that one function of the table; an indirect call, or an invoke_*
through a pointer, calls the functions of the table with its signature.

link COMMAND...  (the web build's linker launcher) links COMMAND's program once with nothing
    instrumented and its function names kept (OUT-asyncify/plain.wasm), writes the functions that
    can reach a pause (OUT-asyncify/functions) and links the program with exactly those
    (-sASYNCIFY_ONLY). A link without -sASYNCIFY=1 runs as it is.
check PROGRAM.js...  links each program again with its names kept and fails unless the list is
    what the plain link gives today and the functions Asyncify instrumented are exactly the list.
"""
import ast
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

EMCC = Path('/usr/share/emscripten/emcc.py')
FUNC = re.compile(r'^ \(func \$([^\s)]+)(.*)$')
IMPORT = re.compile(r'^ \(import "[^"]*" "([^"]*)" \(func \$([^\s)]+)(.*)\)\)$')
LIBRARY = re.compile(r'asmLibraryArg\s*=\s*\{([^}]*)\}')
TYPE = re.compile(r'^ \(type \$([^\s)]+) \(func(.*)\)\)$')
CALL = re.compile(r'\((call|call_indirect|global\.get|global\.set) (?:\$([^\s)]+)|\(type \$([^\s)]+)\))')
CONST = re.compile(r'^\s*\(i32\.const (-?\d+)\)$')
ESCAPE = re.compile(rb'\\([0-9a-f]{2})')


def unescape(name):
    """A name as Binaryen knows it, from its text form (\\28 for '(')."""
    return ESCAPE.sub(lambda m: bytes([int(m.group(1), 16)]), name.encode()).decode()


def signature(text):
    """(params, results) of a function's header or type: '(param $0 i32) (result i32)'."""
    params = tuple(re.findall(r'\(param (?:\$\S+ )?([^()]+)\)', text))
    params = tuple(t for group in params for t in group.split())
    results = tuple(t for group in re.findall(r'\(result ([^()]+)\)', text) for t in group.split())
    return params, results


def read_module(wat):
    """The module's imports, functions (each with its signature, its calls and the globals it uses)
    and table, from wasm-dis's text."""
    types, imports, funcs, table = {}, {}, {}, []
    current = None
    lines = wat.splitlines()
    for i, line in enumerate(lines):
        if m := TYPE.match(line):
            types[m.group(1)] = signature(m.group(2))
        elif m := IMPORT.match(line):
            imports[unescape(m.group(2))] = signature(m.group(3)) + (m.group(1),)
        elif m := FUNC.match(line):
            current = {'sig': signature(m.group(2)), 'direct': set(), 'indirect': set(), 'table': set(),
                       'globals': set()}
            funcs[unescape(m.group(1))] = current
        elif line.startswith(' (elem '):
            offset = int(re.match(r' \(elem \(i32\.const (\d+)\)', line).group(1))
            names = [unescape(n) for n in re.findall(r'\$(\S+?)(?=\s|\)$)', line)]
            table.extend([None] * (offset + len(names) - len(table)))
            table[offset:offset + len(names)] = names
        elif current is not None:
            for kind, name, type_name in CALL.findall(line):
                if kind == 'call_indirect':
                    current['indirect'].add(types[type_name])
                elif kind.startswith('global'):
                    current['globals'].add(name)
                elif name.startswith('invoke_'):
                    first = CONST.match(lines[i + 1])
                    if first:
                        current['table'].add(int(first.group(1)))
                    else:
                        params, results, _ = imports[name]
                        current['indirect'].add((params[1:], results))
                else:
                    current['direct'].add(unescape(name))
    return imports, funcs, table


def pausing_imports(command):
    """The imports the program pauses in: the link's ASYNCIFY_IMPORTS and emscripten's own."""
    tree = ast.parse(EMCC.read_text())
    defaults = next(ast.literal_eval(node.value) for node in tree.body if isinstance(node, ast.Assign)
                    and any(getattr(t, 'id', None) == 'DEFAULT_ASYNCIFY_IMPORTS' for t in node.targets))
    given = [a.split('=', 1)[1] for a in command if a.startswith('-sASYNCIFY_IMPORTS=')]
    names = [n.strip() for value in given for n in value.strip('[]').replace("'", '').split(',')]
    return [n.split('.')[-1] for n in defaults + names if n.strip()]


def import_names(js):
    """The JavaScript function behind each of the module's import fields, which the link shortens
    ("L": _tovik_next_event, "_": __asyncjs__probe_decode_file), from the program's script."""
    found = LIBRARY.search(js)
    return dict(re.findall(r'"?([^",:{}]+)"?\s*:\s*([\w$]+)', found.group(1))) if found else {}


def reaching(wat, js, pauses):
    """The functions that can be on the stack when the program pauses, sorted. An import is one of
    PAUSES by its field's JavaScript name, that of a C function without its leading '_'."""
    imports, funcs, table = read_module(wat)
    behind = import_names(js)

    def names(name, field):
        js_name = behind.get(field, field)
        return {name, js_name, js_name[1:] if js_name.startswith('_') else js_name}

    paused = {name for name, (_, _, field) in imports.items()
              if any(fnmatch.fnmatchcase(n, p) for n in names(name, field) for p in pauses)}
    by_sig = {}
    for name in table:
        if name in funcs:
            by_sig.setdefault(funcs[name]['sig'], set()).add(name)
    callers = {}
    for name, f in funcs.items():
        callees = set(f['direct']) | {table[i] for i in f['table'] if 0 <= i < len(table) and table[i]}
        for sig in f['indirect']:
            callees |= by_sig.get(sig, set())
        for callee in callees:
            callers.setdefault(callee, set()).add(name)
    found, todo = set(), list(paused)
    while todo:
        for caller in callers.get(todo.pop(), ()):
            if caller not in found:
                found.add(caller)
                todo.append(caller)
    return sorted(found)


def as_pattern(name):
    """NAME as Binaryen's list reads it. It splits the list at commas and joins again what a comma
    split inside brackets, so it refuses a name whose brackets do not pair (operator<<): there
    those brackets and every comma become its wildcard, '*'."""
    for opening, closing in ['()', '<>', '[]', '{}']:
        if name.count(opening) != name.count(closing):
            name = re.sub(f'[{re.escape(opening + closing)},]+', '*', name)
    return name


def patterns(functions, names):
    """The list for Binaryen that takes FUNCTIONS of the module's NAMES. A name with a '*' (char
    const*) is a pattern to it too, and a function two patterns take is counted to one of them:
    Binaryen warns of a pattern that took none, so each pattern kept takes a function no other
    does."""
    kept = sorted({as_pattern(f) for f in functions})
    takes = {p: matching([p], names) for p in kept}
    while True:
        others = lambda p: set().union(*(takes[q] for q in kept if q != p))
        spare = next((p for p in kept if takes[p] <= others(p)), None)
        if spare is None:
            return kept
        kept.remove(spare)


def split(text):
    """The patterns of a list as Binaryen reads them."""
    parts, depth = [''], 0
    for c in text:
        if c == ',' and depth == 0:
            parts.append('')
            continue
        depth += (c in '(<[{') - (c in ')>]}')
        parts[-1] += c
    return [p for p in parts if p]


def matching(patterns, names):
    """The NAMES that Binaryen's list of PATTERNS takes ('*' stands for any text)."""
    exprs = [re.compile('.*'.join(map(re.escape, p.split('*'))) + r'\Z', re.S) for p in patterns]
    return {n for n in names if any(e.match(n) for e in exprs)}


def disassemble(wasm):
    return subprocess.run([shutil.which('wasm-dis') or '/usr/bin/wasm-dis', str(wasm)], check=True,
                          capture_output=True, text=True).stdout


def scratch(program):
    """The folder of PROGRAM's plain link and list, beside it."""
    return program.parent / (program.stem + '-asyncify')


def output_of(command):
    return Path(command[command.index('-o') + 1])


def relinked(command, out, *extra):
    """COMMAND writing OUT instead, with EXTRA settings."""
    i = command.index('-o')
    return command[:i] + ['-o', str(out)] + command[i + 2:] + list(extra)


def only(functions):
    """The setting that instruments the functions listed in FUNCTIONS. The list goes to Binaryen as
    its own response file: emscripten would read a name's '.' as a blank, and hand the list over
    on one command line, which a test program's list outgrows. So the file's path, relative to the
    build folder, must have no '.' either. An empty list is no list to emscripten: nothing is
    instrumented then."""
    if '.' in str(functions):
        raise SystemExit(f'{functions}: a path with a "." is read as one with a blank')
    return f'-sASYNCIFY_ONLY=["@{functions}"]' if functions.read_text() else '-sASYNCIFY_REMOVE=["*"]'


def plain_link(command, work):
    """The program with nothing instrumented and its names kept: the module Asyncify is given."""
    subprocess.run(relinked(command, work / 'plain.js', '--profiling-funcs', '-sASYNCIFY_REMOVE=["*"]'), check=True)
    return disassemble(work / 'plain.wasm'), (work / 'plain.js').read_text()


def link(command):
    if '-sASYNCIFY=1' not in command:
        os.execvp(command[0], command)
    work = scratch(output_of(command))
    work.mkdir(exist_ok=True)
    wat, js = plain_link(command, work)
    functions = reaching(wat, js, pausing_imports(command))
    (work / 'functions').write_text(','.join(patterns(functions, read_module(wat)[1])))
    (work / 'command.json').write_text(json.dumps(command))
    subprocess.run(command + [only(work / 'functions')], check=True)


def check(program):
    """What is wrong with PROGRAM's instrumentation, in sentences (none when it is right)."""
    work = scratch(Path(program))
    command = json.loads((work / 'command.json').read_text())
    listed = split((work / 'functions').read_text())
    faults = []
    wat, js = plain_link(command, work)
    today = patterns(reaching(wat, js, pausing_imports(command)), read_module(wat)[1])
    if listed != today:
        faults.append(f'the list is not what the call graph gives now: {sorted(set(listed) ^ set(today))[:5]}')
    subprocess.run(relinked(command, work / 'named.js', '--profiling-funcs', only(work / 'functions')), check=True)
    _, funcs, _ = read_module(disassemble(work / 'named.wasm'))
    # Asyncify's own globals (its state and data) are those its asyncify_stop_unwind uses.
    own = {n for n in funcs if n.startswith('asyncify_')}
    state = funcs['asyncify_stop_unwind']['globals']
    instrumented = {n for n, f in funcs.items() if f['globals'] & state} - own
    if missing := [p for p in listed if not matching([p], funcs)]:
        faults.append(f'{len(missing)} listed functions are not in the program: {missing[:5]}')
    if wrong := sorted(instrumented ^ matching(listed, set(funcs) - own)):
        faults.append(f'{len(wrong)} functions instrumented otherwise than listed: {wrong[:5]}')
    print(f'{program}: {len(instrumented)} of {len(funcs)} functions instrumented')
    return faults


def main():
    if sys.argv[1] == 'link':
        link(sys.argv[2:])
    elif sys.argv[1] == 'check':
        faults = [f'{p}: {fault}' for p in sys.argv[2:] for fault in check(p)]
        print('\n'.join(faults))
        sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
