#!/usr/bin/env bash
# The desktop monkey: the whole program as a player starts it, on a real X server under a window
# manager, played by random real input through the X server (xdotool: clicks of every mouse button
# anywhere on the game's windows and on their controls, double clicks, bursts, drags, the wheel,
# keys, typed text in Latin and Cyrillic letters, close requests through the window manager and
# straight to the window, activation). After every event the window manager must have passed on
# what it took and the program must answer a ping (_NET_WM_PING) from its event loop within the
# time limit, and it may end only by the game's own ways, with status 0: right after a left click
# on the exit buttons of Form1 or Form4 or on Form5's Command2, a key that presses a button (space,
# Enter) on one of those screens, or a close request to Form1 (while Form7 is not over it) or
# Form4. After such an end it starts the program again. Every so often and at the end it presses
# a known button of the screen in front and waits for its effect (on Form1 the ratings screen
# opening and closing, then the exit; elsewhere the passage to the next screen, or Form5's
# sequence to its end), then checks that the program uses no CPU while idle on a screen without
# timers. At the end it leaves the game by its own buttons. A failure prints the seed and the
# last events.
#
# The monkey sees with its eyes (monkeyeyes.py, which reads the game's accessibility tree as a
# screen reader does) where each screen's controls stand, and finds the ones it presses by their
# names, as a player by their captions: its clicks on controls, the buttons that may end the game
# and the probes' buttons. It also aims, now and then: its eyes see the offered amount, the
# capital, the money bag and the licence button, and a share of its events on those screens are
# then aimed clicks,
# still sent through the X server: it lets go of offers that do not fit, hunts the ones that do
# and clicks the bag where it stands until the capital is exactly 100 000 000, clicks the list of
# shareholders, picks a speed, starts the chase and catches the licence, and on the victory screen
# starts a new game or leaves. On the other screens it aims less often, at the way to the contest.
# Most events stay random. Its report counts the openings of each screen it saw and its aimed
# events. Without an accessibility bus (at-spi-bus-launcher on a session bus) or AT-SPI for
# Python it cannot see and skips, with status 77.
#
# Run as: bash monkey.sh SECONDS SEED PROGRAM XDESK, on a display with a window manager (the
# game's windows are found by _NET_WM_PID, told apart by WM_WINDOW_ROLE). The monkey's choices
# follow from the seed and from what the desktop shows; the game draws from its own random
# source, seeded from the clock, so a replay takes the same choices as long as the game shows
# the same screens. Settings, by environment:
#   MONKEY_PING_MS (10000)       the time within which the program must answer after an event
#   MONKEY_PROBE_EVERY (25)      seconds between the probes of a known button and idle CPU
#   MONKEY_IDLE_SECONDS (3)      the length of the idle window
#   MONKEY_IDLE_LIMIT_MS (30)    the CPU time allowed in it, all threads together
#   MONKEY_VERBOSE (0)           1: every event printed as it is sent
#   MONKEY_AIM (1)               0: no aiming, every event random (the eyes still see)
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -uo pipefail
if [ $# -ne 4 ]; then
    echo "usage: bash monkey.sh SECONDS SEED PROGRAM XDESK" >&2
    exit 2
fi
seconds=$1
seed=$2
program=$3
xdesk=$4
ping_ms=${MONKEY_PING_MS:-10000}
probe_every=${MONKEY_PROBE_EVERY:-25}
idle_seconds=${MONKEY_IDLE_SECONDS:-3}
idle_limit_ms=${MONKEY_IDLE_LIMIT_MS:-30}
RANDOM=$seed

errors=$(mktemp)
pid=0
# What the monkey starts carries this mark, and so does what those start (the accessibility bus
# that its launcher leaves behind when it ends, the registry on it): all of it ends with the
# monkey, whether it passes, fails or is killed at its time-out.
process_mark="PULTOKRAT_MONKEY=$$"
# shellcheck source=leftovers.sh
source "$(dirname "$0")/leftovers.sh"
end_marked_processes_after $$ "$process_mark"
trap 'end_marked_processes "$process_mark"
    rm -f "$errors"' EXIT
trap 'exit 1' INT TERM HUP

runs=0
events=0
probes=0
idle_figures=""
declare -A ended_by=()
declare -A opened=()
seen_roles=" "
aimed=0
trail=()
last_event="the start of the program"
last_can_end=0
last_way=""
restart=1

say() { echo "monkey: $*"; }

fail() {
    echo "FAIL: $*"
    echo "  seed $seed, run $runs, event $events; the last events, oldest first:"
    local entry
    for entry in "${trail[@]}"; do echo "    $entry"; done
    if [ "$pid" -gt 0 ] && ! ended; then
        echo "  the game's windows (id role viewable x y width height), and the active and focused:"
        "$xdesk" windows "$pid" 2>&1 | sed 's/^/    /'
        "$xdesk" focus 2>&1 | sed 's/^/    /'
    fi
    if [ -s "$errors" ]; then
        echo "  the program's standard error (last lines):"
        tail -n 30 "$errors" | sed 's/^/    /'
    fi
    echo "  replay: bash scripts/monkey.sh $seconds $seed"
    exit 1
}

# note TEXT CAN_END: one event into the trail (the last 25 are kept).
note() {
    events=$((events + 1))
    last_event=$1
    last_can_end=$2
    local mark=""
    [ "$2" -eq 1 ] && mark=" [may end the game]"
    trail+=("#$events run $runs: $1$mark")
    [ "${MONKEY_VERBOSE:-0}" = 1 ] && echo "  #$events $(date +%T.%N | cut -c1-12) run $runs: $1$mark"
    [ ${#trail[@]} -gt 25 ] && trail=("${trail[@]:1}")
}

# R = a random whole number from 0 to $1 - 1.
rand() { R=$(((RANDOM * 32768 + RANDOM) % $1)); }

milliseconds() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}

# --- the game's windows ------------------------------------------------------------------------

# The managed windows of the game, bottom to top; the viewable ones in view_*.
windows() {
    local id role viewable x y w h
    view_id=() view_role=() view_x=() view_y=() view_w=() view_h=()
    form7_shown=0
    local now=" "
    while read -r id role viewable x y w h; do
        [ "$viewable" = 1 ] || continue
        view_id+=("$id") view_role+=("$role") view_x+=("$x") view_y+=("$y") view_w+=("$w")
        view_h+=("$h")
        [ "$role" = Form7 ] && form7_shown=1
        now+="$role "
        # A screen that was not shown at the last look has been opened since.
        [[ $seen_roles == *" $role "* ]] || opened[$role]=$((${opened[$role]:-0} + 1))
    done < <("$xdesk" windows "$pid" 2>/dev/null)
    seen_roles=$now
    return 0
}

# The index in view_* of the screen shown with role $1, or -1.
shown() {
    local i
    for i in "${!view_role[@]}"; do
        if [ "${view_role[$i]}" = "$1" ]; then
            R=$i
            return 0
        fi
    done
    R=-1
    return 1
}

# The screen in front: Form7 when it shows, else the first screen shown (during a passage the new
# screen may show beside the old one for a moment).
front() {
    if shown Form7; then return 0; fi
    R=-1
    [ ${#view_id[@]} -gt 0 ] && R=0
    return 0
}

ended() {
    local stat
    kill -0 "$pid" 2>/dev/null || return 0
    read -r stat 2>/dev/null <"/proc/$pid/stat" || return 0
    stat=${stat##*) }
    [ "${stat:0:1}" = Z ] || [ "${stat:0:1}" = X ]
}

# Waits until the program has handled every event sent so far: it answers a ping from its event
# loop. Status 0 answered, 1 the program ended, 2 no answer within the time limit.
sync_game() {
    local deadline=$(($(milliseconds) + ping_ms)) left status i
    while :; do
        ended && return 1
        left=$((deadline - $(milliseconds)))
        [ $left -le 0 ] && return 2
        windows
        if [ ${#view_id[@]} -eq 0 ]; then
            # Between two screens, or on the way out.
            sleep 0.05
            continue
        fi
        i=$((${#view_id[@]} - 1))
        "$xdesk" ping "$pid" "${view_id[$i]}" "$left"
        status=$?
        case $status in
        0) windows; return 0 ;;
        1) return 1 ;;
        2) continue ;; # that window went; ask another
        *) ended && return 1; return 2 ;;
        esac
    done
}

start_game() {
    runs=$((runs + 1))
    : >"$errors"
    env "$process_mark" "$program" 2>"$errors" &
    pid=$!
    local tries=0
    windows
    while ! shown Form1; do
        tries=$((tries + 1))
        ended && fail "the program ended before its first window showed"
        [ $tries -gt 600 ] && fail "Form1 did not show within 30 s of the start"
        sleep 0.05
        windows
    done
    trail+=("-- run $runs: pid $pid, Form1 shows")
}

# The program has ended: it must have been by a way of the game, with status 0.
judge_end() {
    local tries=0 status
    while ! ended; do
        tries=$((tries + 1))
        [ $tries -gt 1200 ] && fail "the windows went but the process did not end within 60 s"
        sleep 0.05
    done
    wait "$pid"
    status=$?
    pid=0
    [ $status -eq 0 ] || fail "the program ended with status $status, after: $last_event"
    [ "$last_can_end" -eq 1 ] ||
        fail "the program ended (status 0) after an event that cannot end the game: $last_event"
    local way=$last_way
    [ -n "$way" ] || way=$(echo "$last_event" | sed -E 's/ at (Form[0-9])\+[0-9]+\+[0-9]+/ on \1/;
        s/ to (Form[0-9]).*/ to \1/; s/"[^"]*"/text/; s/ x[0-9]+//; s/^[0-9]+ fast/fast/;
        s/^(shift|ctrl)\+//')
    ended_by[$way]=$((${ended_by[$way]:-0} + 1))
}

# After an event: the program answers, or it ended (then judged and started again). Status 0 when
# the same run goes on, 1 when the program ended.
after_event() {
    sync_game
    case $? in
    0) return 0 ;;
    1)
        judge_end
        [ $restart -eq 1 ] && start_game
        return 1
        ;;
    *) fail "no answer within $((ping_ms / 1000)) s after: $last_event (the program hangs)" ;;
    esac
}

# --- what the eyes have seen of the screens ----------------------------------------------------

# The eyes (monkeyeyes.py) read the game's accessibility tree as a screen reader does; what they
# see of each screen's controls is kept here by the screen's window role, in pixels of its client
# area, and looked up by the controls' names, as a player finds a button by its caption.
US=$'\x1f'
declare -A known=()     # ROLE US KIND US NAME -> LEFT TOP WIDTH HEIGHT
declare -A controls_of=() # ROLE -> its keys in known, a tab between two
declare -A size_of=()   # ROLE -> WIDTH HEIGHT of its client area
declare -A looked_at=() # ROLE -> the event of the last look at it
looks=0

# ask_eyes REQUEST: the eyes' one-line answer in EYES_SAID; status 1 when they have stopped
# answering (what they saw stays known).
ask_eyes() {
    EYES_SAID=none
    [ $eyes -eq 1 ] || return 1
    if ! { echo "$1" >&"${EYES[1]}"; } 2>/dev/null || ! read -r -t 10 -u "${EYES[0]}" EYES_SAID; then
        eyes=0
        EYES_SAID=none
        say "the eyes stopped answering: from here on the monkey knows only what they saw"
        return 1
    fi
}

# alone_at ID X Y W H: the window ID is the one viewable window of the game with that client area
# now (every screen but Form7 opens at the same place and size, and during a passage two show).
alone_at() {
    local id role viewable x y w h same=0 it=0
    while read -r id role viewable x y w h; do
        [ "$viewable" = 1 ] && [ "$x $y $w $h" = "$2 $3 $4 $5" ] || continue
        same=$((same + 1))
        [ "$id" = "$1" ] && it=1
    done < <("$xdesk" windows "$pid" 2>/dev/null)
    [ $same -eq 1 ] && [ $it -eq 1 ]
}

# look INDEX [now]: what the eyes see of the controls of the screen at INDEX of view_* added to
# what is known of its role; at most once in 20 events a role, unless "now". The eyes know a
# screen only by its place, so a look counts only when the window was alone at its place before
# and after it.
look() {
    local i=$1 role=${view_role[$1]} id=${view_id[$1]}
    local area="${view_x[$1]} ${view_y[$1]} ${view_w[$1]} ${view_h[$1]}"
    if [ "${2:-}" != now ] && [ -n "${looked_at[$role]:-}" ] &&
        [ $((events - looked_at[$role])) -lt 20 ]; then
        return 0
    fi
    looked_at[$role]=$events
    # shellcheck disable=SC2086 # the area is four numbers
    alone_at "$id" $area || return 1
    ask_eyes "look $pid $area" || return 1
    local answer=$EYES_SAID
    # shellcheck disable=SC2086
    alone_at "$id" $area || return 1
    [ "${answer%%$'\t'*}" = look ] || return 1
    looks=$((looks + 1))
    size_of[$role]="${view_w[$1]} ${view_h[$1]}"
    local entries entry kind name x y w h
    IFS=$'\t' read -r -a entries <<<"${answer#look}"
    for entry in "${entries[@]}"; do
        IFS=$US read -r kind name x y w h <<<"$entry"
        [ -n "$h" ] || continue
        [ -n "${known[$role$US$kind$US$name]:-}" ] || controls_of[$role]+="$role$US$kind$US$name"$'\t'
        known[$role$US$kind$US$name]="$x $y $w $h"
    done
    return 0
}

# place ROLE PREFIX...: C = LEFT TOP WIDTH HEIGHT of the control of that screen whose name begins
# with one of the prefixes; status 1 when none is known.
place() {
    local role=$1 key prefix keys
    shift
    IFS=$'\t' read -r -a keys <<<"${controls_of[$role]:-}"
    for key in "${keys[@]}"; do
        for prefix; do
            if [[ ${key#*"$US"*"$US"} == "$prefix"* ]]; then
                read -r -a C <<<"${known[$key]}"
                return 0
            fi
        done
    done
    return 1
}

# locate INDEX PREFIX...: place for the screen at INDEX of view_*, looking at it afresh where the
# control is not known yet.
locate() {
    local i=$1
    shift
    place "${view_role[$i]}" "$@" && return 0
    look "$i" now && place "${view_role[$i]}" "$@"
}

# leftmost INDEX KIND K: C = the place of the K-th control of that kind from the left (from 1).
leftmost() {
    local role=${view_role[$1]} key keys lefts=()
    IFS=$'\t' read -r -a keys <<<"${controls_of[$role]:-}"
    for key in "${keys[@]}"; do
        [[ $key == "$role$US$2$US"* ]] || continue
        read -r -a C <<<"${known[$key]}"
        lefts+=("${C[0]} ${C[*]}")
    done
    [ ${#lefts[@]} -ge "$3" ] || return 1
    read -r -a C < <(printf '%s\n' "${lefts[@]}" | sort -n | sed -n "$3p" | cut -d' ' -f2-)
}

# --- what may end the game ---------------------------------------------------------------------

# N = the names of the buttons of screen $1 that may end the program: "Выход" on Form1 and
# Form4, Form5's Command2 by each of its captions (the end comes at its third press).
ending_names() {
    case $1 in
    Form1 | Form4) N=("Выход") ;;
    Form5) N=("А может, просто" "Легальные средства" "В подполье") ;;
    *) return 1 ;;
    esac
}

# Whether the point $2,$3 of the root window may lie on the ending button of the screen at index
# $1 of view_* (two pixels of slack around it); where the eyes have not seen that button, it may.
# Form1 ends nothing while Form7 lies over it.
on_ending_button() {
    local i=$1 px=$(($2 - view_x[$1])) py=$(($3 - view_y[$1]))
    [ "${view_role[$i]}" = Form1 ] && [ $form7_shown -eq 1 ] && return 1
    ending_names "${view_role[$i]}" || return 1
    locate "$i" "${N[@]}" || return 0
    [ $px -ge $((C[0] - 2)) ] && [ $px -le $((C[0] + C[2] + 2)) ] &&
        [ $py -ge $((C[1] - 2)) ] && [ $py -le $((C[1] + C[3] + 2)) ]
}

# Whether a burst of left clicks at the point $2,$3 on the screen at index $1 may reach an ending
# button: the first clicks may pass to other screens, all centred on the desktop like this one,
# and the later clicks land on them (Form7's "закрыть", then Form1's Command3, Form2's Command2
# and Form5's Command2 three times lie under one point). A screen the eyes have not seen yet may
# have its ending button anywhere.
burst_may_end() {
    local i=$1 role
    on_ending_button "$@" && return 0
    local cx2=$((2 * view_x[i] + view_w[i])) cy2=$((2 * view_y[i] + view_h[i]))
    for role in Form1 Form4 Form5; do
        ending_names $role
        [ -n "${size_of[$role]:-}" ] && place $role "${N[@]}" || return 0
        local size=(${size_of[$role]})
        local ox=$(((cx2 - size[0]) / 2)) oy=$(((cy2 - size[1]) / 2))
        if [ $2 -ge $((ox + C[0] - 3)) ] && [ $2 -le $((ox + C[0] + C[2] + 3)) ] &&
            [ $3 -ge $((oy + C[1] - 3)) ] && [ $3 -le $((oy + C[1] + C[3] + 3)) ]; then
            return 0
        fi
    done
    return 1
}

# Whether a close request may end the program on the screen at index $1: Form1 (unless Form7 is
# over it) and Form4 have a close box.
closes_program() {
    case ${view_role[$1]} in
    Form1) [ $form7_shown -eq 0 ] ;;
    Form4) return 0 ;;
    *) return 1 ;;
    esac
}

# R = the index of the topmost shown screen under the point $1,$2 of the root window, or -1.
screen_at() {
    local i
    R=-1
    for i in "${!view_id[@]}"; do
        if [ $1 -ge ${view_x[$i]} ] && [ $1 -lt $((view_x[i] + view_w[i])) ] &&
            [ $2 -ge ${view_y[$i]} ] && [ $2 -lt $((view_y[i] + view_h[i])) ]; then
            R=$i
        fi
    done
}

# The screens that take the keyboard now: the active window and the focused one (indices into
# view_*, in K).
keyboard_screens() {
    local active focused i
    K=()
    read -r active focused < <("$xdesk" focus 2>/dev/null)
    for i in "${!view_id[@]}"; do
        if [ "${view_id[$i]}" = "${active:-0}" ] || [ "${view_id[$i]}" = "${focused:-0}" ]; then
            K+=("$i")
        fi
    done
}

# --- the events --------------------------------------------------------------------------------

# P = a random point on a random screen shown (PX PY, and PI the screen under it).
random_point() {
    rand ${#view_id[@]}
    local i=$R
    rand "${view_w[$i]}"
    PX=$((view_x[i] + R))
    rand "${view_h[$i]}"
    PY=$((view_y[i] + R))
    screen_at $PX $PY
    PI=$R
}

# P = a random point on a random control that the eyes have seen on a random screen shown, as
# random_point gives it.
control_point() {
    rand ${#view_id[@]}
    local i=$R keys
    look "$i"
    IFS=$'\t' read -r -a keys <<<"${controls_of[${view_role[$i]}]:-}"
    if [ ${#keys[@]} -eq 0 ]; then
        random_point
        return
    fi
    rand ${#keys[@]}
    read -r -a C <<<"${known[${keys[$R]}]}"
    rand "${C[2]}"
    PX=$((view_x[i] + C[0] + R))
    rand "${C[3]}"
    PY=$((view_y[i] + C[1] + R))
    screen_at $PX $PY
    PI=$R
}

describe_point() { echo "${view_role[$PI]}+$((PX - view_x[PI]))+$((PY - view_y[PI]))"; }

keys=(Tab shift+Tab space Return KP_Enter Escape Up Down Left Right Home End Prior Next BackSpace
    Delete Insert F1 F2 F5 F10 shift+F10 Menu alt+Down alt+Tab ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z
    ctrl+shift+z ctrl+Return shift+space ctrl+w ctrl+q a Z 7 Cyrillic_ya Cyrillic_IO)
texts=("Иванову" "Пете Ёжикову" "ёлкам-палкам" "Родиону Грачикову" "Хрюну Моржову"
    " тянуть лямку дневных новостей ..." "ТМПу" "Mr Smith" "12345" "a b c" "  " "Ъъ Ёё Йй"
    "Grüße, Ærøskøbing" "\\\"'<>&%")
letters="абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ abcxyzQ09.,!?-"
# The letters beyond US English, each on a keycode of its own (with its capital on Shift) before
# the game starts, as a Russian layout beside the US one would have them: xdotool then types
# them as they are, without changing the keymap for each key.
layout="аАбБвВгГдДеЕёЁжЖзЗиИйЙкКлЛмМнНоОпПрРсСтТуУфФхХцЦчЧшШщЩъЪыЫьЬэЭюЮяЯüÜßæÆøØ"

# One random event, sent through the X server.
random_event() {
    windows
    if [ ${#view_id[@]} -eq 0 ]; then
        note "nothing shown: a pause" 0
        sleep 0.1
        return
    fi
    local button can=0 what i
    rand 100
    what=$R
    if [ $what -lt 34 ]; then
        rand 2
        if [ $R -eq 0 ]; then control_point; else random_point; fi
        rand 10
        button=1
        [ $R -ge 6 ] && button=2
        [ $R -ge 8 ] && button=3
        [ $button -eq 1 ] && on_ending_button $PI $PX $PY && can=1
        rand 6
        case $R in
        0) note "shift+click $button at $(describe_point)" $can
           xdotool mousemove $PX $PY keydown shift click --delay 1 $button keyup shift ;;
        1) note "ctrl+click $button at $(describe_point)" $can
           xdotool mousemove $PX $PY keydown ctrl click --delay 1 $button keyup ctrl ;;
        *) note "click $button at $(describe_point)" $can
           xdotool mousemove $PX $PY click --delay 1 $button ;;
        esac
    elif [ $what -lt 41 ]; then
        rand 2
        if [ $R -eq 0 ]; then control_point; else random_point; fi
        rand 10
        button=1
        [ $R -ge 7 ] && button=3
        [ $R -ge 9 ] && button=2
        [ $button -eq 1 ] && burst_may_end $PI $PX $PY && can=1
        note "double click $button at $(describe_point)" $can
        xdotool mousemove $PX $PY click --repeat 2 --delay 60 $button
    elif [ $what -lt 44 ]; then
        control_point
        rand 6
        local count=$((R + 3))
        button=1
        rand 4
        [ $R -eq 3 ] && button=3
        [ $button -eq 1 ] && burst_may_end $PI $PX $PY && can=1
        note "$count fast clicks $button at $(describe_point)" $can
        xdotool mousemove $PX $PY click --repeat $count --delay 15 $button
    elif [ $what -lt 52 ]; then
        random_point
        local from="$(describe_point)" sx=$PX sy=$PY si=$PI
        rand 10
        button=1
        [ $R -ge 6 ] && button=3
        [ $R -ge 9 ] && button=2
        rand 3
        if [ $R -eq 0 ]; then
            rand 1280
            PX=$R
            rand 1024
            PY=$R
            screen_at $PX $PY
        else
            random_point
        fi
        local to="$PX,$PY"
        [ $PI -ge 0 ] && to=$(describe_point)
        # A left press and release both on an ending button click it.
        [ $button -eq 1 ] && [ $si -ge 0 ] && on_ending_button $si $sx $sy &&
            on_ending_button $si $PX $PY && can=1
        note "drag $button from $from to $to" $can
        xdotool mousemove $sx $sy mousedown $button sleep 0.05 \
            mousemove $(((sx * 2 + PX) / 3)) $(((sy * 2 + PY) / 3)) sleep 0.03 \
            mousemove $(((sx + PX * 2) / 3)) $(((sy + PY * 2) / 3)) sleep 0.03 \
            mousemove $PX $PY sleep 0.05 mouseup $button
    elif [ $what -lt 60 ]; then
        random_point
        rand 4
        button=$((R + 4))
        rand 5
        local count=$((R + 1))
        note "wheel $button x$count at $(describe_point)" 0
        xdotool mousemove $PX $PY click --repeat $count --delay 20 $button
    elif [ $what -lt 75 ]; then
        rand ${#keys[@]}
        local key=${keys[$R]}
        keyboard_screens
        local to=""
        for i in "${K[@]}"; do
            to="$to ${view_role[$i]}"
            case $key in
            space | Return | KP_Enter | shift+space | ctrl+Return)
                case ${view_role[$i]} in
                Form1) [ $form7_shown -eq 0 ] && can=1 ;;
                Form4 | Form5) can=1 ;;
                esac
                ;;
            esac
        done
        note "key $key to${to:- no screen}" $can
        xdotool key --delay 20 "$key"
    elif [ $what -lt 84 ]; then
        local text
        rand 3
        if [ $R -eq 0 ]; then
            rand ${#texts[@]}
            text=${texts[$R]}
        else
            rand 12
            local n=$((R + 1)) k
            text=""
            for ((k = 0; k < n; k++)); do
                rand ${#letters}
                text+=${letters:$R:1}
            done
        fi
        keyboard_screens
        local to=""
        for i in "${K[@]}"; do
            to="$to ${view_role[$i]}"
            # A space typed while a button has the focus presses it; the next space may press a
            # button of the screen that this one passed to.
            case $text in
            *" "*" "*) can=1 ;;
            *" "*)
                case ${view_role[$i]} in
                Form1) [ $form7_shown -eq 0 ] && can=1 ;;
                Form4 | Form5) can=1 ;;
                esac
                ;;
            esac
        done
        note "type \"$text\" to${to:- no screen}" $can
        xdotool type --delay 8 -- "$text"
    elif [ $what -lt 88 ]; then
        rand ${#view_id[@]}
        i=$R
        closes_program $i && can=1
        note "close request through the window manager to ${view_role[$i]}" $can
        "$xdesk" close "${view_id[$i]}"
    elif [ $what -lt 91 ]; then
        rand ${#view_id[@]}
        i=$R
        closes_program $i && can=1
        note "WM_DELETE_WINDOW to ${view_role[$i]}" $can
        "$xdesk" delete "${view_id[$i]}"
    elif [ $what -lt 93 ]; then
        keyboard_screens
        local to=""
        for i in "${K[@]}"; do
            to="$to ${view_role[$i]}"
            closes_program $i && can=1
        done
        note "alt+F4 (the window manager's close) to${to:- no screen}" $can
        xdotool key alt+F4
    elif [ $what -lt 96 ]; then
        rand ${#view_id[@]}
        i=$R
        note "activate ${view_role[$i]} through the window manager" 0
        xdotool windowactivate "${view_id[$i]}" 2>/dev/null
    else
        rand 9
        note "pause $((R + 1))00 ms" 0
        sleep "0.$((R + 1))"
    fi
    return 0
}

# --- aiming ------------------------------------------------------------------------------------

eyes=0
aim=1

# The eyes, which need the accessibility bus and AT-SPI for Python: the bus launcher on the
# session bus, the eyes as a coprocess, and the program told to show its accessibility tree.
# Without them the monkey knows no control's place, cannot tell the events that may end the game
# from the others, and skips (status 77).
start_eyes() {
    local launcher=/usr/libexec/at-spi-bus-launcher tries
    if [ ! -x $launcher ] || ! command -v dbus-send >/dev/null ||
        ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        ! dbus-send --session --dest=org.freedesktop.DBus --print-reply / \
            org.freedesktop.DBus.GetId >/dev/null 2>&1; then
        say "SKIP: no session bus, accessibility bus or AT-SPI for Python, through which its eyes see"
        exit 77
    fi
    env "$process_mark" $launcher --launch-immediately >/dev/null 2>&1 &
    for tries in $(seq 100); do
        dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.05
    done
    coproc EYES { exec env "$process_mark" /usr/bin/python3 "$(dirname "$0")/monkeyeyes.py"; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    eyes=1
    if [ "${MONKEY_AIM:-1}" = 0 ]; then
        aim=0
        say "the eyes read the game's accessibility tree; aiming switched off: every event is random"
    else
        say "the eyes read the game's accessibility tree: the monkey aims now and then"
    fi
}

# eye hunt|chase: what the eyes see of that screen of the running program, in EYE; status 1 when
# they see no such screen.
eye() {
    EYE=(none)
    [ "$pid" -gt 0 ] || return 1
    ask_eyes "$1 $pid" || return 1
    read -r -a EYE <<<"$EYES_SAID"
    [ "${EYE[0]}" != none ]
}

# aim_at INDEX CAN_END TEXT PREFIX...: a left click in the middle of the control of the screen at
# INDEX of view_* whose name begins with one of the prefixes, left to the main loop to wait for;
# a pause where the eyes have not seen that control.
aim_at() {
    local i=$1 can=$2 text=$3
    shift 3
    if ! locate "$i" "$@"; then
        note "aim: ${view_role[$i]}: $text, which the eyes have not seen; a pause" 0
        return
    fi
    PX=$((view_x[i] + C[0] + C[2] / 2)) PY=$((view_y[i] + C[1] + C[3] / 2))
    note "aim: ${view_role[$i]}: $text" "$can"
    last_way="${view_role[$i]}: $text"
    xdotool mousemove $PX $PY click --delay 1 1
}

# The investor hunt: one aimed click towards exactly 100 000 000, taking only offers of whole tens
# of millions that fit what is left; a hunt that can no longer be won is left for the rally, whose
# contest button opens the hunt afresh.
aim_hunt() {
    local i=$1
    if ! eye hunt; then
        note "aim: Form6: the eyes see no hunt; a pause" 0
        return
    fi
    local amount=${EYE[1]} capital=${EYE[2]} free=${EYE[3]} bag=${EYE[4]} list=${EYE[9]}
    [ "$capital" = - ] && capital=0
    if [ "$list" = 1 ]; then
        # One of its first entries (below the last one a click chooses nothing).
        rand 5
        PX=$((EYE[10] + EYE[12] / 2)) PY=$((EYE[11] + R * EYE[13] + EYE[13] / 2))
        note "aim: Form6: entry $R of the list of shareholders" 0
        last_way="Form6: entry $R of the list of shareholders"
        xdotool mousemove $PX $PY click --delay 1 1
    elif [ "$free" -lt 2 ]; then
        aim_at $i 0 "Command2 (the rally: one investor left)" "Выйти на площадь"
    elif [ "$amount" = - ]; then
        # No offer: the market, once; after a failed hunt only the rally is left.
        if [ "$capital" = 0 ] && [ "$free" -eq 20 ]; then
            aim_at $i 0 "\"Выйти на рынок...\"" "Выйти на рынок"
        else
            aim_at $i 0 "Command2 (the rally: no offer comes)" "Выйти на площадь"
        fi
    elif [ $((capital % 10000000)) -ne 0 ] || [ "$capital" -gt 100000000 ]; then
        aim_at $i 0 "\"сброс\" of $capital" "сброс"
    elif [ $((amount % 10000000)) -ne 0 ] || [ "$amount" -gt $((100000000 - capital)) ]; then
        aim_at $i 0 "\"А ну его нафиг !\" to $amount, $capital collected" "А ну его нафиг"
    elif [ "$bag" = 1 ]; then
        PX=$((EYE[5] + EYE[7] / 2)) PY=$((EYE[6] + EYE[8] / 2))
        note "aim: Form6: the bag at $PX,$PY, $amount to $capital" 0
        xdotool mousemove $PX $PY click --delay 1 1
    else
        aim_at $i 0 "\"В бой !\" for $amount, $capital collected" "В бой"
    fi
}

# The licence chase: a speed (mostly the slowest: the answer furthest left) and the start, or a
# press on the licence where it stands and its release.
aim_chase() {
    local i=$1 option=1
    if ! eye chase; then
        note "aim: Form3: the eyes see no chase; a pause" 0
        return
    fi
    if [ "${EYE[1]}" = 1 ]; then
        PX=$((EYE[2] + EYE[4] / 2)) PY=$((EYE[3] + EYE[5] / 2))
        note "aim: Form3: the licence at $PX,$PY" 0
        xdotool mousemove $PX $PY mousedown 1 mouseup 1
        return
    fi
    rand 10
    [ $R -ge 7 ] && option=2
    [ $R -ge 9 ] && option=3
    if ! { leftmost "$i" "radio button" $option || { look "$i" now && leftmost "$i" "radio button" $option; }; }; then
        note "aim: Form3: answer $option, which the eyes have not seen; a pause" 0
        return
    fi
    PX=$((view_x[i] + C[0] + C[2] / 2)) PY=$((view_y[i] + C[1] + C[3] / 2))
    note "aim: Form3: answer $option" 0
    xdotool mousemove $PX $PY click --delay 1 1
    after_event || return 0
    windows
    shown Form3 || return 0
    aim_at $R 0 "\"Старт !\"" "Старт"
}

# A share of the events on each screen is aimed (in percent): most on the hunt and the chase, a
# few elsewhere on the way to the contest; none on the ratings screen.
aim_share() {
    case $1 in
    Form3 | Form6) A=40 ;;
    Form2 | Form4) A=25 ;;
    Form5) A=15 ;;
    Form1) A=5 ;;
    *) A=0 ;;
    esac
}

# One aimed event on the screen in front, status 1 when this event is left to chance.
aimed_event() {
    [ $aim -eq 1 ] && [ $eyes -eq 1 ] || return 1
    windows
    front
    [ $R -ge 0 ] || return 1
    local i=$R role=${view_role[$R]}
    aim_share "$role"
    rand 100
    [ $R -lt $A ] || return 1
    aimed=$((aimed + 1))
    case $role in
    Form1) aim_at $i 0 "Command3 (speak out)" "Высказать всё" ;;
    Form2) aim_at $i 0 "Command1 (the contest)" "Можно принять участие" ;;
    Form5) aim_at $i 0 "Command1 (the contest)" "Ещё не поздно" ;;
    Form6) aim_hunt $i ;;
    Form3) aim_chase $i ;;
    Form4)
        rand 10
        if [ $R -lt 7 ]; then
            aim_at $i 0 "\"Эфир !\"" "Эфир"
        else
            aim_at $i 1 "\"Выход\"" "Выход"
        fi
        ;;
    esac
    return 0
}

# --- the probes --------------------------------------------------------------------------------

# click_at INDEX PX PY CAN_END TEXT: a left click at the point PX,PY of the root window on the
# screen at INDEX of view_*; status 1 when the program ended.
click_at() {
    note "probe: ${view_role[$1]}: $5" "$4"
    last_way="${view_role[$1]}: $5"
    xdotool mousemove "$2" "$3" click --delay 1 1
    after_event
}

# click_button INDEX CAN_END TEXT PREFIX...: a left click in the middle of the control of the
# screen at INDEX of view_* whose name begins with one of the prefixes; status 1 when the program
# ended. The control must be there: a probe presses only what every screen of its kind has.
click_button() {
    local i=$1 can=$2 text=$3 try
    shift 3
    for try in 1 2 3 4 5; do
        locate "$i" "$@" && break
        [ $try -eq 5 ] && fail "probe: ${view_role[$i]}: the eyes find no $text in its accessibility tree"
        sleep 0.2
    done
    click_at "$i" $((view_x[i] + C[0] + C[2] / 2)) $((view_y[i] + C[1] + C[3] / 2)) "$can" "$text"
}

# Waits up to the time limit of a ping for the screen $1 to show (with $2 = 1) or to go (with
# $2 = 0): the window manager maps a new window after the program has asked for it.
wait_for_screen() {
    local tries
    for tries in $(seq $((ping_ms / 50))); do
        windows
        if shown "$1"; then [ "$2" = 1 ] && return 0; else [ "$2" = 0 ] && return 0; fi
        sleep 0.05
    done
    return 1
}

# press_known INDEX TEXT SCREEN SHOWN (PREFIX... | at PX PY): presses a button (the control whose
# name begins with a prefix, or the point of the root window) whose effect is that SCREEN shows
# (SHOWN 1) or goes (0); a second try after Escape (a popup may take the first click). Status 1
# when the program ended, which fails: none of these buttons ends it.
press_known() {
    local role=${view_role[$1]} text=$2 screen=$3 showing=$4 attempt
    shift 4
    for attempt in 1 2; do
        windows
        shown "$role" || fail "probe: $role is no longer shown"
        if [ $attempt -eq 2 ]; then
            note "probe: key Escape (closes a popup that may hold the mouse)" 0
            xdotool key Escape
            after_event || return 1
            windows
            shown "$role" || fail "probe: $role went after Escape"
        fi
        if [ "$1" = at ]; then
            click_at "$R" "$2" "$3" 0 "$text" || return 1
        else
            click_button "$R" 0 "$text" "$@" || return 1
        fi
        wait_for_screen "$screen" "$showing" && return 0
    done
    fail "probe: $role: $text had no effect within $((ping_ms / 1000)) s: $screen did not $([ "$showing" = 1 ] && echo show || echo go)"
}

# Presses a known button of the screen in front and waits for its effect. Status 1 when the
# program ended, as it must at the end of the probe on Form1 ("Выход") and on Form5 (the third
# press of Command2).
probe() {
    probes=$((probes + 1))
    windows
    front
    [ $R -ge 0 ] || return 0
    local role=${view_role[$R]}
    case $role in
    Form7)
        press_known $R "\"закрыть\"" Form7 0 "закрыть" || return 1
        windows
        shown Form1 || fail "probe: Form1 is not shown after Form7's \"закрыть\""
        probe
        return
        ;;
    Form1)
        press_known $R "\"Рейтинги\"" Form7 1 "Рейтинги" || return 1
        shown Form7
        press_known $R "\"закрыть\"" Form7 0 "закрыть" || return 1
        # And the exit: the program ends, with status 0.
        windows
        shown Form1 || fail "probe: Form1 is not shown after Form7's \"закрыть\""
        click_button $R 1 "\"Выход\"" "Выход" || return 1
        fail "probe: Form1's \"Выход\" did not end the program"
        ;;
    Form2) press_known $R "Command2 (the rally)" Form5 1 "... а можно обратиться" || return 1 ;;
    Form6)
        # Won, the rally button is disabled: the list of shareholders leads on.
        if eye hunt && [ "${EYE[9]}" = 1 ]; then
            press_known $R "the list of shareholders" Form3 1 \
                at $((EYE[10] + EYE[12] / 2)) $((EYE[11] + EYE[13] / 2)) || return 1
        else
            press_known $R "Command2 (the rally)" Form5 1 "Выйти на площадь" || return 1
        fi
        ;;
    Form4) press_known $R "\"Эфир !\"" Form1 1 "Эфир" || return 1 ;;
    Form5)
        # Its sequence: the third press of Command2 from the rally ends the program.
        local press
        ending_names Form5
        for press in 1 2 3; do
            windows
            shown Form5 || fail "probe: Form5 went at press $press of its Command2"
            click_button $R 1 "Command2, press $press" "${N[@]}" || return 1
        done
        fail "probe: Form5's Command2 pressed three times, and the program runs on"
        ;;
    *) say "probe: on $role nothing known to press" ;;
    esac
    return 0
}

# CPU time of the program in nanoseconds, all threads.
cpu_ns() {
    cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# With no input, on a screen without timers, the program uses no CPU.
idle_check() {
    windows
    front
    [ $R -ge 0 ] || return 0
    local role=${view_role[$R]}
    case $role in
    Form3 | Form6)
        say "idle check skipped on $role, whose timers may run"
        return 0
        ;;
    esac
    note "pointer to the desktop's corner; no input for $((idle_seconds + 1)) s" 0
    xdotool mousemove 0 0
    after_event || return 0
    sleep 1
    local before after used
    before=$(cpu_ns)
    sleep "$idle_seconds"
    after=$(cpu_ns)
    ended && fail "the program ended while idle on $role"
    used=$(((after - before) / 1000))
    idle_figures="$idle_figures $role:$((used / 1000)).$(printf %03d $((used % 1000)))ms"
    [ $((used / 1000)) -le "$idle_limit_ms" ] ||
        fail "idle on $role for $idle_seconds s, the program used $((used / 1000)) ms of CPU (allowed: $idle_limit_ms)"
}

# At the end: the game left by its own buttons, with status 0.
leave_game() {
    local step role
    for step in $(seq 12); do
        windows
        front
        [ $R -ge 0 ] || fail "at the end no screen shows"
        role=${view_role[$R]}
        case $role in
        Form7) click_button $R 0 "\"закрыть\"" "закрыть" ;;
        Form1) click_button $R 1 "\"Выход\"" "Выход" ;;
        Form2) click_button $R 0 "Command2 (the rally)" "... а можно обратиться" ;;
        Form5)
            ending_names Form5
            click_button $R 1 "Command2" "${N[@]}"
            ;;
        Form6) click_button $R 0 "Command2 (the rally)" "Выйти на площадь" ;;
        Form4) click_button $R 1 "\"Выход\"" "Выход" ;;
        *)
            say "the game stands on $role, which only a catch leaves: stopped by the monkey"
            kill "$pid"
            wait "$pid"
            pid=0
            return
            ;;
        esac
        if [ $? -eq 1 ]; then
            return
        fi
    done
    fail "the game's own buttons did not end it within 12 presses"
}

# --- the run -----------------------------------------------------------------------------------

say "seed $seed, $seconds s, program $program"
"$xdesk" keymap "$layout" >/dev/null || fail "the keymap could not take the Russian letters"
"$xdesk" wmsync 30000 || fail "the window manager does not answer"
start_eyes
start_game
deadline=$((EPOCHSECONDS + seconds))
next_probe=$((EPOCHSECONDS + probe_every))
postponed=0
while [ $EPOCHSECONDS -lt "$deadline" ]; do
    if [ $EPOCHSECONDS -ge "$next_probe" ]; then
        # A hunt or a chase under way is left to go on for a while, twice at most.
        windows
        front
        if [ $eyes -eq 1 ] && [ $R -ge 0 ] && [ $postponed -lt 2 ] &&
            { [ "${view_role[$R]}" = Form6 ] || [ "${view_role[$R]}" = Form3 ]; }; then
            postponed=$((postponed + 1))
            next_probe=$((EPOCHSECONDS + 10))
            continue
        fi
        postponed=0
        probe
        idle_check
        next_probe=$((EPOCHSECONDS + probe_every))
        continue
    fi
    # An event that may end the game has been handled when the ping after it was answered, but
    # the program may then be on its way out: it must not answer a second time, and an end seen
    # later would be blamed on the next event.
    if [ "$last_can_end" -eq 1 ]; then
        after_event || continue
    fi
    last_way=""
    aimed_event || random_event
    after_event
done
probe
idle_check
restart=0
leave_game

summary=""
for way in "${!ended_by[@]}"; do summary="$summary
    ${ended_by[$way]} x $way"; done
say "$events events in $runs runs; $probes probes of a known button; idle CPU:${idle_figures}"
say "the ends, each after an event that may end the game, with status 0:${summary:- none}"
openings=""
for role in Form1 Form2 Form3 Form4 Form5 Form6 Form7; do
    openings="$openings $role ${opened[$role]:-0},"
done
say "screens opened:${openings%,}; $aimed of the $events events aimed; $looks looks at the controls"
echo "PASS"
