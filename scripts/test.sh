#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the release build, then the debug build
# under AddressSanitizer and UndefinedBehaviorSanitizer; then checks formatting and clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --workflow --preset default
cmake --workflow --preset debug
scripts/lint.sh
