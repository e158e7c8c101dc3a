#!/usr/bin/env bash
# Builds the programs (the run preset, build/run: no tests, no benchmarks, a folder no test build
# shares) and starts qvmouse on the built-in display manager in the demo folder, which holds a
# few sample cursors. Arguments go to qvmouse.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset run >/dev/null
cmake --build --preset run
qvmouse=$PWD/build/run/src/mouse/qvmouse
demo=build/run/demo
cd "$demo"
exec "$qvmouse" "$@"
