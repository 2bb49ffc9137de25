#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# screen-reader: a real screen reader (Debian 12's Orca) listening to a program on a private X
# display, with what it would speak written down, so that a test or a person can read what a blind
# player hears.
#
#   screen-reader start DIR             Xvfb + session bus + openbox + accessibility bus + Orca,
#                                       all private to DIR (prints DIR/env's lines)
#   screen-reader run DIR -- CMD...     start CMD in that session, in the background (pid in DIR/app.pid)
#   screen-reader keys DIR KEY...       press keys there (xdotool names: Tab, space, Return, alt+F4;
#                                       type:TEXT types TEXT; sleep:S waits S seconds), then print
#                                       what was spoken since the first key
#   screen-reader said DIR [FROM]       everything spoken (from line FROM of the log), one line each
#   screen-reader stop DIR              end the program, Orca and the session, by their ids, and
#                                       whatever they started (every process of the session
#                                       carries SCREEN_READER_SESSION=DIR in its environment)
# With SCREEN_READER_OWNER=PID, start also leaves a watcher that stops the session once that
# process has ended, however it ended: a test killed at its time-out leaves no Orca behind.
#
# Packages: orca speech-dispatcher xvfb openbox xdotool at-spi2-core dbus-x11 (apt-get install).
# Speech goes to a null sound device: nothing is heard, Orca's debug log is what is read.
# Orca refuses to start while another Orca of the same user runs anywhere on the machine, so
# sessions must run one after another (in CTest: a RESOURCE_LOCK).
# What Orca speaks depends on its events: allow about a second after a key before reading.
set -u
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { sed -n '4,26p' "$0"; exit 2; }
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
log=$dir/orca.debug
mark="SCREEN_READER_SESSION=$dir"
# shellcheck source=leftovers.sh
source "$(dirname "$0")/leftovers.sh"

spoken() {  # the SPEECH OUTPUT lines after line $1 of the log, as plain text
  [ -f "$log" ] || return 0
  awk -v from="${1:-0}" 'NR > from && /SPEECH OUTPUT:/ {
      sub(/.*SPEECH OUTPUT: /, ""); sub(/ *\{.*\}$/, ""); print }' "$log" |
    sed "s/^'\(.*\)'\$/\1/"
}

case $cmd in
start)
  command -v orca >/dev/null || { echo "screen-reader: orca is not installed (apt-get install orca speech-dispatcher)" >&2; exit 1; }
  rm -f "$dir"/*.pid "$dir"/env "$dir"/ready "$dir"/stop "$log"
  mkdir -p "$dir/home/.config/speech-dispatcher" "$dir/xdg"; chmod 700 "$dir/xdg"
  echo 'pcm.!default { type null }' > "$dir/home/.asoundrc"
  # pulse, the default output, hangs Orca where no sound server runs: ALSA to the null device
  sed -e 's/^#* *AudioOutputMethod .*/AudioOutputMethod "alsa"/' /etc/speech-dispatcher/speechd.conf \
    > "$dir/home/.config/speech-dispatcher/speechd.conf"
  # Orca's debug file is block-buffered; line-buffer it so that speech can be read while it runs
  cat > "$dir/orca-lb.py" <<'EOF'
import builtins, runpy, sys
_open = builtins.open
def _line_buffered(f, mode='r', *a, **k):
    if isinstance(f, str) and f.endswith('.debug') and 'w' in mode:
        return _open(f, mode, buffering=1, encoding='utf-8')
    return _open(f, mode, *a, **k)
builtins.open = _line_buffered
sys.argv[0] = '/usr/bin/orca'
runpy.run_path('/usr/bin/orca', run_name='__main__')
EOF
  cat > "$dir/session.sh" <<'EOF'
#!/bin/bash
# inside dbus-run-session: $1 display, $2 folder
set -u
d=$1; dir=$2
export DISPLAY=$d HOME=$dir/home XDG_RUNTIME_DIR=$dir/xdg XDG_CONFIG_HOME=$dir/home/.config \
       XDG_DATA_HOME=$dir/home/.local/share XDG_CACHE_HOME=$dir/home/.cache \
       GTK_MODULES=gail:atk-bridge QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null
openbox >"$dir/openbox.log" 2>&1 & echo $! >"$dir/openbox.pid"
env | grep -E '^(DISPLAY|DBUS_SESSION_BUS_ADDRESS|HOME|XDG_[A-Z_]+|GTK_MODULES|QT_ACCESSIBILITY|QT_LINUX_ACCESSIBILITY_ALWAYS_ON)=' |
  sed "s/^\([A-Z_]*\)=\(.*\)\$/export \1='\2'/" >"$dir/env"
sleep 1
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/atspi.log" 2>&1 & echo $! >"$dir/atspi.pid"
sleep 1
/usr/bin/python3 "$dir/orca-lb.py" --debug-file="$dir/orca.debug" >"$dir/orca.out" 2>&1 & echo $! >"$dir/orca.pid"
touch "$dir/ready"
while [ ! -e "$dir/stop" ]; do sleep 0.5; done
kill "$(cat "$dir/orca.pid")" 2>/dev/null; sleep 1; kill -9 "$(cat "$dir/orca.pid")" 2>/dev/null
sp=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
[ -s "$sp" ] && kill "$(cat "$sp")" 2>/dev/null
kill "$(cat "$dir/atspi.pid")" "$(cat "$dir/openbox.pid")" 2>/dev/null
EOF
  exec 3>"$dir/displayfd"
  if [ -n "${SCREEN_READER_OWNER:-}" ]; then end_marked_processes_after "$SCREEN_READER_OWNER" "$mark"; fi
  # Never reset (as in on-xvfb.sh): a reset when a client leaves refuses one still connecting.
  env "$mark" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 & echo $! >"$dir/xvfb.pid"
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/displayfd" ] && break; sleep 0.1; done
  [ -s "$dir/displayfd" ] || { echo "screen-reader: Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }
  env "$mark" setsid dbus-run-session -- bash "$dir/session.sh" ":$(head -1 "$dir/displayfd")" "$dir" \
    >"$dir/session.log" 2>&1 </dev/null & echo $! >"$dir/session.pid"
  for _ in $(seq 100); do [ -e "$dir/ready" ] && break; sleep 0.1; done
  # Orca says "Screen reader on." once it listens
  for _ in $(seq 150); do spoken 0 | grep -q . && break; sleep 0.1; done
  spoken 0 | grep -q . || { echo "screen-reader: Orca did not start (see $dir/orca.out; is another Orca running?)" >&2; exit 1; }
  cat "$dir/env"
  ;;
run)
  shift 2; [ "${1:-}" = "--" ] && shift
  [ -f "$dir/env" ] || { echo "screen-reader: no session in $dir (start it first)" >&2; exit 1; }
  # shellcheck disable=SC1091
  source "$dir/env"
  env "$mark" setsid "$@" >"$dir/app.out" 2>&1 </dev/null & echo $! >"$dir/app.pid"
  echo "started pid $(cat "$dir/app.pid")"
  ;;
keys)
  shift 2
  # shellcheck disable=SC1091
  source "$dir/env"
  from=$(wc -l <"$log")
  for key in "$@"; do
    case $key in
      type:*) xdotool type --delay 80 -- "${key#type:}" ;;
      sleep:*) sleep "${key#sleep:}" ;;
      *) xdotool key --clearmodifiers "$key" ;;
    esac
    sleep "${SCREEN_READER_PAUSE:-1.2}"
  done
  spoken "$from"
  ;;
said)
  spoken "${3:-0}"
  ;;
stop)
  [ -f "$dir/app.pid" ] && kill "$(cat "$dir/app.pid")" 2>/dev/null
  touch "$dir/stop"
  if [ -f "$dir/session.pid" ]; then
    for _ in $(seq 80); do kill -0 "$(cat "$dir/session.pid")" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null
  # What the session's own end left: the registry, the buses, the speech server, the program.
  end_marked_processes "$mark"
  rm -f "$dir"/*.pid
  ;;
*)
  sed -n '4,26p' "$0"; exit 2 ;;
esac
