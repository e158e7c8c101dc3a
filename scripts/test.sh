#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the release build and its tests first, so that
# a compile error shows at once, and the browser build's test where its tools are; then
# formatting, shellcheck and clang-tidy (on that build's compile database); then the debug build
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the clang++ build, whose tests run
# each fuzz target for a few seconds; last, the Debian packages, built once outside the source
# tree, checked with lintian, unpacked and run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --workflow --preset default
# The browser build and its test, only where scripts/setup.sh web has put their tools: CI, which
# installs the test packages alone, goes without (emscripten and Chromium are large).
if command -v em++ >/dev/null && command -v chromium >/dev/null; then
  scripts/web_test.sh
fi
scripts/lint.sh
cmake --workflow --preset debug
cmake --workflow --preset fuzz
scripts/check_package.sh
