#!/usr/bin/python3
"""A screen reader's view of the browser build: plays the screen-reader story
(tests/e2e/a11y-story.txt) in headless Chromium through the browser's accessibility tree alone (the
DevTools protocol's Accessibility domain), as a screen reader would: reads each screen and window
by the roles, names, values and states of its objects, presses them by their own action (a click on
the element, as Chromium's default action is) or by the keys a focused control takes, and hears
what the page's live regions say and in which order. No pixel is read.

Usage: a11y_play.py SITE_DIR WORK_DIR
"""
import os
import re
import shutil
import sys
import time

from chromium import browser, fail, log, serve

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
from a11y_story import Control, Story  # noqa: E402

SITE, WORK = sys.argv[1], sys.argv[2]
STORY = Story('web')
KEYS = {'Enter': ('Enter', 13, '\r'), 'Space': ('Space', 32, ' '), 'ArrowDown': ('ArrowDown', 40, ''),
        'ArrowUp': ('ArrowUp', 38, '')}
# The story's roles as Chromium gives them; a text is an object holding texts alone.
ROLES = {'image': 'image', 'button': 'button', 'textbox': 'edit', 'group': 'group', 'radiogroup': 'radiogroup',
         'radio': 'radio'}
TEXTS = ('StaticText', 'LineBreak')

# In the page: every change of a live region's content, in order, as the browser hears it to
# announce it: (politeness, the region's text after the change).
LISTEN_JS = r'''
const region = this, politeness = arguments[0];
window.heard = window.heard || [];
new MutationObserver(() => window.heard.push([politeness, region.textContent]))
  .observe(region, { childList: true, subtree: true, characterData: true });
'''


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

    def canvas(self):
        """The view's canvas: the application inside the page's own."""
        return next(a for a in self.tree().find('application') if a.name != 'Vorrin 2.0')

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
        key = {'Space': ' '}.get(key, key)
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


def is_text(node):
    kids = node.children()
    return node.role not in ROLES and kids and all(k.role in TEXTS for k in kids)


def text_of(node):
    return ''.join('\n' if k.role == 'LineBreak' else k.name for k in node.children())


def readables(node, depth=0):
    """What a screen reader reads in node, in order: (depth, (role, name, description), node); what
    a frame holds a level deeper."""
    for c in node.children():
        if c.role in TEXTS:
            continue
        if is_text(c):
            yield depth, ('text', text_of(c), c.description), c
        elif c.role in ROLES:
            yield depth, (ROLES[c.role], c.name, c.description), c
            if c.role in ('group', 'radiogroup'):
                yield from readables(c, depth + 1)
        else:
            yield from readables(c, depth)


class Heard:
    """What the live regions said, one after the other, the empty ones (a region cleared) left out."""
    def __init__(self, r):
        self.r, self.at = r, 0

    def new(self):
        return [tuple(h) for h in self.r.heard() if h[1].strip()][self.at:]

    def next(self, what):
        said = self.r.wait(lambda: f'{what} said (heard {self.new()})', self.new)[0]
        self.at += 1
        return said


class Player:
    def __init__(self, r):
        self.r = r
        self.screen_name = None
        self.windows = []  # (role, caption) of the windows opened by the story and still open, last on top
        self.pending = {}  # what this system's lines ask of the next window or question
        self.heard = None

    def hear(self, text, politeness='polite'):
        got = self.heard.next(repr(text))
        if got[0] != politeness or not STORY.matches(text, got[1]):
            fail(f'said {got}, not {(politeness, text)}')
        log(f'said {got}')

    def top(self):
        role, caption = self.windows[-1]
        found = self.r.tree().find(role, caption)
        if not found:
            fail(f'the {role} "{caption}" is not there')
        return found[0]

    def view(self):
        return self.r.wait(f'the view of {self.screen_name}', lambda: self.r.view(self.screen_name))

    # --- the story's steps
    def window(self, caption):
        r = self.r
        r.wait(f'the page "{caption}"', lambda: r.tree().name == caption)
        r.listen()
        self.heard = Heard(r)

    def screen(self, name, description, items):
        self.screen_name = name
        view = self.view()
        read = [what for _, what, _ in readables(view)]
        log(f'screen {view}: {read}')
        if view.description != description:
            fail(f'the screen {name} is described as {view.description!r}, not {description!r}')
        expected = [(i.fields[0], i.fields[1], i.fields[2] if len(i.fields) > 2 else '') for i in items]
        if items and (len(read) != len(expected) or not all(
                (r, d) == (er, ed) and STORY.matches(en, n) for (r, n, d), (er, en, ed) in zip(read, expected))):
            fail(f'the screen {name} reads {read}, not {expected}')

    def caption_buttons(self, *names):
        r = self.r
        got = sorted(b.name for b in r.tree().find('button')
                     if 'caption-button' in (r.call(b, 'return this.className;') or ''))
        if got != sorted(names):
            fail(f'the caption buttons read {got}')

    def menu_bar(self, *titles):
        bar = self.r.tree().find('menubar')
        items = bar[0].find('menuitem') if bar else []
        got = [(t.name, t.properties.get('hasPopup'), t.properties.get('expanded')) for t in items]
        if got != [(t, 'menu', False) for t in titles]:
            fail(f'the menu bar reads {bar} with {got}')
        log(f'menu bar {[t.name for t in items]}')

    def menu(self, title, name):
        r = self.r
        r.press(r.tree().find('menubar')[0].find('menuitem', title)[0])
        menu = r.wait(f'the {title} menu', lambda: r.tree().find('menu'))
        items = [i.name for i in menu[0].find('menuitem')]
        expanded = [t.name for t in r.tree().find('menubar')[0].find('menuitem') if t.properties.get('expanded')]
        if name not in items or expanded != [title]:
            fail(f'the open {title} menu reads {menu} with {items}, the titles expanded {expanded}')
        log(f'the {title} menu: {items}')
        r.press(next(i for i in menu[0].find('menuitem') if i.name == name))

    def opened(self, role, caption):
        """A window as it opens: modal, the focus in it, described by its texts when the story
        says so."""
        r = self.r
        win = r.wait(f'the {role} "{caption}"', lambda: (r.tree().find(role, caption) or [None])[0])
        focus = r.focused()
        if win.properties.get('modal') is not True:
            fail(f'the {role} opens as {win}, modal {win.properties.get("modal")}')
        if not focus or focus.dom not in [n.dom for n in win.descendants()]:
            fail(f'the {role} "{caption}" opens with the focus on {focus}')
        if (role, caption) not in self.windows:
            self.windows.append((role, caption))
        log(f'{role} "{win.name}" ({win.description}), the focus on {focus}')
        return win

    def described(self, win, texts):
        if self.pending.pop('described', False):
            # The browser joins the lines and their spaces into single spaces.
            words = re.sub(r'[ \n]+', ' ', ' '.join(texts)).strip()
            if win.description != words:
                fail(f'the window {win.name} is described as {win.description!r}, not {words!r}')

    def controls(self, win):
        """The window's controls as read, its caption and caption buttons left out."""
        return [(depth, what, node) for depth, what, node in readables(win)
                if 'caption' not in (self.r.call(node, 'return this.className;') or '')]

    def dialog(self, caption, lines):
        win = self.opened('dialog', caption)
        if not lines:
            return
        expected = [Control(line) for line in lines]
        if STORY.has('unnamed-images-hidden'):
            expected = [c for c in expected if c.role != 'image' or c.name]
        self.described(win, [c.name for c in expected if c.role == 'text'])
        read = self.controls(win)
        got = [(depth, role, name, ''.join(node.text()) if role == 'edit' else None, description)
               for depth, (role, name, description), node in read]
        want = [(depth, c.role, c.name, c.value, c.description) for depth, c in STORY.framed(expected)]
        log(f'{caption}: {got}')
        if got != want:
            fail(f'{caption} reads {got}, not {want}')
        for (_, c), (_, _, node) in zip(STORY.framed(expected), read):
            if c.role == 'radio' and node.properties.get('checked') != ('true' if c.checked else 'false'):
                fail(f'the radio button {c.name} is {"not " if c.checked else ""}checked')
            if c.default and not STORY.has('no-default-button'):
                fail(f'{c.name}: the page has no default button to tell')

    def message(self, caption, text):
        win = self.opened('alertdialog', caption)
        self.described(win, [text])
        read = [what for _, what, _ in self.controls(win)]
        log(f'message box "{caption}": {read}')
        if ('text', text, '') not in read or ('button', 'OK', '') not in read:
            fail(f'the message box "{caption}" reads {read}, not "{text}" with an OK button')

    def press(self, name):
        if name == 'view':
            self.r.press(self.view())
        else:
            self.r.press(self.top().find('button', name)[0])

    def closed(self, caption):
        r = self.r
        r.wait(f'"{caption}" to close', lambda: not [w for w in r.tree().descendants()
                                                     if w.role in ('dialog', 'alertdialog') and w.name == caption])
        self.windows = [w for w in self.windows if w[1] != caption]

    def checked(self):
        return [b.name for b in self.top().find('radio') if b.properties.get('checked') == 'true']

    def choose(self, name):
        self.r.press(self.top().find('radio', name)[0])
        self.r.wait(f'{name} checked alone', lambda: self.checked() == [name])

    def radio_keys(self, *steps):
        """The arrow keys move in the radio group and choose, as the system's do."""
        r = self.r
        r.d.execute_cdp_cmd('DOM.focus', {'backendNodeId': self.top().find('radio', self.checked()[0])[0].dom})
        for key, chosen in zip(steps[::2], steps[1::2]):
            r.key(key)
            now = r.wait(f'{key} in the radio group to choose {chosen}', lambda: r.focused())
            if now.role != 'radio' or now.name != chosen or self.checked() != [chosen]:
                fail(f'{key} in the radio group: the focus on {now}, checked {self.checked()}, not {chosen}')
        log(f'radio group: {steps}')

    def type(self, box, text):
        self.r.focus_and_type(self.top().find('textbox', box)[0], text)

    def focused(self, role, name):
        now = self.r.focused()
        if not now or now.role != role or now.name != name:
            fail(f'the focus is on {now}, not the {role} "{name}"')

    def read_question(self):
        view = self.r.view('問題')
        if not view:
            return None
        read = [(what, node) for _, what, node in readables(view)]
        buttons = [node for (role, _, _), node in read if role == 'button']
        return [what for what, _ in read], buttons, view

    def question(self, name, count, symbol, wrong_first=False):
        r = self.r
        expected = [('text', name, '問題の元素名'), ('text', count, '')]
        seen = []

        def shown():
            quiz = self.read_question()
            seen[:] = [quiz and quiz[0][:2]]
            return quiz if quiz and quiz[0][:2] == expected else None
        key, touch = self.pending.pop('answer-key', None), self.pending.pop('touch-finds-choices', False)
        for answer in ['wrong', 'right'] if wrong_first else ['right']:
            # Said once the last verdict's pause is over.
            said = self.heard.next(f'the question {name}')
            read, buttons, view = r.wait(lambda: f'the question {expected} (it reads {seen})', shown)
            want = expected + [('button', b.name, desc) for b, (_, desc, _) in zip(buttons, STORY.choices)]
            if read != want:
                fail(f'the question reads {read}, not {want}')
            symbols = {k: b.name for b, (k, _, _) in zip(buttons, STORY.choices)}
            if said != ('polite', STORY.said_question(name, count, symbols)):
                fail(f'said {said}, not {STORY.said_question(name, count, symbols)}')
            log(f'said {said}')
            self.verdict_gone(view)
            if touch:
                self.touch(buttons)
            right = [b for b in buttons if b.name == symbol]
            if len(right) != 1:
                fail(f'{len(right)} choices are named {symbol!r}, the symbol of {name}')
            choice = right[0] if answer == 'right' else next(b for b in buttons if b.name != symbol)
            if key:
                r.d.execute_cdp_cmd('DOM.focus', {'backendNodeId': choice.dom})
                r.key(key)
            else:
                r.press(choice)
            log(f'question {name}: {"pressed" if not key else key + " on"} "{choice.name}"')
            self.hear(STORY.verdicts[answer][1], 'assertive')

    def verdict_gone(self, view):
        """The verdict is out of the tree after its pause, and touch in the view finds none."""
        names = [n for pair in STORY.verdicts.values() for n in pair]
        marks = [n for n in view.descendants() if n.name in names]
        canvas = self.r.canvas()
        cx, cy, _, _ = self.r.bounds(canvas)
        found = self.r.object_at(cx + 100, cy + 250)  # beside the choices, on the view alone
        if marks or (found and found.name in names):
            fail(f'the verdict stays after its pause: {marks}, touch finds {found}')

    def touch(self, buttons):
        """Each choice is where it is drawn, and touch exploration there finds it."""
        canvas = self.r.canvas()
        cx, cy, _, _ = self.r.bounds(canvas)
        for b, (key, _, (left, top, right, bottom)) in zip(buttons, STORY.choices):
            if self.r.bounds(b) != (cx + left, cy + top, cx + right, cy + bottom):
                fail(f'the choice {key} {b} is at {self.r.bounds(b)}, not at the view\'s {(left, top, right, bottom)}')
            found = self.r.object_at(cx + (left + right) // 2, cy + top + 5)
            if not found or found.role != 'button' or found.name != b.name:
                fail(f'touching the choice {b} finds {found}')
        log('the four choices are where they are drawn, and touch finds each there')

    def quiet(self):
        time.sleep(0.5)
        if self.heard.new():
            fail(f'said after all: {self.heard.new()}')


def play(player):
    for step in STORY.actions():
        word, f = step.word, step.fields
        if word == 'window':
            player.window(f[0])
        elif word == 'screen':
            player.screen(f[0], f[1], step.lines)
        elif word == 'caption-buttons':
            player.caption_buttons(*f)
        elif word == 'menu-bar':
            player.menu_bar(*f)
        elif word == 'menu':
            player.menu(*f)
        elif word == 'dialog':
            player.dialog(f[0], step.lines)
        elif word == 'message':
            player.message(*f)
        elif word == 'press':
            player.press(f[0])
        elif word == 'closed':
            player.closed(f[0])
        elif word == 'choose':
            player.choose(f[0])
        elif word == 'radio-keys':
            player.radio_keys(*f)
        elif word == 'type':
            player.type(*f)
        elif word == 'focused':
            player.focused(*f)
        elif word in ('described', 'touch-finds-choices'):
            player.pending[word] = True
        elif word == 'answer-key':
            player.pending[word] = f[0]
        elif word == 'question':
            player.question(f[0], f[1], f[2], f[3:] == ['wrong-first'])
        elif word == 'said':
            player.hear(f[0])
        elif word == 'quiet':
            player.quiet()
        elif word not in ('frames-hold', 'no-default-button', 'unnamed-images-hidden'):
            fail(f"the story's {step}: no such step here")
    log('the story played through the browser\'s accessibility tree alone')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = serve(SITE)
    driver = browser(WORK)
    try:
        driver.get(f'http://127.0.0.1:{server.server_address[1]}/')
        play(Player(Reader(driver)))
    finally:
        driver.quit()
        server.shutdown()
    log('PASS')


if __name__ == '__main__':
    main()
