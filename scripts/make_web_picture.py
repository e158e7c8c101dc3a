#!/usr/bin/python3
"""Makes docs/web-page.png from the browser build's page in Debian's headless Chromium: qvmouse's
editor in display mode 7 with a few cells drawn and the pointer over the grid, as a visitor sees
the page (Page.captureScreenshot). Needs the web build (cmake --preset web && cmake --build
--preset web) and python3-websocket.
  scripts/make_web_picture.py [PAGE-FOLDER] (default build/web/page)"""

import base64
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(root, "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

SHOWN = browser_test.DRAWN + " RIGHT SPACE DOWN SPACE LEFT SPACE"


def main():
    page = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "web", "page")
    server = browser_test.serve(page)
    browser = cdp.Browser()
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=760,
                     deviceScaleFactor=1, mobile=False)
        browser.open("http://127.0.0.1:%d/index.html" % server.server_address[1])
        browser_test.play(browser, SHOWN)
        x, y = browser_test.cell_point(browser, 9, 40)
        browser.mouse("mouseMoved", x, y)
        # The pointer's picture is in once the page has drawn since the move.
        browser.evaluate("Module.qvPage.inputDelays.length = 0")
        browser.mouse("mouseMoved", x + 1, y + 1)
        browser.wait_for("Module.qvPage.inputDelays.length > 0", "the pointer drawn")
        box = browser.evaluate("(() => { const b = document.body.getBoundingClientRect();"
                               " return [b.width + 32, b.height + 32]; })()")
        shot = browser.call("Page.captureScreenshot", format="png",
                            clip={"x": 0, "y": 0, "width": box[0], "height": box[1], "scale": 1})
    finally:
        browser.close()
        server.shutdown()
    out = os.path.join(root, "docs", "web-page.png")
    with open(out, "wb") as picture:
        picture.write(base64.b64decode(shot["data"]))
    print("wrote " + os.path.normpath(out))


if __name__ == "__main__":
    main()
