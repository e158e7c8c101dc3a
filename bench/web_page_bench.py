"""The browser build's figures, in headless Chromium:
- the size of what a visit downloads for qvmouse (qvmouse.js and qvmouse.wasm; goal: 2 MB at
  most), and for qvtest;
- the time from the page's start to its first screen (goal: 300 ms at most), as the median of
  fresh visits (each with a new browser profile, so the drive is loaded and the samples copied
  each time), with where it went: the program's download and compile (to the run-time's start),
  the drive's load and the program's start up to its first picture;
- a key or a pointer move on the canvas until the program's picture of it (goal: within the
  animation frame it came in, before the page's next requestAnimationFrame), from the DOM
  event's time stamp (the page's test hooks, Module.qvPage.inputDelays).
Run by hand after the web build; scripts/bench.sh runs it where the web build is there, with
--json FILE for its table (the benchmark library's layout, one row a goal):
  /usr/bin/python3 bench/web_page_bench.py [PAGE-FOLDER] [VISITS] [--json FILE]"""

import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

SIZE_GOAL_BYTES = 2 * 1000 * 1000
FIRST_SCREEN_GOAL_MS = 300
INPUTS = 20


def start_times(url):
    browser = cdp.Browser()
    try:
        browser.open(url)
        browser.wait_for("window.Module && Module.qvPage.firstScreenMs", "its first screen")
        return browser.evaluate("Module.qvPage.startMs")
    finally:
        browser.close()


def input_delays(url):
    """Keys that move the grid's cursor in the editor, then pointer moves from cell to cell."""
    browser = cdp.Browser()
    try:
        browser.open(url)
        browser_test.play(browser, browser_test.EDITOR)
        browser.evaluate("Module.qvPage.inputDelays.length = 0")
        for n in range(INPUTS):
            code, key, text, key_code = browser_test.NAMED["RIGHT" if n % 8 < 4 else "LEFT"]
            browser.key(code, key, text, key_code=key_code)
            browser.wait_for("Module.qvPage.inputDelays.length >= %d" % (n + 1), "key %d" % n)
        for n in range(INPUTS):
            x, y = browser_test.cell_point(browser, 5 + n % 10, 30 + n % 7)
            browser.mouse("mouseMoved", x, y)
            browser.wait_for("Module.qvPage.inputDelays.length >= %d" % (INPUTS + n + 1),
                             "move %d" % n)
        return browser.evaluate("Module.qvPage.inputDelays")
    finally:
        browser.close()


def row(name, ms, goal_ms, **counters):
    return dict(name=name, run_name=name, run_type="iteration", iterations=1, real_time=ms,
                cpu_time=ms, time_unit="ms", goal_ms=goal_ms, **counters)


def write_json(path, page, times, delays):
    size = sum(os.path.getsize(os.path.join(page, "qvmouse" + suffix)) for suffix in
               (".js", ".wasm"))
    frame_ms = 1000 / 60
    benchmarks = [
        row("web_page_first_screen", statistics.median(t["screen"] for t in times),
            FIRST_SCREEN_GOAL_MS),
        dict(row("web_page_qvmouse_download", 0, 0), goal_ms=0, bytes=size,
             goal_bytes=SIZE_GOAL_BYTES),
        row("web_page_key_to_canvas", statistics.median(d["ms"] for d in delays[:INPUTS]),
            frame_ms),
        row("web_page_move_to_canvas", statistics.median(d["ms"] for d in delays[INPUTS:]),
            frame_ms),
    ]
    # Only the size's own goal counts on its row.
    del benchmarks[1]["goal_ms"]
    with open(path, "w") as out:
        json.dump({"context": {"load_avg": list(os.getloadavg())}, "benchmarks": benchmarks},
                  out, indent=1)


def sizes(page, name):
    files = {suffix: os.path.getsize(os.path.join(page, name + suffix))
             for suffix in (".js", ".wasm")}
    total = sum(files.values())
    print("%-8s .js %7d + .wasm %7d = %7d bytes (goal <= %d): %s" %
          (name, files[".js"], files[".wasm"], total, SIZE_GOAL_BYTES,
           "met" if total <= SIZE_GOAL_BYTES else "MISSED"))


def report_start(times):
    first = [t["screen"] for t in times]
    median = statistics.median(first)
    print("first screen after the page's start: median %.0f ms (goal <= %d): %s (%s)" %
          (median, FIRST_SCREEN_GOAL_MS, "met" if median <= FIRST_SCREEN_GOAL_MS else "MISSED",
           ", ".join("%.0f" % t for t in first)))
    steps = [("page script", lambda t: t["script"]),
             ("download + compile", lambda t: t["runtime"] - t["script"]),
             ("drive load", lambda t: t["drive"] - t["runtime"]),
             ("start to picture", lambda t: t["screen"] - t["drive"])]
    for what, step in steps:
        print("  %-20s median %4.0f ms" % (what, statistics.median(step(t) for t in times)))


def report_inputs(name, delays):
    ms = sorted(d["ms"] for d in delays)
    handled = sorted(d["fromHandlerMs"] for d in delays)
    in_frame = sum(1 for d in delays if d["beforeFrame"])
    print("%-7s to the canvas: median %.1f ms, worst %.1f (from its handler: %.1f, %.1f); %d of %d"
          " before the next frame (goal: all): %s" %
          (name, statistics.median(ms), ms[-1], statistics.median(handled), handled[-1],
           in_frame, len(delays), "met" if in_frame == len(delays) else "MISSED"))


def main():
    args = sys.argv[1:]
    json_path = None
    if "--json" in args:
        json_path = args[args.index("--json") + 1]
        del args[args.index("--json"):args.index("--json") + 2]
    page = args[0] if args else "build/web/page"
    visits = int(args[1]) if len(args) > 1 else 5
    sizes(page, "qvmouse")
    if os.path.isfile(os.path.join(page, "qvtest.wasm")):
        sizes(page, "qvtest")
    server = browser_test.serve(page)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        times = [start_times(url) for _ in range(visits)]
        report_start(times)
        delays = input_delays(url)
        report_inputs("a key", delays[:INPUTS])
        report_inputs("a move", delays[INPUTS:])
        if json_path:
            write_json(json_path, page, times, delays)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
