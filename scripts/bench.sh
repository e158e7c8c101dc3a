#!/usr/bin/env bash
# Builds and runs every benchmark, the whole-process ones beside their peers (dialog --form on a
# pty of the same size, X11's bitmap under the same Xvfb, ls -l of the same folder, dialog
# --version, the shell, ImageMagick's mogrify over the same cursors) in alternating runs, and
# prints the table of scripts/bench_table.py: the whole processes with the ratio to their peer
# as the figure, apart from the in-process micro-benchmarks, each row with the load average its
# program met; a run that failed is an error, not a goal missed.
#   QV_BENCH_PRESET     the CMake preset to build with (default: release, -O2 without debug info)
#   QV_BENCH_BUILD_DIR  its build folder (default: build/PRESET)
#   QV_BENCH_FILTER     a regular expression of benchmark programs to run (default: all)
#   QV_BENCH_RUNS       runs of each side of the whole-process benchmarks (default: 21)
#   QV_BENCH_TABLE_ONLY when 1, only the table of the results already kept
# The JSON of each program is kept in BUILD_DIR/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${QV_BENCH_PRESET:-release}
build_dir=${QV_BENCH_BUILD_DIR:-build/$preset}
filter=${QV_BENCH_FILTER:-.}

results="$build_dir/bench-results"
if [[ ${QV_BENCH_TABLE_ONLY:-0} != 1 ]]; then
scripts/setup.sh bench
cmake --preset "$preset" -B "$build_dir" >/dev/null
programs=()
for source in bench/*_bench.cpp; do
  name=$(basename "$source" .cpp)
  if [[ $name =~ $filter ]]; then
    programs+=("$name")
  fi
done
cmake --build "$build_dir" -j6 --target "${programs[@]}"

rm -rf "$results"
mkdir -p "$results"
for name in "${programs[@]}"; do
  if [[ ! -x $build_dir/bench/$name ]]; then
    echo "== $name: not built here (its library is missing), skipped"
    echo "skipped: not built here (its library is missing)" >"$results/$name.status"
    continue
  fi
  echo "== $name"
  if "$build_dir/bench/$name" --benchmark_out="$results/$name.json" --benchmark_out_format=json; then
    :
  else
    status=$?
    echo "== $name failed with status $status"
    echo "error: ended with status $status" >"$results/$name.status"
  fi
done
# The browser build's page (bench/web_page_bench.py), where the web preset has built it and
# Chromium is there to load it.
if [[ web_page_bench =~ $filter ]]; then
  echo "== web_page_bench"
  if [[ ! -f build/web/page/qvmouse.wasm ]] || ! command -v chromium >/dev/null; then
    echo "skipped: no web build (cmake --preset web) or no Chromium" \
      >"$results/web_page_bench.status"
  elif /usr/bin/python3 bench/web_page_bench.py build/web/page 7 \
    --json "$results/web_page_bench.json"; then
    :
  else
    echo "error: ended with status $?" >"$results/web_page_bench.status"
  fi
fi
fi

python3 scripts/bench_table.py "$results"
