#!/usr/bin/env bash
# desktop-sessions.sh DIR COMMAND...
# Runs COMMAND beside four X sessions, each an Xvfb of its own under openbox with a session bus
# of its own, and stops them all afterwards; exits with COMMAND's status. What sets the sessions
# apart is what a program finds of the desktop at start-up:
#   bare   nothing but the window manager and the session bus (which starts no service)
#   gnome  XDG_CURRENT_DESKTOP=GNOME, the accessibility bus running, GNOME's XSETTINGS and X
#          resources as its settings daemon publishes them by default
#   kde    XDG_CURRENT_DESKTOP=KDE and the variables Plasma 5's start-up sets, a kdeglobals as
#          Plasma writes it for the Breeze look, the accessibility bus, and the XSETTINGS that
#          Plasma publishes for GTK programs
#   xfce   XDG_CURRENT_DESKTOP=XFCE, the accessibility bus, Xfce's XSETTINGS and X resources
# No desktop shell, panel or settings daemon runs (xsettingsd publishes the settings). For each
# session DIR/NAME.env holds its environment, one VAR=value a line, for `env $(cat NAME.env)`;
# DIR/NAME/ is the session's home. Qt's GTK 3 theme is a package of the machine, not of a session:
# where qt6-gtk-platformtheme is installed, Qt loads it in the GNOME-like and Xfce-like sessions.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
if [ "$#" -lt 2 ]; then
    echo "usage: desktop-sessions.sh DIR COMMAND..." >&2
    exit 2
fi
dir=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for tool in Xvfb openbox xprop dbus-daemon xsettingsd xrdb /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop-sessions.sh: $tool is missing (bash scripts/install-deps.sh --test)" >&2
        exit 1
    fi
done

groups=()
stop_all() {
    for group in "${groups[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || :
    done
    for group in "${groups[@]}"; do
        for _ in $(seq 50); do
            kill -0 -- "-$group" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$group" 2>/dev/null || :
    done
}
trap stop_all EXIT
# Starts a daemon in a process group of its own; its group id is kept to stop it.
start() {
    local log=$1
    shift
    setsid "$@" >"$log" 2>&1 </dev/null &
    groups+=("$!")
}

# ---- what each desktop publishes ---------------------------------------------------------------

write_gnome() {
    cat >"$1/xsettings" <<'EOF'
Net/DoubleClickTime 400
Net/DndDragThreshold 8
Net/CursorBlink 1
Net/CursorBlinkTime 1200
Gtk/CursorBlinkTimeout 10
Net/ThemeName "Adwaita"
Net/IconThemeName "Adwaita"
Net/EnableEventSounds 1
Net/EnableInputFeedbackSounds 0
Gtk/CursorThemeName "Adwaita"
Gtk/CursorThemeSize 24
Gtk/FontName "Cantarell 11"
Gtk/KeyThemeName "Default"
Gtk/EnableAnimations 1
Gtk/EnablePrimaryPaste 1
Gtk/OverlayScrolling 1
Gtk/DecorationLayout "appmenu:close"
Gtk/RecentFilesEnabled 1
Gtk/RecentFilesMaxAge -1
Gdk/WindowScalingFactor 1
Gdk/UnscaledDPI 98304
Xft/Antialias 1
Xft/Hinting 1
Xft/HintStyle "hintslight"
Xft/RGBA "rgb"
Xft/DPI 98304
EOF
    printf '%s\n' 'Xft.antialias: 1' 'Xft.hinting: 1' 'Xft.hintstyle: hintslight' \
        'Xft.rgba: rgb' 'Xft.dpi: 96' 'Xcursor.size: 24' 'Xcursor.theme: Adwaita' >"$1/xresources"
    printf '%s\n' XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome \
        GNOME_DESKTOP_SESSION_ID=this-is-deprecated XDG_SESSION_TYPE=x11 >"$1/variables"
}

write_kde() {
    cat >"$1/xsettings" <<'EOF'
Net/ThemeName "Breeze"
Net/IconThemeName "breeze"
Net/SoundThemeName "ocean"
Net/EnableEventSounds 1
Net/EnableInputFeedbackSounds 1
Gtk/FontName "Noto Sans,  10"
Gtk/CursorThemeName "breeze_cursors"
Gtk/CursorThemeSize 24
Gtk/EnableAnimations 1
Gtk/PrimaryButtonWarpsSlider 0
Gtk/ToolbarStyle 3
Gtk/MenuImages 1
Gtk/ButtonImages 1
Gtk/DecorationLayout "icon:minimize,maximize,close"
Xft/Antialias 1
Xft/Hinting 1
Xft/HintStyle "hintslight"
Xft/RGBA "rgb"
EOF
    printf '%s\n' 'Xft.antialias: 1' 'Xft.hinting: 1' 'Xft.hintstyle: hintslight' \
        'Xft.rgba: rgb' 'Xcursor.size: 24' 'Xcursor.theme: breeze_cursors' >"$1/xresources"
    printf '%s\n' XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE DESKTOP_SESSION=plasma \
        KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 KDE_APPLICATIONS_AS_SCOPE=1 \
        QT_AUTO_SCREEN_SCALE_FACTOR=0 XDG_SESSION_TYPE=x11 >"$1/variables"
    # The colours of the light Breeze scheme, the font and the desktop's input settings, as
    # Plasma 5 keeps them in kdeglobals once the look is applied.
    mkdir -p "$1/home/.config"
    {
        echo '[General]'
        echo 'ColorScheme=BreezeLight'
        echo 'font=Noto Sans,10,-1,5,50,0,0,0,0,0'
        echo 'fixed=Hack,10,-1,5,50,0,0,0,0,0'
        echo 'menuFont=Noto Sans,10,-1,5,50,0,0,0,0,0'
        echo 'smallestReadableFont=Noto Sans,8,-1,5,50,0,0,0,0,0'
        echo 'toolBarFont=Noto Sans,10,-1,5,50,0,0,0,0,0'
        echo
        echo '[Icons]'
        echo 'Theme=breeze'
        echo
        echo '[KDE]'
        echo 'LookAndFeelPackage=org.kde.breeze.desktop'
        echo 'widgetStyle=Breeze'
        echo 'DoubleClickInterval=400'
        echo 'StartDragDist=10'
        echo 'StartDragTime=500'
        echo 'WheelScrollLines=3'
        echo 'CursorBlinkRate=1000'
        local group
        for group in Button Complementary Header Selection Tooltip View Window; do
            echo
            echo "[Colors:$group]"
            echo 'BackgroundAlternate=239,240,241'
            echo 'BackgroundNormal=252,252,252'
            echo 'DecorationFocus=61,174,233'
            echo 'DecorationHover=147,206,233'
            echo 'ForegroundActive=61,174,233'
            echo 'ForegroundInactive=112,125,138'
            echo 'ForegroundLink=41,128,185'
            echo 'ForegroundNegative=218,68,83'
            echo 'ForegroundNeutral=246,116,0'
            echo 'ForegroundNormal=35,38,41'
            echo 'ForegroundPositive=39,174,96'
            echo 'ForegroundVisited=155,89,182'
        done
        echo
        echo '[WM]'
        echo 'activeBackground=227,229,231'
        echo 'activeForeground=35,38,41'
        echo 'inactiveBackground=239,240,241'
        echo 'inactiveForeground=112,125,138'
    } >"$1/home/.config/kdeglobals"
}

write_xfce() {
    cat >"$1/xsettings" <<'EOF'
Net/DoubleClickTime 400
Net/DoubleClickDistance 5
Net/DndDragThreshold 8
Net/CursorBlink 1
Net/CursorBlinkTime 1200
Net/ThemeName "Adwaita"
Net/IconThemeName "Adwaita"
Net/EnableEventSounds 0
Net/EnableInputFeedbackSounds 0
Xft/Antialias 1
Xft/Hinting 1
Xft/HintStyle "hintfull"
Xft/RGBA "none"
Xft/DPI 98304
Gtk/CanChangeAccels 0
Gtk/FontName "Sans 10"
Gtk/MonospaceFontName "Monospace 10"
Gtk/ToolbarStyle "icons"
Gtk/ToolbarIconSize 3
Gtk/MenuImages 1
Gtk/ButtonImages 1
Gtk/MenuBarAccel "F10"
Gtk/CursorThemeName ""
Gtk/CursorThemeSize 0
Gtk/DecorationLayout "menu:minimize,maximize,close"
Gtk/DialogsUseHeader 0
Gtk/TitlebarMiddleClick "lower"
EOF
    printf '%s\n' 'Xft.antialias: 1' 'Xft.hinting: 1' 'Xft.hintstyle: hintfull' \
        'Xft.rgba: none' 'Xft.dpi: 96' >"$1/xresources"
    printf '%s\n' XDG_CURRENT_DESKTOP=XFCE XDG_SESSION_DESKTOP=xfce DESKTOP_SESSION=xfce \
        XDG_SESSION_TYPE=x11 >"$1/variables"
}

# ---- the sessions ------------------------------------------------------------------------------

mkdir -p "$dir"
chain=()
for name in bare gnome kde xfce; do
    session=$dir/$name
    mkdir -p "$session/home/.config" "$session/home/.cache" "$session/home/.local/share"
    mkdir -m 700 -p "$session/runtime"
    : >"$session/variables"
    [ "$name" = bare ] || "write_$name" "$session"

    # Xvfb picks a free display and writes its number once it accepts clients; it never resets,
    # which would refuse a client that connects as another leaves (tests/desktop/on-xvfb.sh).
    start "$session/xvfb.log" sh -c 'exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1"' \
        sh "$session/display"
    number=
    for _ in $(seq 200); do
        number=$(cat "$session/display" 2>/dev/null || :)
        [ -n "$number" ] && break
        sleep 0.05
    done
    if [ -z "$number" ]; then
        echo "desktop-sessions.sh: Xvfb gave no display" >&2
        exit 1
    fi
    display=:$number
    if [ "$name" = bare ]; then
        # A bus that starts no service on demand: else the first GTK program (a peer) would have
        # it start the accessibility bus, and the session would be bare no more.
        cat >"$session/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$session/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
        start "$session/bus.log" dbus-daemon --config-file="$session/bus.conf" --nofork
    else
        start "$session/bus.log" dbus-daemon --session --nofork --address="unix:path=$session/bus"
    fi
    for _ in $(seq 100); do
        [ -S "$session/bus" ] && break
        sleep 0.05
    done
    bus=unix:path=$session/bus
    if [ "$name" != bare ]; then
        DISPLAY=$display xrdb -merge "$session/xresources"
        start "$session/xsettingsd.log" env DISPLAY="$display" xsettingsd -c "$session/xsettings"
        start "$session/a11y.log" env DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus" \
            HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
            /usr/libexec/at-spi-bus-launcher --launch-immediately
        for _ in $(seq 100); do
            DISPLAY=$display xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && break
            sleep 0.05
        done
    fi
    {
        echo "DISPLAY=$display"
        echo "DBUS_SESSION_BUS_ADDRESS=$bus"
        echo "HOME=$session/home"
        echo "XDG_CONFIG_HOME=$session/home/.config"
        echo "XDG_CACHE_HOME=$session/home/.cache"
        echo "XDG_DATA_HOME=$session/home/.local/share"
        echo "XDG_RUNTIME_DIR=$session/runtime"
        cat "$session/variables"
    } >"$dir/$name.env"
    chain+=(env "DISPLAY=$display" sh "$source_dir/tests/desktop/under-wm.sh" openbox)
done
# Every session's openbox, each waited for until it manages windows, then the command.
"${chain[@]}" "$@"
