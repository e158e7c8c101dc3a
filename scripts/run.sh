#!/usr/bin/env bash
# Builds qvmouse and starts it on the built-in display manager, in a demo folder under the
# build tree that holds a few sample cursors. Arguments go to qvmouse.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
# Only the programs: the tests and benchmarks need the packages of the test set-up.
cmake --preset default -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default --target qvmouse qvtest demo_folder
cd build/default/demo
exec ../src/mouse/qvmouse "$@"
