#!/usr/bin/python3
"""The site installable and kept for play offline, in headless Chromium. After one visit (in which
Chromium finds the manifest sound and the page installable), with the server stopped
and the browser offline, a reload shows the title and a game plays from the service worker's cache.
Then the site is rebuilt (one file changed, its worker written anew as the build writes it) and
served again where it was: after a reload the cache holds every file of the new build, byte for
byte, under the new build's name, and no other cache is left.

Usage: offline.py SITE_DIR CMAKE WORKER_TEMPLATE WORKER_SCRIPT VERSION WORK_DIR
"""
import base64
import os
import re
import shutil
import subprocess
import sys

from chromium import browser, fail, log, serve, wait
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SITE, CMAKE, TEMPLATE, SCRIPT, VERSION, WORK = sys.argv[1:7]
SERVED = os.path.join(WORK, 'site')

# The names of the page's origin's caches and, when the one there is the cache named, what it
# holds: each file's bytes as base64 and its type, keyed by the file's place in the site. Only a cache
# left alone is opened: opening one that a worker is deleting would make it anew.
CACHES_JS = r'''
const [wanted, done] = [arguments[0], arguments[arguments.length - 1]];
(async () => {
  const scope = new URL('./', location).href, names = await caches.keys(), files = {};
  if (names.length !== 1 || names[0] !== wanted) return { names };
  const cache = await caches.open(wanted);
  for (const request of await cache.keys()) {
    const response = await cache.match(request), bytes = new Uint8Array(await response.arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    files[request.url.slice(scope.length)] = { type: response.headers.get('Content-Type'), data: btoa(text) };
  }
  return { names, files };
})().then(done, (e) => done({ error: String(e) }));
'''

# What the view's mirror shows and says: its items, their descriptions, its live regions' texts.
MIRROR_JS = '''
const f = document.querySelector('.frame');
return f ? [...document.querySelectorAll('.frame .view-mirror .mirror-item, .mirror-speech')]
  .map((e) => e.textContent + ' ' + (e.getAttribute('aria-description') || '')).join(' ') : '';
'''


def site_files(root):
    """Each file of the site but the worker, by its place in the site: its bytes."""
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            place = os.path.relpath(path, root)
            if place != 'sw.js':
                with open(path, 'rb') as f:
                    files[place] = f.read()
    return files


def cache_name(root):
    with open(os.path.join(root, 'sw.js'), encoding='utf-8') as f:
        return re.search(r"const CACHE = '([^']+)'", f.read()).group(1)


def caches(d, wanted):
    """The files of the cache named wanted once it is the only one, else None."""
    found = d.execute_async_script(CACHES_JS, wanted)
    if 'error' in found:
        fail(f'the caches could not be read: {found["error"]}')
    return found.get('files')


def started(d):
    wait('the game', lambda: d.execute_script('return !!document.querySelector(".frame.shown")'))
    notice = d.execute_script('const n = document.querySelector(".notice"); return n && n.textContent')
    if notice:
        fail(f'the page started with the notice "{notice}"')


def play_one(d):
    """Space, Enter in the settings dialog, one arrow: the title, the dialog, a question, a verdict."""
    def key(k):
        ActionChains(d).send_keys(k).perform()

    title = wait('the title in the mirror', lambda: d.execute_script(MIRROR_JS))
    key(' ')
    wait('the settings dialog', lambda: d.execute_script(
        'const c = document.querySelector(".dialog .caption-text"); return c && c.textContent === "開始前設定"'))
    key(Keys.ENTER)
    wait('the dialog to close', lambda: d.execute_script('return !document.querySelector(".dialog")'))
    question = wait('a question in the mirror', lambda: (lambda t: t if t != title else None)(d.execute_script(MIRROR_JS)))
    # The verdict shows for 300 ms: every text the mirror has from the arrow on is kept.
    d.execute_script('window.seen = []; const read = () => { seen.push((() => {' + MIRROR_JS + '})()); };'
                     'new MutationObserver(read).observe(document.body,'
                     '{ subtree: true, childList: true, characterData: true, attributes: true });')
    key(Keys.ARROW_UP)
    verdict = wait('the verdict', lambda: d.execute_script('return seen.find((t) => t.includes("正解"))'), 5)
    return question, verdict


def rebuild(root):
    """One file changed and the worker written anew by the build's own script."""
    with open(os.path.join(root, 'tovik.css'), 'a', encoding='utf-8') as f:
        f.write('/* rebuilt */\n')
    subprocess.run([CMAKE, f'-DTEMPLATE={TEMPLATE}', f'-DSITE={root}', f'-DVERSION={VERSION}', '-P', SCRIPT], check=True)


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    shutil.copytree(SITE, SERVED)
    server = serve(SERVED)
    port = server.server_address[1]
    url = f'http://127.0.0.1:{port}/'
    d = browser(WORK)
    cdp = d.execute_cdp_cmd
    d.set_script_timeout(30)
    try:
        cdp('Network.enable', {})
        d.get(url)
        started(d)
        first = cache_name(SERVED)
        wait('the worker to control the page', lambda: d.execute_script('return !!navigator.serviceWorker.controller'))
        kept = caches(d, first)
        if kept is None or set(kept) != set(site_files(SERVED)):
            fail(f'after the first visit the caches are {d.execute_async_script(CACHES_JS, first)}')
        log(f'first visit: the worker controls the page, cache {first} holds the {len(kept)} files')
        manifest = cdp('Page.getAppManifest', {})
        installable = cdp('Page.getInstallabilityErrors', {})['installabilityErrors']
        if manifest['errors'] or installable:
            fail(f'the manifest has errors {manifest["errors"]}, installing it {installable}')
        log(f'installable: {manifest["url"].rsplit("/", 1)[-1]} read without an error')

        # --- offline: nothing answers, not even the server's port
        server.shutdown()
        server.server_close()
        cdp('Network.emulateNetworkConditions', {'offline': True, 'latency': 0, 'downloadThroughput': -1,
                                                 'uploadThroughput': -1})
        d.refresh()
        started(d)
        if d.execute_async_script('const done = arguments[arguments.length - 1];'
                                  'fetch("not-kept.txt").then(() => done("answered"), () => done(null))'):
            fail('offline, a file the worker does not keep was answered')
        question, verdict = play_one(d)
        wasm = kept['tovik.wasm']['type']
        if wasm != 'application/wasm':
            fail(f'the cache gives tovik.wasm as {wasm}')
        log(f'offline: the title, the dialog, a question ({question.strip()[:20]}…) and its verdict '
            f'({"不正解" if "不正解" in verdict else "正解"}), with no notice; tovik.wasm kept as {wasm}')

        # --- a new build where the old one was
        rebuild(SERVED)
        second = cache_name(SERVED)
        if second == first:
            fail(f'the rebuilt site keeps the cache name {first}')
        server = serve(SERVED, port)
        cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 0, 'downloadThroughput': -1,
                                                 'uploadThroughput': -1})
        d.refresh()
        started(d)
        wanted = site_files(SERVED)
        kept = wait('the new build to replace the cache', lambda: caches(d, second), 20)
        if set(kept) != set(wanted):
            fail(f'the new cache holds {sorted(kept)}, not {sorted(wanted)}')
        differ = [name for name in wanted if base64.b64decode(kept[name]['data']) != wanted[name]]
        if differ:
            fail(f'in the new cache these files are not the new build\'s: {differ}')
        d.refresh()
        started(d)
        style = d.execute_async_script('const done = arguments[arguments.length - 1];'
                                       'fetch("tovik.css").then((r) => r.text()).then(done, () => done(null))')
        if not style or not style.endswith('/* rebuilt */\n'):
            fail('reloaded again, the page is not given the new build\'s tovik.css')
        log(f'rebuilt: cache {first} gone, {second} holds the new build\'s {len(kept)} files byte for byte')
    finally:
        d.quit()
        server.shutdown()
    log('PASS')


if __name__ == '__main__':
    main()
