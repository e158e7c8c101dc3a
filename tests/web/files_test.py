"""Cursor files and the page's drive C:, in Debian's headless Chromium: files dropped onto the
page become the records native `qvcursor convert` makes of them, under DOS names that never
replace a file; a file no reader takes (a PNG among them) is refused with the reason; each
saved cursor downloads in every format with qvcursor's bytes; a close asks first only while the
editor holds unsaved changes, and the unsaved shape is on drive C: after a reload.

Environment: QV_WEB_PAGE, the web build's page folder; QVCURSOR and QVMOUSE, the native
programs."""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402
import cdp  # noqa: E402

# The files dropped, each made by qvcursor from the page's ARROW.M: the file's name, and how
# qvcursor is told its format where the name does not say it (None: a copy of the record).
DROPPED = [
    ("arrow.cur", []), ("arrow.ico", []), ("arrow", ["--to", "xcursor"]), ("arrow.xbm", []),
    ("arrow.c", []), ("arrow.asm", []), ("arrow.pas", []), ("arrow.bas", []),
    ("arrow.com", []), ("mine.m", None),
]
# The names files take on the drive, each dropped in turn (ARROW.M is a sample already).
NAMES = [
    ("arrow.cur", "ARROW2.M", "ARROW.M is taken"), ("arrow.cur", "ARROW3.M", "ARROW.M is taken"),
    ("a very long name!.cur", "A_VERY_L.M", None), ("con.cur", "CON_.M", None),
    ("mine.m", "MINE.M", None), ("mine.m", "MINE2.M", "MINE.M is taken"),
]
# What a saved cursor downloads as: the link's format, the file's name, qvcursor's output.
DOWNLOADS = [
    ("cur", "ARROW.CUR", ["ARROW.CUR"]), ("xcursor", "ARROW", ["--to", "xcursor", "ARROW"]),
    ("c", "ARROW.C", ["ARROW.C"]), ("asm", "ARROW.ASM", ["ARROW.ASM"]),
    ("pas", "ARROW.PAS", ["ARROW.PAS"]), ("bas", "ARROW.BAS", ["ARROW.BAS"]),
    ("com", "ARROW.COM", ["ARROW.COM"]),
]
ADDED = "document.getElementById('added').textContent"


def qvcursor(folder, *arguments):
    return subprocess.run([os.environ["QVCURSOR"], "convert", *arguments], cwd=folder,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                          check=False)


def drop(browser, name, data):
    """Drops a file onto the page as a user's drag would; what the page says of it."""
    browser.evaluate("window.qvBefore = %s" % ADDED)
    browser.evaluate("""(() => {
      const bytes = Uint8Array.from(atob('%s'), c => c.charCodeAt(0));
      const carried = new DataTransfer();
      carried.items.add(new File([bytes], %r));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: carried,
                                                         bubbles: true, cancelable: true}));
    })()""" % (base64.b64encode(data).decode(), name))
    return browser.wait_for("%s !== window.qvBefore && %s" % (ADDED, ADDED),
                            "what became of " + name)


def drive_file(browser, name):
    return bytes(browser.evaluate("Array.from(Module.FS.readFile('/drive/%s'))" % name))


def check_dropped(browser, work):
    for name, arguments in DROPPED:
        made = None if arguments is None else qvcursor(work, "ARROW.M", name, *arguments)
        if made and made.returncode != 0:
            bt.fail("qvcursor made no %s: %s" % (name, made.stderr.decode()))
        alone = tempfile.mkdtemp(dir=work)
        shutil.copy(os.path.join(work, name), alone)  # an X bitmap without its mask
        if qvcursor(alone, name, "EXPECTED.M").returncode != 0:
            bt.fail("qvcursor cannot convert %s" % name)
        expected = open(os.path.join(alone, "EXPECTED.M"), "rb").read()
        said = drop(browser, name, open(os.path.join(work, name), "rb").read())
        found = re.search(r" as (\S+\.M)", said)
        if not found:
            bt.fail("%s was not added: %s" % (name, said), browser)
        kept = drive_file(browser, found.group(1))
        if kept != expected:
            bt.fail("%s became %s, qvcursor makes %s" % (name, list(kept), list(expected)))
        browser.evaluate("Module.FS.unlink('/drive/%s')" % found.group(1))


def check_names(browser, arrow):
    cur = open(os.path.join(arrow, "arrow.cur"), "rb").read()
    mine_before = None
    for name, expected, taken in NAMES:
        data = cur if name.endswith(".cur") else open(os.path.join(arrow, "mine.m"), "rb").read()
        said = drop(browser, name, data)
        if " as %s" % expected not in said or (taken and taken not in said):
            bt.fail("%s: the page says %r, not %s%s" % (name, said, expected,
                                                          " (%s)" % taken if taken else ""))
        if expected == "MINE.M":
            mine_before = drive_file(browser, "MINE.M")
    if drive_file(browser, "MINE.M") != mine_before:
        bt.fail("a second mine.m replaced MINE.M")


def check_refused(browser, work):
    refused = [("arrow.png", ["ARROW.M", "arrow.png"]), ("notes.txt", None)]
    open(os.path.join(work, "notes.txt"), "w").write("no cursor in here\n")
    for name, making in refused:
        if making and qvcursor(work, *making).returncode != 0:
            bt.fail("qvcursor made no " + name)
        said = drop(browser, name, open(os.path.join(work, name), "rb").read())
        native = qvcursor(work, name, "OUT.M").stderr.decode()
        reason = said.partition("was not added: ")[2].rstrip(".")
        if not reason or (name == "notes.txt" and reason not in native):
            bt.fail("%s: the page says %r; qvcursor says %r" % (name, said, native))
        if name.endswith(".png") and "PNG" not in reason:
            bt.fail("the page does not say that it reads no PNG: %r" % said)


def check_downloads(browser, work):
    # The link's own click makes the file; the test keeps the browser from saving it.
    browser.evaluate("window.addEventListener('click', e => e.preventDefault())")
    for link_format, file_name, arguments in DOWNLOADS:
        if qvcursor(work, "ARROW.M", *arguments).returncode != 0:
            bt.fail("qvcursor made no " + file_name)
        expected = list(open(os.path.join(work, arguments[-1]), "rb").read())
        got = browser.evaluate("""(async () => {
          const link = [...document.querySelectorAll('#files li')]
            .find(item => item.firstChild.download === 'ARROW.M')
            .querySelector('a[data-format="%s"]');
          link.click();
          const r = await fetch(link.href);
          return [link.download, Array.from(new Uint8Array(await r.arrayBuffer()))];
        })()""" % link_format)
        if got[0] != file_name or got[1] != expected:
            bt.fail("ARROW.M as %s: %s of %d bytes, qvcursor writes %s of %d" %
                    (link_format, got[0], len(got[1]), file_name, len(expected)), browser)


CLOSE_ASKS = """(() => {
  const leaving = new Event('beforeunload', {cancelable: true});
  window.dispatchEvent(leaving);
  return leaving.defaultPrevented;
})()"""


def check_unsaved(browser, work):
    bt.native_run(work, bt.SAVED, os.path.join(work, "saved.txt"))
    native = open(os.path.join(work, "WEB7.M"), "rb").read()
    if browser.evaluate(CLOSE_ASKS):
        bt.fail("a close asks first with nothing unsaved", browser)
    bt.play(browser, bt.DRAWN)
    if not browser.evaluate(CLOSE_ASKS):
        bt.fail("a close does not ask first with the editor's shape unsaved", browser)
    browser.reload()
    browser.wait_for("window.Module && %s.includes('MOUSE CURSOR EDITOR')" % bt.SCREEN_TEXT,
                     "the main form after the reload")
    kept = browser.evaluate("Module.FS.readdir('/drive').filter(n => /~1\\.M$/.test(n))")
    if len(kept) != 1:
        bt.fail("after the reload drive C: holds %s, no one kept shape" % kept, browser)
    record = drive_file(browser, kept[0])
    # The masks as saved; the hot spot is the one the hot-spot screen would start on.
    if record[4:] != native[4:]:
        bt.fail("%s holds %s, the masks saved are %s" % (kept[0], list(record), list(native)))
    if browser.evaluate(CLOSE_ASKS):
        bt.fail("a close asks first after the reload, with nothing unsaved", browser)


def main():
    page = os.environ.get("QV_WEB_PAGE", "")
    if not os.path.isfile(os.path.join(page, "qvmouse.wasm")):
        print("SKIP: no web build at %r (cmake --preset web && cmake --build --preset web)" % page)
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="qv-web-files-")
    server = bt.serve(page)
    browser = cdp.Browser()
    try:
        browser.open("http://127.0.0.1:%d/index.html" % server.server_address[1])
        browser.wait_for("window.Module && %s.includes('MOUSE CURSOR EDITOR')" % bt.SCREEN_TEXT,
                         "the main form in its live region")
        browser.wait_for("document.getElementById('files').textContent.includes('ARROW.M')",
                         "the sample cursors on drive C:")
        arrow = drive_file(browser, "ARROW.M")
        open(os.path.join(work, "ARROW.M"), "wb").write(arrow)
        shutil.copy(os.path.join(work, "ARROW.M"), os.path.join(work, "mine.m"))
        check_downloads(browser, work)
        check_dropped(browser, work)
        check_names(browser, work)
        check_refused(browser, work)
        check_unsaved(browser, work)
    except (TimeoutError, RuntimeError) as failure:
        bt.fail(str(failure)[:2000], browser)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
