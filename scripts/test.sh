#!/usr/bin/env bash
# Checks formatting and clang-tidy, then builds everything and runs the whole test suite: the
# release build, then the debug build under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the clang++ build, whose tests run each fuzz target for a few seconds; last, the Debian
# package, built once outside the source tree, checked with lintian, unpacked and run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
scripts/lint.sh
cmake --workflow --preset default
cmake --workflow --preset debug
cmake --workflow --preset fuzz
scripts/check_package.sh
