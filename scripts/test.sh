#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   scripts/test.sh             the release build's tests
#   scripts/test.sh --sanitize  then the sanitizer build's tests and the fuzz targets
# CI (CI=true) always runs both stages. WOODCURL_JOBS=N caps the parallel jobs (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=false
if [ "${CI:-}" = true ]; then
    sanitize=true
fi
for arg in "$@"; do
    case "$arg" in
    --sanitize) sanitize=true ;;
    *)
        echo "unknown option $arg (use --sanitize)" >&2
        exit 2
        ;;
    esac
done

scripts/setup.sh
scripts/build.sh
jobs=${WOODCURL_JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "$sanitize" = true ]; then
    # AddressSanitizer, UBSan and the fuzz targets, all in one clang build (docs/testing.md).
    if [ ! -f build-debug/build.ninja ]; then
        cmake --preset debug
    fi
    cmake --build --preset debug -j "$jobs"
    ctest --test-dir build-debug --output-on-failure -j "$jobs"
fi
