#!/usr/bin/python3
"""A blind player's game: plays a whole game by keyboard alone (xdotool), from nothing but what
Orca speaks, read from the speech server's transcript (each message ended by a record separator).

Usage: orca_play.py TRANSCRIPT ELEMENTTABLE.cpp [qt|chromium|firefox]
(the toolkit, whose controls Orca reads in words of its own; qt when not given)
Opens the about box from the Help menu and hears its name, texts and button; starts a game of 10
questions with the dialog's keys, hearing the dialog's name first and then each control as the focus
reaches it (its frame's caption, its label, value and range, the radio group's name with the checked
button) once; hears each question's name and its four symbols with their arrow keys before
answering, answers the third question wrongly once, hears the verdict first after each answer, the
same question again after the wrong one, the result's four lines once (its hint, if at all, after
them), and the title again. Exits 0 when all of it was heard in that order, 1 with the reason.
"""
import re
import subprocess
import sys
import time
import unicodedata

from player import element_table, fail, log

TRANSCRIPT = sys.argv[1]
TOOLKIT = sys.argv[3] if len(sys.argv) > 3 else "qt"
# Firefox's controls are read in Chromium's words.
TOOLKIT = {"firefox": "chromium"}.get(TOOLKIT, TOOLKIT)
QUESTIONS = 10
WRONG_AT = 3  # the question answered wrongly first
KEYS = {"上": "Up", "左": "Left", "下": "Down", "右": "Right"}

SYMBOL_OF = element_table(sys.argv[2])


def spoken():
    """The messages written whole so far, a message's line breaks as spaces."""
    with open(TRANSCRIPT, encoding="utf-8") as f:
        messages = f.read().split("\036")[:-1]
    return [m.replace("\n", " ").strip() for m in messages if m.strip()]


def hear(what, test, since, timeout=20.0):
    """Waits until test(line) holds for a message spoken after the first since; returns the place
    of that message and what test gave. Fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        lines = spoken()
        for i in range(since, len(lines)):
            found = test(lines[i])
            if found:
                return i, found
        if time.monotonic() > end:
            fail(f"not heard within {timeout:.0f} s: {what}; heard since: {lines[since:]}")
        time.sleep(0.05)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)


VERDICT = re.compile(r"(?:\S+ )?(正解|不正解)\.?")
CHOICE = r"([上左下右]) ([A-Za-z]+)"
QUESTION = re.compile(rf"(\S+)。残り(\d{{3}})問。{CHOICE}、{CHOICE}、{CHOICE}、{CHOICE}")

def game_window_active():
    """Whether the window manager has made the game's window the active one (a browser's window
    is named after the page, then the browser)."""
    out = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    return out.returncode == 0 and re.fullmatch(r"Vorrin 2\.0(?: — .+)?", out.stdout.strip()) is not None


# --- the title, and the about box from the Help menu: its name, then its texts, then its button
at, _ = hear("the title's hint", lambda l: "スペースキーかクリックで開始" in l, 0, timeout=60)
# The keys go to the active window, which a browser's may become only after Orca has spoken the page.
began = time.monotonic()
while not game_window_active():
    if time.monotonic() > began + 20:
        fail("the window manager did not make the game's window active within 20 s")
    time.sleep(0.05)
key("alt+h", "a")
# Half-width kana reach the speech server as full-width ones.
about = unicodedata.normalize("NFKC", "Tovikのﾊﾞｰｼﾞｮﾝ情報")
at, _ = hear("the about box's name", lambda l: about in l, at + 1)
ok = hear("the about box's OK button", lambda l: l.startswith("OK "), at)[0]
told = " ".join(spoken()[at:ok])
for text in ("Vorrin ver.2.0", "トーヴィク開発室 学習ソフトシリーズ 第2弾", "プログラム &グラフィック", "Copyright (C) 2026"):
    if text not in told:
        fail(f"{text!r} is not heard between the about box's name and its button: {told!r}")
key("Return")
at, _ = hear("the title's hint, back from the about box", lambda l: "スペースキーかクリックで開始" in l, ok + 1)

# --- the settings dialog
key("space")
opened = at + 1
at, _ = hear("the settings dialog's name", lambda l: "開始前設定" in l, opened)
# In a browser Orca says when it hands the keys to the page again ("Focus mode"): its own state, not
# the game's.
before = [l for l in spoken()[opened:at] if "スペースキーかクリックで開始" not in l and l != "Focus mode"]
if before:
    fail(f"heard {before} before the settings dialog's name")


def focused(what, last, since):
    """Waits for the last thing a control says as the focus reaches it; returns where it was heard."""
    return hear(f"{what}, as the focus reaches it", lambda l: re.fullmatch(last, l), since)[0]


# Each control as the focus reaches it: what must be heard, once each and in this order, before the
# next key. A box's value is heard selected, as the focus selects it.
CONTROLS = {
    "qt": [
        ("the first element's box", ["出題範囲を選択してください パネル", "番から テキスト", r"1(?: selected)?", r"\(1-103\)"]),
        ("the last element's box", ["番まで テキスト", r"103(?: selected)?", r"\(1-103\)"]),
        ("the question count's box", ["問題数を選択してください パネル", "問 テキスト", r"30(?: selected)?", r"\(10-545\)"]),
        # Orca tells a checked radio button as "selected", an unchecked one as "not selected".
        ("the order's radio group", ["出題形式を選択してください パネル", "番号順", "selected ラジオボタン"]),
    ],
    # A page's edit box is an entry, read with its value.
    "chromium": [
        ("the first element's box", ["出題範囲を選択してください パネル", r"番から エントリ 1(?: selected)?", r"\(1-103\)"]),
        ("the last element's box", [r"番まで エントリ 103(?: selected)?", r"\(1-103\)"]),
        ("the question count's box", ["問題数を選択してください パネル", r"問 エントリ 30(?: selected)?", r"\(10-545\)"]),
        ("the order's radio group", ["出題形式を選択してください パネル", "番号順", "selected ラジオボタン"]),
    ],
}[TOOLKIT]
# Where each control's words begin and end: from the key that moved the focus to the next key.
segments = []
start = opened
for i, (what, expected) in enumerate(CONTROLS):
    if i > 0:
        start = len(spoken())
        key("Tab")
    focused(what, rf"{expected[-1]}\.?", start)
    segments.append((what, expected, start))
    if what == "the question count's box":
        typed(str(QUESTIONS))
key("Return")
at, _ = hear("the quiz screen's name", lambda l: l.startswith("問題 "), segments[-1][2])
log(f"heard in the settings dialog: {spoken()[opened:at]}")
for (what, expected, start), end in zip(segments, [s[2] for s in segments[1:]] + [at]):
    lines = spoken()[start:end]
    values = [w for l in lines for w in l.rstrip(".").split() if re.fullmatch(r"\d+", w)]
    if len(values) > 1:
        fail(f"{what}: a value heard {len(values)} times: {values}")
    places = []
    for want in expected:
        hits = [i for i, l in enumerate(lines) if re.fullmatch(rf"{want}\.?", l)]
        if len(hits) != 1:
            fail(f"{what}: {want!r} heard {len(hits)} times, not once, in {lines}")
        places.append(hits[0])
    if places != sorted(places):
        fail(f"{what}: heard {[lines[p] for p in places]} in that order, not {expected}")

# --- the game
remaining = QUESTIONS - 1
wrong = 0
previous = None
while True:
    at, q = hear(f"a question with 残り{remaining:03d}問", QUESTION.search, at + 1)
    name, count = q.group(1), int(q.group(2))
    heard_keys, symbols = q.groups()[2::2], q.groups()[3::2]
    log(f"heard {q.group(0)}")
    if count != remaining:
        fail(f"the count is heard as {count:03d}, not {remaining:03d}")
    symbol = SYMBOL_OF.get(name)
    if symbol is None:
        fail(f"the question {name!r} is no element's name")
    if symbols.count(symbol) != 1:
        fail(f"{symbols} do not hold {symbol}, the symbol of {name}, once")
    if sorted(heard_keys) != sorted(KEYS):
        fail(f"the choices are heard with the keys {heard_keys}, not each arrow key once")
    if previous == "wrong" and q.group(0) != asked:
        fail(f"after the wrong answer {q.group(0)!r} was asked, not {asked!r} again")
    asked = q.group(0)
    wrongly = previous is None and QUESTIONS - remaining == WRONG_AT and wrong == 0
    slot = symbols.index(symbol)
    if wrongly:
        slot = (slot + 1) % 4
    # The key as heard: a choice told with the wrong key is answered wrongly.
    key(KEYS[heard_keys[slot]])
    at, first = hear("the verdict", lambda l: l, at + 1)
    # Orca may say the role of what it reads first, a word before the text.
    verdict = VERDICT.fullmatch(first)
    want = "不正解" if wrongly else "正解"
    log(f"answered {symbols[slot]}: heard {first!r} first")
    if not verdict or verdict.group(1) != want:
        fail(f"the first thing heard after answering {symbols[slot]} for {name} is {first!r}, not {want!r}")
    if wrongly:
        wrong += 1
        previous = "wrong"
        continue
    previous = None
    if remaining == 0:
        break
    remaining -= 1

# --- the result, once, and the title again
expected = [r"元素記号修得率 -- +\d+\.\d\d%", r"元素記号暗記幅 -- 001[～~]103", rf"出題数 -+ +{QUESTIONS:03d}",
            rf"不正解数 -+ +{wrong:03d}"]
result = re.compile("。".join(expected))
verdict_at = at
at, lines = hear("the result's four lines", result.search, at + 1)
log(f"heard the result: {spoken()[at]}")
# The result screen's hint, if it is said at all, comes after what the game's end is.
before = spoken()[verdict_at + 1:at] + [spoken()[at][:lines.start()]]
if any("キーかクリックでタイトルへ" in l for l in before):
    fail(f"the result's hint was heard before its lines: {before}")
key("space")
back, _ = hear("the title again", lambda l: "スペースキーかクリックで開始" in l, at + 1)
again = [l for l in spoken()[at + 1:back] if result.search(l)]
if again:
    fail(f"the result was heard {len(again) + 1} times")
log(f"played {QUESTIONS} questions, {wrong} wrong, by ear")
