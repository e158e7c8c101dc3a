#!/usr/bin/env bash
# scripts/tidy_cached.py on a small project of its own: a clean file is analysed once and then
# taken from the cache, also from a copy of the project in another folder; a change to the file,
# to a header it includes, to a NOLINT comment, to its compile command or to .clang-tidy
# analyses it again; a finding is printed, fails the run and is never kept.
# Usage: lint_cache_test.sh SOURCE_DIR
set -euo pipefail

tidy=$(cd "$1" && pwd)/scripts/tidy_cached.py
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-lint-cache-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QV_LINT_CACHE=$work/cache QV_LINT_JOBS=2
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The project: one source, one header, its compile database and the checks.
make_project() {
  mkdir -p "$1/build"
  printf 'int twice(int value);\n' >"$1/twice.h"
  printf '#include "twice.h"\nint twice(int value) { return value * 2; }\n' >"$1/twice.cpp"
  printf 'Checks: "-*,modernize-use-nullptr"\nWarningsAsErrors: "*"\nHeaderFilterRegex: ".*"\n' >"$1/.clang-tidy"
  write_database "$1" ""
}

write_database() {
  printf '[{"directory": "%s/build", "file": "%s/twice.cpp", "command": "c++ %s -c %s/twice.cpp -o twice.o"}]\n' \
    "$1" "$1" "$2" "$1" >"$1/build/compile_commands.json"
}

# expect FOLDER STATUS TEXT WHAT: the run in FOLDER ends with STATUS and says TEXT.
expect() {
  local status=0 output
  output=$(cd "$1" && echo twice.cpp | "$tidy" build 2>&1) || status=$?
  if [[ $status != "$2" || $output != *"$3"* ]]; then
    fail "$4: expected status $2 and \"$3\", got $status: $output"
  fi
}

project=$work/project
make_project "$project"
expect "$project" 0 "1 files analysed, 0 from the cache" "the first run"
expect "$project" 0 "0 files analysed, 1 from the cache" "the second run"
cp -r "$project" "$work/copy"
write_database "$work/copy" ""
expect "$work/copy" 0 "0 files analysed, 1 from the cache" "a copy in another folder"

printf 'int* none() { return 0; }\n' >>"$project/twice.h"
expect "$project" 1 "use nullptr" "a finding in the header"
expect "$project" 1 "1 files analysed, 0 from the cache" "the finding again"
sed -i 's|return 0; }|return 0; }  // NOLINT|' "$project/twice.h"
expect "$project" 0 "1 files analysed, 0 from the cache" "a NOLINT comment"
expect "$project" 0 "0 files analysed, 1 from the cache" "after the NOLINT comment"
printf '// a comment\n' >>"$project/twice.cpp"
expect "$project" 0 "1 files analysed, 0 from the cache" "a change to the file"
write_database "$project" "-DNAME=1"
expect "$project" 0 "1 files analysed, 0 from the cache" "another compile command"
printf 'CheckOptions: []\n' >>"$project/.clang-tidy"
expect "$project" 0 "1 files analysed, 0 from the cache" "another .clang-tidy"
expect "$project" 0 "0 files analysed, 1 from the cache" "the same again"
QV_LINT_CACHE=off expect "$project" 0 "1 files analysed, 0 from the cache" "the cache off"

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "lint cache: all cases passed"
