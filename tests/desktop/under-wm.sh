#!/bin/sh
# under-wm.sh WM COMMAND...
# Runs COMMAND on the current X display under the window manager WM (openbox, xfwm4, metacity,
# icewm, fluxbox, muffin, marco or kwin_x11, or xfwm4-compositing: xfwm4 with its compositing
# manager on), once the window manager has taken the display (it sets _NET_SUPPORTING_WM_CHECK on
# the root window), and stops the window manager afterwards; exits with COMMAND's status.
# kwin_wayland is the Wayland compositor instead, on a virtual output of 1280 x 1024 with
# Xwayland: COMMAND runs on that Xwayland display, and no X display is needed before. Every
# window manager runs without a session manager and without autostarted panels, in a home of its
# own so that the player's settings neither change nor count; those that need a session bus
# (xfwm4 for its settings daemon, KWin) get a private one that COMMAND never sees. The window
# manager's name is in PULTOKRAT_WM for COMMAND. Without the window manager or xprop, COMMAND
# runs alone: a test that needs the window manager skips.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
if [ "$#" -lt 2 ]; then
    echo "usage: under-wm.sh WM COMMAND..." >&2
    exit 2
fi
name=$1
shift
case "$name" in
openbox | xfwm4 | xfwm4-compositing | metacity | icewm | fluxbox | muffin | marco | kwin_x11 | \
    kwin_wayland) ;;
*)
    echo "under-wm.sh: unknown window manager $name" >&2
    exit 2
    ;;
esac
program=${name%%-*}
if ! command -v "$program" >/dev/null 2>&1 || ! command -v xprop >/dev/null 2>&1; then
    exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share"
# No session bus: the window manager and the test would otherwise autolaunch one through the X
# server. A process group of its own, stopped as a whole with whatever the window manager started
# (KWin's kglobalaccel5, which the bus starts and which outlives it, is in it too); its output
# goes to a file, never to a pipe of the caller's that a survivor would hold open.
start_wm() {
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_DATA_HOME=$home/.local/share GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
        DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent SESSION_MANAGER= \
        setsid "$@" >"$home/wm.log" 2>&1 &
}
case "$name" in
openbox)
    # Openbox's own settings, less the animation of minimising and restoring: with it, a click
    # soon after a restore was now and then lost (1 run in 8 under load), without it none in 16.
    sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
        /etc/xdg/openbox/rc.xml >"$home/rc.xml" 2>/dev/null || : >"$home/rc.xml"
    start_wm openbox --sm-disable --config-file "$home/rc.xml"
    ;;
xfwm4)
    # xfwm4 will not start without its settings daemon, which it reaches on the session bus: a
    # private bus of its own, which the command never sees, ends with it.
    start_wm dbus-run-session -- xfwm4 --compositor=off --sm-client-disable
    ;;
xfwm4-compositing)
    # The same, its compositing manager drawing every window through XRender (no GPU here).
    start_wm dbus-run-session -- xfwm4 --compositor=on --vblank=off --sm-client-disable
    ;;
metacity)
    # GSettings in memory: metacity's defaults, no dconf daemon.
    start_wm metacity --sm-disable --no-composite
    ;;
icewm)
    # icewm alone, not icewm-session: no background, tray or startup programs. Its own taskbar
    # stays, as on every icewm desktop.
    start_wm icewm
    ;;
fluxbox)
    # Plain fluxbox, not startfluxbox, runs no startup file; its toolbar stays, as on every
    # fluxbox desktop. Its style's background would start fbsetbg, which without a wallpaper
    # program puts up a message window of its own and leaves it behind: an fbsetbg that does
    # nothing comes first on the path.
    mkdir -p "$home/bin"
    printf '#!/bin/sh\nexit 0\n' >"$home/bin/fbsetbg"
    chmod +x "$home/bin/fbsetbg"
    PATH=$home/bin:$PATH start_wm fluxbox
    ;;
muffin)
    # Cinnamon's window manager and compositor, which aborts without the schemas of Cinnamon's
    # settings daemon (GSettings in memory: their defaults).
    start_wm muffin --replace
    ;;
marco)
    # MATE's window manager, with its own compositor as MATE starts it (GSettings in memory).
    start_wm marco --replace
    ;;
kwin_x11)
    # KDE Plasma's four workspaces in a row, as a player who uses them has (KWin's own default is
    # one). KWin wants a session bus, on which it starts kglobalaccel5 for its shortcuts; its Qt
    # platform is its own choice, not the tests'.
    printf '[Desktops]\nNumber=4\nRows=1\n' >"$home/.config/kwinrc"
    start_wm env -u QT_QPA_PLATFORM dbus-run-session -- kwin_x11 --replace
    ;;
kwin_wayland)
    # The same, as Wayland compositor. Debian's kwin_wayland carries the file capability
    # cap_sys_resource, which a container that lacks it refuses to run ("Operation not
    # permitted"); a copy of its own, still named kwin_wayland, runs without. Its session script
    # hands over the Xwayland display and stays until this script ends (KWin then ends with it).
    printf '[Desktops]\nNumber=4\nRows=1\n' >"$home/.config/kwinrc"
    mkdir -m 700 "$home/runtime"
    mkdir "$home/kwin"
    cp "$(command -v kwin_wayland)" "$home/kwin/kwin_wayland"
    printf '#!/bin/sh\nprintf "%%s\\n" "$DISPLAY" >"%s/display.new"\n' "$home" >"$home/session"
    printf 'mv "%s/display.new" "%s/display"\n' "$home" "$home" >>"$home/session"
    printf 'while kill -0 %s 2>/dev/null; do sleep 0.5; done\n' "$$" >>"$home/session"
    chmod +x "$home/session"
    start_wm env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$home/runtime" \
        dbus-run-session -- "$home/kwin/kwin_wayland" --virtual --xwayland --width 1280 \
        --height 1024 --socket pultokrat-wayland --no-lockscreen --exit-with-session "$home/session"
    ;;
esac
wm=$!
if [ "$name" = kwin_wayland ]; then
    tries=0
    until [ -s "$home/display" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 400 ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "kwin_wayland did not start Xwayland" >&2
            cat "$home/wm.log" >&2
            kill -9 -"$wm" 2>/dev/null
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=$(cat "$home/display")
    export DISPLAY
fi
tries=0
# The window named on the root must exist: a window manager that died leaves the property behind.
taken() {
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}
until taken; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "$name did not take the display" >&2
        cat "$home/wm.log" >&2
        kill -9 -"$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
# Some window managers take the display before they handle map requests: openbox drops those
# that come while it still loads its theme, so that a window mapped then is never shown (seen in
# fresh Debian roots, whose font caches make that load slow). A probe window is mapped, and mapped
# again, until the window manager has managed it.
managed() {
    probe_id=$(xdotool search --classname pultokrat-wm-probe 2>/dev/null | head -n 1)
    [ -n "$probe_id" ] && xprop -id "$probe_id" WM_STATE 2>/dev/null | grep -q 'Normal'
}
if command -v xmessage >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
    xmessage -name pultokrat-wm-probe -geometry +0+0 probe >/dev/null 2>&1 &
    probe=$!
    tries=0
    until managed; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            echo "$name did not manage a window" >&2
            cat "$home/wm.log" >&2
            kill "$probe" 2>/dev/null
            kill -9 -"$wm" 2>/dev/null
            exit 1
        fi
        if [ $((tries % 10)) -eq 0 ] && [ -n "$probe_id" ]; then
            xdotool windowmap "$probe_id" 2>/dev/null
        fi
        sleep 0.05
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
fi
PULTOKRAT_WM=$name "$@"
status=$?
# What the window manager said, where the command failed.
if [ "$status" -ne 0 ] && [ -s "$home/wm.log" ]; then
    echo "--- the last lines $name wrote:" >&2
    tail -n 40 "$home/wm.log" >&2
fi
# Fluxbox now and then deadlocks in its own handler of SIGTERM: after a second, SIGKILL.
kill -TERM -"$wm" 2>/dev/null
tries=0
while kill -0 "$wm" 2>/dev/null && [ "$tries" -lt 20 ]; do
    tries=$((tries + 1))
    sleep 0.05
done
kill -9 -"$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
