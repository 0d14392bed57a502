#!/usr/bin/env bash
# Runs one fuzz target for ctest.
#   run.sh replay TARGET REGRESSIONS          every kept input once; any crash fails
#   run.sh fuzz TARGET REGRESSIONS WORK RUNS MAX_LEN SEED...
#       fuzzes for RUNS inputs (at most WOODCURL_FUZZ_SECONDS, default 120 s) from a fresh copy
#       of the seeds; a crashing input is kept in REGRESSIONS, where the replay finds it again.
# WOODCURL_FUZZ_SEED (default 1) fixes the fuzzer's random choices, so a run is repeatable.
set -euo pipefail
mode=$1 target=$2 regressions=$3

if [ "$mode" = replay ]; then
    mapfile -t kept < <(find "$regressions" -type f ! -name '.*' 2>/dev/null | sort)
    if [ ${#kept[@]} -eq 0 ]; then
        echo "no kept inputs in $regressions"
        exit 0
    fi
    exec "$target" "${kept[@]}"
fi

work=$4 runs=$5 max_len=$6
shift 6
rm -rf "$work"
mkdir -p "$work/corpus" "$work/crashes" "$work/tmp"
# Seeds are named by their content, as the fuzzer names its own inputs: files of one name in
# two folders both stay.
for seed in "$@"; do
    if [ ! -e "$seed" ]; then
        echo "missing seed $seed" >&2
        exit 1
    fi
    while IFS= read -r -d '' file; do
        sum=$(sha1sum "$file")
        cp "$file" "$work/corpus/${sum%% *}"
    done < <(find "$seed" -type f ! -name '.*' -size -1048576c -print0)
done

status=0
TMPDIR="$work/tmp" "$target" -seed="${WOODCURL_FUZZ_SEED:-1}" -runs="$runs" \
    -max_total_time="${WOODCURL_FUZZ_SECONDS:-120}" -max_len="$max_len" -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
    "$work/corpus" || status=$?

shopt -s nullglob
found=("$work"/crashes/*)
if [ ${#found[@]} -gt 0 ]; then
    mkdir -p "$regressions"
    for f in "${found[@]}"; do
        cp "$f" "$regressions/"
        echo "kept $(basename "$f") in $regressions"
    done
fi
if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    exit 1
fi
