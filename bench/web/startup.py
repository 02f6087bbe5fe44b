#!/usr/bin/python3
"""The page's start in headless Chromium from a local server, as a visitor meets it: milliseconds
from navigation to the first frame with the title's notice line drawn (the last thing the title
paint draws), for the program's page and for bare.html (the same faces, only the notice line on a
canvas), and what the page loads, as served compressed (gzip -9; the WOFF2 faces as they are).

Every run starts a new Chromium with a new profile, so no run finds code compiled or cached by
another (a renderer that is reused keeps the compiled WebAssembly and scripts, which a visitor's
first visit does not have). The runs come in pairs, page and bare page, the first of the pair alternating,
so that the machine's load weighs on both alike.

With OTHER_SITE (another build's site, e.g. before a change), its page joins every round, so that the
two builds are compared in one run. With --headed, Chromium shows its windows on DISPLAY (an X server,
e.g. Xvfb) instead of running headless. The machine's load (1-minute average) is printed at the start
and at the end.

Usage: startup.py [--headed] SITE_DIR [PAIRS [OTHER_SITE]]   (20 pairs unless told)
"""
import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HEADED = '--headed' in sys.argv
ARGS = [a for a in sys.argv[1:] if a != '--headed']
SITE = ARGS[0]
PAIRS = int(ARGS[1]) if len(ARGS) > 1 else 20
OTHER = ARGS[2] if len(ARGS) > 2 else None
HERE = os.path.dirname(os.path.abspath(__file__))

# Before the page's own scripts: every animation frame, the time of the first one whose view canvas
# has ink in the notice line's row.
WATCH = r'''
(function watch() {
  const c = document.querySelector('canvas.view');
  if (c && c.width > 0) {
    const d = c.getContext('2d').getImageData(30, 283, 250, 8).data;
    for (let i = 0; i < d.length; i += 4)
      if (d[i] < 100 && d[i + 1] < 100 && d[i + 2] < 100) { window.__titleAt = performance.now(); return; }
  }
  requestAnimationFrame(watch);
})();
'''


# Where the page's start went: when each file arrived and the page's own marks (index.html).
STEPS = r'''
const steps = {};
for (const r of performance.getEntriesByType('resource'))
  if (/tovik\.(js|wasm)$/.test(r.name)) steps[r.name.split('/').pop() + ' arrived'] = r.responseEnd;
for (const m of performance.getEntriesByType('mark'))
  if (m.name.startsWith('tovik:')) steps[m.name.slice(6)] = m.startTime;
return steps;
'''
STEP_ORDER = ['tovik.js arrived', 'script', 'tovik.wasm arrived', 'compiled', 'instantiated', 'main', 'fonts']


class Quiet(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        if path.startswith('/bare.html'):
            return os.path.join(HERE, 'bare.html')
        return super().translate_path(path)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser ended at its title frame drops what the page's worker was still fetching.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def measure(url, scratch):
    """One cold start of url: a new browser with a new profile, the watcher installed before the
    page's own scripts, the time it reports and the page's steps."""
    profile = tempfile.mkdtemp(prefix='profile-', dir=scratch)
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for arg in ['--headless'] * (not HEADED) + ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', f'--user-data-dir={profile}', '--window-size=640,480']:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH})
        driver.get(url)
        for _ in range(400):
            at = driver.execute_script('return window.__titleAt')
            if at:
                return at, driver.execute_script(STEPS)
            time.sleep(0.02)
        raise RuntimeError('no title frame on ' + url)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def serve(directory):
    server = Server(('127.0.0.1', 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_address[1]}/'


def main():
    server, base = serve(SITE)
    servers = [server]
    urls = {'page': base, 'bare': base + 'bare.html'}
    if OTHER:
        other, urls['other'] = serve(OTHER)
        servers.append(other)
    # The profiles live beside the site, in the build tree.
    scratch = tempfile.mkdtemp(prefix='tovik-bench-', dir=os.path.abspath(os.path.join(SITE, '..')))
    times = {name: [] for name in urls}
    steps = {}
    load = os.getloadavg()[0]
    try:
        for pair in range(PAIRS):
            # Each page first in turn, so that none always meets the machine as the round begins.
            names = list(urls)
            names = names[pair % len(names):] + names[:pair % len(names)]
            for name in names:
                at, marks = measure(urls[name], scratch)
                times[name].append(at)
                for step, t in marks.items():
                    steps.setdefault(name, {}).setdefault(step, []).append(t)
    finally:
        for server in servers:
            server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)
    page, bare = statistics.median(times['page']), statistics.median(times['bare'])
    print(f"first title frame, cold, {'headed' if HEADED else 'headless'}, median of {PAIRS} pairs: "
          f'page {page:.0f} ms, bare page {bare:.0f} ms, ratio {page / bare:.2f} (load {load:.0f} -> {os.getloadavg()[0]:.0f})')
    # Each page run against the bare run of its pair: the machine's load changes less between the two.
    pairs = sorted(p / b for p, b in zip(times['page'], times['bare']))
    print(f'  ratio run by run: median {statistics.median(pairs):.2f}, min {pairs[0]:.2f}, max {pairs[-1]:.2f}')
    print(f"  page runs: {' '.join(f'{t:.0f}' for t in times['page'])}")
    print(f"  bare runs: {' '.join(f'{t:.0f}' for t in times['bare'])}")
    if OTHER:
        other = statistics.median(times['other'])
        print(f'  {OTHER}: {other:.0f} ms, ratio {other / bare:.2f}; runs: ' +
              ' '.join(f'{t:.0f}' for t in times['other']))
    # The medians of each page's steps, ms from navigation, in the order they come.
    for name in [n for n in urls if n != 'bare']:
        known = [(s, statistics.median(steps[name][s])) for s in STEP_ORDER if s in steps.get(name, {})]
        known.append(('first title frame', statistics.median(times[name])))
        print(f'  the steps of {name} (median ms from navigation): ' + ', '.join(f'{s} {t:.1f}' for s, t in known))
    total = 0
    for name in ['index.html', 'tovik.js', 'tovik.wasm', 'fonts/tovik-mincho.woff2', 'fonts/tovik-pgothic.woff2']:
        data = open(os.path.join(SITE, name), 'rb').read()
        served = len(data) if name.endswith('.woff2') else len(gzip.compress(data, 9))
        total += served
        print(f'  {name}: {len(data)} bytes, {served} served compressed')
    print(f'everything the page loads: {total} bytes ({total / 1024:.0f} KB) compressed')


if __name__ == '__main__':
    main()
