#!/usr/bin/env bash
# Runs every fuzz target (or those named) for SECONDS each, all at once, in the fuzz build
# (clang++, libFuzzer, ASan and UBSan). New inputs go to build/fuzz/fuzz/corpus/<target>, a crash
# to build/fuzz/fuzz/artifacts/; a crash's input belongs in fuzz/regressions/<target>/ with a
# name that says what it broke, next to the fix.
#   scripts/fuzz.sh 600                      every target for ten minutes
#   scripts/fuzz.sh 60 interpreter key_decoder
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

build=build/fuzz/fuzz
if (($# == 0)); then
  targets=()
  for corpus in fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
  done
  set -- "${targets[@]}"
fi
mkdir -p "$build/logs" "$build/artifacts"
pids=()
for target in "$@"; do
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$build/artifacts/$target-")
  [[ -f fuzz/$target.dict ]] && options+=(-dict="fuzz/$target.dict")
  inputs=("fuzz/corpus/$target")
  [[ -d fuzz/regressions/$target ]] && inputs+=("fuzz/regressions/$target")
  mkdir -p "$build/corpus/$target"
  "$build/fuzz_$target" "${options[@]}" "$build/corpus/$target" "${inputs[@]}" \
    >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-16s %12s %10s  %s\n' target inputs 'inputs/s' result
for index in "${!pids[@]}"; do
  target=${*:index+1:1}
  result=clean
  wait "${pids[index]}" || { result="CRASH: see $build/logs/$target.log"; failed=1; }
  log=$build/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-16s %12s %10s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "$result"
done
exit "$failed"
