#!/usr/bin/env bash
# Plays levels 1 to N headless with the built-in player for each cohort, seed and skill, and
# writes build/playtest/report.json and report.html (see docs/levels.md). Builds first if
# needed. Options: --levels N, --cohorts all|shaping|a,b, --seeds K, --skills 0.5,1, --jobs J,
# --frames CAP, --out DIR (tools/playtest/playtest.py --help).
set -euo pipefail
cd "$(dirname "$0")/.."
case " $* " in *" --help "* | *" -h "*) exec python3 tools/playtest/playtest.py --help ;; esac
if [ ! -x build/bin/woodcurl ] || [ -z "${PLAYTEST_NO_BUILD:-}" ]; then
    scripts/build.sh >/dev/null
fi
exec python3 tools/playtest/playtest.py "$@"
