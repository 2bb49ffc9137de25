#!/usr/bin/python3
# The desktop monkey's eyes: what the game's accessibility tree (AT-SPI, as a screen reader reads
# it) says of the screens, so that the monkey knows where each screen's controls stand and can
# aim its real X input at them, at the money bag and at the licence button, and tell an offer it
# takes from one it lets go.
# Reads one request a line on standard input and answers each with one line:
#   look PID X Y W H  "look" followed by one tab-separated entry for each control that takes
#               input and shows on the screen of process PID whose client area is X Y W H on the
#               root window: KIND NAME LEFT TOP WIDTH HEIGHT, separated by the unit separator
#               (0x1f), in pixels of the client area; "none" unless exactly one screen of PID
#               shows there
#   hunt PID    "hunt AMOUNT CAPITAL FREE BAG X Y W H LIST LX LY LW LH" for the open Form6 of
#               process PID: the offered amount (digits, "-" for none), the capital, the
#               investors still free, whether the bag shows and where (the root window's pixels),
#               whether the list of shareholders shows, and where its first entry stands (each
#               entry as high); "none" when no Form6 is open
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


def area(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    return (extents.x, extents.y, extents.width, extents.height)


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


# The kinds of control that take the player's clicks and keys.
TAKES_INPUT = {"push button", "check box", "radio button", "combo box", "text", "list", "canvas",
               "image"}


def look(pid, x, y, w, h):
    app = application(pid)
    if app is None:
        return "none"
    frames = [f for f in children(app) if f is not None and shown(f) and area(f) == (x, y, w, h)]
    if len(frames) != 1:
        return "none"
    entries = ["look"]
    for child in children(frames[0]):
        if child is None or not shown(child) or child.get_role_name() not in TAKES_INPUT:
            continue
        e = child.get_extents(Atspi.CoordType.SCREEN)
        name = " ".join(child.get_name().split())
        entries.append("\x1f".join([child.get_role_name(), name, str(e.x - x), str(e.y - y),
                                     str(e.width), str(e.height)]))
    return "\t".join(entries)


def first_entry(listbox):
    item = listbox.get_child_at_index(0) if listbox.get_child_count() > 0 else None
    return place(item) if item is not None else "0 0 0 0"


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
            f"{int(shown(shareholders))} {first_entry(shareholders)}")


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
        if len(words) == 6 and words[0] == "look":
            answer = look(*(int(word) for word in words[1:]))
        elif len(words) == 2 and words[0] == "hunt":
            answer = hunt(int(words[1]))
        elif len(words) == 2 and words[0] == "chase":
            answer = chase(int(words[1]))
        else:
            answer = "none"
    except Exception:  # the screen closed while it was read, or the program ended
        answer = "none"
    print(answer, flush=True)
