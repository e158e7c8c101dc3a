"""qvmouse in a web page, in Debian's headless Chromium: the main form comes up with its text in
the live region and its text cursor blinks; a cursor made by keys is saved into the browser's
storage, is still there after a reload, and holds the bytes the native program writes for the
same keys, in storage and as a download; the canvas shows the pixels of the native program's
screen dump for the same keys in a graphics mode and in text mode; a drag of the mouse over the
canvas paints as the native program's does; a refused key sounds a tone.

Environment: QV_WEB_PAGE, the web build's page folder; QVMOUSE, the native program."""

import base64
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png_pixels  # noqa: E402

# The keys of a key script, as the page's keyboard gets them: (code, key, text, key code).
NAMED = {
    "TAB": ("Tab", "Tab", "", 9), "BS": ("Backspace", "Backspace", "", 8),
    "RET": ("Enter", "Enter", "\r", 13), "ESC": ("Escape", "Escape", "", 27),
    "SPACE": ("Space", " ", " ", 32), "UP": ("ArrowUp", "ArrowUp", "", 38),
    "DOWN": ("ArrowDown", "ArrowDown", "", 40), "RIGHT": ("ArrowRight", "ArrowRight", "", 39),
    "LEFT": ("ArrowLeft", "ArrowLeft", "", 37), "F10": ("F10", "F10", "", 121),
}

EDITOR = 'WAIT "MOUSE CURSOR EDITOR" TAB TAB BS "7" F10 WAIT "Cursor shape"'
DRAWN = EDITOR + " SPACE RIGHT SPACE DOWN SPACE"
SAVED = DRAWN + (' RET WAIT "Hot spot" DOWN UP RET WAIT "Save the cursor" "WEB7" RET'
                 ' WAIT "Cursor shape" ESC WAIT "MOUSE CURSOR EDITOR" ESC'
                 ' WAIT "Leave the cursor editor?" RET')

# A diagonal drawn with the mouse in the text display mode: grid row r is screen row r + 2,
# its cell c screen column 23 + c.
DRAG = ('WAIT "MOUSE CURSOR EDITOR" TAB TAB BS "1" F10 WAIT "Cursor shape"'
        ' PRESS 3 24 DRAG 6 27 RELEASE')
DRAGGED = DRAG + (' WAIT "├   *" RET WAIT "Hot spot" DOWN UP RET'
                  ' WAIT "Save the cursor" "DRAGW" RET WAIT "Cursor shape" ESC'
                  ' WAIT "MOUSE CURSOR EDITOR" ESC WAIT "Leave the cursor editor?" RET')

# The few signs commands use, on a US layout's keys: (code, key code).
PUNCTUATION = {",": ("Comma", 188), ".": ("Period", 190), "=": ("Equal", 187),
               "?": ("Slash", 191)}

SCREEN_TEXT = "document.getElementById('screen-text').textContent"


def fail(message, browser=None):
    print("FAIL: " + message)
    if browser is not None:
        print("---- live region ----\n" + str(browser.evaluate(SCREEN_TEXT)))
        print("---- console ----\n" + "\n".join(browser.console))
    sys.exit(1)


def character_key(c):
    if c.isalpha():
        return ("Key" + c.upper(), c, c, ord(c.upper()))
    if c.isdigit():
        return ("Digit" + c, c, c, ord(c))
    if c in PUNCTUATION:
        code, key_code = PUNCTUATION[c]
        return (code, c, c, key_code)
    raise ValueError("no key for " + c)


def cell_point(browser, row, column):
    """The middle of a text cell of the screen, in the page's coordinates."""
    return browser.evaluate("""(() => {
      const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
      const scale = box.width / canvas.width, tall = box.height / canvas.height;
      return [box.left + (%d * 8 + 4) * scale, box.top + (%d * 16 + 8) * tall];
    })()""" % (column - 1, row - 1))


def play(browser, script):
    """Types a key script's keys into the page, each WAIT waiting on the live region; PRESS,
    DRAG and RELEASE with the left button at a cell, as the mouse would."""
    steps = re.findall(r'(WAIT\s+)?"([^"]*)"|(\S+)', script)
    while steps:
        waited, text, token = steps.pop(0)
        if token in ("PRESS", "DRAG"):
            x, y = cell_point(browser, int(steps.pop(0)[2]), int(steps.pop(0)[2]))
            kind = "mousePressed" if token == "PRESS" else "mouseMoved"
            browser.mouse(kind, x, y, button="left" if token == "PRESS" else "none", buttons=1)
            last = (x, y)
        elif token == "RELEASE":
            browser.mouse("mouseReleased", last[0], last[1], button="left", buttons=0)
        elif token == "WAIT":
            continue
        elif waited:
            browser.wait_for("%s.includes(%r)" % (SCREEN_TEXT, text), repr(text))
        elif text:
            for c in text:
                code, key, typed, key_code = character_key(c)
                browser.key(code, key, typed, key_code=key_code)
        else:
            code, key, typed, key_code = NAMED[token]
            browser.key(code, key, typed, key_code=key_code)


def native_run(folder, script, dump):
    subprocess.run([os.environ["QVMOUSE"], "--dump-screen", dump, "--keys", script],
                   cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=False)


def serve(folder):
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def differing_pixels(browser, png):
    width, height, rows = png_pixels.read_png(png)
    rgb = bytes(v for row in rows for pixel in row for v in pixel)
    browser.evaluate("window.qvExpected = {w: %d, h: %d, rgb: Uint8Array.from(atob('%s'), "
                     "c => c.charCodeAt(0))}" % (width, height, base64.b64encode(rgb).decode()))
    return """(() => {
      const canvas = document.getElementById('screen'), e = window.qvExpected;
      if (canvas.width !== e.w || canvas.height !== e.h) return -1;
      const data = canvas.getContext('2d').getImageData(0, 0, e.w, e.h).data;
      let differ = 0;
      for (let i = 0; i < e.w * e.h; i++) {
        if (data[i * 4] !== e.rgb[i * 3] || data[i * 4 + 1] !== e.rgb[i * 3 + 1] ||
            data[i * 4 + 2] !== e.rgb[i * 3 + 2]) differ++;
      }
      return differ;
    })()"""


def main():
    page = os.environ.get("QV_WEB_PAGE", "")
    if not os.path.isfile(os.path.join(page, "qvmouse.wasm")):
        print("SKIP: no web build at %r (cmake --preset web && cmake --build --preset web)" % page)
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="qv-web-")
    native_run(work, DRAWN, os.path.join(work, "drawn.png"))
    native_run(work, SAVED, os.path.join(work, "saved.txt"))
    if not os.path.isfile(os.path.join(work, "WEB7.M")):
        fail("the native program saved no WEB7.M")
    native_bytes = list(open(os.path.join(work, "WEB7.M"), "rb").read())
    native_run(work, DRAG, os.path.join(work, "drag.png"))
    native_run(work, DRAGGED, os.path.join(work, "dragged.txt"))
    if not os.path.isfile(os.path.join(work, "DRAGW.M")):
        fail("the native program saved no DRAGW.M")
    dragged_bytes = list(open(os.path.join(work, "DRAGW.M"), "rb").read())

    server = serve(page)
    browser = cdp.Browser()
    try:
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        browser.open(url)
        browser.wait_for("window.Module && %s.includes('MOUSE CURSOR EDITOR')" % SCREEN_TEXT,
                         "the main form in its live region")
        browser.wait_for("document.getElementById('files').textContent.includes('ARROW.M')",
                         "the sample cursors on drive C:")
        # The main form's text cursor blinks: the canvas shows two pictures in turn.
        browser.evaluate("window.qvFrames = new Set()")
        browser.wait_for("window.qvFrames.add(document.getElementById('screen').toDataURL())"
                         ".size >= 2", "the text cursor blinking", timeout_s=5)

        # The editor's screen with three cells set, pixel for pixel (mode 7, 640 x 350).
        play(browser, DRAWN)
        compare = differing_pixels(browser, open(os.path.join(work, "drawn.png"), "rb").read())
        try:
            browser.wait_for(compare + " === 0", "the native program's pixels", timeout_s=10)
        except TimeoutError:
            fail("the canvas differs from the native dump in %s pixels" %
                 browser.evaluate(compare), browser)

        play(browser, SAVED[len(DRAWN):])
        browser.wait_for("document.getElementById('status').textContent.includes('ended')",
                         "the program's end")
        browser.wait_for("document.getElementById('files').textContent.includes('WEB7.M')",
                         "WEB7.M in the drive's list")

        browser.reload()
        browser.wait_for("window.Module && %s.includes('MOUSE CURSOR EDITOR')" % SCREEN_TEXT,
                         "the main form after the reload")
        kept = browser.evaluate("Array.from(Module.FS.readFile('/drive/WEB7.M'))")
        if kept != native_bytes:
            fail("WEB7.M holds %s after the reload, the native program writes %s" %
                 (kept, native_bytes), browser)
        downloaded = browser.evaluate(
            "(async () => { const link = [...document.querySelectorAll('#files a')]"
            ".find(a => a.download === 'WEB7.M'); const r = await fetch(link.href);"
            " return Array.from(new Uint8Array(await r.arrayBuffer())); })()")
        if downloaded != native_bytes:
            fail("the download of WEB7.M holds %s" % downloaded, browser)

        # The mouse: a drag over the canvas paints the cells it passes, as the native one does;
        # the text mode's screen, pointer and all, pixel for pixel (640 x 400).
        play(browser, DRAG)
        compare = differing_pixels(browser, open(os.path.join(work, "drag.png"), "rb").read())
        try:
            browser.wait_for(compare + " === 0", "the native program's pixels", timeout_s=10)
        except TimeoutError:
            fail("the text screen differs from the native dump in %s pixels" %
                 browser.evaluate(compare), browser)
        play(browser, DRAGGED[len(DRAG):])
        browser.wait_for("document.getElementById('files').textContent.includes('DRAGW.M')",
                         "DRAGW.M in the drive's list")
        drawn = browser.evaluate("Array.from(Module.FS.readFile('/drive/DRAGW.M'))")
        if drawn != dragged_bytes:
            fail("DRAGW.M holds %s, the native program writes %s" % (drawn, dragged_bytes),
                 browser)

        # A key the display-mode field refuses sounds the speaker through Web Audio.
        browser.reload()
        play(browser, 'WAIT "MOUSE CURSOR EDITOR" TAB TAB BS "x"')
        browser.wait_for("Module.qvPage.tonesSounded >= 1", "a tone for the refused key")
    except (TimeoutError, RuntimeError) as failure:
        fail(str(failure)[:2000], browser)
    finally:
        browser.close()
        server.shutdown()
        subprocess.run(["rm", "-rf", work], check=False)
    print("PASS")


if __name__ == "__main__":
    main()
