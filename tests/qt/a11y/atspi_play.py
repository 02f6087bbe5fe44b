#!/usr/bin/python3
"""A screen reader's view of the game: plays one whole game of the running program through AT-SPI
alone, as a screen reader would, and reads the settings dialog and the about box by their names.

Usage: atspi_play.py PID ELEMENTTABLE.cpp
Reads the question's name, chooses the button named with that element's symbol (one answer
deliberately wrong), hears the verdict and the next question from the program's events, and reads
the result. Exits 0 when everything was heard and read as expected, 1 with the reason otherwise.
"""
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from player import element_table, fail, log  # noqa: E402

PID = int(sys.argv[1])
QUESTIONS = 10
WRONG_AT = 3  # the question answered wrongly first

SYMBOL_OF = element_table(sys.argv[2])

# Every event heard, in order: (type, source, any_data).
heard = []


def on_event(event):
    heard.append((event.type, event.source, event.any_data))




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
    """Invokes acc's first action of those names. Qt carries out a menu item's action before it
    replies, so for one that opens a modal box the reply comes only once the box has closed: that
    call is left unanswered after a second, and the box is looked for."""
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
    """Every control under acc, depth first, as (depth, role, name, text or None, description)."""
    for c in children(acc):
        if c.get_parent() != acc:
            fail(f"{role(c)} {c.name!r} is a child of {acc.name!r} whose parent is {c.get_parent().name!r}")
        yield (depth, role(c), c.name, text_of(c) if role(c) == "text" else None, c.description)
        yield from controls(c, depth + 1)


def check_controls(dialog, expected, what):
    """Every control of the dialog, in order, as (depth, role, name, text or None, description): a
    frame's controls follow it a level deeper."""
    read = list(controls(dialog))
    log(f"{what}: {read}")
    for i, (got, want) in enumerate(zip(read, expected)):
        if got != want:
            fail(f"{what}'s control {i + 1} reads as {got}, not {want}")
    if len(read) != len(expected):
        fail(f"{what} has {len(read)} controls, not {len(expected)}")


# --- the title screen
frame = wait_for("the main window", lambda: window("Vorrin 2.0"))
# Every name is asked of the program itself, not of the client library's cache, which takes its
# names from the events.
application().set_cache_mask(Atspi.Cache.NONE)
# Listening only once the program's bridge is up: a bridge that starts meanwhile may miss some of
# the registrations (Qt asks for the listeners once, then follows their changes).
for kind in ("object:property-change:accessible-name", "object:children-changed", "object:state-changed:showing"):
    pyatspi.Registry.registerEventListener(on_event, kind)
pump(0.3)
view = wait_for("the game view", lambda: find(frame, lambda a: role(a) == "panel" and a.name))
log(f"view: {role(view)} {view.name!r} ({view.description!r}), items "
    f"{[(role(c), c.name) for c in children(view)]}")
if view.name != "タイトル":
    fail(f"the first screen is called {view.name!r}, not タイトル")
if [c.name for c in children(view)] != ["Vorrin ver2.0", "(C) 2026 トーヴィク開発室\u3000無断転載を禁じます"]:
    fail("the title screen's logo and notice are not read")

# --- the about box, from the Help menu
about_item = find(frame, lambda a: role(a) == "menu item" and a.name.startswith("About"))
if not about_item:
    fail("no About item in the menus")
do_action(about_item, "Press", "Click", "Activate", opens_modal=True)
about = wait_for("the about box", lambda: window("Tovikのﾊﾞｰｼﾞｮﾝ情報"))
check_controls(about, [
    (0, "push button", "OK", None, ""),
    (0, "label", "Vorrin ver.2.0\n\nトーヴィク開発室 学習ソフトシリーズ 第2弾\n--------------開発スタッフ--------------\n"
                  "企画 \n架空 太郎\nプログラム &グラフィック\n仮名 花子\n--------------------------------------\n\n"
                  "http://www.example.org/tovik/", None, ""),
    (0, "label", "Copyright (C) 2026 トーヴィク開発室\u3000無断転載を禁じます", None, ""),
    (0, "image", "", None, ""),  # the icon
], "the about box")
if not children(about)[0].getState().contains(pyatspi.STATE_IS_DEFAULT):
    fail("OK is not the about box's default button")
do_action(find(about, lambda a: role(a) == "push button" and a.name == "OK"), "Press")
wait_for("the about box closing", lambda: not window("Tovikのﾊﾞｰｼﾞｮﾝ情報"))

# --- the settings dialog
do_action(view, "Press")
dialog = wait_for("the settings dialog", lambda: window("開始前設定"))
check_controls(dialog, [
    # Qt's bridge gives a group box the role panel; the frames hold what stands in them.
    (0, "panel", "出題範囲を選択してください", None, ""),
    (1, "text", "番から", "1", "(1-103)"),
    (1, "label", "(1-103)", None, ""),
    (1, "label", "番から", None, ""),
    (1, "text", "番まで", "103", "(1-103)"),
    (1, "label", "(1-103)", None, ""),
    (1, "label", "番まで", None, ""),
    (0, "panel", "問題数を選択してください", None, ""),
    (1, "text", "問", "30", "(10-545)"),
    (1, "label", "(10-545)", None, ""),
    (1, "label", "問", None, ""),
    (0, "panel", "出題形式を選択してください", None, ""),
    (1, "radio button", "番号順", None, ""),
    (1, "radio button", "ランダム", None, ""),
    (0, "push button", "START!!", None, ""),
], "the settings dialog")


def control(kind, name):
    found = find(dialog, lambda a: role(a) == kind and a.name == name)
    if not found:
        fail(f"no {kind} named {name!r} in the settings dialog")
    return found


sequential, random_order = control("radio button", "番号順"), control("radio button", "ランダム")
order_frame = control("panel", "出題形式を選択してください")
if not all(inside(extents(b), extents(order_frame)) for b in (sequential, random_order)):
    fail("the radio buttons are not inside the frame 出題形式を選択してください")
if not sequential.getState().contains(pyatspi.STATE_CHECKED) or random_order.getState().contains(
        pyatspi.STATE_CHECKED):
    fail("番号順 is not the one radio button checked")
if not control("push button", "START!!").getState().contains(pyatspi.STATE_IS_DEFAULT):
    fail("START!! is not the default button")

count_box = control("text", "問")
# A screen reader reads a box's text run by run: a run that ends short of the text cuts its value.
for box in (control("text", "番から"), control("text", "番まで"), count_box):
    _, start, end = box.queryText().getAttributes(0)
    if (start, end) != (0, len(text_of(box))):
        fail(f"the box {box.name!r} holding {text_of(box)!r} has its first attribute run at {start}..{end}")
count_box.queryEditableText().setTextContents(str(QUESTIONS))
do_action(random_order, "Press", "Toggle", "Check")
wait_for("ランダム checked", lambda: random_order.getState().contains(pyatspi.STATE_CHECKED))
if sequential.getState().contains(pyatspi.STATE_CHECKED):
    fail("番号順 stays checked beside ランダム: not one group")

mark = len(heard)
do_action(control("push button", "START!!"), "Press")
wait_for("the quiz screen's name", lambda: name_heard(mark, view, "問題"))
wait_for("the dialog closing", lambda: not window("開始前設定"))

# --- the game
remaining = QUESTIONS - 1
answered = wrong = 0
while True:
    items = children(view)
    if len(items) != 6:
        fail(f"the question's screen lists {[c.name for c in items]}, not the question alone")
    question, count = items[0].name, items[1].name
    buttons = [c for c in items if role(c) == "push button"]
    log(f"question {question!r}, {count!r}, choices {[(b.name, b.description) for b in buttons]}")
    if count != f"残り{remaining:03d}問":
        fail(f"the remaining count reads {count!r}, not 残り{remaining:03d}問")
    if sorted(b.description for b in buttons) != sorted(["上矢印キー", "左矢印キー", "下矢印キー", "右矢印キー"]):
        fail("the four choices do not name their arrow keys")
    symbol = SYMBOL_OF.get(question)
    if symbol is None:
        fail(f"the question {question!r} is no element's name")
    right = [b for b in buttons if b.name == symbol]
    if len(right) != 1:
        fail(f"{len(right)} choices are named {symbol!r}, the symbol of {question}")
    deliberately_wrong = answered == WRONG_AT - 1 and wrong == 0
    choice = next(b for b in buttons if b.name != symbol) if deliberately_wrong else right[0]

    mark = len(heard)
    chosen = choice.name
    do_action(choice, "Press")

    def verdict_heard():
        """The verdict as the view announces it, shown since the press. The mark itself is an item
        for the pause only, while the program answers nobody, so it is gone once asked for."""
        for source, data in events_since(mark, "object:state-changed:showing"):
            try:
                if source.getRole() == pyatspi.ROLE_NOTIFICATION and source.get_parent() == view:
                    if source.name in ("正解", "不正解"):
                        return source.name
            except GLib.GError:
                pass  # an announcement already forgotten
        return None

    verdict = wait_for(f"the verdict on {chosen!r}", verdict_heard)
    log(f"chose {chosen!r}: heard {verdict!r}")
    if verdict != ("不正解" if deliberately_wrong else "正解"):
        fail(f"the verdict on {chosen!r} for {question} is {verdict!r}")
    if not events_since(mark, "object:children-changed:add", view):
        fail(f"the verdict on {chosen!r} came with no mark added to the view")
    if deliberately_wrong:
        wrong += 1
        pump(0.5)
        if children(view)[0].name != question or children(view)[1].name != count:
            fail("a wrong answer did not ask the same question again")
        continue
    answered += 1
    if remaining == 0:
        wait_for("the result screen's name", lambda: name_heard(mark, view, "結果"))
        break
    remaining -= 1
    wait_for(f"残り{remaining:03d}問", lambda: name_heard(mark, children(view)[1], f"残り{remaining:03d}問"))
    following = children(view)[0].name
    if following != question and not name_heard(mark, children(view)[0], following):
        fail(f"the next question {following!r} was shown without being announced")

# --- the result, without the last answer's mark
lines = [c.name for c in children(view)]
log(f"result: {lines}")
expected = [r"元素記号修得率 -- +\d+\.\d\d%", r"元素記号暗記幅 -- 001～103", rf"出題数 -+ +{QUESTIONS:03d}",
            rf"不正解数 -+ +{wrong:03d}"]
if len(lines) != len(expected) or not all(re.fullmatch(e, l) for e, l in zip(expected, lines)):
    fail(f"the result reads {lines}, not {expected}")
mark = len(heard)
do_action(view, "Press")
wait_for("the title screen again", lambda: name_heard(mark, view, "タイトル"))
log(f"played {answered} questions, {wrong} wrong, through AT-SPI alone")
