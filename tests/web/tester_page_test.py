"""qvtest in a web page, in Debian's headless Chromium: the typed command goes to the built-in
display manager and its decoded answer shows on the screen's second row (the canvas and the
live region); the form library carried in the program loads and its form is drawn; an empty
line ends the program and the page says so.

Environment: QV_WEB_PAGE, the web build's page folder."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import cdp  # noqa: E402

ROWS = "%s.split('\\n')" % browser_test.SCREEN_TEXT

# (keys typed at the prompt, what the screen's second row then reads)
ANSWERS = [
    ('"VERSION" RET', "5.10"),
    ('"LIBR,QVMOUSE.LBR" RET', None),  # the number of forms: checked below as a number
    ('"MOUSE,N" RET', "0"),  # the pointer hidden
]


def second_row(browser, keys, what):
    """Types keys once the prompt is empty again and waits for row two to change."""
    browser.evaluate("window.qvBefore = %s.join('\\n')" % ROWS)
    browser.wait_for("%s[0].trim() === 'Command:'" % ROWS, "an empty prompt")
    browser_test.play(browser, keys)
    return browser.wait_for("(() => { const rows = %s; return rows[0].trim() === 'Command:' && "
                            "rows.join('\\n') !== window.qvBefore && rows[1].trim(); })()" % ROWS,
                            what)


def main():
    page = os.environ.get("QV_WEB_PAGE", "")
    if not os.path.isfile(os.path.join(page, "qvtest.wasm")):
        print("SKIP: no web build at %r (cmake --preset web && cmake --build --preset web)" % page)
        sys.exit(77)
    server = browser_test.serve(page)
    browser = cdp.Browser()
    try:
        browser.open("http://127.0.0.1:%d/qvtest.html" % server.server_address[1])
        browser.wait_for("window.Module && %s.startsWith('Command:')" % browser_test.SCREEN_TEXT,
                         "the prompt in its live region")
        for keys, expected in ANSWERS:
            shown = second_row(browser, keys, "the answer to " + keys)
            if expected is None:
                if not shown.isdigit() or int(shown) < 1:
                    browser_test.fail("%s answered %r, not a number of forms" % (keys, shown),
                                      browser)
            elif shown != expected:
                browser_test.fail("%s answered %r, not %r" % (keys, shown, expected), browser)
        # The library's main form, drawn where the program's screen is.
        browser_test.play(browser, '"USE,QVOURIS0.AID" RET')
        browser.wait_for("%s.includes('Directory of the cursor files')" % browser_test.SCREEN_TEXT,
                         "the main form drawn by USE")
        browser_test.play(browser, "RET")
        browser.wait_for("document.getElementById('status').textContent"
                         ".includes('qvtest has ended (status 0)')", "the program's end")
    except (TimeoutError, RuntimeError) as failure:
        browser_test.fail(str(failure)[:2000], browser)
    finally:
        browser.close()
        server.shutdown()
    print("PASS")


if __name__ == "__main__":
    main()
