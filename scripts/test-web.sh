#!/usr/bin/env bash
# Plays the browser build (build-web/, made by scripts/build-web.sh) in Debian's headless
# Chromium through tests/web/ (puppeteer-core, driving the chromium on PATH; it never downloads
# a browser of its own). Screenshots and figures go to build-web/test/.
#
#   scripts/test-web.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ ! -f build-web/index.js ]; then
    echo "build-web/ holds no build: run scripts/build-web.sh first" >&2
    exit 2
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
missing=()
for p in chromium nodejs npm; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        # A node from elsewhere (nodesource) brings its own npm.
        if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
        if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd tests/web
# puppeteer-core's own download of a browser is off: the test drives Debian's chromium.
export PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
    npm ci --no-audit --no-fund
fi
exec node test.mjs "$root/build-web"
