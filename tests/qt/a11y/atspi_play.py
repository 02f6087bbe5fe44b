#!/usr/bin/python3
"""A screen reader's view of the game: plays the screen-reader story (tests/e2e/a11y-story.txt) with
the running program through AT-SPI alone, as a screen reader would: reads each screen and dialog by
the names, roles, values and states of its objects, presses them by their actions, hears what
changed from the program's events and what is said from its notifications.

Usage: atspi_play.py PID
Exits 0 when everything was heard and read as the story says, 1 with the reason otherwise.
"""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from player import fail, log  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from a11y_story import Control, Story  # noqa: E402

PID = int(sys.argv[1])
STORY = Story("qt")
# The story's roles as Qt's bridge gives them (a group box is a panel).
ROLES = {"image": "image", "text": "label", "button": "push button", "edit": "text", "group": "panel",
         "radiogroup": "panel", "radio": "radio button"}

# Every event heard, in order: (type, source, any_data); the texts of the notifications the
# program showed, read as they come (the program keeps only the last few).
heard, said = [], []


def on_event(event):
    heard.append((event.type, event.source, event.any_data))
    if event.type.startswith("object:state-changed:showing") and event.detail1:
        try:
            if event.source.getRoleName() == "notification":
                said.append(event.source.name)
        except GLib.GError:
            pass  # an object already gone again


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, test, timeout=10.0):
    """Pumps events until test() gives something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        found = test()
        if found:
            return found
        if time.monotonic() > end:
            for kind, source, data in heard[-16:]:
                log(f"  heard {kind} from {describe(source)}: {describe(data)}")
            fail(f"not heard within {timeout:.0f} s: {what}")
        pump(0.02)


def describe(thing):
    """An event's source or data as a log shows it, also once it is gone."""
    if not isinstance(thing, pyatspi.Accessible):
        return repr(thing)
    try:
        return f"{thing.getRoleName()} {thing.name!r}"
    except GLib.GError:
        return "(an object no longer there)"


def role(acc):
    return acc.getRoleName()


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def find(acc, test):
    """The first descendant (depth first) for which test holds."""
    for child in children(acc):
        if child is None:
            continue
        if test(child):
            return child
        found = find(child, test)
        if found:
            return found
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def window(name):
    app = application()
    if not app:
        return None
    for w in children(app):
        if w is not None and w.name == name and w.getState().contains(pyatspi.STATE_VISIBLE):
            return w
    return None


def do_action(acc, *names, opens_modal=False):
    """Invokes acc's first action of those names. Qt carries out an action before it replies, so
    for one that opens a modal box the reply comes only once the box has closed: that call is left
    unanswered after a second, and the box is looked for."""
    action = acc.queryAction()
    available = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(available):
        if name in names:
            if not opens_modal:
                action.doAction(i)
                return
            pyatspi.setTimeout(1000, 1000)
            try:
                action.doAction(i)
            except GLib.GError as error:
                if "Did not receive a reply" not in str(error):
                    raise
            finally:
                pyatspi.setTimeout(25000, 25000)
            return
    fail(f"{role(acc)} {acc.name!r} has no action {names}, only {available}")


def events_since(mark, kind, source=None):
    return [(s, d) for (t, s, d) in heard[mark:] if t.startswith(kind) and (source is None or s == source)]


def name_heard(mark, source, name):
    """Whether source announced a change of its name since mark, and now bears that name. (Qt's
    bridge sends the object in the event, not the name, so the name is asked for.)"""
    changes = events_since(mark, "object:property-change:accessible-name", source)
    return bool(changes) and source.name == name


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def controls(acc, depth=0):
    """Every control under acc, depth first, as ((depth, role, name, text or None, description), object)."""
    for c in children(acc):
        if c.get_parent() != acc:
            fail(f"{role(c)} {c.name!r} is a child of {acc.name!r} whose parent is {c.get_parent().name!r}")
        yield (depth, role(c), c.name, text_of(c) if role(c) == "text" else None, c.description), c
        yield from controls(c, depth + 1)


def readable(acc):
    """An item of the view as the story names it: (role, name, description)."""
    return (next((k for k, v in ROLES.items() if v == role(acc)), role(acc)), acc.name, acc.description)


class Player:
    def __init__(self):
        self.frame = self.view = self.mark = None
        self.windows = []  # the program's windows opened by the story and still open, last on top
        self.told = 0  # how many of the notifications heard were taken
        self.last = None  # the last question's name

    def hear(self, text, urgently=False):
        if urgently and not STORY.has("said-without-urgency"):
            fail("the story asks for something said urgently, which Qt's notifications cannot tell")
        got = wait_for(f"{text!r} said", lambda: said[self.told:])[0]
        self.told += 1
        if not STORY.matches(text, got):
            fail(f"said {got!r}, not {text!r}")
        log(f"said {got!r}")

    def press_view(self):
        self.mark = len(heard)
        do_action(self.view, "Press")

    def control(self, kind, name):
        found = find(self.windows[-1], lambda a: role(a) == ROLES[kind] and a.name == name)
        if not found:
            fail(f"no {kind} named {name!r} in {self.windows[-1].name!r}")
        return found

    # --- the story's steps
    def window(self, caption):
        self.frame = wait_for("the main window", lambda: window(caption))
        # Every name is asked of the program itself, not of the client library's cache, which takes
        # its names from the events.
        application().set_cache_mask(Atspi.Cache.NONE)
        # Listening only once the program's bridge is up: a bridge that starts meanwhile may miss
        # some of the registrations (Qt asks for the listeners once, then follows their changes).
        for kind in ("object:property-change:accessible-name", "object:children-changed",
                     "object:state-changed:showing"):
            pyatspi.Registry.registerEventListener(on_event, kind)
        pump(0.3)
        self.view = wait_for("the game view", lambda: find(self.frame, lambda a: role(a) == "panel" and a.name))

    def screen(self, name, description, items):
        if self.mark is None:
            wait_for(f"the screen {name}", lambda: self.view.name == name)
        else:
            wait_for(f"the screen {name} announced", lambda: name_heard(self.mark, self.view, name))
        read = [readable(c) for c in children(self.view)]
        log(f"view: {self.view.name!r} ({self.view.description!r}), items {read}")
        if self.view.description != description:
            fail(f"the screen {name} is described as {self.view.description!r}, not {description!r}")
        expected = [(i.fields[0], i.fields[1], i.fields[2] if len(i.fields) > 2 else "") for i in items]
        if items and (len(read) != len(expected) or not all(
                (r, d) == (er, ed) and STORY.matches(en, n) for (r, n, d), (er, en, ed) in zip(read, expected))):
            fail(f"the screen {name} reads {read}, not {expected}")

    def menu(self, title, name):
        item = find(self.frame, lambda a: role(a) == "menu item" and a.name == name)
        if not item:
            fail(f"no item {name!r} in the menus")
        do_action(item, "Press", "Click", "Activate", opens_modal=True)

    def dialog(self, caption, lines):
        w = wait_for(f"the window {caption}", lambda: window(caption))
        if not self.windows or self.windows[-1] != w:
            self.windows.append(w)
        if not lines:
            return
        expected = [Control(line) for line in lines]
        read = list(controls(w))
        log(f"{caption}: {[r for r, _ in read]}")
        want = [(depth, ROLES[c.role], c.name, c.value, c.description) for depth, c in STORY.framed(expected)]
        for i, ((got, _), wanted) in enumerate(zip(read, want)):
            if got != wanted:
                fail(f"{caption}'s control {i + 1} reads as {got}, not {wanted}")
        if len(read) != len(want):
            fail(f"{caption} has {len(read)} controls, not {len(want)}")
        objects = {(ROLES[c.role], c.name): acc for (_, c), (_, acc) in zip(STORY.framed(expected), read)}
        for c in expected:
            acc = objects[(ROLES[c.role], c.name)]
            state = acc.getState()
            if c.role == "radio" and state.contains(pyatspi.STATE_CHECKED) != bool(c.checked):
                fail(f"the radio button {c.name} is {'not ' if c.checked else ''}checked")
            if c.role == "button" and state.contains(pyatspi.STATE_IS_DEFAULT) != bool(c.default):
                fail(f"{c.name} is {'not ' if c.default else ''}the default button")
            if c.role == "edit":
                # A screen reader reads a box's text run by run: a run that ends short cuts its value.
                _, start, end = acc.queryText().getAttributes(0)
                if (start, end) != (0, len(text_of(acc))):
                    fail(f"the box {c.name!r} holding {text_of(acc)!r} has its first attribute run at {start}..{end}")
        for group, radios in self.radio_groups(expected):
            if not all(inside(extents(objects[("radio button", r)]), extents(objects[("panel", group)]))
                       for r in radios):
                fail(f"the radio buttons {radios} are not inside the frame {group}")

    @staticmethod
    def radio_groups(controls):
        """Each radio group's name and its radio buttons' (those before it, back to the frame before)."""
        groups, radios = [], []
        for c in controls:
            if c.role == "radio":
                radios.append(c.name)
            elif c.role in ("group", "radiogroup"):
                if c.role == "radiogroup":
                    groups.append((c.name, radios))
                radios = []
        return groups

    def message(self, caption, text):
        box = wait_for(f"the message box {caption}", lambda: window(caption))
        self.windows.append(box)
        texts = [a.name for _, a in controls(box) if role(a) == "label"]
        log(f"message box {caption!r}: {texts}")
        if text not in texts or not find(box, lambda a: role(a) == "push button" and a.name == "OK"):
            fail(f"the message box {caption!r} reads {texts}, not {text!r} with an OK button")

    def press(self, name):
        if name == "view":
            self.press_view()
        else:
            # A press that opens a modal box (START!! and its message) is answered once it closes.
            button = self.control("button", name)
            self.mark = len(heard)
            do_action(button, "Press", opens_modal=True)

    def closed(self, caption):
        wait_for(f"{caption} closing", lambda: not window(caption))
        self.windows = [w for w in self.windows if window(w.name)]

    def choose(self, name):
        radio = self.control("radio", name)
        do_action(radio, "Press", "Toggle", "Check")
        wait_for(f"{name} checked", lambda: radio.getState().contains(pyatspi.STATE_CHECKED))
        others = [a.name for _, a in controls(self.windows[-1])
                  if role(a) == "radio button" and a.name != name and a.getState().contains(pyatspi.STATE_CHECKED)]
        if others:
            fail(f"{others} stay checked beside {name}: not one group")

    def type(self, box, text):
        self.control("edit", box).queryEditableText().setTextContents(text)

    def question(self, name, count, symbol, wrong_first=False):
        self.shown(name, count)
        for answer in ["wrong", "right"] if wrong_first else ["right"]:
            items = children(self.view)
            read = [readable(c) for c in items]
            buttons = items[2:6]
            log(f"question {read}")
            expected = [("text", name, "問題の元素名"), ("text", count, "")]
            expected += [("button", b.name, desc) for b, (_, desc, _) in zip(buttons, STORY.choices)]
            if read != expected:
                fail(f"the question reads {read}, not {expected}")
            origin = extents(self.view)[:2]
            for b, (key, _, (left, top, right, bottom)) in zip(buttons, STORY.choices):
                x, y, w, h = extents(b)
                if (x - origin[0], y - origin[1], x - origin[0] + w, y - origin[1] + h) != (left, top, right, bottom):
                    fail(f"the choice {key} {b.name} is at {extents(b)} of the view at {origin}")
            right = [b for b in buttons if b.name == symbol]
            if len(right) != 1:
                fail(f"{len(right)} choices are named {symbol!r}, the symbol of {name}")
            self.hear(STORY.said_question(name, count, {k: b.name for b, (k, _, _) in zip(buttons, STORY.choices)}))
            choice = right[0] if answer == "right" else next(b for b in buttons if b.name != symbol)
            mark = self.mark = len(heard)
            chosen = choice.name
            do_action(choice, "Press")

            # The mark is an item for the pause only, while the program answers nobody: gone by the
            # time it is asked for, so the verdict is taken from what is said of it.
            wait_for(f"the verdict's mark on {chosen!r}",
                     lambda: events_since(mark, "object:children-changed:add", self.view))
            log(f"chose {chosen!r}")
            self.hear(STORY.verdicts[answer][1], urgently=True)
            if answer == "wrong":
                pump(0.5)
                if children(self.view)[0].name != name or children(self.view)[1].name != count:
                    fail("a wrong answer did not ask the same question again")
        self.last = name

    def shown(self, name, count):
        """Waits for the question: after an answer, its count and (when it is another) its name
        announced."""
        items = lambda: children(self.view)  # noqa: E731
        if self.last is None:
            wait_for(f"the question {name}", lambda: [i.name for i in items()[:2]] == [name, count])
            return
        wait_for(count, lambda: name_heard(self.mark, items()[1], count))
        if items()[0].name != name or (name != self.last and not name_heard(self.mark, items()[0], name)):
            fail(f"the next question reads {items()[0].name!r}, announced or not, not {name!r}")

    def quiet(self):
        pump(0.5)
        if said[self.told:]:
            fail(f"said after all: {said[self.told:]}")


def main():
    player = Player()
    for step in STORY.actions():
        word, f = step.word, step.fields
        if word == "window":
            player.window(f[0])
        elif word == "screen":
            player.screen(f[0], f[1], step.lines)
        elif word == "menu":
            player.menu(*f)
        elif word == "dialog":
            player.dialog(f[0], step.lines)
        elif word == "message":
            player.message(*f)
        elif word == "press":
            player.press(f[0])
        elif word == "closed":
            player.closed(f[0])
        elif word == "choose":
            player.choose(f[0])
        elif word == "type":
            player.type(*f)
        elif word == "question":
            player.question(f[0], f[1], f[2], f[3:] == ["wrong-first"])
        elif word == "said":
            player.hear(f[0])
        elif word == "quiet":
            player.quiet()
        elif word in ("frames-hold", "said-without-urgency"):
            pass  # what Qt has: read where it matters
        else:
            fail(f"the story's {step}: no such step here")
    log("the story played through AT-SPI alone")


main()
