#!/usr/bin/python3
"""A change of the page's size during the verdict's pause, in headless Chromium
(Emulation.setDeviceMetricsOverride), at one and at three device pixels to the pixel: the view's
canvas is made anew at the new size (as for a new device pixel ratio), and the mark stays on it for
the whole pause and goes when the pause ends; the game then goes on, drawn at the new size.

Usage: resize.py SITE_DIR WORK_DIR
"""
import os
import shutil
import sys

from chromium import INK_OVERLAP_JS, browser, fail, log, serve, wait

SITE, WORK = sys.argv[1], sys.argv[2]
PAUSE_MS = 300
ARROWS = {'Up': 38, 'Left': 37, 'Down': 40, 'Right': 39}  # the Windows key codes
SYMBOLS = {'水素': 'H', 'ヘリウム': 'He', 'リチウム': 'Li', 'ベリリウム': 'Be'}
# The choice buttons' places in the mirror, by the key that chooses them (the game's layout).
SLOT_AT = {(170, 100): 'Up', (20, 160): 'Left', (170, 220): 'Down', (320, 160): 'Right'}

# Each case: what it shows, the metrics the page is loaded at (width, height, device pixels to the
# pixel, a phone's; None: the browser's own window of 800 x 600 at 1), those it changes to during the
# pause, and whether the answer is right. Chromium's emulation gives a new ratio with no event of its
# own, so each case keeps its ratio and changes the size, which remakes the canvas as a new ratio does.
CASES = [
    ('a wrong answer, the window made lower (800 x 300: the frame scaled to 0.81)', None, (800, 300, 1, False), False),
    ('a right answer, the window narrowed (390 x 600: the frame scaled to 0.75)', None, (390, 600, 1, False), True),
    ('a right answer, a phone at 3 device pixels to the pixel turned on its side (390 x 844 -> 844 x 390)',
     (390, 844, 3, True), (844, 390, 3, True), True),
]

# The view against a text drawn where the program draws it by the page's own code on a canvas like
# the view's (its device pixels, its ratio to the program's pixels), by their ink in the text's
# rectangle: the share of the ink the two have in common. Red ink for the verdict's mark.
SEES_JS = INK_OVERLAP_JS + r"""
window.expectedText = window.expectedText || new Map();
window.sees = (text, left, top, right, bottom, px, colour) => {
  const t = Module.tovik, view = document.querySelector('canvas.view');
  const w = view.width, h = view.height, r = devicePixelRatio * view.getBoundingClientRect().width / 494;
  const at = (v, most) => Math.min(Math.floor(v * r + 0.5), most);
  const x = at(left + 2, w), y = at(top + 2, h);
  const region = [x, y, at(right - 2, w) - x, at(bottom - 2, h) - y];
  // Drawn once for each size of the canvas: drawing it at every look, on a canvas of a phone's
  // device pixels, took the page's time from the resize it was watching for on a busy machine.
  const key = [text, left, top, right, bottom, px, colour, w, h, r].join();
  let expected = window.expectedText.get(key);
  if (!expected) {
    const id = t.createBitmap(w, h, new Uint8Array(w * h * 4).fill(255), r);
    t.drawText(id, text, left, top + 8, right, bottom, true, 'ＭＳ 明朝', px, colour, false, 0);
    expected = t.pixels(id, ...region);
    t.deleteCanvas(id);
    window.expectedText.set(key, expected);
  }
  return inkOverlap(view.getContext('2d').getImageData(...region).data, expected, !!colour);
};
"""

# Watches the view from the next key on (the mark is drawn in the key's handling, before this
# listener, which comes after the page's): at once and then every 10 ms, the canvas's size and how
# much of the mark it shows, until the mirror no longer shows the mark and 200 ms more have passed.
WATCH_JS = r"""
const mark = arguments[0], view = document.querySelector('canvas.view');
const inMirror = () => [...document.querySelectorAll('.view-mirror [role=img]')]
  .some((e) => !e.hidden && /正解/.test(e.getAttribute('aria-label') || ''));
window.watched = null;
// From the key's own time: the pause began after it, in the key's handling.
document.addEventListener('keydown', (e) => {
  const start = e.timeStamp, samples = [];
  let gone = null;
  const sample = () => {
    const at = performance.now() - start;
    samples.push([Math.round(at), view.width, view.height, sees(mark, 0, 0, 500, 400, 267, 0x0000FF)]);
    if (gone === null && at > 50 && !inMirror()) gone = at;
    if (gone !== null && at > gone + 200 || at > 3000) window.watched = samples;
    else setTimeout(sample, 10);
  };
  sample();
}, { capture: true, once: true });
"""

QUIZ_JS = r"""
const root = document.querySelector('.view-mirror');
if (!root || root.getAttribute('aria-label') !== '問題') return null;
const texts = [...root.querySelectorAll('div.mirror-item:not([role=img])')].map((e) => e.textContent);
const buttons = [...root.querySelectorAll('button.mirror-item')]
  .map((e) => [e.textContent, parseFloat(e.style.left), parseFloat(e.style.top)]);
return { name: texts[0], count: texts[1], buttons };
"""


def key(d, name, code, vk):
    for kind in ('rawKeyDown', 'keyUp'):
        d.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': kind, 'key': name, 'code': code, 'windowsVirtualKeyCode': vk})


def arrow(d, name):
    key(d, 'Arrow' + name, 'Arrow' + name, ARROWS[name])


def quiz(d):
    """The question the mirror shows: its name, its count and the key of each symbol."""
    q = d.execute_script(QUIZ_JS)
    if not q or len(q['buttons']) != 4:
        return None
    q['keys'] = {symbol: SLOT_AT.get((round(x), round(y))) for symbol, x, y in q['buttons']}
    return q


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = serve(SITE)
    d = browser(WORK)
    try:
        for what, loaded, changed, right in CASES:
            if loaded:
                metrics(d, loaded)
            else:
                d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
            d.get(f'http://127.0.0.1:{server.server_address[1]}/')
            question = start_game(d)
            answer = question['keys'][SYMBOLS[question['name']]]
            pressed = answer if right else next(k for k in ARROWS if k != answer)
            d.execute_script(SEES_JS + WATCH_JS, '○' if right else '×')
            arrow(d, pressed)
            metrics(d, changed)
            samples = wait(f'{what}: the end of the pause', lambda: d.execute_script('return window.watched'))
            check_pause(what, samples)
            # The game goes on at the new size: the question that follows, drawn anew, answered.
            following = wait(f'{what}: the question after the pause', lambda: (lambda q: q if q and (
                q['name'] != question['name']) == right else None)(quiz(d)))
            score = d.execute_script(SEES_JS + 'return sees(...arguments)', following['name'], 50, 10, 440, 75, 44, 0)
            if score < 0.95:
                fail(f'{what}: after the pause the view does not read "{following["name"]}" ({score:.2f})')
            arrow(d, following['keys'][SYMBOLS[following['name']]])
            after = wait(f'{what}: the next question', lambda: (lambda q: q if q and q['name'] != following['name']
                                                               else None)(quiz(d)))
            log(f'{what}: then "{following["name"]}" drawn anew ({score:.2f}), answered: "{after["name"]}" '
                f'{after["count"]}')
    finally:
        d.quit()
        server.shutdown()
    log('PASS')


def metrics(d, m):
    width, height, ratio, mobile = m
    d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                      {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})


def start_game(d):
    wait('the title', lambda: d.execute_script(
        'const m = document.querySelector(".view-mirror"); return m && m.getAttribute("aria-label") === "タイトル"'))
    key(d, ' ', 'Space', 32)
    wait('the settings dialog', lambda: d.execute_script('return !!document.querySelector(".dialog")'))
    key(d, 'Enter', 'Enter', 13)
    return wait('the first question', lambda: quiz(d))


def check_pause(what, samples):
    """The canvas made anew within the pause; the mark on it at every look of the pause, before and
    after; gone after the pause."""
    first = samples[0]
    resized = next((s for s in samples if (s[1], s[2]) != (first[1], first[2])), None)
    if resized is None:
        fail(f'{what}: the canvas kept its size {first[1]} x {first[2]}: {samples}')
    if resized[0] >= PAUSE_MS:
        fail(f'{what}: the canvas was made anew only {resized[0]} ms after the key, after the pause')
    during = [s for s in samples if s[0] < PAUSE_MS]
    faded = [s for s in during if s[3] < 0.6]
    if faded:
        fail(f'{what}: {len(faded)} of {len(during)} looks within the pause show no mark '
             f'(first at {faded[0][0]} ms on a {faded[0][1]} x {faded[0][2]} canvas, {faded[0][3]:.2f}): {samples}')
    last = samples[-1]
    if last[3] > 0.1:
        fail(f'{what}: the mark is still there {last[0]} ms after the key ({last[3]:.2f})')
    kept = [s for s in samples if s[3] >= 0.6]
    log(f'{what}: canvas {first[1]} x {first[2]} -> {resized[1]} x {resized[2]} at {resized[0]} ms; the mark in '
        f'all {len(during)} looks of the pause (least {min(s[3] for s in during):.2f}), last seen at {kept[-1][0]} ms, '
        f'gone by {next(s[0] for s in samples if s[0] > kept[-1][0])} ms')


if __name__ == '__main__':
    main()
