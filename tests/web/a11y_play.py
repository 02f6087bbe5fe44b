#!/usr/bin/python3
"""A screen reader's view of the browser build: plays one whole game in headless Chromium through
the browser's accessibility tree alone (the DevTools protocol's Accessibility domain), as a screen
reader would, and reads the settings dialog's controls by their names.

Usage: a11y_play.py SITE_DIR ELEMENTTABLE.cpp WORK_DIR
Reads the frame's caption buttons and menu bar, opens the about box and a message box, finds the
view by its screen's name (the focused application), presses it, reads the dialog, moves its radio
group with the arrow keys and types the count, reads each question, presses the button named with
that element's symbol (one answer deliberately wrong; two by Enter and Space on the focused
button), hears what the page's live regions say and in which order (the verdict first, then the
next question with its choices and their keys), checks that the verdict is gone after its pause
and that each choice is where touch exploration finds it, and hears the result once. Presses are
the accessible object's own action (a click on its element, as Chromium's default action is); no
pixel is read.
"""
import os
import re
import shutil
import sys
import time

from chromium import browser, fail, log, serve

SITE, TABLE, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
QUESTIONS = 10
WRONG_AT = 3  # the question answered wrongly first (from 0)
# The four choices' boxes in the view (the game's layout) and the keys that choose them.
CHOICES = {'上矢印キー': (170, 100, 320, 160), '左矢印キー': (20, 160, 170, 220), '下矢印キー': (170, 220, 320, 280),
           '右矢印キー': (320, 160, 470, 220)}
KEYS = {'Enter': ('Enter', 13, '\r'), ' ': ('Space', 32, ' '), 'ArrowDown': ('ArrowDown', 40, ''),
        'ArrowUp': ('ArrowUp', 38, '')}

# In the page: every change of a live region's content, in order, as the browser hears it to
# announce it: (politeness, the region's text after the change).
LISTEN_JS = r'''
const region = this, politeness = arguments[0];
window.heard = window.heard || [];
new MutationObserver(() => window.heard.push([politeness, region.textContent]))
  .observe(region, { childList: true, subtree: true, characterData: true });
'''


def element_table(path):
    rows = re.findall(r'\{"([^"]+)", "([A-Za-z]+)"\}', open(path, encoding='utf-8').read())
    if len(rows) != 103:
        fail(f'{path}: {len(rows)} elements read, not 103')
    return rows


ELEMENTS = element_table(TABLE)
SYMBOL_OF = dict(ELEMENTS)


class Node:
    def __init__(self, raw, nodes):
        self.raw, self.nodes = raw, nodes
        self.role = raw['role'].get('value')
        self.name = raw.get('name', {}).get('value', '')
        self.description = raw.get('description', {}).get('value', '')
        self.properties = {p['name']: p['value'].get('value') for p in raw.get('properties', [])}
        self.dom = raw.get('backendDOMNodeId')

    def children(self):
        return [self.nodes[c] for c in self.raw.get('childIds', []) if c in self.nodes]

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def find(self, role, name=None):
        return [n for n in self.descendants() if n.role == role and (name is None or n.name == name)]

    def text(self):
        """The texts a screen reader reads in this object, in order."""
        return [n.name for n in self.descendants() if n.role == 'StaticText']

    def __repr__(self):
        return f'{self.role} "{self.name}"' + (f' ({self.description})' if self.description else '')


class Reader:
    def __init__(self, driver):
        self.d = driver

    def tree(self):
        raw = self.d.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        nodes = {}
        for r in raw:
            nodes[r['nodeId']] = r
        # Ignored objects are not read; their children are their parents' (as a screen reader sees them).
        wrapped = {i: Node(r, None) for i, r in nodes.items()}
        for n in wrapped.values():
            n.nodes = wrapped
        for n in wrapped.values():
            kids = []
            stack = list(n.raw.get('childIds', []))
            while stack:
                c = stack.pop(0)
                if c not in wrapped:
                    continue
                if nodes[c].get('ignored'):
                    stack[0:0] = nodes[c].get('childIds', [])
                else:
                    kids.append(c)
            n.raw = dict(n.raw, childIds=kids)
        return next(n for n in wrapped.values() if n.role == 'RootWebArea')

    def wait(self, what, check, seconds=10):
        end = time.time() + seconds
        while True:
            value = check()
            if value:
                return value
            if time.time() > end:
                self.d.save_screenshot(os.path.join(WORK, 'failed.png'))
                fail(f'waited {seconds} s for {what() if callable(what) else what}')
            time.sleep(0.03)

    def view(self, screen):
        """The view's object when it shows the screen of that name."""
        found = self.tree().find('group', screen)
        return found[0] if found else None

    def call(self, node, function, *args):
        target = self.d.execute_cdp_cmd('DOM.resolveNode', {'backendNodeId': node.dom})['object']['objectId']
        return self.d.execute_cdp_cmd('Runtime.callFunctionOn', {
            'objectId': target, 'functionDeclaration': 'function() {' + function + '}',
            'arguments': [{'value': a} for a in args], 'returnByValue': True}).get('result', {}).get('value')

    def press(self, node):
        """The object's default action, as a screen reader invokes it."""
        self.call(node, 'this.click();')

    def focus_and_type(self, node, text):
        self.d.execute_cdp_cmd('DOM.focus', {'backendNodeId': node.dom})
        self.call(node, 'this.select();')
        self.d.execute_cdp_cmd('Input.insertText', {'text': text})

    def object_at(self, x, y):
        """What touch exploration finds at a point of the page: the object of the element hit."""
        hit = self.d.execute_cdp_cmd('DOM.getNodeForLocation', {'x': x, 'y': y, 'ignorePointerEventsNone': False})
        for raw in self.d.execute_cdp_cmd('Accessibility.getPartialAXTree',
                                          {'backendNodeId': hit['backendNodeId'], 'fetchRelatives': True})['nodes']:
            if raw.get('backendDOMNodeId') == hit['backendNodeId'] and not raw.get('ignored'):
                return Node(raw, {})
        return None

    def key(self, key):
        """A key pressed and released where the focus is."""
        code, vk, text = KEYS[key]
        for kind in ('keyDown' if text else 'rawKeyDown', 'keyUp'):
            self.d.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': kind, 'key': key, 'code': code, 'windowsVirtualKeyCode': vk,
                **({'text': text} if text and kind == 'keyDown' else {})})

    def focused(self):
        return next((n for n in self.tree().descendants() if n.properties.get('focused')), None)

    def bounds(self, node):
        quad = self.d.execute_cdp_cmd('DOM.getBoxModel', {'backendNodeId': node.dom})['model']['border']
        return quad[0], quad[1], quad[4], quad[5]

    def listen(self):
        """Starts hearing the page's live regions; their politeness by name."""
        regions = [n for n in self.tree().descendants() if n.properties.get('live') in ('polite', 'assertive')]
        if sorted(r.properties['live'] for r in regions) != ['assertive', 'polite']:
            fail(f'the page has live regions {[r.properties.get("live") for r in regions]}')
        for r in regions:
            self.call(r, LISTEN_JS, r.properties['live'])

    def heard(self):
        return self.d.execute_script('return window.heard || []')


def read_dialog(r):
    """The settings dialog as a screen reader reads it; the count box."""
    dialog = r.wait('the settings dialog', lambda: (r.tree().find('dialog', '開始前設定') or [None])[0])
    values = {}
    for box in dialog.find('textbox'):
        values[(box.name, box.description)] = ''.join(box.text())
    expected = {('番から', '(1-103)'): '1', ('番まで', '(1-103)'): '103', ('問', '(10-545)'): '30'}
    if values != expected:
        fail(f'the dialog\'s edit boxes read {values}')
    groups = [g.name for g in dialog.find('group')]
    if groups != ['出題範囲を選択してください', '問題数を選択してください']:
        fail(f'the dialog\'s groups read {groups}')
    order = dialog.find('radiogroup', '出題形式を選択してください')
    radios = [(b.name, b.properties.get('checked')) for b in order[0].find('radio')] if order else []
    if radios != [('番号順', 'true'), ('ランダム', 'false')]:
        fail(f'the order reads as radio group {order} with {radios}')
    if len(dialog.find('radio')) != 2 or not dialog.find('button', 'START!!'):
        fail('the dialog has radio buttons outside their group, or no START!! button')
    # The arrow keys move in the radio group and choose, as the system's do; Up takes it back.
    by_order = {b.name: b for b in order[0].find('radio')}
    r.d.execute_cdp_cmd('DOM.focus', {'backendNodeId': by_order['番号順'].dom})
    for key, chosen in (('ArrowDown', 'ランダム'), ('ArrowUp', '番号順')):
        r.key(key)
        now = r.wait(f'{key} in the radio group to choose {chosen}', lambda: r.focused())
        checked = [b.name for b in r.tree().find('radio') if b.properties.get('checked') == 'true']
        if now.role != 'radio' or now.name != chosen or checked != [chosen]:
            fail(f'{key} in the radio group: the focus on {now}, checked {checked}, not {chosen}')
    log(f'settings dialog: {", ".join(f"{n} [{d}] = {v}" for (n, d), v in values.items())}; groups {groups}; '
        f'radio group "{order[0].name}": {radios}; button START!!')
    return next(b for b in dialog.find('textbox') if b.name == '問'), dialog.find('button', 'START!!')[0]


def read_window(r, role, caption, described):
    """A modal window as it opens: its role, its name (the caption) and description, the focus in it."""
    def opened():
        found = [w for w in r.tree().find(role) if w.name == caption]
        return found[0] if found else None
    win = r.wait(f'the {role} "{caption}"', opened)
    focus = r.focused()
    if win.properties.get('modal') is not True or not described(win.description):
        fail(f'the {role} opens as {win}, modal {win.properties.get("modal")}')
    if not focus or focus.dom not in [n.dom for n in win.descendants()]:
        fail(f'the {role} "{caption}" opens with the focus on {focus}')
    log(f'{role} "{win.name}" ({win.description}), the focus on {focus}')
    return win


def read_frame(r):
    """The caption buttons by what they do, the menu bar as a menu bar, the about box through it."""
    root = r.tree()
    names = sorted(b.name for b in root.find('button') if 'caption-button' in (r.call(b, 'return this.className;') or ''))
    if names != ['最小化', '閉じる']:
        fail(f'the caption buttons read {names}')
    bar = root.find('menubar')
    titles = bar[0].find('menuitem') if bar else []
    if [(t.name, t.properties.get('hasPopup'), t.properties.get('expanded')) for t in titles] != \
            [('Game', 'menu', False), ('Help', 'menu', False)]:
        fail(f'the menu bar reads {bar} with {[(t, t.properties) for t in titles]}')
    r.press(titles[1])
    menu = r.wait('the Help menu', lambda: r.tree().find('menu'))
    items = [i.name for i in menu[0].find('menuitem')]
    expanded = [t.properties.get('expanded') for t in r.tree().find('menubar')[0].find('menuitem')[:2]]
    if items != ['About "Tovik"...'] or expanded != [False, True]:
        fail(f'the open Help menu reads {menu} with {items}, the titles expanded {expanded}')
    log(f'caption buttons {names}; menu bar {[t.name for t in titles]}; the Help menu: {items}')
    r.press(menu[0].find('menuitem')[0])
    about = read_window(r, 'dialog', 'Tovikのﾊﾞｰｼﾞｮﾝ情報', lambda d: d.find('Copyright (C) 2026') > 0)
    r.press(about.find('button', 'OK')[0])
    r.wait('the about box to close', lambda: not r.tree().find('dialog'))


def read_question(r):
    view = r.view('問題')
    if not view:
        return None
    # The view's texts: objects that hold one text each.
    texts = [n for n in view.descendants() if n.role != 'button' and [c.role for c in n.children()] == ['StaticText']]
    question = next((n for n in texts if n.description == '問題の元素名'), None)
    remaining = next((''.join(n.text()) for n in texts if ''.join(n.text()).startswith('残り')), None)
    buttons = {b.description: b for b in view.find('button')}
    if not question or not remaining or sorted(buttons) != sorted(CHOICES):
        return None
    return ''.join(question.text()), remaining, buttons, view


def the_view(r):
    """The view's canvas: the application inside the page's, named after its screen."""
    return next(a for a in r.tree().find('application') if a.name != 'Vorrin 2.0')


def check_exploration(r, buttons):
    """Each choice is where it is drawn, and touch exploration there finds it."""
    canvas = the_view(r)
    cx, cy, _, _ = r.bounds(canvas)
    for key, (left, top, right, bottom) in CHOICES.items():
        b = buttons[key]
        if r.bounds(b) != (cx + left, cy + top, cx + right, cy + bottom):
            fail(f'the choice {b} is at {r.bounds(b)}, not at the view\'s {(left, top, right, bottom)}')
        found = r.object_at(cx + (left + right) // 2, cy + top + 5)
        if not found or found.role != 'button' or found.name != b.name:
            fail(f'touching the choice {b} finds {found}')
    log('the four choices are where they are drawn, and touch finds each there')


def spoken_question(question, remaining, buttons):
    """What the page is to say of a question: its name, the count, each choice with its key."""
    return f'{question}。{remaining}。' + '、'.join(f'{key[0]} {buttons[key].name}' for key in CHOICES)


def check_verdict_gone(r, view):
    """After its pause the verdict is out of the tree, and touch in the view finds no verdict."""
    marks = [n for n in view.descendants() if n.name in ('○', '×', '正解', '不正解')]
    canvas = the_view(r)
    cx, cy, _, _ = r.bounds(canvas)
    found = r.object_at(cx + 100, cy + 250)  # beside the choices, on the view alone
    if marks or (found and found.name in ('○', '×', '正解', '不正解')):
        fail(f'the verdict stays after its pause: {marks}, touch finds {found}')


class Heard:
    """What the live regions said, the empty ones (a region cleared) left out."""
    def __init__(self, r):
        self.r, self.at = r, 0

    def new(self):
        heard = [tuple(h) for h in self.r.heard()]
        said = [(kind, text) for kind, text in heard[self.at:] if text.strip()]
        return said, len(heard)

    def take(self, what, count):
        """The next count things said, waited for."""
        said = []
        def enough():
            said[:] = self.new()[0]
            return len(said) >= count
        self.r.wait(lambda: f'{what} (heard {said})', enough)
        time.sleep(0.1)  # whatever else comes with them
        said, self.at = self.new()
        return said


def play(r):
    title = r.wait('the title screen', lambda: r.view('タイトル'))
    log(f'title: {title}: {[str(n) for n in title.children()]} reading {title.text()}')
    if not title.find('image', 'Vorrin ver2.0') or '(C) 2026 トーヴィク開発室\u3000無断転載を禁じます' not in title.text():
        fail('the title screen does not read its logo and notice')
    read_frame(r)
    app = r.focused()
    if not app or app.role != 'application' or app.name != 'タイトル':
        fail(f'the focus on the title is on {app}, not the application "タイトル"')
    r.listen()
    heard = Heard(r)
    r.press(title)
    count, start = read_dialog(r)
    # A count out of range: the message box, spoken with its caption and text, and back.
    r.focus_and_type(count, '5')
    r.press(start)
    box = read_window(r, 'alertdialog', 'Tovik', lambda d: '10' in d and '545' in d)
    r.press(box.find('button', 'OK')[0])
    r.wait('the message box to close', lambda: not r.tree().find('alertdialog'))
    dialog = r.wait('the settings dialog again', lambda: (r.tree().find('dialog', '開始前設定') or [None])[0])
    count, start = dialog.find('textbox', '問')[0], dialog.find('button', 'START!!')[0]
    r.focus_and_type(count, '10')
    r.press(start)

    said = heard.take('the first question', 1)
    for number in range(QUESTIONS):
        name, symbol = ELEMENTS[number]
        expected = (name, f'残り{QUESTIONS - 1 - number:03d}問')
        seen = []

        def question_shown():
            quiz = read_question(r)
            seen[:] = [quiz and quiz[:2]]
            return quiz if quiz and quiz[:2] == expected else None
        quiz = r.wait(lambda: f'question {number + 1} to read {expected} (it reads {seen})', question_shown)
        question, remaining, buttons, view = quiz
        if said[-1:] != [('polite', spoken_question(question, remaining, buttons))]:
            fail(f'question {number + 1}: said {said}, not {spoken_question(question, remaining, buttons)}')
        check_verdict_gone(r, view)
        if number == 0:
            check_exploration(r, buttons)
            if r.focused() is None or r.focused().role != 'application' or r.focused().name != '問題':
                fail(f'the focus in the quiz is on {r.focused()}')
        names = {b.name: b for b in buttons.values()}
        if symbol not in names:
            fail(f'question {number + 1} ({name}): no choice is named "{symbol}" ({list(names)})')
        answers = [next(s for s in names if s != symbol)] if number == WRONG_AT else []
        for answer in answers + [symbol]:
            # Two answers by the keys of a focused button, the others by its press.
            key = {1: 'Enter', 2: ' '}.get(number)
            if key:
                r.d.execute_cdp_cmd('DOM.focus', {'backendNodeId': names[answer].dom})
                r.key(key)
            else:
                r.press(names[answer])
            verdict = '正解' if answer == symbol else '不正解'
            said = heard.take(f'the verdict for "{answer}" and what follows', 2)
            if said[0] != ('assertive', verdict) or len(said) != 2:
                fail(f'question {number + 1}: pressing "{answer}" said {said}, not "{verdict}" and then the next')
            how = f'{key!r} on' if key else 'pressed'
            log(f'question {number + 1}: said "{spoken_question(question, remaining, buttons)}": {how} "{answer}", '
                f'then heard {[t for _, t in said]}')
            if answer != symbol:
                # The same question again, its choices as they were.
                again = read_question(r)
                if not again or again[:2] != (question, remaining):
                    fail(f'after a wrong answer the view reads {again and again[:2]}')
                if said[1] != ('polite', spoken_question(*again[:3])):
                    fail(f'after a wrong answer the page said {said[1]}')
                check_verdict_gone(r, again[3])
                names = {b.name: b for b in again[2].values()}

    result = r.wait('the result screen', lambda: r.view('結果'))
    lines = result.text()
    expected = ['元素記号暗記幅 -- 001～103', '出題数 ----------  010', '不正解数 --------  001']
    if not all(line in lines for line in expected) or not any('%' in line for line in lines):
        fail(f'the result reads {lines}')
    # The result's own lines, without the last answer's mark that the result keeps as its last item.
    told = '。'.join(line for line in lines if line not in ('○', '×'))
    if said[1:] != [('polite', told)]:
        fail(f'the result was said as {said[1:]}, not once as {told}')
    time.sleep(0.5)
    if heard.new()[0]:
        fail(f'after the result the page said {heard.new()[0]}')
    log(f'result: {result}: said once as "{said[1][1]}"')
    r.press(result)
    r.wait('the title after the result', lambda: r.view('タイトル'))
    log('pressing the result screen: the title')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = serve(SITE)
    driver = browser(WORK)
    try:
        driver.get(f'http://127.0.0.1:{server.server_address[1]}/')
        play(Reader(driver))
    finally:
        driver.quit()
        server.shutdown()
    log('PASS')


if __name__ == '__main__':
    main()
