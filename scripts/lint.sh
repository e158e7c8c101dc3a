#!/usr/bin/env bash
# Checks the layers' includes and the formatting of every C++ file, and runs clang-tidy over
# the sources, the tests, the benchmarks and the fuzz targets; exits non-zero on any finding.
# Configures build/default first, so that its compile_commands.json holds every file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/check_layers.sh
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
if [[ ${1:-} == --format-only ]]; then
  exit 0
fi
cmake --preset default >/dev/null
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'demo/*.cpp' 'fuzz/*.cpp' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet >"$report" 2>&1; then
  grep -v 'warnings generated' "$report"
  echo "lint: clang-tidy found problems"
  exit 1
fi
echo "lint: formatting and clang-tidy clean"
