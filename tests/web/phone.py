#!/usr/bin/python3
"""The browser build on a phone, in headless Chromium's phone emulation (a 390 x 844 screen at three
device pixels to the pixel, touch): a whole game played by taps in portrait, then one in landscape
(844 x 390), the settings dialog filled by taps and the on-screen keyboard's text. On each screen the
frame and the window over it lie wholly inside the viewport, nothing scrolls, and the view's canvas
is drawn at the device's pixels (the page's shot of it is the canvas pixel for pixel). Then a desktop
page zoomed to 200 %: starting a game scrolls nothing.

Usage: [TOVIK_PHONE_SHOTS=DIR] phone.py SITE_DIR WORK_DIR
Serves SITE_DIR on a free loopback port; the browser profile goes to WORK_DIR, the shots of each
screen to DIR (WORK_DIR without it).
"""
import base64
import math
import os
import shutil
import sys
import time

from chromium import browser, fail, log, serve, wait

SITE, WORK = sys.argv[1], sys.argv[2]
SHOTS = os.environ.get('TOVIK_PHONE_SHOTS') or WORK

ELEMENTS = [('水素', 'H'), ('ヘリウム', 'He'), ('リチウム', 'Li'), ('ベリリウム', 'Be'), ('ホウ素', 'B'),
            ('炭素', 'C'), ('窒素', 'N'), ('酸素', 'O'), ('フッ素', 'F'), ('ネオン', 'Ne')]
SYMBOL_OF = dict(ELEMENTS)
VIEW_WIDTH = 494  # the view's client width in the program's pixels
DOUBLE_TAP_SECONDS = 0.6  # longer than Chromium's time for two taps to be one double tap

# The frame and the topmost window over it against the viewport, and how far the page scrolls.
PLACES_JS = r'''
const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
const windows = [...document.querySelectorAll('.window')];
const doc = document.documentElement;
return { frame: rect(document.querySelector('.frame')), window: windows.length ? rect(windows.pop()) : null,
         width: innerWidth, height: innerHeight, scrollWidth: doc.scrollWidth, scrollHeight: doc.scrollHeight,
         scrollX, scrollY, caption: rect(document.querySelector('.frame .caption')) };
'''

# The share of the canvas's pixels that the page's shot of the view (in device pixels) shows
# otherwise: 0 when the canvas is shown one to one, sharp; a canvas stretched or shrunk onto the
# screen blurs every edge it has.
SHARP_JS = r'''
const [png, done] = [arguments[0], arguments[arguments.length - 1]];
const view = document.querySelector('canvas.view');
const image = new Image();
image.onload = () => {
  if (image.width !== view.width || image.height !== view.height) {
    done('the shot is ' + image.width + ' x ' + image.height + ', the canvas ' + view.width + ' x ' + view.height);
    return;
  }
  const c = document.createElement('canvas');
  c.width = image.width;
  c.height = image.height;
  const ctx = c.getContext('2d');
  ctx.drawImage(image, 0, 0);
  const shown = ctx.getImageData(0, 0, c.width, c.height).data;
  const drawn = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
  let differ = 0;
  for (let i = 0; i < shown.length; i += 4)
    if (Math.abs(shown[i] - drawn[i]) + Math.abs(shown[i + 1] - drawn[i + 1]) + Math.abs(shown[i + 2] - drawn[i + 2]) > 24)
      differ++;
  done(differ / (shown.length / 4));
};
image.src = 'data:image/png;base64,' + png;
'''

# The share of the view's canvas that is not white (the title's logo and notice: about 0.017).
INKED_JS = r'''
const v = document.querySelector('canvas.view');
const data = v.getContext('2d').getImageData(0, 0, v.width, v.height).data;
let inked = 0;
for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] < 600) inked++;
return inked / (data.length / 4);
'''

# The view's accessible mirror: the screen's name, its texts, and its buttons' names and places in the
# view's client area.
MIRROR_JS = r'''
const root = document.querySelector('.view-mirror');
if (!root) return null;
const texts = [...root.querySelectorAll('div.mirror-item')].map((e) => e.textContent || e.getAttribute('aria-label'));
const buttons = [...root.querySelectorAll('button.mirror-item')]
  .map((e) => [e.textContent, parseFloat(e.style.left), parseFloat(e.style.top)]);
return { screen: root.getAttribute('aria-label'), texts, buttons };
'''


class Phone:
    def __init__(self, driver):
        self.d = driver
        self.cdp = driver.execute_cdp_cmd

    def emulate(self, width, height, scale, mobile):
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': mobile, 'maxTouchPoints': 5})
        self.name = f'{width}x{height}'

    def wait(self, what, check, seconds=10):
        return wait(f'{self.name}: {what}', check, seconds, lambda: self.shot('failed'))

    def tap(self, x, y):
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def tap_element(self, selector, index=0):
        r = self.d.execute_script('const r = document.querySelectorAll(arguments[0])[arguments[1]].getBoundingClientRect();'
                                  'return [r.left + r.width / 2, r.top + r.height / 2];', selector, index)
        self.tap(*r)

    def tap_view(self, x, y):
        """A tap where the view shows the point (x, y) of its client area, whatever its scale."""
        r = self.d.execute_script('const r = document.querySelector("canvas.view").getBoundingClientRect();'
                                  'return [r.left, r.top, r.width];')
        at = r[2] / VIEW_WIDTH
        self.tap(r[0] + x * at, r[1] + y * at)

    def key(self, key, code, vk):
        for kind in ('rawKeyDown', 'keyUp'):
            self.cdp('Input.dispatchKeyEvent', {'type': kind, 'key': key, 'code': code, 'windowsVirtualKeyCode': vk})

    def mirror(self):
        return self.d.execute_script(MIRROR_JS)

    def screen(self, name):
        m = self.mirror()
        return m if m and m['screen'] == name else None

    def shot(self, name):
        with open(os.path.join(SHOTS, f'phone-{self.name}-{name}.png'), 'wb') as f:
            f.write(base64.b64decode(self.cdp('Page.captureScreenshot', {'format': 'png'})['data']))

    def expect_inside(self, what):
        """The frame and the window over it wholly in the viewport, and nothing to scroll to."""
        p = self.d.execute_script(PLACES_JS)
        for name in ('frame', 'window'):
            r = p[name]
            if r and (r[0] < 0 or r[1] < 0 or r[2] > p['width'] or r[3] > p['height']):
                self.shot('failed')
                fail(f'{self.name} {what}: the {name} {[round(v) for v in r]} is not inside the '
                     f'{p["width"]} x {p["height"]} viewport')
        if p['scrollWidth'] > p['width'] or p['scrollHeight'] > p['height'] or p['scrollX'] or p['scrollY']:
            self.shot('failed')
            fail(f'{self.name} {what}: the page is {p["scrollWidth"]} x {p["scrollHeight"]} in a {p["width"]} x '
                 f'{p["height"]} viewport, scrolled to ({p["scrollX"]}, {p["scrollY"]})')
        return p

    def expect_sharp(self):
        r = self.d.execute_script('const r = document.querySelector("canvas.view").getBoundingClientRect();'
                                  'const v = document.querySelector("canvas.view");'
                                  'return [r.left, r.top, r.width, r.height, v.width, v.height, devicePixelRatio];')
        left, top, width, height, cw, ch, ratio = r
        # The canvas's device pixels are those the layout rounds its box to (halves up).
        x0, y0 = math.floor(left * ratio + 0.5), math.floor(top * ratio + 0.5)
        x1, y1 = math.floor((left + width) * ratio + 0.5), math.floor((top + height) * ratio + 0.5)
        if (cw, ch) != (x1 - x0, y1 - y0):
            fail(f'{self.name}: the canvas is {cw} x {ch} for a view of {x1 - x0} x {y1 - y0} device pixels')
        png = self.cdp('Page.captureScreenshot', {'format': 'png', 'clip': {
            'x': x0 / ratio, 'y': y0 / ratio, 'width': cw / ratio, 'height': ch / ratio, 'scale': 1}})['data']
        differ = self.d.execute_async_script(SHARP_JS, png)
        if isinstance(differ, str) or differ > 0.001:
            self.shot('failed')
            fail(f'{self.name}: the view is not shown as drawn: {differ}')
        log(f'{self.name}: a {cw} x {ch} canvas for {width:.1f} x {height:.1f} pixels at {ratio}, shown as drawn '
            f'({differ:.5f} of its pixels otherwise)')


def fill_dialog(p):
    """The range 1 to 10 and 10 questions, each box tapped, its text deleted and typed anew."""
    d = p.d
    boxes = d.execute_script('return [...document.querySelectorAll(".dialog input.edit")]'
                             '.map((e) => [e.type, e.inputMode])')
    if boxes != [['text', 'numeric']] * 3:
        fail(f'{p.name}: the dialog\'s boxes are (type, input mode) {boxes}')
    for index, value in enumerate(['1', '10', '10']):
        p.tap_element('.dialog input.edit', index)
        p.wait(f'the focus in box {index + 1}', lambda: d.execute_script(
            'return document.activeElement === document.querySelectorAll(".dialog input.edit")[arguments[0]]', index))
        d.execute_script('const e = document.activeElement; e.setSelectionRange(e.value.length, e.value.length)')
        for _ in range(4):
            p.key('Backspace', 'Backspace', 8)
        p.cdp('Input.insertText', {'text': value})
    values = d.execute_script('return [...document.querySelectorAll(".dialog input.edit")].map((e) => e.value)')
    if values != ['1', '10', '10']:
        fail(f'{p.name}: the boxes read {values} after typing')


def play(p):
    """One game by taps: the title tapped, the dialog filled, each question answered by a tap on its
    symbol (the first once wrongly: the result counts one wrong answer), the result tapped away."""
    d = p.d
    p.wait('the title', lambda: p.screen('タイトル'))
    p.expect_inside('title')
    p.expect_sharp()
    p.shot('title')
    p.tap_view(250, 150)
    p.wait('the settings dialog', lambda: d.execute_script('return !!document.querySelector(".dialog")'))
    fill_dialog(p)
    p.expect_inside('dialog')
    p.shot('dialog')
    p.tap_element('.dialog .push-button.default')
    p.wait('the dialog to close', lambda: not d.execute_script('return !!document.querySelector(".dialog")'))
    d.execute_script('window.verdicts = []; new MutationObserver(() => verdicts.push(document.querySelector('
                     '".mirror-speech[aria-live=assertive]").textContent)).observe('
                     'document.querySelector(".mirror-speech[aria-live=assertive]"),'
                     '{ childList: true, subtree: true, characterData: true })')
    choices = [(170, 100, 320, 160), (20, 160, 170, 220), (170, 220, 320, 280), (320, 160, 470, 220)]
    # A second tap on a box soon after the first is a double tap, which the view takes as a double
    # click and leaves alone: a player's next tap on the same box comes later.
    last = (None, 0)
    for number, (name, symbol) in enumerate(ELEMENTS):
        quiz = p.wait(f'question {number + 1} ({name})', lambda: (lambda m: m if m and m['screen'] == '問題' and
                                                                  name in m['texts'] else None)(p.mirror()))
        if number == 0:
            p.expect_inside('quiz')
            p.expect_sharp()
            p.shot('quiz')
        at = next((x, y) for text, x, y in quiz['buttons'] if text == symbol)
        right = next(i for i, box in enumerate(choices) if box[0] <= at[0] < box[2] and box[1] <= at[1] < box[3])
        # The first question once wrongly: its verdict then the same question, whose tap waits its turn.
        for slot in ([(right + 1) % 4] if number == 0 else []) + [right]:
            box = choices[slot]
            heard = d.execute_script('return verdicts.length')
            if last[0] == slot:
                time.sleep(max(0, last[1] + DOUBLE_TAP_SECONDS - time.time()))
            p.tap_view((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
            last = (slot, time.time())
            if number == 0:
                verdict = '正解' if slot == right else '不正解'
                p.wait(f'the verdict {verdict}',
                       lambda: verdict in d.execute_script('return verdicts.slice(arguments[0])', heard))
                p.expect_inside(f'verdict {verdict}')
                p.shot('verdict-right' if slot == right else 'verdict-wrong')
    result = p.wait('the result', lambda: p.screen('結果'))
    wanted = ['元素記号暗記幅 -- 001～010', '出題数 ----------  010', '不正解数 --------  001']
    if not all(line in result['texts'] for line in wanted):
        fail(f'{p.name}: the result reads {result["texts"]}')
    p.expect_inside('result')
    p.expect_sharp()
    p.shot('result')
    p.tap_view(250, 150)
    p.wait('the title after the result', lambda: p.screen('タイトル'))
    log(f'{p.name}: a game by taps, one wrong answer; each screen inside the viewport')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    os.makedirs(SHOTS, exist_ok=True)
    server = serve(SITE)
    url = f'http://127.0.0.1:{server.server_address[1]}/'
    driver = browser(WORK)
    try:
        p = Phone(driver)
        p.emulate(390, 844, 3, True)
        driver.get(url)
        play(p)
        # Turned on its side on the title: the frame fits again.
        p.emulate(844, 390, 3, True)
        p.wait('the frame to fit the landscape', lambda: driver.execute_script(
            'return document.querySelector(".frame").getBoundingClientRect().bottom <= innerHeight'))
        # Its canvas made anew at the new size, the title is drawn on it again.
        p.wait('the title drawn again', lambda: driver.execute_script(INKED_JS) > 0.01)
        play(p)

        # A desktop's window of 800 x 600 zoomed to 200 %, as the page sees it (a viewport of 400 x 300 at
        # two device pixels to the pixel): the game starts with nothing scrolled.
        p.emulate(400, 300, 2, False)
        p.wait('the frame to fit the zoomed page', lambda: driver.execute_script(
            'return document.querySelector(".frame").getBoundingClientRect().right <= innerWidth'))
        p.name = 'desktop-zoom200'
        p.expect_inside('title')
        p.expect_sharp()
        driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': 'keyDown', 'key': ' ', 'code': 'Space',
                                                          'windowsVirtualKeyCode': 32, 'text': ' '})
        driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': ' ', 'code': 'Space',
                                                          'windowsVirtualKeyCode': 32})
        p.wait('the settings dialog', lambda: driver.execute_script('return !!document.querySelector(".dialog")'))
        places = p.expect_inside('dialog')
        if places['caption'][1] < 0:
            fail(f'{p.name}: the caption is scrolled off the top ({places["caption"]})')
        p.shot('dialog')
        log(f'{p.name}: the dialog and the caption inside the 400 x 300 viewport, nothing scrolled')
    finally:
        driver.quit()
        server.shutdown()
    log('PASS')


if __name__ == '__main__':
    main()
