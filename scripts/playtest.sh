#!/usr/bin/env bash
# Plays levels 1 to N headless with the built-in player for each cohort, seed and skill, in
# parallel runs, and writes build/playtest/report.json, report.html and levels.md (see
# docs/levels.md). Builds first. Options: --levels N, --cohorts all|shaping|a,b, --seeds K,
# --skills 0.5,1, --jobs J, --frames CAP, --out DIR, --render REPORT.json (--help).
# PLAYTEST_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."
case " $* " in
*" --help "* | *" -h "* | *" --render "*) exec python3 tools/playtest/playtest.py "$@" ;;
esac
if [ ! -x build/bin/woodcurl ] || [ -z "${PLAYTEST_NO_BUILD:-}" ]; then
    scripts/build.sh >/dev/null
fi
exec python3 tools/playtest/playtest.py "$@"
