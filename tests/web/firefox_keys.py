#!/usr/bin/python3
"""The page's keys in a headed Firefox ESR on a virtual X server, pressed as real X key events
with xdotool: a lone Alt leaves the keyboard to the page (Firefox's menu bar would take it and the
next Down would open its File menu), then Space opens the settings dialog and Enter starts the
game. firefox-keys.html reports every key event as the page left it.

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


def xdotool(env, *args):
    return subprocess.run(['xdotool', *args], env=env, check=True, stdout=subprocess.PIPE, text=True).stdout.strip()


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(os.path.join(WORK, 'home'))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, HOME=os.path.join(WORK, 'home'))
    env.pop('MOZ_HEADLESS', None)
    x, env['DISPLAY'] = start_x(env)
    browser = None
    failures = []
    try:
        os.makedirs(os.path.join(WORK, 'profile'))
        browser = subprocess.Popen(['firefox-esr', '--no-remote', '--profile', os.path.join(WORK, 'profile'),
                                    '--width', '800', '--height', '600',
                                    f'http://127.0.0.1:{server.server_address[1]}/firefox-keys.html'],
                                   env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, 'firefox.log'), 'ab'),
                                   start_new_session=True)
        if not wait_for(lambda: any(r['type'] == 'ready' for r in reports), 90):
            log('FAIL: the page never showed the game with the focus in the view')
            return 1
        # No window manager: the browser's window is given the keyboard directly.
        window = xdotool(env, 'search', '--sync', '--onlyvisible', '--class', 'firefox').split()[-1]
        xdotool(env, 'windowfocus', '--sync', window)
        time.sleep(0.5)

        def press(*keys):
            start = len(reports)
            for k in keys:
                xdotool(env, 'key', '--delay', '50', k)
                time.sleep(0.4)
            return start

        at = press('alt', 'Down')
        wait_for(lambda: any(r['type'] == 'keydown' and r['key'] == 'ArrowDown' for r in reports[at:]), 3)
        seen = reports[at:]
        alt_up = [r for r in seen if r['type'] == 'keyup' and r['key'] == 'Alt']
        down = [r for r in seen if r['type'] == 'keydown' and r['key'] == 'ArrowDown']
        log(f'lone Alt, then Down: {seen}')
        if not (alt_up and alt_up[0]['prevented']):
            failures.append("a lone Alt's release was left to Firefox")
        if not (down and down[0]['prevented']):
            failures.append('the Down after a lone Alt did not reach the game')

        at = press('space')
        if not wait_for(lambda: any(r['type'] == 'windows' and r['dialogs'] == 1 for r in reports[at:]), 5):
            failures.append('Space did not open the settings dialog')
        at = press('Return')
        if not wait_for(lambda: any(r['type'] == 'windows' and r['dialogs'] == 0 for r in reports[at:]), 5):
            failures.append('Enter did not start the game from the settings dialog')
    finally:
        if browser:
            os.killpg(browser.pid, 15)
            browser.wait(30)
        x.terminate()
        x.wait(10)
        server.shutdown()
    for f in failures:
        log('FAIL: ' + f)
    log('PASS' if not failures else 'FAIL')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
