#!/usr/bin/env bash
# Every combination of QV_BUILD_TESTS and QV_BUILD_BENCH builds. This build, with both on, has
# built everything; each other combination is configured beside it (a name in
# target_link_libraries that is no target fails there), and every command it would run, compile,
# link or generate, must be one that this build ran, paths aside. So a combination builds without
# compiling anything twice.
# Usage: build_options_test.sh SOURCE_DIR BUILD_DIR NINJA [CMAKE_OPTION...]
set -euo pipefail

source_dir=$1
build_dir=$2
ninja=$3
shift 3
failures=0

commands_of() {
  "$ninja" -C "$1" -t commands | sed "s|$1|BUILD|g" | sort -u
}

full=$(mktemp "${TMPDIR:-/tmp}/qv-options-XXXXXX")
trap 'rm -f "$full"' EXIT
commands_of "$build_dir" >"$full"

for tests in OFF ON; do
  for bench in OFF ON; do
    [[ $tests == ON && $bench == ON ]] && continue
    folder=$build_dir/option-builds/tests-$tests-bench-$bench
    if ! log=$(cmake -S "$source_dir" -B "$folder" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" "$@" \
      -DQV_BUILD_TESTS=$tests -DQV_BUILD_BENCH=$bench 2>&1); then
      echo "FAIL: tests $tests, benchmarks $bench: the build does not configure:"
      echo "$log"
      failures=$((failures + 1))
      continue
    fi
    extra=$(commands_of "$folder" | comm -23 - "$full")
    if [[ -n $extra ]]; then
      echo "FAIL: tests $tests, benchmarks $bench: commands the full build never ran:"
      echo "$extra"
      failures=$((failures + 1))
    fi
    if ! "$ninja" -C "$folder" -n >/dev/null; then
      echo "FAIL: tests $tests, benchmarks $bench: its build is incomplete"
      failures=$((failures + 1))
    fi
  done
done

if ((failures > 0)); then
  exit 1
fi
echo "every combination of tests and benchmarks builds with this build's commands"
