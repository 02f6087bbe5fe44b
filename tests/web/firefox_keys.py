#!/usr/bin/python3
"""The page in a headed Firefox ESR on a virtual X server with a window manager, played by real X
key events (xdotool) alone: a lone Alt leaves the keyboard to the page (Firefox's menu bar would
take it and the next Down would open its File menu); then a whole game of ten questions, the
settings dialog filled by keys (a count of 5 refused by its message box first), the first question
answered wrongly once, each question answered by its arrow key, the result, and a key back to the
title. At each step it checks what the player has in front of them as firefox-keys.html reports it
from the page: the screen, the element's name and count, the four symbols where they are drawn,
the verdict's mark, the dialog's boxes and focus, the message, the result's lines.

Usage: firefox_keys.py SITE_DIR WORK_DIR
"""
import functools
import http.server
import json
import os
import random
import shutil
import subprocess
import sys
import threading
import time

SITE, WORK = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
reports = []
arrived = threading.Condition()

ELEMENTS = [('水素', 'H'), ('ヘリウム', 'He'), ('リチウム', 'Li'), ('ベリリウム', 'Be'), ('ホウ素', 'B'),
            ('炭素', 'C'), ('窒素', 'N'), ('酸素', 'O'), ('フッ素', 'F'), ('ネオン', 'Ne')]
# The choice boxes' top-left corners in the view, by the X key that chooses each.
KEY_AT = {(170, 100): 'Up', (20, 160): 'Left', (170, 220): 'Down', (320, 160): 'Right'}
RESULT = ['元素記号暗記幅 -- 001～010', '出題数 ----------  010', '不正解数 --------  001']


class Failed(Exception):
    pass


def log(text):
    print(f'[{time.strftime("%H:%M:%S")}] {text}', flush=True)


class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        if path.startswith('/firefox-keys.html'):
            return os.path.join(HERE, 'firefox-keys.html')
        return super().translate_path(path)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        with arrived:
            reports.append(json.loads(body))
            arrived.notify_all()
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


def wait_for(check, seconds):
    end = time.time() + seconds
    with arrived:
        while not check():
            if time.time() > end:
                return False
            arrived.wait(0.2)
    return True


def start_x(env):
    """An Xvfb on a display number picked at random from a range no desktop uses (as
    cmake/x-display.sh does), tried again when another server holds it."""
    for _ in range(10):
        n = random.randrange(1000, 31000)
        if os.path.exists(f'/tmp/.X{n}-lock') or os.path.exists(f'/tmp/.X11-unix/X{n}'):
            continue
        server = subprocess.Popen(['Xvfb', f':{n}', '-screen', '0', '1024x768x24', '-nolisten', 'tcp', '-noreset'],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if server.poll() is not None:
                break
            if subprocess.run(['xdpyinfo', '-display', f':{n}'], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, env=env).returncode == 0:
                return server, f':{n}'
            time.sleep(0.1)
        server.kill()
        server.wait()
    sys.exit('firefox_keys.py: no X server came up')


def start_window_manager(env):
    """openbox, once it has said on the root window that it manages the screen."""
    wm = subprocess.Popen(['openbox', '--config-file', '/dev/null'], env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, 'wm.log'), 'ab'))
    for _ in range(100):
        if wm.poll() is not None:
            break
        check = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True).stdout
        if 'window id' in check:
            return wm
        time.sleep(0.1)
    sys.exit('firefox_keys.py: the window manager did not start: ' + open(os.path.join(WORK, 'wm.log')).read())


def xdotool(env, *args):
    return subprocess.run(['xdotool', *args], env=env, check=True, stdout=subprocess.PIPE, text=True).stdout.strip()


class Player:
    """Presses X keys and reads what the page reports since."""

    def __init__(self, env):
        self.env = env

    def press(self, *keys):
        """The index of the first report after the keys' presses begin."""
        start = len(reports)
        for k in keys:
            xdotool(self.env, 'key', '--delay', '50', k)
        return start

    def wait(self, what, check, since, seconds=10):
        """The first report of what is seen, at since or after, that check accepts."""
        found = []

        def look():
            found[:] = [i for i in range(since, len(reports)) if reports[i]['type'] == 'seen' and check(reports[i])][:1]
            return found

        if not wait_for(look, seconds):
            last = next((r for r in reversed(reports) if r['type'] == 'seen'), None)
            raise Failed(f'waited {seconds} s for {what}; the page shows {last}')
        return reports[found[0]], found[0]


def quiz(name, count):
    """A check of a question as the player sees it: the name and count, four symbols, no mark."""
    return lambda r: (r['screen'] == '問題' and r['texts'][:2] == [name, count] and len(r['choices']) == 4
                      and not marks(r))


def marks(r):
    return [p for p in r['pictures'] if p in ('正解', '不正解')]


def keys_of(r):
    """Each symbol with the X key that chooses it, by the place its box is drawn at (the wrong
    symbols may repeat)."""
    return [(symbol, KEY_AT.get((round(x), round(y)))) for symbol, x, y in r['choices']]


def play(p):
    """A whole game, from the title."""
    at = p.press('space')
    seen, at = p.wait('the settings dialog', lambda r: r['dialog'] == '開始前設定', at)
    if seen['boxes'] != ['1', '103', '30'] or seen['focused'] != 0:
        raise Failed(f'the dialog opens with {seen["boxes"]}, box {seen["focused"]} focused')
    log(f'Space: the settings dialog "開始前設定", boxes {seen["boxes"]}, the first focused')
    # Tab selects a box's text, as on Windows: what is typed replaces it.
    at = p.press('Tab', '1', '0', 'Tab', '5')
    p.wait('the range to 10 and the count 5 typed', lambda r: r['boxes'] == ['1', '10', '5'] and r['focused'] == 2, at)
    at = p.press('Return')
    seen, at = p.wait('the message box', lambda r: r['message'], at)
    if '10' not in seen['message'] or '545' not in seen['message']:
        raise Failed(f'the message for a count of 5 reads "{seen["message"]}"')
    log(f'count 5, Enter: "{seen["message"]}"')
    at = p.press('Return')
    p.wait('the message box closed, the count focused', lambda r: not r['message'] and r['dialog'] == '開始前設定'
           and r['focused'] == 2, at)
    at = p.press('1', '0')
    p.wait('the count 10 typed over the 5', lambda r: r['boxes'] == ['1', '10', '10'], at)
    at = p.press('Return')
    log('Enter on the message, then 10 typed over the selected 5 and Enter: the game starts')

    for number, (name, symbol) in enumerate(ELEMENTS):
        count = f'残り{9 - number:03d}問'
        seen, at = p.wait(f'question {number + 1}: {name} {count}', quiz(name, count), at)
        keys = keys_of(seen)
        right = [k for s, k in keys if s == symbol]
        if sorted(k for _, k in keys if k) != sorted(KEY_AT.values()) or len(right) != 1:
            raise Failed(f'question {number + 1}: the choices {seen["choices"]} are not four boxes, one "{symbol}"')
        right = right[0]
        answers = [next(k for k in KEY_AT.values() if k != right), right] if number == 0 else [right]
        for key in answers:
            verdict = '正解' if key == right else '不正解'
            at = p.press(key)
            seen, at = p.wait(f'question {number + 1}: the verdict {verdict} after {key}', lambda r: marks(r), at)
            if marks(seen) != [verdict]:
                raise Failed(f'question {number + 1}: {key} shows the mark {marks(seen)}, not {verdict}')
            if key != right:
                seen, at = p.wait(f'question {number + 1} again after its pause', quiz(name, count), at)
        log(f'question {number + 1}: {name} {count}, ' + (f'{keys}; {answers[0]}: 不正解, the same question again; '
                                                         if number == 0 else '') + f'"{symbol}" by {right}: 正解')

    seen, at = p.wait('the result', lambda r: r['screen'] == '結果', at)
    if not all(line in seen['texts'] for line in RESULT):
        raise Failed(f'the result reads {seen["texts"]}')
    log(f'the result: {[t for t in seen["texts"] if t.strip()]}')
    at = p.press('a')
    p.wait('the title after the result', lambda r: r['screen'] == 'タイトル', at)
    log('a key on the result: the title')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(os.path.join(WORK, 'home'))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, HOME=os.path.join(WORK, 'home'))
    env.pop('MOZ_HEADLESS', None)
    x, env['DISPLAY'] = start_x(env)
    wm = browser = None
    failures = []
    try:
        wm = start_window_manager(env)
        os.makedirs(os.path.join(WORK, 'profile'))
        browser = subprocess.Popen(['firefox-esr', '--no-remote', '--profile', os.path.join(WORK, 'profile'),
                                    '--width', '800', '--height', '600',
                                    f'http://127.0.0.1:{server.server_address[1]}/firefox-keys.html'],
                                   env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, 'firefox.log'), 'ab'),
                                   start_new_session=True)
        if not wait_for(lambda: any(r['type'] == 'ready' for r in reports), 90):
            log('FAIL: the page never showed the game with the focus in the view')
            return 1
        window = xdotool(env, 'search', '--sync', '--onlyvisible', '--class', 'firefox').split()[-1]
        xdotool(env, 'windowactivate', '--sync', window)
        time.sleep(0.5)
        p = Player(env)

        at = p.press('alt')
        time.sleep(0.4)
        xdotool(env, 'key', 'Down')
        wait_for(lambda: any(r['type'] == 'keydown' and r['key'] == 'ArrowDown' for r in reports[at:]), 3)
        seen = [r for r in reports[at:] if r['type'] in ('keydown', 'keyup')]
        alt_up = [r for r in seen if r['type'] == 'keyup' and r['key'] == 'Alt']
        down = [r for r in seen if r['type'] == 'keydown' and r['key'] == 'ArrowDown']
        log(f'lone Alt, then Down: {seen}')
        if not (alt_up and alt_up[0]['prevented']):
            failures.append("a lone Alt's release was left to Firefox")
        if not (down and down[0]['prevented']):
            failures.append('the Down after a lone Alt did not reach the game')
        try:
            play(p)
        except Failed as e:
            failures.append(str(e))
    finally:
        if browser:
            os.killpg(browser.pid, 15)
            browser.wait(30)
        if wm:
            wm.terminate()
            wm.wait(10)
        x.terminate()
        x.wait(10)
        server.shutdown()
    for f in failures:
        log('FAIL: ' + f)
    log('PASS' if not failures else 'FAIL')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
