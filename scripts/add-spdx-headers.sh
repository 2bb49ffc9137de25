#!/usr/bin/env bash
# Adds the REUSE copyright and licence lines to every tracked file that lacks them; run it again
# and it changes nothing. The lines go after the file's opening comment (its purpose), after a
# shebang or an XML declaration, or at the top of a file that opens with neither.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: bash scripts/add-spdx-headers.sh [FILE...]   (default: every file git tracks)
# Pictures, JSON and the Debian files that allow no comment are covered by .reuse/dep5 instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# Spelt in two pieces so that REUSE does not read these lines as this file's own.
copyright="SPDX-FileCopyright""Text: 2026 The Пультократ developers"
licence_tag="SPDX-License""-Identifier:"

# The comment style of a file, or "none" for a file that .reuse/dep5 covers.
style_of() {
    case "$1" in
    LICENSES/* | COPYING | .reuse/dep5 | *.png | *.svg | *.json | *.license) echo none ;;
    debian/changelog | debian/copyright | debian/source/* | debian/compat) echo none ;;
    *.cpp | *.h) echo slashes ;;
    *.md | *.xml | *.conf) echo xml ;;
    *.[1-9]) echo roff ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.desktop | *.toml | *.yml | *.yaml | .gitignore | \
        .clang-format | .ci/* | debian/*) echo hash ;;
    *)
        if head -n 1 "$1" | grep -q '^#!'; then echo hash; else echo unknown; fi
        ;;
    esac
}

licence_of() {
    case "$1" in
    *.metainfo.xml) echo CC0-1.0 ;; # AppStream asks a permissive licence for its metadata
    *) echo GPL-3.0-or-later ;;
    esac
}

files=("$@")
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(git ls-files)

status=0
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    style=$(style_of "$file")
    [ "$style" = none ] && continue
    if [ "$style" = unknown ]; then
        echo "add-spdx-headers: no comment style known for $file" >&2
        status=1
        continue
    fi
    grep -q "$licence_tag" "$file" && continue
    licence="$licence_tag $(licence_of "$file")"
    case $style in
    slashes) first="// $copyright" second="// $licence" ;;
    hash) first="# $copyright" second="# $licence" ;;
    xml) first="<!-- $copyright -->" second="<!-- $licence -->" ;;
    roff) first=".\\\" $copyright" second=".\\\" $licence" ;;
    esac
    # Where the lines go: past a shebang or XML prologue, then past the opening comment block;
    # a Markdown file keeps its title line first.
    tmp=$(mktemp)
    awk -v style="$style" -v md="$([[ $file == *.md ]] && echo 1 || echo 0)" \
        -v first="$first" -v second="$second" '
        function is_comment(line) {
            if (style == "slashes") return line ~ /^\/\//
            if (style == "hash") return line ~ /^#/ && line !~ /^#!/
            if (style == "roff") return line ~ /^\.\\"/
            return line ~ /^<!--.*-->$/
        }
        { lines[NR] = $0 }
        END {
            at = 1
            if (lines[1] ~ /^#!/) at = 2
            if (style == "xml") {
                while (at <= NR && (lines[at] ~ /^<\?xml/ || lines[at] ~ /^<!DOCTYPE/)) at++
            }
            if (md && style == "xml") at = 2
            else if (at > 1 || is_comment(lines[at])) {
                while (at <= NR && is_comment(lines[at])) at++
            }
            for (i = 1; i < at; i++) print lines[i]
            print first
            print second
            for (i = at; i <= NR; i++) print lines[i]
        }' "$file" >"$tmp"
    # Keep the file's mode (scripts stay executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
done
exit $status
