#!/usr/bin/python3
# The desktop monkey's eyes: what the game's accessibility tree (AT-SPI, as a screen reader reads
# it) says of the investor hunt and the licence chase, so that the monkey can aim its real X input
# at the money bag and the licence button, and tell an offer it takes from one it lets go.
# Reads one request a line on standard input and answers each with one line:
#   hunt PID    "hunt AMOUNT CAPITAL FREE BAG X Y W H LIST" for the open Form6 of process PID:
#               the offered amount (digits, "-" for none), the capital, the investors still free,
#               whether the bag shows and where (the root window's pixels), whether the list of
#               shareholders shows; "none" when no Form6 is open
#   chase PID   "chase LICENCE X Y W H" for Form3: whether the licence button shows and is
#               enabled, and where; "none" when no Form3 is open
# Every answer is read afresh from the program (no cache), so it holds at the moment it is given.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

desktop = Atspi.get_desktop(0)
desktop.set_cache_mask(Atspi.Cache.NONE)


def application(pid):
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


# The screen of the process whose window holds a control of this role and name, as a map from
# (role, name) to the control; None when no such screen is open.
def screen_with(pid, role, name):
    app = application(pid)
    if app is None:
        return None
    for frame in children(app):
        if frame is None:
            continue
        controls = {}
        for child in children(frame):
            if child is not None:
                controls[(child.get_role_name(), child.get_name())] = child
        if (role, name) in controls:
            return controls
    return None


def shown(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def place(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    return f"{extents.x} {extents.y} {extents.width} {extents.height}"


def text_of(node):
    return node.get_text(0, -1)


# The edit field of a combo box holds the text it shows.
def combo_text(combo):
    for child in children(combo):
        if child is not None and child.get_role_name() == "text":
            return text_of(child)
    return ""


def combo_entries(combo):
    for child in children(combo):
        if child is not None and child.get_role_name() == "list":
            return child.get_child_count()
    return 0


def hunt(pid):
    form6 = screen_with(pid, "canvas", "поле охоты")
    if form6 is None:
        return "none"
    amount = combo_text(form6[("combo box", "инвестиция, $")]).replace(" ", "")
    capital = text_of(form6[("text", "капитализация, $")]).replace(" ", "")
    free = combo_entries(form6[("combo box", "инвестор")])
    bag = form6[("image", "мешок с деньгами")]
    shareholders = form6[("list", "список акционеров")]
    return (f"hunt {amount or '-'} {capital or '-'} {free} {int(shown(bag))} {place(bag)} "
            f"{int(shown(shareholders))}")


def chase(pid):
    form3 = screen_with(pid, "push button", "лицензия на вещание")
    if form3 is None:
        return "none"
    licence = form3[("push button", "лицензия на вещание")]
    ready = shown(licence) and licence.get_state_set().contains(Atspi.StateType.ENABLED)
    return f"chase {int(ready)} {place(licence)}"


for line in sys.stdin:
    words = line.split()
    try:
        if len(words) == 2 and words[0] == "hunt":
            answer = hunt(int(words[1]))
        elif len(words) == 2 and words[0] == "chase":
            answer = chase(int(words[1]))
        else:
            answer = "none"
    except Exception:  # the screen closed while it was read, or the program ended
        answer = "none"
    print(answer, flush=True)
