#!/usr/bin/python3
"""The browser build once in Firefox ESR (--headless --screenshot): a check page runs the program,
reads the title and then the first question from the view as play.py does, and reports to this
script's server; its page load is held open until then (an image the server answers last), so
that the screenshot Firefox takes at the load shows the quiz. Firefox has no WebDriver here, so
the check page sends its keys as DOM events: the space bar, Enter for START!!.

Usage: firefox.py SITE_DIR WORK_DIR
"""
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

SITE, WORK = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
reports = []
finished = threading.Event()
# A one-pixel GIF.
PIXEL = bytes.fromhex('47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b')


def log(text):
    print(f'[{time.strftime("%H:%M:%S")}] {text}', flush=True)


class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        if path.startswith('/firefox-check.html'):
            return os.path.join(HERE, 'firefox-check.html')
        return super().translate_path(path)

    def do_GET(self):
        if self.path != '/hold.gif':
            return super().do_GET()
        finished.wait(60)
        time.sleep(0.3)  # the last frame painted
        self.send_response(200)
        self.send_header('Content-Type', 'image/gif')
        self.send_header('Content-Length', str(len(PIXEL)))
        self.end_headers()
        self.wfile.write(PIXEL)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        reports.append(json.loads(body))
        if reports[-1].get('done'):
            finished.set()
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


def firefox(profile, *args):
    env = dict(os.environ, HOME=os.path.join(WORK, 'home'), MOZ_HEADLESS='1')
    os.makedirs(env['HOME'], exist_ok=True)
    os.makedirs(profile, exist_ok=True)
    return subprocess.Popen(['firefox-esr', '--headless', '--no-remote', '--profile', profile, *args], env=env,
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(WORK, 'firefox.log'), 'ab'),
                            start_new_session=True)


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f'http://127.0.0.1:{server.server_address[1]}/'

    shot = os.path.join(WORK, 'firefox-quiz.png')
    browser = firefox(os.path.join(WORK, 'profile'), '--window-size', '640,480', '--screenshot', shot,
                      base + 'firefox-check.html')
    try:
        browser.wait(120)
    except subprocess.TimeoutExpired:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(30)
    server.shutdown()
    if not os.path.isfile(shot):
        log('FAIL: Firefox made no screenshot')
        return 1
    log(f'screenshot: {shot}')
    if not reports:
        log('FAIL: the check page reported nothing')
        return 1
    status = 0
    for report in reports:
        log(f"{report['what']}: {report['result']}")
        if not report.get('ok'):
            status = 1
    log('PASS' if status == 0 else 'FAIL')
    return status


if __name__ == '__main__':
    sys.exit(main())
