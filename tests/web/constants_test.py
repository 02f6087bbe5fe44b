#!/usr/bin/python3
"""The page's constants as platform/web/js/constants.py writes them from C++ headers: each row a
module's text over two small headers, and what the generator must do with it (the constants
written, or the build stopped with a message naming the fault).

Usage: constants_test.py GENERATOR WORK_DIR
"""
import re
import subprocess
import sys
from pathlib import Path

GENERATOR, WORK = sys.argv[1], Path(sys.argv[2])

HEADER_A = '''
enum class EventKind : int { Paint = 1, KeyDown = 2, Timer = 7 };
enum class Role : int { Text, Button, Graphic };  // counted on from 0
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr int IDOK = 1;
inline constexpr const char* Name = "not a number";
'''
HEADER_B = '''
inline constexpr UINT WS_CAPTION = 0x00C00000;  // the same value: no conflict
inline constexpr int IDCANCEL = 2;
inline constexpr int IDOK = 7;
'''

CASES = [
    # (what the row shows, module text, written constants or None, message when it stops)
    ('a constant and an enum member by their full names',
     'post(TovikConst.EventKind.Timer, TovikConst.IDCANCEL)', {'EventKind': '{ Paint: 1, KeyDown: 2, Timer: 7 }',
                                                            'IDCANCEL': '2'}, None),
    ('members without values count on from 0; | of earlier names is read',
     'f(TovikConst.Role.Graphic, TovikConst.WS_CAPTION)', {'Role': '{ Text: 0, Button: 1, Graphic: 2 }',
                                                          'WS_CAPTION': '0xc00000'}, None),
    ('uses through aliases, one of them an alias of an alias',
     'const C = TovikConst, Kind = C.EventKind; if (e === Kind.KeyDown) C.IDCANCEL',
     {'EventKind': '{ Paint: 1, KeyDown: 2, Timer: 7 }', 'IDCANCEL': '2'}, None),
    ('a comparison with === is no alias', 'if (kind === TovikConst.IDCANCEL) kind = 0', {'IDCANCEL': '2'}, None),
    ('a name no header defines', 'TovikConst.WS_CHILD', None, 'TovikConst.WS_CHILD is defined in none'),
    ('a name that is no number (a string) is not taken', 'TovikConst.Name', None, 'TovikConst.Name is defined in none'),
    ('an enum member the header lacks, through an alias', 'const K = TovikConst.EventKind; K.Close', None,
     'TovikConst.EventKind.Close is no member of EventKind'),
    ('one name with two values in two headers', 'TovikConst.IDOK', None, 'TovikConst.IDOK differs between'),
]


def run(module):
    WORK.mkdir(parents=True, exist_ok=True)
    for name, text in (('a.h', HEADER_A), ('b.h', HEADER_B), ('m.js', module)):
        (WORK / name).write_text(text, encoding='utf-8')
    out = WORK / 'out.js'
    out.unlink(missing_ok=True)
    done = subprocess.run([sys.executable, GENERATOR, str(out), '--headers', str(WORK / 'a.h'), str(WORK / 'b.h'),
                           '--modules', str(WORK / 'm.js')], capture_output=True, text=True)
    written = None
    if done.returncode == 0:
        written = dict(re.findall(r'^    (\w+): (.*),$', out.read_text(encoding='utf-8'), re.M))
    return done.returncode, written, done.stderr


failed = 0
for shows, module, expected, message in CASES:
    code, written, stderr = run(module)
    ok = (code == 0 and written == expected) if expected is not None else (code != 0 and message in stderr)
    if not ok:
        failed += 1
        print(f'FAILED: {shows}\n  module: {module}\n  exit {code}, written {written}, said: {stderr.strip()}')
print(f'{len(CASES) - failed} passed, {failed} failed')
sys.exit(1 if failed else 0)
