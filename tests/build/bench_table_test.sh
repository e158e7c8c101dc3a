#!/usr/bin/env bash
# scripts/bench_table.py over benchmark results made here: a whole process beside its peer shows
# the ratio of the medians as its figure; a goal given as a ratio is judged on the ratio, not on
# the time; a row whose run failed (once, however many repetitions failed) and a program that
# ended badly show as errors, never as goals missed; an in-process micro-benchmark has its own
# section; the folder's growth is a ratio of two whole runs; each row carries the load its
# program met.
# Usage: bench_table_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-bench-table-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cat >"$work/process_bench.json" <<'EOF'
{"context": {"load_avg": [12.5, 10, 8]}, "benchmarks": [
 {"run_name": "fast/iterations:1/manual_time", "run_type": "iteration", "real_time": 6,
  "time_unit": "ms", "whole_process": 1, "figure_ms": 6, "goal_ms": 10, "peer_ms": 3},
 {"run_name": "broken/iterations:1/manual_time", "run_type": "iteration",
  "error_occurred": true, "error_message": "our program's run failed", "real_time": 0,
  "time_unit": "ms"},
 {"run_name": "broken/iterations:1/manual_time", "run_type": "iteration", "repetition_index": 1,
  "error_occurred": true, "error_message": "our program's run failed", "real_time": 0,
  "time_unit": "ms"},
 {"run_name": "slower_than_peer", "run_type": "iteration", "real_time": 12, "time_unit": "ms",
  "whole_process": 1, "figure_ms": 12, "goal_ms": 0, "peer_ms": 10, "goal_ratio": 1,
  "rss_kib": 2048, "goal_rss_kib": 4096, "peer_rss_kib": 1024}
]}
EOF
cat >"$work/folder_process_bench.json" <<'EOF'
{"context": {"load_avg": [4]}, "benchmarks": [
 {"run_name": "folder_save/10000", "run_type": "iteration", "real_time": 20, "time_unit": "ms",
  "whole_process": 1, "figure_ms": 20, "goal_ms": 500, "peer_ms": 10},
 {"run_name": "folder_save/50000", "run_type": "iteration", "real_time": 150, "time_unit": "ms",
  "whole_process": 1, "figure_ms": 150, "goal_ms": 500, "peer_ms": 40}
]}
EOF
cat >"$work/display_bench.json" <<'EOF'
{"context": {"load_avg": [3]}, "benchmarks": [
 {"run_name": "one_field", "run_type": "iteration", "real_time": 1500, "time_unit": "ns",
  "goal_us": 2},
 {"run_name": "one_field", "run_type": "aggregate", "aggregate_name": "median",
  "real_time": 2500, "time_unit": "ns", "goal_us": 2}
]}
EOF
echo "error: ended with status 134" >"$work/crashed_bench.status"

status=0
table=$(python3 "$source_dir/scripts/bench_table.py" "$work" 2>&1) || status=$?
((status == 0)) || fail "status $status: $table"

# Each line's cells, blanks squeezed, in the order they must come.
section=""
while IFS= read -r expected; do
  [[ -z $expected || $expected == \#* ]] && continue
  if [[ $expected == section:* ]]; then
    section=${expected#section:}
    continue
  fi
  squeezed=$(sed -n "/^$section/,/^\$/p" <<<"$table" | tr -s ' ')
  [[ $squeezed == *"$expected"* ]] || fail "no \"$expected\" under \"$section\" in:"$'\n'"$table"
done <<'EOF'
section:Whole processes, each beside its peer
 fast 2.00 6 ms 3 ms 10 ms ok 12.5
 broken error: our program's run failed - - - error 12.5
 slower_than_peer 1.20 12 ms 10 ms ratio 1.00 MISS 12.5
 slower_than_peer (rss kib) 2.00 2,048 KiB 1,024 KiB 4,096 KiB ok 12.5
 folder_save/50000 3.75 150 ms 40 ms 500 ms ok 4.0
 folder_save 10,000 -> 50,000 files 7.50x - - 6x MISS
section:In-process micro-benchmarks
 one_field 2.5 us 2 us MISS 3.0
section:Programs that did not run to a clean end
 crashed_bench error: ended with status 134
EOF

micro=$(sed -n '/^In-process/,/^$/p' <<<"$table")
[[ $micro != *broken* && $micro != *fast* ]] || fail "a whole process among the micro-benchmarks"
[[ $(grep -c one_field <<<"$table") == 1 ]] || fail "the median and the run both shown"
[[ $(grep -c broken <<<"$table") == 1 ]] || fail "an error shown once for each repetition"
[[ $table == "Load average now"* ]] || fail "no load average first in: $table"

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "bench table: all cases pass"
