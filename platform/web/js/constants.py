#!/usr/bin/python3
"""Writes the constants the page's modules share with the C++ code, read from the C++ headers, as
the library object TovikConst: every name a module uses as TovikConst.NAME, no other. Stops the
build when a module uses a name (or an enum's member) no header defines, or two headers give one
name different values. A module may name TovikConst, or a part of it, by a local alias
(const C = TovikConst, Kind = C.EventKind): its uses through the alias are checked the same.

Usage: constants.py OUT.js --headers HEADER... --modules MODULE.js...
Read from the headers: `inline constexpr TYPE NAME = VALUE;` (a number, or names and numbers
joined by |) and `enum class NAME : TYPE { A = 1, B };` (as an object of its members).
"""
import re
import sys
from pathlib import Path

CONSTANT = re.compile(r'inline\s+constexpr\s+[\w:]+\s+(\w+)\s*=\s*([^;]+);')
ENUM = re.compile(r'enum\s+class\s+(\w+)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\}')
ALIAS = re.compile(r'\b(\w+)\s*(?<![=!<>])=(?!=)\s*(\w+(?:\.\w+)*)')


def uses(text):
    """The paths into TovikConst a module's text uses: ['EventKind', 'Timer'], ['IDOK']."""
    aliases = {'TovikConst': []}
    for name, target in ALIAS.findall(text):
        head, *rest = target.split('.')
        if head in aliases and name != 'TovikConst':
            if name in aliases and aliases[name] != aliases[head] + rest:
                raise SystemExit(f'{name} names two parts of TovikConst: keep one alias to one')
            aliases[name] = aliases[head] + rest
    for name, base in aliases.items():
        for tail in re.findall(r'(?<![\w.])' + name + r'((?:\.\w+)+)', text):
            path = base + tail.split('.')[1:]
            if path:
                yield path


def number(text, known, where):
    value = 0
    for part in text.split('|'):
        part = part.strip()
        if re.fullmatch(r'0[xX][0-9a-fA-F]+|\d+', part):
            value |= int(part, 0)
        elif part in known:
            value |= known[part]
        else:
            raise SystemExit(f'{where}: cannot read "{text.strip()}" as a number')
    return value


def read_headers(paths):
    found = {}  # name -> [(value, header)...]

    def define(name, value, header):
        found.setdefault(name, []).append((value, header))

    for path in paths:
        text = re.sub(r'//[^\n]*', '', Path(path).read_text(encoding='utf-8'))
        for name, body in ENUM.findall(text):
            members, at = {}, 0
            for member in filter(None, (m.strip() for m in body.split(','))):
                key, _, value = (s.strip() for s in member.partition('='))
                at = number(value, {}, f'{path}: {name}::{key}') if value else at
                members[key] = at
                at += 1
            define(name, members, path)
        # Names within one header: an earlier constant may build a later one.
        known = {}
        for name, value in CONSTANT.findall(text):
            try:
                known[name] = number(value, known, path)
            except SystemExit:
                continue  # a constant of another kind (a string, a call): none of the page's
            define(name, known[name], path)
    return found


def main(argv):
    out, rest = argv[1], argv[2:]
    split = rest.index('--modules')
    headers, modules = rest[1:split], rest[split + 1:]
    found = read_headers(headers)
    used = {}
    for module in modules:
        for name, *member in uses(Path(module).read_text(encoding='utf-8')):
            shown = '.'.join(['TovikConst', name] + member)
            if name not in found:
                raise SystemExit(f'{module}: {shown} is defined in none of the headers {" ".join(headers)}')
            values = found[name]
            if any(v != values[0][0] for v, _ in values):
                raise SystemExit(f'{module}: {shown} differs between ' +
                                 ', '.join(f'{h} ({v})' for v, h in values))
            value = values[0][0]
            if member and not (isinstance(value, dict) and len(member) == 1 and member[0] in value):
                raise SystemExit(f'{module}: {shown} is no member of {name} in {values[0][1]}')
            used[name] = value

    def js(value):
        if isinstance(value, dict):
            return '{ ' + ', '.join(f'{k}: {v}' for k, v in value.items()) + ' }'
        return hex(value) if value > 9 else str(value)

    lines = ['// Written by platform/web/js/constants.py from the C++ headers at build time.',
             'mergeInto(LibraryManager.library, {', '  $TovikConst: {']
    lines += [f'    {name}: {js(value)},' for name, value in sorted(used.items())]
    lines += ['  },', '});', '']
    text = '\n'.join(lines)
    if not Path(out).exists() or Path(out).read_text(encoding='utf-8') != text:
        Path(out).write_text(text, encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv)
