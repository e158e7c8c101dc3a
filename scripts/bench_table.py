#!/usr/bin/env python3
"""Prints scripts/bench.sh's table from the JSON of each benchmark program in a folder.

Three sections: whole processes timed beside their peers in alternating runs, whose figure is the
ratio of our median to the peer's (both met the same load, so the ratio holds where the times
do not); whole processes without a peer; and in-process micro-benchmarks, one function in a loop
inside the benchmark program. A row whose run failed shows as an error, never as a goal missed.
Each row carries the machine's load average (1 minute) when its program started.
  bench_table.py RESULTS_FOLDER
A program that ended badly leaves NAME.status (its exit status) beside NAME.json.
"""
import json
import pathlib
import re
import sys

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
# Programs whose every benchmark runs whole processes beside their peers, so that an error of
# theirs is filed there too; and those that time whole processes alone.
PEER_PROGRAMS = {"batch_memory_bench", "folder_process_bench", "process_bench",
                 "start_on_pty_bench"}
WHOLE_PROCESS_PROGRAMS = {"cursortool_bench", "motion_backlog_x11_bench", "web_page_bench"}
UNITS = {"rss_kib": "KiB"}
WHOLE_PROCESS_ROWS = {"pointer_motion_cpu_in_mode_7_under_xvfb"}


def number(value):
    if value is None:
        return "-"
    return f"{value:,.0f}" if abs(value) >= 100 else f"{value:,.3g}"


def row_name(run_name):
    return re.sub(r"/(iterations:\d+|repeats:\d+|manual_time|real_time)", "", run_name)


def kept_results(benchmarks):
    """The median of repeated benchmarks, the single run of the others; an error once, however
    many repetitions met it."""
    has_median = {b["run_name"] for b in benchmarks if b.get("aggregate_name") == "median"}
    failed = set()
    for b in benchmarks:
        if b.get("error_occurred"):
            if b["run_name"] not in failed:
                failed.add(b["run_name"])
                yield b
        elif b["run_type"] == "aggregate":
            if b.get("aggregate_name") == "median":
                yield b
        elif b["run_name"] not in has_median:
            yield b


def judged(figure, goal):
    if goal is None or goal <= 0:
        return "no goal"
    return "ok" if figure <= goal else "MISS"


def measures(b):
    """(what, ours, peer, goal, unit) for each goal the benchmark carries."""
    counters = {k: v for k, v in b.items() if isinstance(v, (int, float))}
    time_ms = counters.get("figure_ms", b["real_time"] * TO_MS[b["time_unit"]])
    goals = [k[len("goal_"):] for k in counters if k.startswith("goal_") and k != "goal_ratio"]
    if "goal_ratio" in counters and "ms" not in goals:
        goals.insert(0, "ms")
    if not goals:
        goals = ["ms"]
    for what in goals:
        goal = counters.get("goal_" + what)
        if what in TO_MS:
            peer = counters.get("peer_ms")
            scale = TO_MS[what]
            yield ("time", time_ms / scale, None if peer is None else peer / scale, goal, what)
        elif what in counters:
            unit = UNITS.get(what, what.replace("_", " "))
            yield (what, counters[what], counters.get("peer_" + what), goal, unit)


def peer_rows(name, b, load):
    rows = []
    for what, ours, peer, goal, unit in measures(b):
        ratio = ours / peer if peer else None
        goal_ratio = b.get("goal_ratio") if what == "time" else None
        if goal_ratio is not None and ratio is not None:
            goal_text, met = f"ratio {goal_ratio:.2f}", judged(ratio, goal_ratio)
        else:
            goal_text = "-" if not goal or goal <= 0 else f"{number(goal)} {unit}"
            met = judged(ours, goal)
        label = name if what == "time" else f"{name} ({what.replace('_', ' ')})"
        ratio_text = "no peer" if ratio is None else f"{ratio:.2f}"
        rows.append((label, ratio_text, f"{number(ours)} {unit}",
                     "-" if peer is None else f"{number(peer)} {unit}", goal_text, met, load))
    return rows


def plain_rows(name, b, load):
    rows = []
    for _what, ours, _peer, goal, unit in measures(b):
        goal_text = "-" if not goal or goal <= 0 else f"{number(goal)} {unit}"
        rows.append((name, f"{number(ours)} {unit}", goal_text, judged(ours, goal), load))
    return rows


def error_row(name, message, width, load):
    cells = [name, "error: " + message] + ["-"] * (width - 4) + ["error", load]
    return tuple(cells)


def section_of(program, b, has_peers):
    if "whole_process" in b or (b.get("error_occurred") and has_peers):
        return "peer"
    if program in WHOLE_PROCESS_PROGRAMS or row_name(b["run_name"]) in WHOLE_PROCESS_ROWS:
        return "alone"
    return "micro"


WIDTH = {"peer": 7, "alone": 5, "micro": 5}


def program_rows(program, data, sections, times):
    load_avg = data.get("context", {}).get("load_avg") or []
    load = f"{load_avg[0]:.1f}" if load_avg else "-"
    benchmarks = data.get("benchmarks", [])
    has_peers = program in PEER_PROGRAMS or any("whole_process" in b for b in benchmarks)
    for b in kept_results(benchmarks):
        name = row_name(b["run_name"])
        section = section_of(program, b, has_peers)
        if b.get("error_occurred"):
            message = b.get("error_message", "")
            sections[section].append(error_row(name, message, WIDTH[section], load))
        elif section == "peer":
            sections["peer"].extend(peer_rows(name, b, load))
            times[name] = b.get("figure_ms")
        else:
            sections[section].extend(plain_rows(name, b, load))


def folder_growth(times):
    """The folder benchmark's second goal: a step's run at 50,000 files within 6 times its
    run at 10,000 (our medians in ms by row name)."""
    runs = {}
    for name, figure in times.items():
        match = re.fullmatch(r"(folder_\w+)/(\d+)", name)
        if match and figure is not None:
            runs[(match.group(1), int(match.group(2)))] = figure
    rows = []
    for (step, count), figure in sorted(runs.items()):
        if count == 50000 and (step, 10000) in runs:
            growth = figure / max(runs[(step, 10000)], 1e-9)
            rows.append((f"{step} 10,000 -> 50,000 files", f"{growth:.2f}x", "-", "-", "6x",
                         judged(growth, 6), "-"))
    return rows


def collect(folder):
    sections = {"peer": [], "alone": [], "micro": [], "ended": []}
    times = {}
    for path in sorted(folder.glob("*.json")):
        program = path.stem
        status_file = path.with_suffix(".status")
        try:
            data = json.loads(path.read_text() or "{}")
        except json.JSONDecodeError:
            data = {}
        program_rows(program, data, sections, times)
        if status_file.exists():
            sections["ended"].append((program, status_file.read_text().strip()))
        elif not data.get("benchmarks"):
            sections["ended"].append((program, "error: no results"))
    for path in sorted(folder.glob("*.status")):
        if not path.with_suffix(".json").exists():
            sections["ended"].append((path.stem, path.read_text().strip()))
    sections["peer"].extend(folder_growth(times))
    return sections


HEADERS = {
    "peer": ("benchmark", "figure: ours/peer", "ours", "peer", "goal", "met", "load"),
    "alone": ("benchmark", "figure", "goal", "met", "load"),
    "micro": ("benchmark", "figure", "goal", "met", "load"),
    "ended": ("program", "how it ended"),
}
TITLES = {
    "peer": "Whole processes, each beside its peer in alternating runs "
            "(figure: our median over the peer's; a time goal is judged on our median)",
    "alone": "Whole processes without a peer (times alone: they follow the machine's load)",
    "micro": "In-process micro-benchmarks (one function in a loop inside the benchmark program)",
    "ended": "Programs that did not run to a clean end",
}


def print_table(title, header, rows):
    print(title)
    if not rows:
        print("  (none run)\n")
        return
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    for row in [header, tuple("-" * w for w in widths)] + rows:
        print("  " + "  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
    print()


def main():
    folder = pathlib.Path(sys.argv[1])
    loadavg = pathlib.Path("/proc/loadavg")
    if loadavg.exists():
        print("Load average now (1, 5, 15 minutes): " + " ".join(loadavg.read_text().split()[:3]))
    print()
    sections = collect(folder)
    for key in ("peer", "alone", "micro", "ended"):
        if key == "ended" and not sections[key]:
            continue
        print_table(TITLES[key], HEADERS[key], sections[key])


if __name__ == "__main__":
    main()
