#!/usr/bin/env bash
# Start-up against its floor: the game's first interactive frame (the main menu, drawn, with
# its screenshot written) against woodcurl_bare_window (the same window and GLES 3.0 context,
# one cleared frame read back), timed as whole processes from outside, in turn (A B A B ...) so
# that a drift of the machine touches both alike. The headless pair runs the game without any
# window against the bare program starting SDL without video.
#
#   scripts/startup-bench.sh [-n RUNS] [--bin DIR]      (default: 9 runs, build/bin)
#
# Prints per mode the median and spread (min..max) of each side and of the pairwise ratio.
set -euo pipefail

runs=9
bin="$(cd "$(dirname "$0")/.." && pwd)/build/bin"
while [ $# -gt 0 ]; do
    case "$1" in
    -n) runs="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    *) echo "usage: $0 [-n RUNS] [--bin DIR]" >&2; exit 2 ;;
    esac
done
for exe in woodcurl woodcurl_bare_window; do
    [ -x "$bin/$exe" ] || { echo "missing $bin/$exe (build first)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Wall milliseconds of one run of the command; a failed run stops the script.
run_ms() {
    local start end
    start=$(date +%s%N)
    if ! "$@" >"$work/out.log" 2>&1; then
        echo "failed: $*" >&2
        tail -5 "$work/out.log" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# median min max of the numbers on stdin, one a line
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s %s %s\n", m, v[1], v[NR] }'
}

game() {
    # A returning player's start: the saves exist (made by the first run). A first start also
    # creates them, durably, and how long that takes is the disk's business, not the game's.
    "$bin/woodcurl" --headless --exit-when-interactive --seed 1 --data-dir "$work/data" "$@"
}

measure() {
    local mode="$1"
    shift
    local a b i
    : >"$work/a" && : >"$work/b" && : >"$work/r"
    if [ "$mode" = offscreen ]; then
        game --screenshot "$work/shot.png" >/dev/null 2>&1 # warm the caches
    else
        game >/dev/null 2>&1
    fi
    for ((i = 0; i < runs; i++)); do
        if [ "$mode" = offscreen ]; then
            a=$(run_ms game --screenshot "$work/shot.png")
            b=$(run_ms "$bin/woodcurl_bare_window")
        else
            a=$(run_ms game)
            b=$(run_ms "$bin/woodcurl_bare_window" --headless)
        fi
        echo "$a" >>"$work/a"
        echo "$b" >>"$work/b"
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/r"
    done
    read -r am amin amax < <(stats <"$work/a")
    read -r bm bmin bmax < <(stats <"$work/b")
    read -r rm rmin rmax < <(stats <"$work/r")
    awk -v mode="$mode" -v am="$am" -v amin="$amin" -v amax="$amax" -v bm="$bm" -v bmin="$bmin" \
        -v bmax="$bmax" -v rm="$rm" -v rmin="$rmin" -v rmax="$rmax" -v n="$runs" 'BEGIN {
        printf "%-9s game %7.1f ms (%.1f..%.1f)  bare %6.1f ms (%.1f..%.1f)  ratio %.2f (%.2f..%.2f)  %d pairs\n",
            mode, am / 1000, amin / 1000, amax / 1000, bm / 1000, bmin / 1000, bmax / 1000, rm, rmin, rmax, n }'
}

"$bin/woodcurl" --headless --exit-when-interactive --seed 1 --data-dir "$work/data" \
    --report "$work/report.json" >/dev/null 2>&1
frame=$(sed -n 's/.*"first_interactive_frame": \([0-9]*\).*/\1/p' "$work/report.json")
echo "first interactive frame: ${frame:-none}"
measure offscreen
measure headless
