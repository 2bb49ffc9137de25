#!/usr/bin/env python3
# What a blind player hears: the real program under the real screen reader (Orca, through
# screen-reader.sh), played by keys sent through the X server. At every step the texts the screen
# shows are read from the accessibility bus, as any assistive technology reads them, and each must
# be in what Orca spoke since the key: a screen's texts as it opens, what an action changed, the
# control the focus reaches. The combo boxes are read over the bus as well: each is named by its
# purpose and shows its entry as its text.
#
#   hears_the_game.py SCREEN_READER_TOOL GAME [WORK_DIR]
#
# Exits 77 (skipped) where Orca is not installed. The first expectation missed ends the run: the
# session is stopped and the test fails, within a minute of the key that was not heard. Ended by a
# signal, or past its own time limit, it stops the session too; killed outright, it leaves that to
# the tool's watcher.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

tool, game = sys.argv[1], sys.argv[2]
if shutil.which("orca") is None:
    print("orca is not installed: skipped")
    sys.exit(77)
work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="hears-the-game-")
os.makedirs(work, exist_ok=True)

# Orca is slow to answer on a loaded machine: every wait polls up to this long.
PATIENCE = float(os.environ.get("HEARS_PATIENCE", "40"))
# The whole run, about 35 s when everything is heard, well inside CTest's time-out.
TIME_LIMIT = 240


class Fault(Exception):
    """An expectation missed: the run ends there."""


def fault(text):
    print("FAULT: " + text, flush=True)
    raise Fault(text)


def ended_by(signum, frame):
    raise Fault(f"ended by signal {signum}" if signum != signal.SIGALRM
                else f"the run took longer than {TIME_LIMIT} s")


for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
    signal.signal(signum, ended_by)
signal.alarm(TIME_LIMIT)


def run_tool(*args, timeout=60):
    try:
        return subprocess.run(["bash", tool, *args], capture_output=True, text=True,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        fault(f"the screen-reader tool's {args[0]} took longer than {timeout} s")


def stop_session():
    signal.alarm(0)
    subprocess.run(["bash", tool, "stop", work], capture_output=True, timeout=60)


# The session ends with this process, whatever ends it.
os.environ["SCREEN_READER_OWNER"] = str(os.getpid())
try:
    started = run_tool("start", work, timeout=90)
except Fault:
    stop_session()
    sys.exit(1)
if started.returncode != 0:
    print(started.stdout + started.stderr)
    stop_session()
    sys.exit(1)
for line in started.stdout.splitlines():
    m = re.match(r"export ([A-Z_]+)='(.*)'$", line)
    if m:
        os.environ[m.group(1)] = m.group(2)

import gi  # noqa: E402  (the session's bus addresses must be in the environment first)

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def norm(text):
    return " ".join(text.split())


def spoken_lines():
    return run_tool("said", work).stdout.splitlines()


def spoken_since(mark):
    return norm(" ".join(spoken_lines()[mark:]))


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.3)


def wait_for(what, test):
    deadline = time.monotonic() + PATIENCE
    while True:
        value = test()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.25)


# --- reading the screen over the accessibility bus -------------------------------------------

def game_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == game_pid:
            return app
    return None


def has(obj, state):
    return obj.get_state_set().contains(state)


def active_window():
    app = game_app()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and has(w, Atspi.StateType.ACTIVE):
            return w
    return None


def walk(obj):
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if child.get_role() not in (Atspi.Role.LIST, Atspi.Role.COMBO_BOX):
            yield from walk(child)


def text_of(obj):
    try:
        return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))
    except Exception:  # no text interface
        return None


def is_caption(label):
    for relation in label.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR:
            return True
    return False


def screen_texts(window):
    """The texts a sighted player reads on the window besides its controls' own captions."""
    texts = []
    for obj in walk(window):
        if not has(obj, Atspi.StateType.SHOWING):
            continue
        role = obj.get_role()
        if role == Atspi.Role.LABEL and not is_caption(obj) and norm(obj.get_name()):
            texts.append(norm(obj.get_name()))
        elif (role == Atspi.Role.TEXT and window.get_role() == Atspi.Role.FRAME
              and not has(obj, Atspi.StateType.EDITABLE)):
            text = norm(text_of(obj) or "")
            if text:
                texts.append(text)
    return texts


def focused():
    window = active_window()
    if window is None:
        return None
    for obj in walk(window):
        if has(obj, Atspi.StateType.FOCUSED):
            return obj
    return None


def find(window, role, name):
    for obj in walk(window):
        if obj.get_role() == role and obj.get_name() == name:
            return obj
    return None


def window_named(caption_part):
    w = active_window()
    return w if w is not None and caption_part in w.get_name() else None


# --- the checks -----------------------------------------------------------------------------

def heard(step, mark, texts, once=()):
    """Every text was spoken since the mark; those in once, exactly once."""
    texts = [norm(t) for t in texts if norm(t)]
    ok = wait_for(step, lambda: all(t in spoken_since(mark) for t in texts))
    said = spoken_since(mark)
    if not ok:
        print(f"  heard instead: {said!r}")
        fault(f"{step}: not heard: " + ", ".join(repr(t) for t in texts if t not in said))
    for t in once:
        if said.count(norm(t)) > 1:
            fault(f"{step}: heard {said.count(norm(t))} times: {t!r}")
    print(f"ok {step}", flush=True)


def opens(step, mark, caption_part):
    """A window opened: its caption, its texts and the focused control are heard."""
    window = wait_for(step, lambda: window_named(caption_part))
    if window is None:
        fault(f"{step}: no active window named like {caption_part!r}")
        return None
    focus = wait_for(step, focused)
    texts = [window.get_name()] + screen_texts(window)
    if focus is not None:
        texts.append(focus.get_name())
    heard(step, mark, texts)
    return window


def tab_to(name, limit=14):
    """Tab until the focus is on the control of that name (what Orca says there is checked)."""
    for _ in range(limit):
        f = focused()
        if f is not None and f.get_name() == name:
            return f
        mark = len(spoken_lines())
        key("Tab")
        f = wait_for("focus", focused)
        if f is None:
            fault(f"on the way to {name!r}: no control has the focus after Tab")
        heard(f"Tab reaches {f.get_name()!r}", mark, [f.get_name()])
    fault(f"Tab never reached {name!r}")
    return None


def press(step, name, changed, once=False):
    """Space on the focused control; changed() reads what the screen shows afterwards."""
    mark = len(spoken_lines())
    key("space")
    texts = wait_for(step, changed)
    if not texts:
        fault(f"{step}: the screen shows nothing new")
        return mark
    heard(step, mark, texts, once=texts if once else ())
    return mark


def combo_shows(window, purpose):
    """The entry shown by the combo box named by its purpose, read over the bus as its text."""
    box = find(window, Atspi.Role.COMBO_BOX, purpose) if window is not None else None
    return norm(text_of(box) or "") if box is not None else ""


def combo_showing(step, purposes):
    """After the step, one of the combo boxes named so is showing, with a text over the bus."""
    w = active_window()
    for purpose in purposes:
        box = find(w, Atspi.Role.COMBO_BOX, purpose) if w is not None else None
        if box is not None and has(box, Atspi.StateType.SHOWING):
            if not combo_shows(w, purpose):
                fault(f"{step}: the combo box {purpose!r} shows no text over the bus")
            return
    fault(f"{step}: no combo box named {' or '.join(map(repr, purposes))} is showing")


# --- the game -------------------------------------------------------------------------------

os.environ["QT_QPA_PLATFORM"] = "xcb"
failed = None
try:
    print(run_tool("run", work, "--", game).stdout.strip(), flush=True)
    game_pid = int(open(os.path.join(work, "app.pid")).read())
    # The desk opens: its caption, its texts, the logo that has the focus.
    desk = opens("the desk opens", 0, "Пультократ")
    generator = "ГЕНЕРАТОР ПРИКАЗОВ по ТВС и РАЗМЫШЛЕНИЙ о СУДЬБАХ ТЕЛЕВИДЕНИЯ"
    presses = 0

    def order_text():
        w = active_window()
        box = find(w, Atspi.Role.TEXT, "приказ по ТВС") if w is not None else None
        return norm(text_of(box) or "") if box is not None else ""

    def give_orders(count):
        global presses
        for _ in range(count):
            before = order_text()
            mark = len(spoken_lines())
            presses += 1
            # The same order twice in a row is rare but fair: then what is new is that order
            # spoken again.
            press(f"press {presses} of the generator", generator,
                  lambda: [order_text()] if order_text() != before
                  or (before and before in spoken_since(mark)) else None, once=True)

    if desk is not None and tab_to(generator):
        give_orders(3)

        # The ratings screen, over the desk: its labels, then the figures, then the verdict.
        tab_to("Рейтинги")
        mark = len(spoken_lines())
        key("space")
        ratings = opens("the ratings screen opens", mark, "рейтинг")
        if ratings is not None:
            tab_to("узнать рейтинг и долю")

            def figures():
                w = active_window()
                title = combo_shows(w, "название передачи (проекта)")
                boxes = [text_of(o) for o in walk(w) if o.get_role() == Atspi.Role.TEXT]
                shown = [norm(b or "") for b in boxes]
                if title and "рейтинг" not in shown and "доля" not in shown:
                    return [title] + shown
                return None

            press("the rating and share", "узнать рейтинг и долю", figures)
            combo_showing("the rating and share", ["название передачи (проекта)"])
            tab_to("узнать мнение телекритиков")

            remarks = ["мнение телекритиков при доле ниже 15 %",
                       "мнение телекритиков при доле выше 15 %"]

            def verdict():
                w = active_window()
                for purpose in remarks:
                    box = find(w, Atspi.Role.COMBO_BOX, purpose)
                    if box is not None and has(box, Atspi.StateType.SHOWING):
                        remark = combo_shows(w, purpose)
                        if remark:
                            return [remark]
                return None

            press("the critics' verdict", "узнать мнение телекритиков", verdict)
            combo_showing("the critics' verdict", remarks)

            # Orca's flat review (the keypad's previous line, up over the whole screen) reads
            # each combo box by the entry it shows.
            w = active_window()
            shown = [combo_shows(w, "название передачи (проекта)")] + (verdict() or [])
            mark = len(spoken_lines())
            key(*["KP_Home"] * 7)
            heard("flat review of the ratings screen", mark, shown)
            tab_to("закрыть")
            mark = len(spoken_lines())
            key("space")
            opens("back at the desk", mark, "Пультократ")

        # The rest of a career, and the 21st press: the channel is off the air.
        tab_to(generator)
        give_orders(20 - presses)
        mark = len(spoken_lines())
        key("space")
        loss = opens("the 21st press: the licence is lost", mark, "Пультократ")

        # The contest: the hunt's instructions, then an offer read over the bus.
        if loss is not None:
            mark = len(spoken_lines())
            key("space")  # the contest has the focus
            hunt = opens("the investor hunt opens", mark, "Пультократ")
            if hunt is not None and tab_to("Выйти на рынок и ловить инвесторов"):

                def offer():
                    w = active_window()
                    investor = combo_shows(w, "инвестор")
                    amount = combo_shows(w, "инвестиция, $")
                    return [investor, amount] if investor and amount else None

                press("an offer on the market", "Выйти на рынок и ловить инвесторов", offer)
                for purpose in ("инвестор", "инвестиция, $"):
                    combo_showing("an offer on the market", [purpose])
                tab_to("Выйти на площадь и митинговать")
                mark = len(spoken_lines())
                key("space")
                rally = opens("the rally opens", mark, "Пультократ")

                # The rally to its end: each step's new texts and the button's new caption.
                def rally_shows(before):
                    def now():
                        w = active_window()
                        f = focused()
                        if w is None or f is None or f.get_name() == before:
                            return None
                        return screen_texts(w) + [f.get_name()]
                    return now

                if rally is not None and tab_to(
                        "А может, просто возьмём и отсудим лицензию обратно ?"):
                    for step in ("the court is lost", "the way underground"):
                        caption = focused().get_name()
                        press(step, caption, rally_shows(caption))
                    key("space")
                    if wait_for("the end", lambda: subprocess.run(
                            ["kill", "-0", str(game_pid)],
                            capture_output=True).returncode != 0):
                        print("ok the rally's last step ends the game")
                    else:
                        fault("the rally's last step does not end the game")
except Fault as missed:
    failed = str(missed)
finally:
    stop_session()

if failed:
    print(f"FAIL: {failed}; Orca's log: {os.path.join(work, 'orca.debug')}")
    sys.exit(1)
print("everything the screens showed was heard")
