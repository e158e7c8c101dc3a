"""The browser build's figures: the size of what a visit downloads (qvmouse.js and
qvmouse.wasm; goal: 2 MB at most) and the time from the page's start to its first screen in
headless Chromium, as the median of fresh visits (each with a new browser profile, so the
drive is loaded and the samples copied each time). Run by hand after the web build:
  /usr/bin/python3 bench/web_page_bench.py [PAGE-FOLDER] [VISITS]"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

SIZE_GOAL_BYTES = 2 * 1000 * 1000


def first_screen_ms(url):
    browser = cdp.Browser()
    try:
        browser.open(url)
        return browser.wait_for("window.Module && Module.qvPage.firstScreenMs",
                                "its first screen")
    finally:
        browser.close()


def main():
    page = sys.argv[1] if len(sys.argv) > 1 else "build/web/page"
    visits = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    sizes = {name: os.path.getsize(os.path.join(page, name))
             for name in ("qvmouse.js", "qvmouse.wasm")}
    total = sum(sizes.values())
    for name, size in sizes.items():
        print("%-14s %9d bytes" % (name, size))
    print("%-14s %9d bytes (goal <= %d): %s" % ("together", total, SIZE_GOAL_BYTES,
                                                 "met" if total <= SIZE_GOAL_BYTES else "MISSED"))
    server = browser_test.serve(page)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    times = [first_screen_ms(url) for _ in range(visits)]
    server.shutdown()
    print("first screen after the page's start: median %.0f ms (%s)" %
          (statistics.median(times), ", ".join("%.0f" % t for t in times)))


if __name__ == "__main__":
    main()
