#!/usr/bin/python3
"""Plays the browser build in real headless Chromium with real input (WebDriver) and checks what
a person reads on each screen: the view's pixels against the same page's drawing of the expected
text at the same place, the dialogs' and message boxes' texts in the page; where a right-click
leaves the browser its menu, and the caption buttons' signs whole inside them at 1x and 2x.

Usage: play.py SITE_DIR WORK_DIR
Serves SITE_DIR on a free loopback port; the browser profile and the screenshots go to WORK_DIR.
"""
import os
import shutil
import sys
import time

from chromium import INK_OVERLAP_JS, browser, fail, log, serve, wait
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE, WORK = sys.argv[1], sys.argv[2]

# What the page draws with (render/Screens.cpp): the label face and sizes in pixels at 96 DPI.
MINCHO = 'ＭＳ 明朝'
NOTICE = '(C) 2026 トーヴィク開発室　無断転載を禁じます'
ELEMENTS = [('水素', 'H'), ('ヘリウム', 'He'), ('リチウム', 'Li'), ('ベリリウム', 'Be'), ('ホウ素', 'B'),
            ('炭素', 'C'), ('窒素', 'N'), ('酸素', 'O'), ('フッ素', 'F'), ('ネオン', 'Ne')]
QUESTION, REMAINING = (50, 10, 440, 75), (340, 90, 460, 130)
CHOICES = {'Up': (170, 100, 320, 160), 'Left': (20, 160, 170, 220), 'Down': (170, 220, 320, 280),
           'Right': (320, 160, 470, 220)}
ARROW = {'Up': Keys.ARROW_UP, 'Left': Keys.ARROW_LEFT, 'Down': Keys.ARROW_DOWN, 'Right': Keys.ARROW_RIGHT}

# The accelerators (res/Accelerators.cpp): the key as the browser's input has it (key, code, Windows
# key code), its modifiers (CDP's: Alt 1, Ctrl 2, Shift 8) and the command (platform/StandardIds.h).
ALT, CTRL, SHIFT = 1, 2, 8
ACCELERATORS = [
    ('Ctrl+O', CTRL, ('o', 'KeyO', 79), 57601), ('Ctrl+N', CTRL, ('n', 'KeyN', 78), 57600),
    ('Ctrl+S', CTRL, ('s', 'KeyS', 83), 57603), ('Ctrl+Z', CTRL, ('z', 'KeyZ', 90), 57643),
    ('Ctrl+X', CTRL, ('x', 'KeyX', 88), 57635), ('Ctrl+C', CTRL, ('c', 'KeyC', 67), 57634),
    ('Ctrl+V', CTRL, ('v', 'KeyV', 86), 57637), ('Alt+Backspace', ALT, ('Backspace', 'Backspace', 8), 57643),
    ('Shift+Delete', SHIFT, ('Delete', 'Delete', 46), 57635), ('Ctrl+Insert', CTRL, ('Insert', 'Insert', 45), 57634),
    ('Shift+Insert', SHIFT, ('Insert', 'Insert', 45), 57637), ('F6', 0, ('F6', 'F6', 117), 57680),
    ('Shift+F6', SHIFT, ('F6', 'F6', 117), 57681),
]

# In the page: draws the expected text with the page's own drawing code on a white canvas the
# size of the view, and compares the two in one rectangle by their ink (pixels far from the
# background: dark ones, or red ones for the verdict): the share of ink the two have in common.
COMPARE_JS = INK_OVERLAP_JS + r'''
const [text, left, top, right, bottom, face, px, centre, colour, region] = arguments;
const t = Module.tovik, view = document.querySelector('canvas.view');
const w = view.width, h = view.height;
const white = new Uint8Array(w * h * 4).fill(255);
const id = t.createBitmap(w, h, white);
if (centre) t.drawText(id, text, left, top + 8, right, bottom, true, face, px, colour, false, 0);
else t.textOut(id, left, top, text, face, px, colour, true, 0xFFFFFF);
const expected = t.pixels(id, ...region), shown = view.getContext('2d').getImageData(...region).data;
t.deleteCanvas(id);
return inkOverlap(shown, expected, colour === 0x0000FF);
'''

# What is wrong with the frame's own controls: a press at a caption button or a menu title must
# reach it, and the view's accessible mirror must lie within the view (or not be shown at all).
FRAME_CONTROLS_JS = r'''
const wrong = [];
for (const c of document.querySelectorAll('.frame .caption-button, .frame .menu-title')) {
  const r = c.getBoundingClientRect();
  if (!r.width) continue;
  for (const [x, y] of [[r.left + 1, r.top + 1], [r.right - 1, r.bottom - 1], [(r.left + r.right) / 2, (r.top + r.bottom) / 2]]) {
    const hit = document.elementFromPoint(x, y);
    if (!c.contains(hit)) wrong.push(`${c.className} at (${x}, ${y}) is under ${hit && hit.className}`);
  }
}
const mirror = document.querySelector('.view-mirror');
if (mirror && mirror.getClientRects().length) {
  const m = mirror.getBoundingClientRect(), v = document.querySelector('canvas.view').getBoundingClientRect();
  if (m.left < v.left || m.top < v.top || m.right > v.right || m.bottom > v.bottom)
    wrong.push(`the mirror (${m.left}, ${m.top}, ${m.right}, ${m.bottom}) is not within the view (${v.left}, ${v.top}, ${v.right}, ${v.bottom})`);
}
return wrong;
'''

# Where each right-click lands (an element's centre, or just inside one of its lower corners) and
# whether the page keeps the browser's menu from opening there: on the program's windows but in an
# edit box, and while a modal window is up on the whole page, which is then the program's.
CONTEXT_MENUS_TITLE = [
    ('the view', 'canvas.view', 'centre', True),
    ('the caption', '.frame .caption-text', 'centre', True),
    ('the minimize box', '.frame .caption-button.minimize', 'centre', True),
    ('the menu bar past its titles', '.frame .menubar', 'lower-right', True),
    ('a menu title', '.frame .menu-title', 'centre', True),
    ('the page around the frame', '#tovik', 'lower-right', False),
]
CONTEXT_MENUS_DIALOG = [
    ('an edit box of the dialog', '.dialog input.edit', 'centre', False),
    ('the dialog\'s caption', '.dialog .caption-text', 'centre', True),
    ('the dialog\'s background', '.dialog', 'lower-left', True),
    ('the frame under the dialog', 'canvas.view', 'lower-right', True),
    ('the page around the frame, under the dialog', '#tovik', 'lower-right', True),
]
CONTEXT_MENU_JS = r'''
const [selector, where] = arguments;
const r = document.querySelector(selector).getBoundingClientRect();
window.contextMenus = [];
if (!window.contextMenusWatched) {
  // On the window, the event's last stop: what the page's handlers left of it.
  window.addEventListener('contextmenu',
                          (e) => contextMenus.push([e.target.className || e.target.tagName, e.defaultPrevented]));
  window.contextMenusWatched = true;
}
return where === 'centre' ? [r.left + r.width / 2, r.top + r.height / 2]
     : where === 'lower-left' ? [r.left + 4, r.bottom - 4] : [r.right - 4, r.bottom - 4];
'''

# The caption buttons' signs as the screen shows them: the ink (dark pixels) inside the button's
# border, its bounding box, and the border's inner edge, in device pixels of a shot of the button.
SIGN_JS = r'''
const [png, border, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const image = new Image();
image.onload = () => {
  const c = document.createElement('canvas');
  c.width = image.width;
  c.height = image.height;
  const ctx = c.getContext('2d');
  ctx.drawImage(image, 0, 0);
  const d = ctx.getImageData(0, 0, c.width, c.height).data;
  const inner = [border, border, c.width - border, c.height - border];
  let ink = null;
  for (let y = inner[1]; y < inner[3]; ++y)
    for (let x = inner[0]; x < inner[2]; ++x) {
      const i = (y * c.width + x) * 4;
      if (d[i] + d[i + 1] + d[i + 2] >= 240) continue;
      ink = ink ? [Math.min(ink[0], x), Math.min(ink[1], y), Math.max(ink[2], x + 1), Math.max(ink[3], y + 1)]
                : [x, y, x + 1, y + 1];
    }
  done({ink, inner});
};
image.src = 'data:image/png;base64,' + png;
'''
CAPTION_SIGNS = [('minimize', '.frame .caption-button.minimize'), ('close', '.frame .caption-button.close')]


class Page:
    def __init__(self, driver):
        self.d = driver

    def wait(self, what, check, seconds=10):
        return wait(what, check, seconds, lambda: self.shot('failed'))

    def keys(self, *keys):
        ActionChains(self.d).send_keys(*keys).perform()

    def press(self, modifiers, key):
        """A key pressed while modifiers are held, as the browser's input hands it to the page, without
        the modifier keys' own presses (which reach the view as keys of their own)."""
        name, code, vk = key
        event = {'modifiers': modifiers, 'key': name, 'code': code, 'windowsVirtualKeyCode': vk}
        self.d.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='rawKeyDown'))
        self.d.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))

    def reads(self, text, rect, px, centre=True, colour=0):
        """How much of the expected text's ink the view shows in rect (1.0: exactly it)."""
        region = [rect[0] + 2, rect[1] + 2, rect[2] - rect[0] - 4, rect[3] - rect[1] - 4]
        if not centre:
            region = [rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]]
        return self.d.execute_script(COMPARE_JS, text, *rect, MINCHO, px, centre, colour, region)

    def expect_reads(self, what, text, rect, px, centre=True, colour=0, least=0.95):
        score = self.reads(text, rect, px, centre, colour)
        if score < least:
            self.shot('failed')
            fail(f'{what}: the view does not read "{text}" (ink in common {score:.2f})')
        log(f'{what}: reads "{text}" ({score:.2f})')

    def shot(self, name):
        self.d.save_screenshot(os.path.join(WORK, name + '.png'))

    def frame_shot(self, name):
        self.d.find_element(By.CSS_SELECTOR, '.frame').screenshot(os.path.join(WORK, name + '.png'))

    def window_shot(self, selector, name):
        # The frame with the window over it: the page's region that holds both.
        self.d.save_screenshot(os.path.join(WORK, name + '.png'))

    def menu(self, title, item):
        """Chooses a menu item with the mouse."""
        def button(kind, text):
            found = [e for e in self.d.find_elements(By.CSS_SELECTOR, kind) if e.text == text]
            if not found:
                fail(f'no {kind} "{text}"')
            return found[0]
        ActionChains(self.d).move_to_element(button('.menu-title', title)).click_and_hold().release().perform()
        ActionChains(self.d).move_to_element(button('.menu-item', item)).click().perform()

    def expect_frame_controls_free(self, where):
        wrong = self.d.execute_script(FRAME_CONTROLS_JS)
        if wrong:
            self.shot('failed')
            fail(f'{where}: ' + '; '.join(wrong))

    def mouse(self, x, y, clicks=1):
        for count in range(1, clicks + 1):
            for kind in ('mousePressed', 'mouseReleased'):
                self.d.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left',
                                                                    'clickCount': count})

    def expect_context_menus(self, rows):
        """Right-clicks by the browser's input: where the menu is kept from the browser, it is."""
        for what, selector, where, prevented in rows:
            x, y = self.d.execute_script(CONTEXT_MENU_JS, selector, where)
            for kind in ('mousePressed', 'mouseReleased'):
                self.d.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'right',
                                                                    'buttons': 2 if kind == 'mousePressed' else 0,
                                                                    'clickCount': 1})
            seen = self.wait(f'the context menu event on {what}', lambda: self.d.execute_script('return contextMenus'))
            if [p for _, p in seen] != [prevented]:
                fail(f'right-click on {what}: {"no" if prevented else "the"} browser menu expected, '
                     f'events (target, prevented) {seen}')
            log(f'right-click on {what} ({seen[0][0]}): ' + ('no browser menu' if prevented else "the browser's menu"))

    def expect_signs_inside(self, ratio):
        """Each caption button's sign wholly inside the button, clear of its border on every side."""
        for name, selector in CAPTION_SIGNS:
            r = self.d.execute_script('const r = document.querySelector(arguments[0]).getBoundingClientRect();'
                                      'return [r.left, r.top, r.width, r.height]', selector)
            png = self.d.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png', 'clip': {
                'x': r[0], 'y': r[1], 'width': r[2], 'height': r[3], 'scale': 1}})['data']
            found = self.d.execute_async_script(SIGN_JS, png, ratio)  # a border of one pixel, scaled
            ink, inner = found['ink'], found['inner']
            clear = ink and ink[0] > inner[0] and ink[1] > inner[1] and ink[2] < inner[2] and ink[3] < inner[3]
            if not clear:
                self.shot('failed')
                fail(f'at {ratio}x the {name} box\'s sign is '
                     + (f'not clear of its border: ink {ink} within {inner}' if ink else 'not seen at all'))
            log(f'at {ratio}x the {name} box\'s sign: ink {ink} clear inside {inner}')

    def centre_of(self, selector):
        return self.d.execute_script('const r = document.querySelector(arguments[0]).getBoundingClientRect();'
                                     'return [r.left + r.width / 2, r.top + r.height / 2]', selector)

    def text_of(self, selector):
        found = self.d.find_elements(By.CSS_SELECTOR, selector)
        return found[0].text if found else None


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = serve(SITE)
    url = f'http://127.0.0.1:{server.server_address[1]}/'
    driver = browser(WORK)
    # The file chooser stays in the page for the test to give it a file, as no one can pick one.
    driver.execute_cdp_cmd('Page.enable', {})
    driver.execute_cdp_cmd('Page.setInterceptFileChooserDialog', {'enabled': True})
    try:
        play(Page(driver), url)
    finally:
        driver.quit()
        server.shutdown()
    log('PASS')


def play(p, url):
    d = p.d
    p.d.get(url)
    # --- the window
    p.wait('the frame', lambda: d.execute_script('return !!document.querySelector(".frame.shown")'))
    if d.title != 'Vorrin 2.0':
        fail(f'the page is titled "{d.title}"')
    if p.text_of('.frame .caption-text') != 'Vorrin 2.0':
        fail('the caption bar does not read "Vorrin 2.0"')
    menus = [e.text for e in d.find_elements(By.CSS_SELECTOR, '.menu-title')]
    underlined = [e.text for e in d.find_elements(By.CSS_SELECTOR, '.menu-title u')]
    if menus != ['Game', 'Help'] or underlined != ['G', 'H']:
        fail(f'the menu bar reads {menus}, mnemonics {underlined}')
    size = d.execute_script('const f = document.querySelector(".frame").getBoundingClientRect();'
                            'const v = document.querySelector("canvas.view");'
                            'return [f.width, f.height, v.clientWidth, v.clientHeight, v.width, v.height];')
    if size != [500, 350, 494, 306, 494, 306]:
        fail(f'frame, view and canvas sizes {size}')
    log('window: "Vorrin 2.0", Game and Help, 500 x 350 with a 494 x 306 view')

    # --- the title
    p.wait('the title screen', lambda: p.reads(NOTICE, (30, 280, 494, 296), 12, centre=False) > 0.95)
    p.expect_reads('title', NOTICE, (30, 280, 494, 296), 12, centre=False)
    p.expect_frame_controls_free('title')
    p.frame_shot('web-title')
    p.expect_context_menus(CONTEXT_MENUS_TITLE)
    p.keys(Keys.ESCAPE)  # the menu the right-click on its title opened, as the system's does
    p.wait('the menu closed', lambda: not d.find_elements(By.CSS_SELECTOR, '.menu-popup:not([hidden])'))
    p.expect_signs_inside(1)
    # At 2x from a load at that ratio: Chromium's emulation of a new ratio on a shown page now and
    # then reaches the page with no event of its own (resize.py).
    for ratio, metrics in ((2, {'width': 800, 'height': 600, 'deviceScaleFactor': 2, 'mobile': False}), (1, None)):
        if metrics:
            d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', metrics)
        else:
            d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        d.refresh()
        p.wait(f'the frame at {ratio}x', lambda: d.execute_script(
            'const v = document.querySelector(".frame.shown canvas.view");'
            'return devicePixelRatio === arguments[0] && v && v.width === 494 * arguments[0]', ratio))
        if metrics:
            p.expect_signs_inside(ratio)
    p.wait('the title again', lambda: p.reads(NOTICE, (30, 280, 494, 296), 12, centre=False) > 0.95)

    # --- the settings dialog: count 5 refused, 10 accepted
    p.keys(' ')
    p.wait('the settings dialog', lambda: p.text_of('.dialog .caption-text') == '開始前設定')
    values = d.execute_script('return [...document.querySelectorAll(".dialog input.edit")].map(e => e.value)')
    if values != ['1', '103', '30']:
        fail(f'the dialog opens with {values}')
    focused = d.execute_script("return document.activeElement.value")
    if focused != '1':
        fail('the first tab stop (the from box) does not have the focus')
    p.expect_context_menus(CONTEXT_MENUS_DIALOG)
    if d.execute_script('return document.activeElement === document.querySelector(".dialog input.edit")') is not True:
        fail('after the right-clicks the from box does not have the focus')
    p.keys(Keys.TAB, Keys.TAB)
    p.keys('5', Keys.ENTER)
    p.wait('the message box', lambda: p.text_of('.message-box .message-text'))
    message = p.text_of('.message-box .message-text')
    if '10' not in message or '545' not in message:
        fail(f'the message for count 5 reads "{message}"')
    log(f'count 5: "{message}"')
    p.window_shot('.message-box', 'web-message')
    p.keys(Keys.ENTER)
    p.wait('the message box to close', lambda: not d.find_elements(By.CSS_SELECTOR, '.message-box'))
    state = d.execute_script('const e = document.activeElement;'
                             'return [e.value, e.selectionStart, e.selectionEnd, !!document.querySelector(".dialog")]')
    if state != ['5', 0, 1, True]:
        fail(f'after the message the dialog and its focus are {state}')
    p.window_shot('.dialog', 'web-settings')
    p.keys('10', Keys.ENTER)
    p.wait('the dialog to close', lambda: not d.find_elements(By.CSS_SELECTOR, '.dialog'))
    log('count 10 accepted')

    # --- the quiz, one wrong answer, the verdict during the pause
    for number, (name, symbol) in enumerate(ELEMENTS):
        remaining = f'残り{9 - number:03d}問'  # the count of questions after this one
        p.wait(f'question {number + 1}', lambda: p.reads(name, QUESTION, 44) > 0.95)
        p.expect_reads(f'question {number + 1}', name, QUESTION, 44)
        p.expect_reads(f'question {number + 1}', remaining, REMAINING, 21)
        scores = {key: p.reads(symbol, rect, 40) for key, rect in CHOICES.items()}
        right = max(scores, key=scores.get)
        if scores[right] < 0.95:
            fail(f'question {number + 1}: no box reads "{symbol}" ({scores})')
        if number == 0:
            p.frame_shot('web-quiz')
            wrong = next(k for k in CHOICES if k != right)
            started = time.time()
            p.keys(ARROW[wrong])
            score = p.reads('×', (0, 0, 500, 400), 267, colour=0x0000FF)
            elapsed = time.time() - started
            p.frame_shot('web-verdict-wrong')
            if score < 0.8:
                fail(f'the wrong verdict was not on the screen {elapsed * 1000:.0f} ms after the key ({score:.2f})')
            log(f'wrong answer: × on the screen {elapsed * 1000:.0f} ms after the key ({score:.2f})')
            # After the pause the same question, without the mark.
            p.wait('the end of the pause', lambda: p.reads('×', (0, 0, 500, 400), 267, colour=0x0000FF) < 0.1)
            p.expect_reads('the same question again', name, QUESTION, 44)
        p.expect_frame_controls_free(f'question {number + 1}')
        if number == 2:
            # The minimize box pressed during the verdict's pause is taken after it, once the next
            # question is drawn; a double click on the minimised caption restores the frame.
            x, y = p.centre_of('.frame .caption-button.minimize')
            started = time.time()
            p.press(0, {'Up': ('ArrowUp', 'ArrowUp', 38), 'Left': ('ArrowLeft', 'ArrowLeft', 37),
                        'Down': ('ArrowDown', 'ArrowDown', 40), 'Right': ('ArrowRight', 'ArrowRight', 39)}[right])
            p.mouse(x, y)
            p.wait('the frame minimised', lambda: d.find_elements(By.CSS_SELECTOR, '.frame.minimized'))
            elapsed = time.time() - started
            if elapsed < 0.3:
                fail(f'the frame was minimised {elapsed * 1000:.0f} ms after the answer, within the pause')
            following = ELEMENTS[number + 1][0]
            p.wait('the next question in the mirror', lambda: d.execute_script(
                'return document.querySelector(".view-mirror").textContent.includes(arguments[0])', following))
            p.frame_shot('web-minimised')
            p.expect_frame_controls_free('minimised with the next question')
            p.mouse(*p.centre_of('.frame .caption-text'), clicks=2)
            p.wait('the frame restored', lambda: not d.find_elements(By.CSS_SELECTOR, '.frame.minimized'))
            log(f'minimised during the pause: minimised {elapsed * 1000:.0f} ms after the answer, restored by a '
                'double click on its caption')
            continue
        if number == 1:
            # With the mouse, near a corner of the box: the view takes the click where it lands.
            left, top = CHOICES[right][0] + 6, CHOICES[right][1] + 6
            view = d.find_element(By.CSS_SELECTOR, 'canvas.view')
            ActionChains(d).move_to_element_with_offset(view, left - 247, top - 153).click().perform()
        else:
            p.keys(ARROW[right])
        if number == 0:
            score = p.reads('○', (0, 0, 500, 400), 267, colour=0x0000FF)
            if score < 0.8:
                fail(f'the right verdict was not on the screen ({score:.2f})')
            log(f'right answer: ○ on the screen ({score:.2f})')
            p.frame_shot('web-verdict-right')
            p.expect_frame_controls_free('the verdict')

    # --- the result
    lines = [('元素記号暗記幅 -- 001～103', 3), ('出題数 ----------  010', 5), ('不正解数 --------  001', 7)]
    box = (50, 50, 450, 280)
    for text, line in lines:
        top = box[1] + line * 27
        p.wait('the result screen', lambda: p.reads(text, (box[0], top, box[2], top + 27 + 8), 27) > 0.95)
        p.expect_reads('result', text, (box[0], top, box[2], top + 27 + 8), 27)
    p.frame_shot('web-result')
    p.expect_frame_controls_free('result')

    # --- the accelerators on the result screen, where any key the view gets goes back to the title:
    # each becomes its command and the result stays. Ctrl+O's file chooser gets a file made here, and
    # the caption shows its name; Ctrl+N makes the document a new one.
    chosen = os.path.join(WORK, 'drill.tvk')
    with open(chosen, 'w') as f:
        f.write('drill\n')
    d.execute_script('Module.tovik.commandsSeen = []')
    first = box[1] + lines[0][1] * 27
    for name, modifiers, key, command in ACCELERATORS:
        p.press(modifiers, key)
        if name == 'Ctrl+O':
            chooser = p.wait('the file chooser', lambda: d.find_elements(By.CSS_SELECTOR, 'input.file-chooser'))
            chooser[0].send_keys(chosen)
            p.wait('the chosen file in the caption', lambda: p.text_of('.frame .caption-text') == 'Tovik - drill.tvk')
            if d.title != 'Tovik - drill.tvk':
                fail(f'after Ctrl+O the page is titled "{d.title}"')
            log('Ctrl+O: the file chooser; the caption and the page title read "Tovik - drill.tvk"')
        if name == 'Ctrl+N':
            p.wait('the new document in the caption', lambda: p.text_of('.frame .caption-text') == 'Tovik - 無題')
        seen = p.wait(f'{name} handed on', lambda: d.execute_script(
            'const s = Module.tovik.commandsSeen; return s.length ? s.splice(0) : null'))
        if seen != [command]:
            fail(f'{name} handed on the commands {seen}, not [{command}]')
        if p.reads(lines[0][0], (box[0], first, box[2], first + 27 + 8), 27) < 0.95:
            fail(f'{name} reached the view: the result screen is gone')
    log(f'{len(ACCELERATORS)} accelerators: each its command, none reached the view')

    # --- any key: the title; Go to title from a quiz; the about box
    p.keys('a')
    p.wait('the title after the result', lambda: p.reads(NOTICE, (30, 280, 494, 296), 12, centre=False) > 0.95)
    log('a key on the result screen: the title')
    p.keys(' ')
    p.wait('the settings dialog', lambda: d.find_elements(By.CSS_SELECTOR, '.dialog'))
    p.keys(Keys.ESCAPE)
    p.wait('a quiz', lambda: p.reads('水素', QUESTION, 44) > 0.95)
    p.menu('Game', 'Go to title')
    p.wait('the title from Go to title', lambda: p.reads(NOTICE, (30, 280, 494, 296), 12, centre=False) > 0.95)
    log('Go to title from a quiz: the title')

    # By the mnemonics: Alt+H, then A.
    ActionChains(d).key_down(Keys.ALT).send_keys('h').key_up(Keys.ALT).perform()
    p.keys('a')
    p.wait('the about box', lambda: p.text_of('.dialog .caption-text') == 'Tovikのﾊﾞｰｼﾞｮﾝ情報')
    credits = p.text_of('.dialog .static.centre')
    if not credits.startswith('Vorrin ver.2.0') or 'プログラム &グラフィック' not in credits:
        fail(f'the about box reads "{credits}"')
    if not d.execute_script('const i = document.querySelector(".dialog img.icon");'
                            'return i.complete && i.naturalWidth === 32 && i.width === 32'):
        fail('the about box shows no 32 x 32 icon')
    log('about box: its caption, the credits with one "&", the icon')
    p.window_shot('.dialog', 'web-about')
    p.keys(Keys.ENTER)
    p.wait('the about box to close', lambda: not d.find_elements(By.CSS_SELECTOR, '.dialog'))
    p.expect_reads('after the about box', NOTICE, (30, 280, 494, 296), 12, centre=False)

    # --- Exit
    p.menu('Game', 'Exit')
    p.wait('the end', lambda: p.text_of('.ended p'))
    log(f'Exit: "{p.text_of(".ended p")}" with "{p.text_of(".ended button")}"')
    p.shot('web-ended')


if __name__ == '__main__':
    main()
