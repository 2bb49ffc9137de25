#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and prints the performance table of
# docs/performance.md: start-up (with the peers' row), memory, screen cycles, timers, idle CPU,
# growing lists and the micro-benchmarks. Every figure is the median of several runs, with its
# spread (min-max). How long a run takes, and the variables: docs/performance.md.
#
#   bash bench/run-benchmarks.sh            the whole table
#   RUNS=7 CYCLES=2000 bash bench/run-benchmarks.sh   quicker, less steady
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-41}              # start-up runs of each program, interleaved
parallel_runs=${PARALLEL_RUNS:-5}  # runs of the long measurements, all at once
callgrind_runs=${CALLGRIND_RUNS:-3} # instruction counts of each program in each desktop session
stay_ms=4000                  # how long those counts go on after the first paint
cycles=${CYCLES:-10000}       # screen cycles per run
idle_seconds=${IDLE_SECONDS:-10}
build=build-bench

bash scripts/install-deps.sh --test
cmake --preset bench >/dev/null
cmake --build --preset bench --target bare_form1 startup_probe repeat xlib_window screen_cycles \
    timer_ticks idle_cpu list_growth bench_rules >/dev/null
bin=$PWD/$build/bench
# A program linked a moment ago lies in dirty pages of the page cache, which its own process
# counts as Private_Dirty until they are written back.
sync

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

SECONDS=0
step() { echo "[$SECONDS s] $*" >&2; }
echo "Measuring on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)." >&2

# ---- measurements ------------------------------------------------------------------------------

# Offscreen rounds are short and the most at the mercy of the machine: three times as many.
step "start-up, offscreen ($((runs * 3)) runs each) ..."
PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 "$bin/repeat" "$((runs * 3))" \
    "game=$bin/startup_probe" "bare=$bin/bare_form1" >"$work/startup-offscreen"

step "instructions to the first paint, offscreen (callgrind) ..."
for item in game:startup_probe bare:bare_form1; do
    PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$bin/${item#*:}" 2>&1 >/dev/null | awk -v l="${item%%:*}" '/Collected/ { print l, $NF }'
done >"$work/instructions"

if command -v Xvfb >/dev/null && command -v xsettingsd >/dev/null; then
    # Four sessions, each its own Xvfb under openbox with its own session bus: bare, and set up as
    # GNOME's, KDE's and Xfce's are (bench/desktop-sessions.sh). In the same rounds, in every
    # session: the game, the bare program, and the peers, a GTK and a Qt/KDE game from Debian and
    # a window of Xlib alone. What the peers complain of on the standard error (KMines ended
    # while it draws) is left out.
    peers="xlib=$bin/xlib_window"
    for peer in gtk:gnome-mines kde:kmines; do
        if [ -x "/usr/games/${peer#*:}" ]; then peers+=" ${peer%%:*}=/usr/games/${peer#*:}"; fi
    done
    step "start-up in four desktop sessions under openbox on Xvfb, with peers ($runs rounds)," \
        "then instructions to $((stay_ms / 1000)) s after the first paint ($callgrind_runs runs each) ..."
    export bin runs peers stay_ms callgrind_runs sessions=$work/sessions
    bash bench/desktop-sessions.sh "$sessions" bash -c '
        set -euo pipefail
        environment() { tr "\n" " " <"$sessions/$1.env"; }
        programs=()
        for session in bare gnome kde xfce; do
            programs+=("game@$session=$(environment $session) $bin/startup_probe"
                       "bare@$session=$(environment $session) $bin/bare_form1")
            for peer in $peers; do
                programs+=("${peer%%=*}@$session=$(environment $session) ${peer#*=}")
            done
        done
        QT_QPA_PLATFORM=xcb PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 "$bin/repeat" --until-mapped \
            "$runs" "${programs[@]}" >"$sessions/rounds"
        # The sessions side by side, the runs of each one after another (one game at a time on
        # a session bus); the rounds have warmed every cache.
        for session in bare gnome kde xfce; do
            for run in $(seq "$callgrind_runs"); do
                for item in game:startup_probe bare:bare_form1; do
                    env $(environment $session) QT_QPA_PLATFORM=xcb PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 \
                        PULTOKRAT_STAY_AFTER_FIRST_PAINT_MS="$stay_ms" valgrind --tool=callgrind \
                        --callgrind-out-file=/dev/null "$bin/${item#*:}" 2>&1 >/dev/null |
                        awk -v l="${item%%:*}@$session" "/Collected/ { print l, \$NF }"
                done
            done >"$sessions/instructions-$session" &
        done
        wait' 2> >(grep -v -e '^QPainter::' -e '^dbus-daemon' >&2)
    cp "$sessions/rounds" "$work/startup-sessions"
    cat "$sessions"/instructions-* >"$work/instructions-sessions"
    # The bare session's rounds are the rows of the Xvfb start-up.
    awk '$1 ~ /@bare$/ { sub(/@bare$/, "", $1); print }' "$work/startup-sessions" >"$work/startup-xvfb"
fi

step "timers, idle CPU and screen cycles ($parallel_runs runs each, side by side) ..."
"$bin/repeat" --parallel "$parallel_runs" \
    "f3_50=$bin/timer_ticks form3 50 40" "f3_400=$bin/timer_ticks form3 400 40" \
    "f3_800=$bin/timer_ticks form3 800 20" "f6_380=$bin/timer_ticks form6 380 40" \
    "f6_600=$bin/timer_ticks form6 600 40" "f6_700=$bin/timer_ticks form6 700 30" \
    "idle=$bin/idle_cpu idle $idle_seconds" "chase=$bin/idle_cpu chase $idle_seconds" \
    >"$work/timers"
"$bin/repeat" --parallel "$parallel_runs" "cycles=$bin/screen_cycles $cycles 200" >"$work/cycles"

step "growing lists ($parallel_runs runs) ..."
"$bin/repeat" "$parallel_runs" "lists=$bin/list_growth 1000 10000 100000" >"$work/lists"

step "micro-benchmarks ..."
"$bin/bench_rules" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null >"$work/micro"

# ---- the table ---------------------------------------------------------------------------------

# "median min max" of a figure: fig FILE LABEL FIGURE (empty when the figure is missing).
fig() { awk -v l="$2" -v f="$3" '$1 == l && $2 == f { print $3, $4, $5 }' "$1"; }
# A figure as "median (min-max)" in a unit: show FILE LABEL FIGURE DIVISOR DECIMALS
show() {
    local v
    v=$(fig "$1" "$2" "$3")
    if [ -z "$v" ]; then echo "n/a"; return; fi
    echo "$v" | awk -v d="$4" -v p="$5" \
        '{ printf "%.*f (%.*f–%.*f)", p, $1 / d, p, $2 / d, p, $3 / d }'
}
median() { fig "$1" "$2" "$3" | cut -d' ' -f1; }
# verdict VALUE LIMIT: "met" when VALUE <= LIMIT, "missed" otherwise, "n/a" without a value.
verdict() {
    if [ -z "$1" ]; then echo "n/a"; return; fi
    awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "met" : "**missed**" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b }'; }
diff() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { printf "%+.2f", (a - b) / d }'; }

echo
echo "| Measure | Game | Bare Qt | Ratio or difference | Goal | Verdict |"
echo "|---|---|---|---|---|---|"
f=$work/instructions
gi=$(awk '$1 == "game" { print $2 }' "$f")
bi=$(awk '$1 == "bare" { print $2 }' "$f")
r=$(ratio "$gi" "$bi")
echo "| Instructions to first paint, offscreen, millions | $(awk -v a="$gi" 'BEGIN { printf "%.1f", a / 1e6 }') |" \
    "$(awk -v a="$bi" 'BEGIN { printf "%.1f", a / 1e6 }') | ×$r | ≤ ×1.3 | $(verdict "$r" 1.3) |"
for item in offscreen:paint_ms:"to first paint, offscreen" xvfb:paint_ms:"to first paint, Xvfb + openbox" \
    xvfb:map_ms:"to the window mapped, Xvfb + openbox" offscreen:wall_ms:"to the process's end after its first paint, offscreen"; do
    IFS=: read -r platform key name <<<"$item"
    f=$work/startup-$platform
    [ -f "$f" ] || continue
    r=$(ratio "$(median "$f" game "$key")" "$(median "$f" bare "$key")")
    goal="≤ ×1.08"
    v=$(verdict "$r" 1.08)
    if [ "$key" = wall_ms ]; then goal="–" v="–"; fi
    echo "| Start-up $name, ms | $(show "$f" game "$key" 1 1) |" \
        "$(show "$f" bare "$key" 1 1) | ×$r | $goal | $v |"
done
f=$work/startup-offscreen
mib=1024
for item in "peak_kib:Peak resident (VmHWM)" "private_kib:Private (Private_Clean + Private_Dirty)" \
    "private_dirty_kib:Private_Dirty" "anonymous_kib:Anonymous"; do
    key=${item%%:*}
    name=${item#*:}
    d=$(diff "$(median "$f" game "$key")" "$(median "$f" bare "$key")" $mib)
    goal="–"
    v="–"
    if [ "$key" = anonymous_kib ]; then
        g=$(awk -v a="$(median "$f" game "$key")" 'BEGIN { printf "%.2f", a / 1024 }')
        goal="≤ 6 MiB, ≤ bare + 1.5 MiB"
        v=$(awk -v g="$g" -v d="$d" 'BEGIN { print (g <= 6 && d <= 1.5) ? "met" : "**missed**" }')
    elif [ "$key" = private_dirty_kib ]; then
        goal="≤ bare + 0.6 MiB"
        v=$(verdict "$d" 0.6)
    fi
    echo "| $name after start-up, MiB | $(show "$f" game "$key" $mib 2) |" \
        "$(show "$f" bare "$key" $mib 2) | $d | $goal | $v |"
done
f=$work/cycles
for key in resident private_dirty anonymous; do
    g=$(median "$f" cycles "growth_${key}_kib")
    echo "| Growth of ${key/_/ } memory over $cycles cycles of all 7 screens, KiB |" \
        "$(show "$f" cycles "growth_${key}_kib" 1 0) | – | – | ≤ 1024 KiB | $(verdict "$g" 1024) |"
done
echo "| The same after malloc_trim, resident, KiB | $(show "$f" cycles trimmed_growth_resident_kib 1 0) |" \
    "– | – | – | – |"
echo "| One cycle of all 7 screens, ms | $(show "$f" cycles cycle_ms 1 2) | – | – | – | – |"
f=$work/timers
for item in f3_50:Form3:50 f3_400:Form3:400 f3_800:Form3:800 f6_380:Form6:380 f6_600:Form6:600 \
    f6_700:Form6:700; do
    IFS=: read -r label screen interval <<<"$item"
    m=$(median "$f" "$label" median_dev_ms)
    p=$(median "$f" "$label" p99_dev_ms)
    v=$(awk -v m="$m" -v p="$p" 'BEGIN { if (m == "") print "n/a"; else print (m <= 2 && p <= 5) ? "met" : "**missed**" }')
    echo "| $screen Timer1 at $interval ms: median / p99 deviation, ms |" \
        "$(show "$f" "$label" median_dev_ms 1 2) / $(show "$f" "$label" p99_dev_ms 1 2) |" \
        "– | mean interval $(show "$f" "$label" mean_ms 1 2) | ≤ 2 / ≤ 5 | $v |"
done
i=$(median "$f" idle cpu_ms)
echo "| CPU over ${idle_seconds} s, Form1 idle, ms | $(show "$f" idle cpu_ms 1 2) | – | – |" \
    "effectively 0 (≤ 10 ms) | $(verdict "$i" 10) |"
echo "| CPU over ${idle_seconds} s, Form3 chase at 50 ms, ms | $(show "$f" chase cpu_ms 1 1) | – |" \
    "$(show "$f" chase cpu_percent 1 3) % of one core | – | – |"
f=$work/lists
for n in 1000 10000 100000; do
    a=$(median "$f" lists "add_ms_$n")
    echo "| Adding name $n to Combo2, ms | $(show "$f" lists "add_ms_$n" 1 4) | – |" \
        "worst of the last 21: $(show "$f" lists "add_max_ms_$n" 1 3) | well under 100 ms (≤ 50) |" \
        "$(verdict "$a" 50) |"
done
for n in 1000 10000 100000; do
    c=$(median "$f" lists "close_ms_$n")
    echo "| Closing Form1 holding $n added names, ms | $(show "$f" lists "close_ms_$n" 1 2) | – | – |" \
        "well under 100 ms (≤ 50) | $(verdict "$c" 50) |"
done
fill10k=$(median "$f" lists fill_ms_10000)
fill100k=$(median "$f" lists fill_ms_100000)
growth=$(ratio "$fill100k" "$fill10k")
# n log n from 10 000 to 100 000 is ×12.5; half as much again is allowed for noise.
echo "| Adding 10 000 / 100 000 names in all, ms | $(show "$f" lists fill_ms_10000 1 1) /" \
    "$(show "$f" lists fill_ms_100000 1 1) | – | ×$growth | ≤ ×12.5 (n log n) |" \
    "$(verdict "$growth" 18.75) |"

f=$work/startup-sessions
if [ -f "$f" ]; then
    sessions_named=("bare:bare" "gnome:GNOME-like" "kde:KDE-like" "xfce:Xfce-like")
    # The median of a program's instruction counts in a session.
    instructions() {
        awk -v l="$1" '$1 == l { print $2 }' "$work/instructions-sessions" | sort -n |
            awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
    }
    millions() { awk -v a="$1" 'BEGIN { if (a != "") printf "%.1f", a / 1e6; else print "n/a" }'; }
    echo
    echo "| Session (same rounds) | Game: instructions to $((stay_ms / 1000)) s after the first paint, millions |" \
        "× the bare session | Game: window mapped, ms | × the bare session |" \
        "Bare Qt: instructions, millions | Bare Qt: window mapped, ms | Goal | Verdict |"
    echo "|---|---|---|---|---|---|---|---|---|"
    base_i=$(instructions game@bare)
    base_m=$(median "$f" game@bare map_ms)
    for item in "${sessions_named[@]}"; do
        session=${item%%:*}
        gi=$(instructions "game@$session")
        ri=$(ratio "$gi" "$base_i")
        rm=$(ratio "$(median "$f" "game@$session" map_ms)" "$base_m")
        v=$(awk -v a="$ri" -v b="$rm" 'BEGIN { if (a == "" || b == "") print "n/a";
            else print (a <= 1.03 && b <= 1.03) ? "met" : "**missed**" }')
        echo "| ${item#*:} | $(millions "$gi") | ×$ri | $(show "$f" "game@$session" map_ms 1 1) |" \
            "×$rm | $(millions "$(instructions "bare@$session")") |" \
            "$(show "$f" "bare@$session" map_ms 1 1) | ≤ ×1.03 and ≤ ×1.03 | $v |"
    done

    echo
    echo "| Window mapped, ms (same rounds): median (× the game) | bare | GNOME-like | KDE-like | Xfce-like |"
    echo "|---|---|---|---|---|"
    for item in "game:Пультократ (startup_probe)" "bare:the bare Qt program" \
        "xlib:a plain Xlib window" "gtk:GNOME Mines (GTK 3)" "kde:KMines (Qt 5, KDE Frameworks)"; do
        label=${item%%:*}
        [ -n "$(median "$f" "$label@bare" map_ms)" ] || continue
        row="| ${item#*:} |"
        for named in "${sessions_named[@]}"; do
            session=${named%%:*}
            m=$(median "$f" "$label@$session" map_ms)
            row+=" $(awk -v a="$m" 'BEGIN { printf "%.1f", a }')"
            row+=" (×$(ratio "$m" "$(median "$f" "game@$session" map_ms)")) |"
        done
        echo "$row"
    done
fi

echo
echo "| Micro-benchmark | Median | Spread (min–max over 7 repetitions) |"
echo "|---|---|---|"
awk -F, '
    function base(name, suffix) { gsub(/"/, "", name); sub(suffix "$", "", name); return name }
    $1 ~ /_median"?$/ { k = base($1, "_median"); median[k] = $3; unit[k] = $5; order[++n] = k }
    $1 ~ /_min"?$/ { low[base($1, "_min")] = $3 }
    $1 ~ /_max"?$/ { high[base($1, "_max")] = $3 }
    END {
        for (i = 1; i <= n; ++i) {
            k = order[i]
            printf "| %s | %.4g %s | %.4g–%.4g %s |\n", k, median[k], unit[k], low[k], high[k], unit[k]
        }
    }
' "$work/micro"
