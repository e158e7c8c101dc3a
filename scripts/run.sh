#!/usr/bin/env bash
# Builds the programs (the run preset, build/run: no tests, no benchmarks, a folder no test build
# shares) and starts qvmouse on the built-in display manager in the user's cursor folder,
# ${XDG_DATA_HOME:-~/.local/share}/qvmouse/cursors, given the sample cursors it lacks. Nothing
# there is ever replaced: a rebuild, or a new clone, keeps the cursors saved in it. Arguments go
# to qvmouse.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset run >/dev/null
cmake --build --preset run
qvmouse=$PWD/build/run/src/mouse/qvmouse
folder=$(scripts/cursor_folder.sh build/run/sample_cursors)
cd "$folder"
exec "$qvmouse" "$@"
