#!/usr/bin/python3
"""The generated Asyncify list on a small program (asyncify/Fixture.cpp) whose function names say
whether they can be on the stack when it pauses: linked through the web build's linker launcher,
the list must hold every pauses_* and no stays_* function, and Asyncify must instrument exactly it.

Usage: asyncify_test.py ASYNCIFY_PY FIXTURE_CPP WORK_DIR
"""
import os
import subprocess
import sys
from pathlib import Path

SCRIPT, FIXTURE, WORK = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
sys.path.insert(0, str(SCRIPT.parent))
import asyncify  # noqa: E402

ROWS = [
    ('pauses_itself', True),                      # calls the pausing import
    ('pauses_in_a_guarded_call', True),           # through invoke_*, to a function that pauses
    ('stays_quick_in_a_guarded_call', False),     # through invoke_*, to one that does not
    ('pauses_through_a_pointer', True),           # a function of its pointer's signature pauses
    ('pauses_through_a_guarded_pointer', True),   # the same through invoke_*
    ('stays_quick_through_a_pointer', False),     # none of that signature pauses
    ('stays_quick', False),                       # of the pausing signature, but does not pause
    ('stays_quick_too', False),
]


def main():
    WORK.mkdir(parents=True, exist_ok=True)
    subprocess.run(['em++', '-O2', '-fexceptions', '-c', str(FIXTURE.resolve()), '-o', 'fixture.o'], cwd=WORK,
                   check=True)
    subprocess.run([sys.executable, str(SCRIPT.resolve()), 'link', 'em++', '-O2', '-fexceptions', '-sASYNCIFY=1',
                    'fixture.o', '-o', 'fixture.js'], cwd=WORK, check=True)
    listed = set(asyncify.split((WORK / 'fixture-asyncify' / 'functions').read_text()))
    faults = [f'{name} is {"not " * expected}in the list' for name, expected in ROWS if (name in listed) != expected]
    if 'main' not in listed:
        faults.append('main, which calls them, is not in the list')
    os.chdir(WORK)
    faults += asyncify.check('fixture.js')
    print('\n'.join(faults) or f'all {len(ROWS)} rows as expected; listed: {sorted(listed)}')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
