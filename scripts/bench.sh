#!/usr/bin/env bash
# Builds and runs every benchmark, the whole-process ones beside their peers (dialog --form on a
# pty of the same size, X11's bitmap under the same Xvfb, ls -l of the same folder) in
# alternating runs, and prints one table: figure, goal, peer, ratio to the peer, goal met.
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
    continue
  fi
  echo "== $name"
  "$build_dir/bench/$name" --benchmark_out="$results/$name.json" --benchmark_out_format=json ||
    echo "== $name failed with status $?"
done
fi

python3 - "$results" <<'EOF'
import json, pathlib, re, sys

to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
rows = []
folder = {}

def number(value):
    if value is None:
        return "-"
    return f"{value:,.0f}" if abs(value) >= 100 else f"{value:,.3g}"

for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    data = json.loads(path.read_text() or "{}")
    benchmarks = data.get("benchmarks", [])
    has_median = {b["run_name"] for b in benchmarks if b.get("aggregate_name") == "median"}
    for b in benchmarks:
        if b.get("error_occurred"):
            rows.append((b["name"], "error: " + b.get("error_message", ""), "", "", "", "MISS"))
            continue
        if b["run_type"] == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b["run_type"] == "iteration" and b["run_name"] in has_median:
            continue
        name = re.sub(r"/(iterations:\d+|repeats:\d+|manual_time|real_time)", "", b["run_name"])
        counters = {k: v for k, v in b.items() if isinstance(v, (int, float))}
        time_ms = counters.get("figure_ms", b["real_time"] * to_ms[b["time_unit"]])
        goals = [k for k in counters if k.startswith("goal_")]
        if not goals:
            rows.append((name, number(time_ms) + " ms", "none", "-", "-", "?"))
        for goal_key in goals:
            what = goal_key[len("goal_"):]
            goal = counters[goal_key]
            if what in to_ms:
                figure = time_ms / to_ms[what]
                peer = counters.get("peer_ms")
                peer = None if peer is None else peer / to_ms[what]
                unit = what
            else:
                figure = counters.get(what)
                peer = counters.get("peer_" + what)
                unit = what.replace("_", " ")
            if figure is None:
                continue
            ratio = f"{figure / peer:.2f}" if peer else "-"
            met = "ok" if goal <= 0 or figure <= goal else "MISS"
            rows.append((name, f"{number(figure)} {unit}", f"{number(goal)}", number(peer), ratio, met))
            match = re.match(r"(folder_\w+)/(\d+)", name)
            if match and what == "ms":
                folder[(match.group(1), int(match.group(2)))] = figure

for (step, count), figure in sorted(folder.items()):
    if count == 50000 and (step, 10000) in folder:
        base = folder[(step, 10000)]
        if base < 1 and figure < 1:  # both within the noise of a whole process's run
            rows.append((f"{step} 10,000 -> 50,000", "both under 1 ms", "6x", "-", "-", "ok"))
            continue
        growth = figure / max(base, 1e-9)
        rows.append((f"{step} 10,000 -> 50,000", f"{growth:.2f}x", "6x", "-", "-",
                     "ok" if growth <= 6 else "MISS"))

header = ("benchmark", "figure", "goal", "peer", "ratio", "met")
widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
for row in [header, tuple("-" * w for w in widths)] + rows:
    print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)))
EOF
