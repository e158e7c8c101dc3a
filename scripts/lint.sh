#!/usr/bin/env bash
# Checks the formatting of every C++ file and runs clang-tidy over the sources; exits non-zero
# on the first finding. Needs a configured build/default (for compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
if [[ ${1:-} != --format-only ]]; then
  [[ -f build/default/compile_commands.json ]] || cmake --preset default >/dev/null
  git ls-files 'src/*.cpp' 'bench/*.cpp' 'demo/*.cpp' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet
fi
