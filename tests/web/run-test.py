#!/usr/bin/python3
"""Runs a test program built for the browser in headless Chromium, as CTest's emulator for it.

Usage: run-test.py SERVED_ROOT PROGRAM.js [ARGUMENT...]
Serves SERVED_ROOT (the build tree, which holds the program, tests/web/test-page.html and the site's
style and faces) on a free loopback port, opens the test page on the program with the arguments,
prints the program's output as it comes and exits with the program's status. The browser's
profile and home are new ones under SERVED_ROOT/tests/web/runs, removed afterwards.
"""
import functools
import http.server
import json
import os
import shutil
import signal
import sys
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver

import chromium

ROOT, PROGRAM, ARGUMENTS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]
LIMIT_SECONDS = float(os.environ.get('TOVIK_BROWSER_TEST_LIMIT', 110))  # under CTest's timeout, so that the browser is always ended here


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.woff2': 'font/woff2'}

    def log_message(self, *args):
        pass


# CDP's modifier bits.
ALT, CTRL, SHIFT = 1, 2, 8


def serve_request(driver, request):
    """Input through the browser's own input handling (trusted events, their default actions
    included), or a shot of a part of the page as PNG data."""
    cdp = driver.execute_cdp_cmd
    kind = request['kind']
    if kind == 'key':
        key = {k: request[k] for k in ('key', 'code', 'windowsVirtualKeyCode', 'modifiers', 'location')}
        text = request.get('text')
        cdp('Input.dispatchKeyEvent', {'type': 'keyDown' if text else 'rawKeyDown', **key, **({'text': text} if text else {})})
        cdp('Input.dispatchKeyEvent', {'type': 'keyUp', **key})
    elif kind == 'stroke':
        # One press or release; a press with text is one that types it.
        key = {k: request[k] for k in ('type', 'key', 'code', 'windowsVirtualKeyCode', 'modifiers', 'location', 'autoRepeat')}
        cdp('Input.dispatchKeyEvent', {**key, **({'text': request['text']} if request.get('text') else {})})
    elif kind == 'click':
        # clickCount: the press's place in a run of quick presses (2 makes a double click).
        button = request.get('button', 'left')
        bit = {'left': 1, 'right': 2, 'middle': 4}[button]
        for event in ('mousePressed', 'mouseReleased'):
            cdp('Input.dispatchMouseEvent', {'type': event, 'x': request['x'], 'y': request['y'], 'button': button,
                                              'buttons': bit if event == 'mousePressed' else 0,
                                              'clickCount': request.get('clickCount', 1)})
    elif kind == 'text':
        cdp('Input.insertText', {'text': request['text']})
    elif kind == 'paste':
        # The clipboard set to the text, then Ctrl+V from the keyboard: the browser's own paste.
        cdp('Browser.grantPermissions', {'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        cdp('Runtime.evaluate', {'expression': f'navigator.clipboard.writeText({json.dumps(request["text"])})',
                                 'awaitPromise': True, 'userGesture': True})
        key = {'key': 'v', 'code': 'KeyV', 'windowsVirtualKeyCode': 0x56, 'modifiers': CTRL, 'location': 0}
        cdp('Input.dispatchKeyEvent', {'type': 'rawKeyDown', **key})
        cdp('Input.dispatchKeyEvent', {'type': 'keyUp', **key})
    elif kind == 'shot':
        clip = {k: request[k] for k in ('x', 'y', 'width', 'height')}
        return cdp('Page.captureScreenshot', {'format': 'png', 'clip': {**clip, 'scale': 1}})['data']
    return None


def main():
    if os.path.commonpath([ROOT, PROGRAM]) != ROOT:
        sys.exit(f'run-test.py: {PROGRAM} is not under {ROOT}')
    runs = os.path.join(ROOT, 'tests', 'web', 'runs')
    os.makedirs(runs, exist_ok=True)
    work = tempfile.mkdtemp(prefix='run-', dir=runs)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=ROOT))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = None
    status = 1
    try:
        os.environ['HOME'] = os.path.join(work, 'home')
        os.makedirs(os.environ['HOME'])
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for arg in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--user-data-dir=' + os.path.join(work, 'profile'), '--window-size=900,700',
                    '--force-device-scale-factor=1', '--disable-renderer-backgrounding',
                    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows']:
            options.add_argument(arg)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        driver = chromium.start_chrome(options)
        query = urllib.parse.urlencode([('program', '/' + os.path.relpath(PROGRAM, ROOT))] +
                                       [('arg', a) for a in ARGUMENTS])
        driver.get(f'http://127.0.0.1:{server.server_address[1]}/tests/web/test-page.html?{query}')
        end = time.time() + LIMIT_SECONDS
        driver.set_script_timeout(30)
        while True:
            run = driver.execute_async_script('tovikRun.collect(arguments[arguments.length - 1])')
            for line in run['lines']:
                print(line, flush=True)
            for request in run['requests']:
                driver.execute_script('tovikRun.answer(arguments[0], arguments[1])', request['id'],
                                      serve_request(driver, request))
            if run['status'] is not None:
                status = run['status']
                break
            if time.time() > end:
                print(f'run-test.py: the program had not ended after {LIMIT_SECONDS} s', flush=True)
                break
        if status != 0:
            for entry in driver.get_log('browser'):
                print('browser:', entry['message'], flush=True)
            time.sleep(0.02)
    finally:
        if driver:
            driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)


if __name__ == '__main__':
    # Ended from outside (CTest's timeout): the browser goes with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    main()
