#!/usr/bin/env bash
# The browser build and its tests: builds the web preset, checks its layers against
# src/layers.txt (tests/build/layers_build_test.sh), then runs the page (tests/web) in
# headless Chromium against the default build's qvmouse, which must be built already
# (scripts/test.sh runs this after the default build, where scripts/setup.sh web has installed
# emscripten and Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web >/dev/null
cmake --build --preset web
# The layers hold in the browser build too.
tests/build/layers_build_test.sh "$PWD" "$PWD/build/web"
ctest --preset default -R '^web\.'
