#!/usr/bin/python3
"""The page while the program loads, in headless Chromium: each way the program can fail to
arrive shows its own message in the page, a slow network shows how much has arrived, and faces
that fail to load leave the game to start in the fallback face with no uncaught error. The page
also says its language, that it is not to be translated, and its icon, a file of the site's own;
the faces' licence reads as written whatever charset the server names, or none.

Usage: loading.py SITE_DIR WORK_DIR
"""
import functools
import http.server
import os
import shutil
import sys
import threading
import time

from chromium import browser, fail, log, wait

SITE, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])

# What the server does to one file: ('status', code), ('truncate',) (half of it, its length told
# as that half), ('type', content type) or ('replace', old text, new text).
FAULTS = {}


class Faulty(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.woff2': 'font/woff2'}

    def do_GET(self):
        name = self.path.split('?')[0].lstrip('/') or 'index.html'
        fault = FAULTS.get(name)
        if not fault:
            return super().do_GET()
        if fault[0] == 'status':
            return self.send_error(fault[1])
        with open(os.path.join(SITE, name), 'rb') as f:
            data = f.read()
        kind = self.guess_type(name)
        if fault[0] == 'truncate':
            data = data[:len(data) // 2]
        elif fault[0] == 'replace':
            data = data.replace(fault[1].encode(), fault[2].encode())
        else:
            kind = fault[1]
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *args):
        pass


STATE = '''
const why = document.querySelector('#tovik .loading .why');
const notice = document.querySelector('.notice');
return {started: !!document.querySelector('.frame.shown'), why: why ? why.textContent : null,
        notice: notice ? notice.textContent : null};
'''

# Each case: what it shows, the server's faults, the URLs the browser refuses, a script run before
# the page's own, and what the page must show: a message containing this text, or (None) the game
# started, with a notice containing the last text or with none.
CASES = [
    ('served well: the game, no message', {}, [], None, None, None),
    ('the wasm missing', {'tovik.wasm': ('status', 404)}, [], None, '(サーバーの応答: 404)', None),
    ('the wasm forbidden', {'tovik.wasm': ('status', 403)}, [], None, '(サーバーの応答: 403)', None),
    ('the wasm refused on the way', {}, ['*tovik.wasm'], None, 'tovik.wasm) を受け取れませんでした', None),
    ('the wasm cut short', {'tovik.wasm': ('truncate',)}, [], None, 'tovik.wasm) が壊れているか、途中で切れています', None),
    ('the wasm as text/plain: it starts all the same, and says why it was slower',
     {'tovik.wasm': ('type', 'text/plain')}, [], None, None, 'application/wasm でなく text/plain で送った'),
    ('the script missing', {'tovik.js': ('status', 404)}, [], None, 'tovik.js) を読み込めませんでした', None),
    ('the script cut short', {'tovik.js': ('truncate',)}, [], None, 'tovik.js) が壊れているか、途中で切れています', None),
    ('no WebAssembly', {}, [], 'delete window.WebAssembly;', 'WebAssembly に対応していない', None),
]


# What is wrong with the page's own declarations, once the game is on it: its language, its
# translation, and its icons, each of which must load as a picture; one of them must be a file of
# the site (the one the program adds is a data: address, and comes only once it runs).
DECLARED_JS = r'''
const done = arguments[arguments.length - 1], wrong = [], html = document.documentElement;
if (html.lang !== 'ja') wrong.push(`the page's language is "${html.lang}"`);
if (html.translate) wrong.push('the page may be translated');
const icons = [...document.querySelectorAll('link[rel~=icon]')].map((l) => l.href);
const short = (u) => u.startsWith('data:') ? u.slice(0, 40) + '...' : u;
if (!icons.some((u) => u.startsWith(location.origin + '/'))) wrong.push(`no icon of the site's own: ${icons.map(short)}`);
Promise.all(icons.map((u) => new Promise((resolve) => {
  const image = new Image();
  image.onload = () => resolve(image.naturalWidth >= 16 ? null : `the icon ${short(u)} is ${image.naturalWidth} px wide`);
  image.onerror = () => resolve(`the icon ${short(u)} does not load`);
  image.src = u;
}))).then((found) => done(wrong.concat(found.filter((f) => f))));
'''

# Each case: what it shows, the server's faults, and what the check must find wrong (None: nothing).
DECLARED = [
    ('served well: the page in Japanese, not translated, its icon tovik.ico', {}, None),
    ('the icon given as a file the site lacks', {'index.html': ('replace', 'href="tovik.ico"', 'href="tovik-gone.ico"')},
     'the icon http://127.0.0.1:{port}/tovik-gone.ico does not load'),
    ('the icon missing on the server', {'tovik.ico': ('status', 404)}, 'the icon http://127.0.0.1:{port}/tovik.ico does not load'),
    ('no icon given: only the program\'s own, once it runs', {'index.html': ('replace', '<link rel="icon"', '<link rel="x"')},
     "no icon of the site's own"),
    ('translate="no" left out', {'index.html': ('replace', ' translate="no"', '')}, 'the page may be translated'),
    ('the language said to be English', {'index.html': ('replace', 'lang="ja"', 'lang="en"')}, 'the page\'s language is "en"'),
]

# The faces' licence, Japanese text, as each server may label it: the browser must read the same text.
LICENCE = 'fonts/LICENSE-IPA-Font.txt'
LICENCE_TYPES = [
    ('with no charset, as Python\'s http.server sends it', None),
    ('said to be Latin-1', 'text/plain; charset=iso-8859-1'),
    ('said to be UTF-8', 'text/plain; charset=utf-8'),
]


def navigate(d, url):
    """The page at url from a blank one, so that nothing read after is the page before."""
    d.get('about:blank')
    wait('the blank page', lambda: d.execute_script('return location.href') == 'about:blank')
    d.get(url)
    wait(url, lambda: d.execute_script('return location.href') != 'about:blank')


def load(d, url):
    navigate(d, url)
    return wait('the game or a message', lambda: (lambda s: s if s['started'] or s['why'] else None)(
        d.execute_script(STATE)))


def uncaught(d):
    return [e['message'] for e in d.get_log('browser') if e.get('source') == 'javascript']


def run_cases(d, url):
    cdp = d.execute_cdp_cmd
    for what, faults, blocked, before, message, notice in CASES:
        FAULTS.clear()
        FAULTS.update(faults)
        cdp('Network.setBlockedURLs', {'urls': blocked})
        script = cdp('Page.addScriptToEvaluateOnNewDocument', {'source': before}) if before else None
        state = load(d, url)
        if script:
            cdp('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script['identifier']})
        if message:
            # A failure stays a failure: the message is not replaced by a start a moment later.
            time.sleep(0.3)
            state = d.execute_script(STATE)
            if state['started'] or not state['why'] or message not in state['why']:
                fail(f'{what}: the page shows {state}, not a message with "{message}"')
            log(f'{what}: "{state["why"]}"')
        else:
            if not state['started'] or state['why']:
                fail(f'{what}: the page shows {state}, not the game')
            if (notice is None) != (state['notice'] is None) or (notice and notice not in state['notice']):
                fail(f'{what}: the notice reads {state["notice"]!r}, not one with {notice!r}')
            log(f'{what}: the game started' + (f', noting "{state["notice"]}"' if notice else ''))
    FAULTS.clear()
    cdp('Network.setBlockedURLs', {'urls': []})


def run_declared(d, url, port):
    for what, faults, wrong in DECLARED:
        FAULTS.clear()
        FAULTS.update(faults)
        if not load(d, url)['started']:
            fail(f'{what}: the game did not start')
        found = d.execute_async_script(DECLARED_JS)
        wrong = wrong and wrong.format(port=port)
        if wrong is None and found or wrong is not None and not any(wrong in f for f in found):
            fail(f'{what}: the check finds {found}' + (f', not "{wrong}"' if wrong else ''))
        log(f'{what}: ' + ('; '.join(found) if found else 'nothing wrong'))
    FAULTS.clear()


def run_file(d):
    navigate(d, 'file://' + os.path.join(SITE, 'index.html'))
    state = wait('a message', lambda: (lambda s: s if s['why'] else None)(d.execute_script(STATE)))
    if 'scripts/run --web' not in state['why'] or state['started']:
        fail(f'opened as a file, the page shows {state}')
    log(f'opened as a file: "{state["why"]}"')


def run_licence(d, url):
    with open(os.path.join(SITE, LICENCE), encoding='utf-8-sig') as f:
        text = f.read()
    for what, kind in LICENCE_TYPES:
        FAULTS.clear()
        if kind:
            FAULTS[LICENCE] = ('type', kind)
        navigate(d, url + LICENCE)
        shown = wait('the licence', lambda: d.execute_script(
            'return document.readyState === "complete" && [document.characterSet, document.body.textContent]'))
        if shown[1] != text:
            at = next((i for i, (a, b) in enumerate(zip(shown[1], text)) if a != b), min(len(shown[1]), len(text)))
            fail(f'the licence {what}: read as {shown[0]}, it reads {shown[1][at:at + 20]!r} where the file has '
                 f'{text[at:at + 20]!r}')
        log(f'the licence {what}: read as {shown[0]}, its {len(text)} characters as in the file')
    FAULTS.clear()


def run_slow(d, url):
    """About 270 KB at 40 kB/s: several seconds in which the placeholder's bar must move."""
    cdp = d.execute_cdp_cmd
    cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 200, 'downloadThroughput': 40_000,
                                             'uploadThroughput': 40_000})
    try:
        navigate(d, url)
        seen = set()
        end = time.time() + 30
        while time.time() < end:
            state = d.execute_script('''
              const bar = document.querySelector('#tovik .loading progress');
              return {started: !!document.querySelector('.frame.shown'),
                      bar: bar && !bar.hidden ? bar.value : null,
                      percent: (document.querySelector('#tovik .loading .percent') || {}).textContent};''')
            if state['started']:
                break
            if state['bar'] is not None:
                if state['percent'] != f'{int(state["bar"] * 100)}%':
                    fail(f'the bar stands at {state["bar"]} and the text reads {state["percent"]}')
                seen.add(round(state['bar'], 2))
            time.sleep(0.1)
        else:
            fail('the game did not start on the slow network within 30 s')
    finally:
        cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 0, 'downloadThroughput': -1,
                                                 'uploadThroughput': -1})
    between = sorted(v for v in seen if 0 < v < 1)
    if len(between) < 3:
        fail(f'on the slow network the bar showed only {sorted(seen)}')
    log(f'slow network: the bar moved through {len(between)} values from {between[0]:.0%} to {between[-1]:.0%}, '
        'then the game started')


def run_fonts(d, url):
    d.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*.woff2']})
    try:
        d.get_log('browser')
        state = load(d, url)
        if not state['started']:
            fail(f'without its faces the page shows {state}')
        errors = uncaught(d)
        if errors:
            fail(f'without its faces the page left uncaught errors: {errors}')
    finally:
        d.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
    log('faces refused: the game started with no uncaught error')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Faulty, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f'http://127.0.0.1:{server.server_address[1]}/'
    d = browser(WORK, logs=True, await_load=False)  # the page is watched while it loads
    try:
        d.execute_cdp_cmd('Network.enable', {})
        d.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        # Every load from the server, as on a first visit: the site's worker, once a case has let it
        # in, would answer the next cases from what it keeps.
        d.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        run_cases(d, url)
        run_declared(d, url, server.server_address[1])
        run_file(d)
        run_licence(d, url)
        run_slow(d, url)
        run_fonts(d, url)
    finally:
        d.quit()
        server.shutdown()
    log('PASS')


if __name__ == '__main__':
    main()
