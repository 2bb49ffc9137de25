#!/usr/bin/env python3
# What a blind player hears: the real program under the real screen reader (Orca, through
# screen-reader.sh), played through both branches to their end by keys sent through the X server,
# the money bag and the licence caught with the mouse, also through the X server. Before and after
# every step the screen is read from the accessibility bus, as any assistive technology reads it,
# and what Orca spoke for the step is read from its own log and held against it:
#
# - an action (a press, a catch) speaks, besides one role or state word and the role word of the
#   focus it hands on, at most 1.3 times the words that newly appeared (the focus a disabled
#   control hands on counts as shown anew); an opening speaks every text of the screen; a focus
#   move speaks the control it reaches; every text that newly appeared is heard;
# - no text is spoken more often than the screen shows it, in one step;
# - returning to the desk from the ratings speaks where the player is, nothing of the desk;
# - flat review (keypad plus, twice) reads each visible text once, no empty box;
# - every game text goes out in a Russian voice.
#
#   hears_the_game.py SCREEN_READER_TOOL GAME [WORK_DIR]
#
# Two sessions, one after the other: an English desktop whose player gave the game a Russian
# voice in Orca's preferences for this application (the whole game), and a Russian desktop with
# Orca's defaults (the desk and the ratings); HEARS_SESSIONS names the ones to run. Exits 77
# (skipped) where Orca is not installed. The first expectation missed ends its session (with
# HEARS_KEEP_GOING=1 the session goes on and tells every fault): the session is stopped and the
# test fails, within a minute of the key that was not heard. Ended by a signal, or past its own
# time limit, a session stops too; killed outright, it leaves that to the tool's watcher.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Orca is slow to answer on a loaded machine: every wait polls up to this long.
PATIENCE = float(os.environ.get("HEARS_PATIENCE", "40"))
# After a step, Orca has handled everything once its log stays this long without a new line.
QUIET = float(os.environ.get("HEARS_QUIET", "0.5"))
# Words an action may speak for each word it shows anew.
WORDS_PER_NEW_WORD = 1.3

# The two sessions: (locale of the desktop, the voice Orca is set to give the game, the game,
# the session's time limit in seconds, well above what a whole session takes).
SESSIONS = {
    "english": ("en_US.UTF-8", "ru", "whole", 720),
    "russian": ("ru_RU.UTF-8", None, "desk", 180),
}


def main():
    if shutil.which("orca") is None:
        print("orca is not installed: skipped")
        return 77
    tool, game = sys.argv[1], sys.argv[2]
    work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="hears-the-game-")
    failed = False
    running = []

    def hand_on(signum, frame):
        for session in running:
            session.send_signal(signum)  # the session stops itself, then this process follows
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, hand_on)
    # Each session in a process of its own: the accessibility library joins one bus per process.
    for name in os.environ.get("HEARS_SESSIONS", " ".join(SESSIONS)).split():
        print(f"=== the {name} desktop", flush=True)
        session = subprocess.Popen([sys.executable, __file__, "--session", name, tool, game,
                                    os.path.join(work, name)])
        running[:] = [session]
        if session.wait() != 0:
            failed = True
            if session.returncode < 0 or session.returncode == 143:
                break
    if failed:
        print("FAILED: see the faults above")
        return 1
    print("every screen was heard as it shows, each new thing once, in a Russian voice")
    return 0


if __name__ == "__main__" and sys.argv[1:2] != ["--session"]:
    sys.exit(main())

# ----------------------------------------------------------------------------------------------
# One session: the desktop, Orca and the game.

SESSION, TOOL, GAME, WORK = sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
LOCALE, APP_VOICE, PLAY, TIME_LIMIT = SESSIONS[SESSION]
TIME_LIMIT = int(os.environ.get("HEARS_TIME_LIMIT", TIME_LIMIT))
KEEP_GOING = os.environ.get("HEARS_KEEP_GOING") == "1"
os.makedirs(WORK, exist_ok=True)
faults = []


class Fault(Exception):
    """An expectation missed: the session ends there."""


def fault(text):
    print("FAULT: " + text, flush=True)
    faults.append(text)
    if not KEEP_GOING:
        raise Fault(text)


def ended_by(signum, frame):
    raise Fault(f"ended by signal {signum}" if signum != signal.SIGALRM
                else f"the session took longer than {TIME_LIMIT} s")


for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
    signal.signal(signum, ended_by)
signal.alarm(TIME_LIMIT)


def run_tool(*args, timeout=60):
    try:
        return subprocess.run(["bash", TOOL, *args], capture_output=True, text=True,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        faults.append(f"the screen-reader tool's {args[0]} took longer than {timeout} s")
        raise Fault(faults[-1])


def stop_session():
    signal.alarm(0)
    subprocess.run(["bash", TOOL, "stop", WORK], capture_output=True, timeout=60)


def give_the_game_a_voice(language):
    """Orca's preferences for this application (Orca+Ctrl+Space with the game in front, the
    voice's language), as Orca writes them."""
    folder = os.path.join(WORK, "home", ".local", "share", "orca", "app-settings")
    os.makedirs(folder, exist_ok=True)
    voices = {"default": {"established": True, "family": {"lang": language, "dialect": ""}},
              "uppercase": {"average-pitch": 7.0}, "hyperlink": {"established": False},
              "system": {"established": False}}
    settings = {"profiles": {"default": {"general": {"voices": voices},
                                         "pronunciations": {}, "keybindings": {}}}}
    with open(os.path.join(folder, "pultokrat.conf"), "w") as f:
        json.dump(settings, f)


os.environ["LANG"] = os.environ["LC_ALL"] = LOCALE
os.environ["LANGUAGE"] = LOCALE.split(".")[0]
if APP_VOICE:
    give_the_game_a_voice(APP_VOICE)
# The session ends with this process, whatever ends it.
os.environ["SCREEN_READER_OWNER"] = str(os.getpid())
try:
    started = run_tool("start", WORK, timeout=90)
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

try:
    import gi  # noqa: E402  (the session's bus addresses must be in the environment first)

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi  # noqa: E402
except Exception as error:  # noqa: BLE001
    print(f"no AT-SPI for Python: {error}")
    stop_session()
    sys.exit(1)

DESKTOP = Atspi.get_desktop(0)
DESKTOP.set_cache_mask(Atspi.Cache.NONE)


def orca_vocabulary():
    """Orca's own messages in this locale, as phrases of words (its words for roles and states
    are read from its log as it generates them, see Log)."""
    script = (
        "import json\n"
        "from orca import orca_i18n\n"
        "from orca import object_properties, messages\n"
        "words = set()\n"
        "for module in (object_properties, messages):\n"
        "    for key, value in vars(module).items():\n"
        "        if key.isupper() and isinstance(value, str) and '%' not in value:\n"
        "            words.add(value)\n"
        "for n in range(0, 100):\n"
        "    for name in ('itemCount', 'listItemCount'):\n"
        "        if hasattr(messages, name):\n"
        "            words.add(getattr(messages, name)(n))\n"
        "print(json.dumps(sorted(w for w in words if w)))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", script], capture_output=True, text=True)
    phrases = set()
    for phrase in json.loads(out.stdout or "[]"):
        tokens = tuple(words_of(phrase))
        if 0 < len(tokens) <= 5:
            phrases.add(tokens)
    return sorted(phrases, key=len, reverse=True)


def words_of(text):
    return re.findall(r"\w+(?:[-']\w+)*", text or "")


def norm(text):
    return " ".join((text or "").split())


# --- Orca's log ------------------------------------------------------------------------------

LOG = os.path.join(WORK, "orca.debug")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\}|\[.*\]|None)?\s*$")
LANGUAGE = re.compile(r"SD rate .* language (\S+)")
GENERATED = re.compile(r"---->  (\w+)=\[(.*)\]\s*$")
# What Orca generates of its own for an object: its role, its states and counts (the rest of what
# it generates, names, labels and texts, is the game's).
ORCA_FIELDS = {"roleName", "checkedState", "radioState", "expandableState", "allTextSelection",
               "availability", "readOnly", "required", "invalid", "textRole", "numberOfChildren",
               "multiselectableState", "unfocusedDialogCount", "alertAndDialogCount",
               "positionInList", "checkedStateIfCheckable", "unselectedStateIfSelectable",
               "toggleState", "switchState", "selectedItemCount"}


class Utterance:
    def __init__(self, text, echo, line, cause):
        self.text, self.echo, self.line, self.language = text, echo, line, None
        self.cause = cause  # the line where Orca received what made it speak


def queue_key(line):
    """The event a queue line of Orca's log names, as its type and the role of its source: Orca
    handles its events in the order it received them, so the n-th of a kind dequeued is the n-th
    of that kind queued."""
    m = re.search(r"EVENT MANAGER: (?:Queueing|Dequeued|Pruning) (\S+) \[([^|\]]*)", line)
    return (m.group(1), m.group(2).strip()) if m else None


class Log:
    """Orca's speech, one utterance a line of its log, with whether it echoed a key and the
    language speech-dispatcher spoke it in."""

    def __init__(self):
        self.utterances = []
        self.offset = 0
        self.lines = 0
        self.keyboard = False
        self.keys = []  # (line, key, click count) of every key pressed
        self.key = None
        self.orca_words = set()
        self.generating = []  # whether each generation under way is of a notification
        self.notification_roles = []  # (line, the role word Orca put before a notification)
        self.queued = {}  # the lines where events of each kind were received, not yet handled
        self.cause = 0
        self.changed = time.monotonic()

    def read(self):
        try:
            with open(LOG, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
        except FileNotFoundError:
            return
        end = chunk.rfind("\n")
        if end < 0:
            return
        self.offset += len(chunk[:end + 1].encode("utf-8", errors="replace"))
        for line in chunk[:end + 1].splitlines():
            self.lines += 1
            self.changed = time.monotonic()
            if "DEFAULT: Presenting keyboard event" in line:
                self.keyboard = True
                continue
            if "EVENT MANAGER: Queueing " in line and (key := queue_key(line)):
                self.queued.setdefault(key, []).append(self.lines)
                continue
            if ("EVENT MANAGER: Dequeued " in line or "EVENT MANAGER: Pruning " in line) \
                    and (key := queue_key(line)):
                waiting = self.queued.get(key)
                received = waiting.pop(0) if waiting else self.lines
                if "Dequeued" in line:
                    self.cause = received
            if line.startswith("KEYBOARD_EVENT:"):
                self.key = {"line": self.lines, "pressed": "PRESSED" in line}
                self.cause = self.lines
                continue
            if self.key is not None:
                m = re.search(r"keyval_name=\((.*)\)", line)
                if m:
                    self.key["name"] = m.group(1)
                m = re.search(r"clickCount=(\d+)", line)
                if m:
                    self.key["clicks"] = int(m.group(1))
                    self.keys.append(self.key)
                    self.key = None
                continue
            if "SPEECH GENERATOR: Starting" in line:
                self.generating.append("generation for [notification |" in line)
            elif "COMPLETION TIME:" in line and self.generating:
                self.generating.pop()
            m = GENERATED.search(line)
            if m and self.generating and self.generating[-1] and m.group(1) == "roleName" \
                    and words_of(m.group(2)):
                self.notification_roles.append((self.lines, m.group(2)))
            if m and m.group(1) in ORCA_FIELDS:
                for piece in m.group(2).split(", "):
                    tokens = tuple(words_of(piece))
                    if tokens and piece != "PAUSE":
                        self.orca_words.add(tokens)
                continue
            m = SPEECH.search(line)
            if m:
                self.utterances.append(Utterance(m.group(1), self.keyboard, self.lines,
                                                 self.cause))
                self.keyboard = False
                continue
            m = LANGUAGE.search(line)
            if m and self.utterances and self.utterances[-1].language is None:
                self.utterances[-1].language = m.group(1)
            if "EVENT MANAGER: Dequeued" in line:
                self.keyboard = False

    def mark(self):
        self.read()
        return len(self.utterances)

    def since(self, mark, after_line=0):
        """What Orca said since the mark, for what it received after the line (what it said
        late for an earlier step is that step's)."""
        self.read()
        return [u for u in self.utterances[mark:] if not u.echo and u.cause > after_line]

    def key_line(self, after_line, name, clicks):
        """The line of Orca's log where it took the key pressed for the clicks-th time in a row,
        after the given line."""
        self.read()
        for key in self.keys:
            if key["line"] > after_line and key.get("name") == name and key["pressed"] \
                    and key.get("clicks") == clicks:
                return key["line"]
        return None

    def quiet_for(self, seconds):
        self.read()
        return time.monotonic() - self.changed >= seconds


log = Log()


def spoken_since(mark, after_line=0):
    return norm(" ".join(u.text for u in log.since(mark, after_line)))


def wait_for(test, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while True:
        value = test()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


# --- the screen, read over the bus -----------------------------------------------------------

game_pid = None


def game_app():
    for i in range(DESKTOP.get_child_count()):
        app = DESKTOP.get_child_at_index(i)
        if app is not None and app.get_process_id() == game_pid:
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def has(obj, state):
    return obj.get_state_set().contains(state)


def children(obj):
    return [c for c in (obj.get_child_at_index(i) for i in range(obj.get_child_count()))
            if c is not None]


def active_window():
    app = game_app()
    if app is None:
        return None
    for w in children(app):
        if has(w, Atspi.StateType.ACTIVE):
            return w
    return None


def text_of(obj):
    try:
        return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))
    except Exception:  # noqa: BLE001  (no text interface)
        return None


def targets(obj, relation):
    for r in obj.get_relation_set():
        if r.get_relation_type() == relation:
            return [r.get_target(i) for i in range(r.get_n_targets())]
    return []


class Item:
    """One thing on the screen: what it is, what it says, whether it shows."""

    def __init__(self, obj, parent_role):
        self.role = obj.get_role()
        self.name = norm(obj.get_name())
        self.description = norm(obj.get_description())
        self.text = norm(text_of(obj)) if self.role in (Atspi.Role.TEXT,
                                                         Atspi.Role.COMBO_BOX) else ""
        states = obj.get_state_set()
        self.showing = states.contains(Atspi.StateType.SHOWING)
        self.focused = states.contains(Atspi.StateType.FOCUSED)
        self.focusable = states.contains(Atspi.StateType.FOCUSABLE)
        self.editable = states.contains(Atspi.StateType.EDITABLE) and not states.contains(
            Atspi.StateType.READ_ONLY)
        if self.role == Atspi.Role.COMBO_BOX:
            self.editable = not states.contains(Atspi.StateType.READ_ONLY)
        self.enabled = states.contains(Atspi.StateType.ENABLED)
        self.parent_role = parent_role
        self.caption_of = [t.get_role() for t in targets(obj, Atspi.RelationType.LABEL_FOR)]
        self.entries = []
        if self.role == Atspi.Role.LIST and self.showing:
            self.entries = [norm(c.get_name()) for c in children(obj)]
        if self.role == Atspi.Role.COMBO_BOX:
            for c in children(obj):
                if c.get_role() == Atspi.Role.LIST:
                    self.entries = [norm(e.get_name()) for e in children(c)]
        extents = obj.get_extents(Atspi.CoordType.SCREEN)
        self.place = (extents.x, extents.y, extents.width, extents.height)

    def takes_focus(self):
        """The Tab key may reach it: a locked box is clicked at most, and read, not reached."""
        if self.role in (Atspi.Role.TEXT, Atspi.Role.COMBO_BOX):
            return self.focusable and self.editable
        return self.focusable and self.role != Atspi.Role.LABEL


class Screen:
    """The active window as the bus shows it now."""

    def __init__(self, window):
        self.caption = norm(window.get_name())
        self.role = window.get_role()
        self.items = []
        self.focus = None

        def walk(obj):
            for child in children(obj):
                if child.get_role() == Atspi.Role.NOTIFICATION:
                    continue  # what it says is what the step told, not what the screen shows
                item = Item(child, obj.get_role())
                self.items.append(item)
                if item.focused and item.role != Atspi.Role.COMBO_BOX:
                    self.focus = item
                if item.role not in (Atspi.Role.LIST, Atspi.Role.COMBO_BOX):
                    walk(child)
        walk(window)

    def readings(self):
        """The texts a sighted player reads here besides what the Tab key reaches: labels, the
        locked boxes, boxes that take no focus, a shown list's entries, a picture that takes
        no focus. A check box's caption is its name, read with it."""
        texts = []
        for item in self.items:
            if not item.showing and not (item.role == Atspi.Role.LABEL and item.caption_of):
                continue
            if item.role == Atspi.Role.LABEL:
                if Atspi.Role.CHECK_BOX not in item.caption_of and item.name:
                    texts.append(item.name)
            elif item.role == Atspi.Role.TEXT and not item.editable:
                if item.parent_role != Atspi.Role.COMBO_BOX and item.text:
                    texts.append(item.text)
            elif item.role == Atspi.Role.COMBO_BOX and not item.editable and item.text:
                texts.append(item.text)
            elif item.role == Atspi.Role.LIST and item.entries:
                texts.extend(e for e in item.entries if e)
            elif item.role in (Atspi.Role.IMAGE, Atspi.Role.PUSH_BUTTON) and not item.focusable \
                    and item.name:
                texts.append(item.name)  # the money bag, the licence: only the mouse catches them
        return texts

    def controls(self):
        """What the controls the Tab key reaches show now: a button's or a box's caption, a
        picture's name, the text of an edit box (its name while it is empty), the entry a box
        shows."""
        texts = []
        for i in self.items:
            if not (i.showing and i.takes_focus()) or i.role == Atspi.Role.LIST:
                continue
            if i.role == Atspi.Role.COMBO_BOX:
                texts.append(i.text)
            elif i.role == Atspi.Role.TEXT:
                texts.append(i.text or i.name)
            else:
                texts.append(i.name)
        return [t for t in texts if t]

    def known(self):
        """Every text the game says of this screen: what it shows, the controls' names and
        descriptions, the caption."""
        texts = [self.caption] + self.readings() + self.controls()
        for item in self.items:
            texts += [item.name, item.description, item.text] + item.entries
        return [t for t in texts if t]

    def empty_boxes(self):
        return [i.name for i in self.items if i.role == Atspi.Role.COMBO_BOX and not i.text
                and not i.editable and i.name]


def screen_now():
    for _ in range(20):
        try:
            window = active_window()
            return Screen(window) if window is not None else None
        except Exception:  # noqa: BLE001  (a control went away while it was read)
            time.sleep(0.1)
    return None


def find(role, name):
    window = active_window()
    if window is None:
        return None
    stack = children(window)
    while stack:
        obj = stack.pop()
        if obj.get_role() == role and norm(obj.get_name()) == name:
            return obj
        if obj.get_role() not in (Atspi.Role.LIST, Atspi.Role.COMBO_BOX):
            stack.extend(children(obj))
    return None


def game_is_idle():
    """The game has answered a call over the bus twice, so everything it had to do (the turn
    of its event loop that follows an action included) has been told to the bus."""
    for _ in range(2):
        app = game_app()
        if app is None:
            return
        app.get_child_count()
        time.sleep(0.05)


# --- what was heard, measured ----------------------------------------------------------------

VOCABULARY = orca_vocabulary()


def match(tokens, phrases):
    """Finds the phrases in the tokens, longest first, each token in one phrase at most; returns
    how often each was found and the tokens left over."""
    taken = [False] * len(tokens)
    found = {}
    for phrase in sorted(set(phrases), key=len, reverse=True):
        n = len(phrase)
        i = 0
        while n and i + n <= len(tokens):
            if not any(taken[i:i + n]) and tuple(tokens[i:i + n]) == phrase:
                for j in range(i, i + n):
                    taken[j] = True
                found[phrase] = found.get(phrase, 0) + 1
                i += n
            else:
                i += 1
    return found, [t for t, used in zip(tokens, taken) if not used]


def counted(texts):
    counts = {}
    for t in texts:
        key = tuple(words_of(t))
        if key:
            counts[key] = counts.get(key, 0) + 1
    return counts


def new_texts(before, after):
    """The texts shown after the step that were not shown before (as many times as they are
    new)."""
    was = list(before or [])
    new = []
    for t in after:
        if t in was:
            was.remove(t)
        else:
            new.append(t)
    return new


class Step:
    def __init__(self, name, kind):
        self.name, self.kind = name, kind
        self.before = screen_now()
        self.mark = log.mark()
        self.line = log.lines

    def press(self, *keys):
        for key in keys:
            if key.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "80", "--", key[5:]], check=True)
            else:
                subprocess.run(["xdotool", "key", "--clearmodifiers", *key.split()], check=True)
            time.sleep(0.15)
        return self

    def click(self, obj):
        e = obj.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(e.x + e.width // 2),
                        str(e.y + e.height // 2), "click", "1"], check=True)
        return self

    def settle(self, expect=()):
        """Waits for the texts to be heard (each text as a sequence of words) and for Orca to
        have handled everything the step caused."""
        wanted = [tuple(words_of(t)) for t in expect if words_of(t)]

        def heard_all():
            tokens = words_of(spoken_since(self.mark, self.line))
            found, _ = match(tokens, wanted)
            return all(w in found for w in wanted)
        wait_for(heard_all)
        game_is_idle()
        wait_for(lambda: log.quiet_for(QUIET))
        self.after = screen_now()
        self.said = log.since(self.mark, self.line)
        return self

    def check(self, heard=(), new=None, allowance=1, only=None, forbidden=()):
        """heard: texts that must have been heard; new: the texts newly shown (for the word
        count), None where the step is no action; only: the game texts that alone may be heard;
        forbidden: texts that must not be heard."""
        tokens = words_of(" ".join(u.text for u in self.said))
        shown = (self.before.known() if self.before else []) + (
            self.after.known() if self.after else [])
        multiplicity = counted((self.after.readings() + self.after.controls() +
                                [self.after.caption]) if self.after else [])
        for t, n in counted(self.before.readings() if self.before else []).items():
            multiplicity[t] = max(multiplicity.get(t, 0), n)
        games, rest = match(tokens, [tuple(words_of(t)) for t in shown])
        orcas, unexplained = match(rest, VOCABULARY + sorted(log.orca_words, key=len,
                                                              reverse=True))
        ok = True
        for t in heard:
            if tuple(words_of(t)) and tuple(words_of(t)) not in games:
                fault(f"{self.name}: not heard: {t!r}")
                ok = False
        for phrase, n in games.items():
            if n > max(1, multiplicity.get(phrase, 1)):
                fault(f"{self.name}: heard {n} times: {' '.join(phrase)!r}")
                ok = False
        if only is not None:
            allowed = {tuple(words_of(t)) for t in only}
            for phrase in games:
                if not any(_within(phrase, a) for a in allowed):
                    fault(f"{self.name}: heard what is not where the player is: "
                          f"{' '.join(phrase)!r}")
                    ok = False
        for t in forbidden:
            if tuple(words_of(t)) in games:
                fault(f"{self.name}: heard {t!r}")
                ok = False
        if new is not None:
            new_words = sum(len(words_of(t)) for t in new)
            role_words = sorted((len(p) for p, n in orcas.items() for _ in range(n)),
                                reverse=True)
            said_words = sum(len(p) * n for p, n in games.items()) + len(unexplained) + sum(
                role_words[allowance:])
            if said_words > WORDS_PER_NEW_WORD * new_words:
                fault(f"{self.name}: {said_words} words spoken for {new_words} new")
                ok = False
        for line, role in log.notification_roles:
            if line > self.line:
                fault(f"{self.name}: a notification is read after the word {role!r}")
                ok = False
        # An utterance whose language the log does not name is passed over: speech-dispatcher
        # now and then logs none for the session's first (seen under the sanitizers).
        for u in self.said:
            if words_of(u.text) and u.language and not u.language.startswith("ru"):
                fault(f"{self.name}: spoken in {u.language}: {u.text!r}")
                ok = False
        print(f"{'ok' if ok else 'not ok'} {self.name}: "
              f"{' | '.join(u.text for u in self.said)!r}", flush=True)
        return self


def _within(phrase, allowed):
    n = len(phrase)
    return any(tuple(allowed[i:i + n]) == phrase for i in range(len(allowed) - n + 1))


# --- the kinds of step -----------------------------------------------------------------------

def opening(name, caption_part, *keys):
    """A key opens a window: its caption, every text it shows and the focus are heard, none
    twice."""
    step = Step(name, "opening")
    step.press(*keys)
    before = step.before

    def opened():
        now = screen_now()
        return (now is not None and caption_part in now.caption and now.focus is not None
                and (before is None or now.controls() != before.controls()))
    if not wait_for(opened):
        fault(f"{name}: no window named like {caption_part!r} is active")
        return None
    screen = screen_now()
    expect = [screen.caption] + screen.readings() + (
        [screen.focus.name] if screen.focus else [])
    step.settle(expect)
    # What the window shows as it opens, and the focused control with its tooltip and text: the
    # words the opening may take, not every text the window holds (a box's hidden entries).
    shown = expect + ([screen.focus.description, screen.focus.text] if screen.focus else [])
    step.check(heard=expect, new=[t for t in shown if t])
    return step.after


def shown_anew(before, now):
    """What a step showed anew: the texts that appeared, the entries added to lists, and the
    control the focus was handed to (its caption and tooltip), whether the focus moved."""
    appeared = new_texts(before.readings(), now.readings()) + new_texts(
        before.controls(), now.controls())
    entries = new_texts([e for i in before.items for e in i.entries],
                        [e for i in now.items for e in i.entries])
    moved = (now.focus is not None and before.focus is not None
             and now.focus.name != before.focus.name)
    pointed = [now.focus.name, now.focus.description] if moved else []
    return appeared, appeared + entries + pointed, moved


def action(name, *keys, shows=True, patience=PATIENCE):
    """A key runs an action: what it shows anew is heard, in few words, once. An action that shows
    nothing anew (shows=False) is waited for by what Orca says of it; one that may show nothing
    (the same offer again) gives up waiting for a change after the patience."""
    step = Step(name, "action")
    step.press(*keys)
    before = step.before

    def changed():
        now = screen_now()
        return now is not None and (now.readings() != before.readings()
                                    or now.controls() != before.controls()
                                    or (now.focus and before.focus
                                        and now.focus.name != before.focus.name))
    if shows:
        wait_for(changed, patience)
    else:
        wait_for(lambda: log.since(step.mark))
    appeared, new, moved = shown_anew(before, screen_now())
    step.settle(appeared)
    step.check(heard=appeared, new=new, allowance=2 if moved else 1)
    return step


def focus_move(name, *keys, forbidden=()):
    """A key moves the focus: the control it reaches is heard, with its caption, state and
    tooltip, its group's question where it enters the group; nothing else of the screen."""
    step = Step(name, "focus")
    step.press(*keys)
    before = step.before
    wait_for(lambda: (s := screen_now()) is not None and s.focus is not None
             and (before.focus is None
                  or (s.focus.name, s.focus.place) != (before.focus.name, before.focus.place)))
    step.settle()
    now = step.after
    focus = now.focus
    if focus is None:
        fault(f"{name}: nothing has the focus")
        return step
    step.settle([focus.name])
    here = [focus.name, focus.description, focus.text]
    here += [i.name for i in now.items if i.role == Atspi.Role.PANEL and i.showing]
    step.check(heard=[focus.name], only=here, forbidden=forbidden)
    return step


def tab_to(name, limit=12, back=False):
    for _ in range(limit):
        s = screen_now()
        if s is not None and s.focus is not None and s.focus.name == name:
            return True
        focus_move(f"{'Shift+Tab' if back else 'Tab'} to {name!r}",
                   "shift+Tab" if back else "Tab")
    fault(f"Tab never reached {name!r}")
    return False


def flat_review(name):
    """Orca's flat review of the window (keypad plus twice; the first press alone reads the focus)
    reads each text the screen shows once, the controls' names among them, and no empty box."""
    step = Step(name, "review")
    screen = step.before
    expected = screen.readings() + screen.controls()
    step.press("KP_Add KP_Add")
    wait_for(lambda: log.key_line(step.line, "KP_Add", 2) is not None)
    step.settle(expected)
    step.said = log.since(step.mark, (log.key_line(step.line, "KP_Add", 2) or 1) - 1)
    # An empty box named by its caption is caught by the count: the caption is heard once.
    step.check(heard=expected,
               forbidden=[n for n in screen.empty_boxes() if n not in screen.readings()])


def leaves(name, key):
    step = Step(name, "action")
    step.press(key)
    if wait_for(lambda: subprocess.run(["kill", "-0", str(game_pid)],
                                       capture_output=True).returncode != 0):
        print(f"ok {name}")
    else:
        fault(f"{name}: the game did not end")


# --- the game --------------------------------------------------------------------------------

GENERATOR = "ГЕНЕРАТОР ПРИКАЗОВ по ТВС и РАЗМЫШЛЕНИЙ о СУДЬБАХ ТЕЛЕВИДЕНИЯ"
SPEAK_OUT = "Высказать всё, что Вы думаете о президенте."
CAPTION = "Пультократ"


def desk_and_ratings(whole):
    """The desk as it opens, its toggles, orders, the staff list, the ratings and back."""
    opening("the desk opens", CAPTION)
    if whole:
        tab_to("показать/скрыть списки")
        action("the lists are shown (empty)", "space", shows=False)
        action("the lists are hidden again", "space")
        tab_to("уволить/назначить ТМПа")
        action("the chief editor is fired", "space")
        action("the chief editor is appointed again", "space")
    tab_to(GENERATOR)
    for n in range(1, 4 if whole else 2):
        action(f"order {n}", "space")
    if whole:
        tab_to("ваше имя в дательном падеже")
        typing = Step("the name is typed", "typing").press("type:Слушателю").settle()
        typing.check(only=[])
        box = find(Atspi.Role.TEXT, "ваше имя в дательном падеже")
        if norm(text_of(box)) != "Слушателю":
            fault(f"the name box holds {text_of(box)!r}")
        tab_to("Влиться в ряды УЖК")
        action("the name joins the staff", "space", shows=False)
        back = focus_move("Shift+Tab back into the name box", "shift+Tab")
        if "Слушателю" not in words_of(" ".join(u.text for u in back.said)):
            fault("Shift+Tab back into the name box: the name is not heard whole")
        flat_review("flat review of the desk")
    tab_to("Рейтинги")
    ratings = opening("the ratings open over the desk", "рейтинг", "space")
    if ratings is None:
        return False
    if whole:
        flat_review("flat review of the ratings as they open")  # the three boxes are empty
    action("the rating and the share", "space")
    tab_to("узнать мнение телекритиков")
    verdict = action("the critics' verdict", "space")
    if verdict.after.focus is None or verdict.after.focus.name != "узнать рейтинг и долю":
        fault("the critics' verdict: the focus is not handed to 'узнать рейтинг и долю'")
    if whole:
        flat_review("flat review of the ratings")
    tab_to("закрыть")
    step = Step("back at the desk", "return").press("space")
    wait_for(lambda: (s := screen_now()) is not None and s.role == Atspi.Role.FRAME
             and s.focus is not None)
    desk = screen_now()
    here = [desk.caption, desk.focus.name, desk.focus.description]
    step.settle(here)
    step.check(heard=[desk.caption, desk.focus.name], only=here)
    return True


AMOUNTS = [1, 5, 10, 100, 500, 1_000, 5_000, 10_000, 50_000, 100_000, 200_000, 300_000,
           400_000, 500_000, 1_000_000, 5_000_000, 10_000_000, 20_000_000, 30_000_000,
           40_000_000, 50_000_000]
COMPLETE = 100_000_000


def offers_to_take():
    """Which amounts to take with what is still missing, so that the capital comes to exactly
    100 000 000 after the fewest offers on average (only whole tens of millions are taken; a
    random amount is one of 21)."""
    step = 10_000_000
    expected, take = {0: 0.0}, {}
    for missing in range(step, COMPLETE + 1, step):
        fitting = sorted((expected[missing - a], a) for a in AMOUNTS
                         if a % step == 0 and a <= missing)
        best = None
        for n in range(1, len(fitting) + 1):
            # taking the n best: a fitting offer comes once in 21 / n, then the rest from there
            value = (len(AMOUNTS) + sum(e for e, _ in fitting[:n])) / n
            if best is None or value < best[0]:
                best = (value, {a for _, a in fitting[:n]})
        expected[missing], take[missing] = best
    return take


TAKE = offers_to_take()


def hunt():
    """The contest: offers taken when their amount fits what is missing, the bag caught with the
    mouse, until the capital is complete; the shareholders are read as the hunt is won."""
    screen = opening("the investor hunt opens", CAPTION, "space")
    if screen is None:
        return False
    action("to the market: an offer", "space")
    capital = 0
    for _ in range(300):
        s = screen_now()
        amount = next((i.text for i in s.items if i.role == Atspi.Role.COMBO_BOX
                       and i.name == "инвестиция, $"), "")
        value = int(amount.replace(" ", "") or 0)
        if value not in TAKE[COMPLETE - capital]:
            tab_to("А ну его нафиг !")
            action("the investor is let go: a new offer", "space", patience=8)
            continue
        tab_to("В бой !", back=True)
        action("the hunt starts: the bag", "space")
        for attempt in range(20):
            bag = find(Atspi.Role.IMAGE, "мешок с деньгами")
            if bag is None or not has(bag, Atspi.StateType.SHOWING):
                break
            step = Step(f"a click at the bag ({attempt + 1})", "action")
            before = step.before
            step.click(bag)
            caught = wait_for(lambda: (now := screen_now()) is not None
                              and now.readings() != before.readings(), patience=1.5)
            if caught:
                appeared, new, moved = shown_anew(before, screen_now())
                step.settle(appeared)
                step.name = f"the bag is caught ({value} for {capital})"
                step.check(heard=appeared, new=new, allowance=2 if moved else 1)
                capital += value
                break
            step.settle()
            step.check(new=[])  # a miss shows nothing, and nothing is said
        if capital == COMPLETE:
            won = screen_now()
            if won.focus is None or won.focus.role != Atspi.Role.LIST:
                fault("the hunt is won: the focus is not on the list of shareholders")
            return True
    fault("the hunt was not won")
    return False


def chase():
    """The chase: the question once as it opens, the answers with every arrow key, the start,
    the licence caught with the mouse."""
    screen = opening("the licence chase opens", CAPTION, "Down")
    if screen is None:
        return False
    question = next((i.name for i in screen.items if i.role == Atspi.Role.PANEL), "")
    for key in ("Right", "Down", "Up", "Left"):
        focus_move(f"{key} among the answers", key, forbidden=[question])
    action("the slowest answer is chosen", "space", shows=False)
    for key in ("Down", "Up"):
        focus_move(f"{key} moves the chosen answer", key)
    tab_to("Старт !")
    action("the chase starts: the licence", "space")
    taunt = next((i.name for i in screen_now().items
                  if i.role == Atspi.Role.LABEL and not i.showing and i.name), "")
    for attempt in range(30):
        licence = find(Atspi.Role.PUSH_BUTTON, "лицензия на вещание")
        if licence is None:
            break
        step = Step(f"a click at the licence ({attempt + 1})", "action")
        step.click(licence)
        if wait_for(lambda: (w := active_window()) is not None
                    and find(Atspi.Role.PUSH_BUTTON, "Эфир !") is not None, patience=3):
            # Caught: the victory opens; checked as an opening from the click on.
            victory = screen_now()
            expect = [victory.caption] + victory.readings() + [victory.focus.name]
            step.kind = "opening"
            step.name = "the licence is caught: the victory opens"
            step.settle(expect)
            step.check(heard=expect, new=victory.known())
            return True
        # Missed: the press on the background showed the taunt while the button was held.
        step.settle()
        step.check(only=[taunt])
    fault("the licence was not caught")
    return False


def rally():
    screen = opening("the rally opens", CAPTION, "space")
    if screen is None:
        return False
    tab_to("А может, просто возьмём и отсудим лицензию обратно ?")
    action("the court is lost", "space")
    flat_review("flat review of the rally")
    action("the farewell", "space")
    leaves("the farewell ends the game", "space")
    return True


os.environ["QT_QPA_PLATFORM"] = "xcb"
try:
    print(run_tool("run", WORK, "--", GAME).stdout.strip(), flush=True)
    game_pid = int(open(os.path.join(WORK, "app.pid")).read())
    if desk_and_ratings(PLAY == "whole") and PLAY == "whole":
        # The contest branch to its end, and the rally branch after a new game.
        tab_to(SPEAK_OUT)
        if opening("the licence is lost", CAPTION, "space") is not None and hunt() \
                and chase():
            flat_review("flat review of the victory")
            tab_to("Эфир !")
            if opening("a new game", CAPTION, "space") is not None and tab_to(SPEAK_OUT):
                if opening("the licence is lost again", CAPTION, "space") is not None:
                    tab_to("... а можно обратиться к остаткам прогрессивной общественности и "
                           "устроить на Красной площади митинг в защиту свободы слова.")
                    rally()
except Fault:
    pass
finally:
    stop_session()

if faults:
    print(f"{len(faults)} faults; Orca's log: {LOG}")
    sys.exit(1)
print(f"the {SESSION} desktop: everything was heard as the screens showed it")
