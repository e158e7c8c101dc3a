"""A headless Chromium driven through its DevTools protocol: pages to open and reload, keys
and mouse events the way a user's would come, and expressions evaluated in the page."""

import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    def __init__(self, timeout_s=30):
        self.timeout_s = timeout_s
        self.profile = tempfile.mkdtemp(prefix="qv-chromium-")
        self.process = subprocess.Popen(
            [shutil.which("chromium"), "--headless=new", "--no-sandbox", "--disable-gpu",
             "--no-first-run", "--disable-extensions", "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
             "--window-size=1400,1000", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port()
        pages = self._until(lambda: [t for t in json.load(urllib.request.urlopen(
            "http://127.0.0.1:%d/json/list" % port)) if t["type"] == "page"], "a page")
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                  timeout=timeout_s)
        self.next_id = 0
        self.console = []
        self.dialogs = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _until(self, probe, what):
        deadline = time.monotonic() + self.timeout_s
        while True:
            try:
                value = probe()
                if value:
                    return value
            except (OSError, ValueError):
                pass
            if time.monotonic() > deadline:
                raise TimeoutError("Chromium never gave " + what)
            time.sleep(0.05)

    def _port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        return self._until(lambda: int(open(path).readline()), "its DevTools port")

    def call(self, method, **params):
        self.next_id += 1
        call_id = self.next_id
        self.socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in message["params"]["args"]))
            if message.get("method") == "Page.javascriptDialogOpening":
                # Noted and answered yes (a close that asks goes on), as a user would.
                self.dialogs.append(message["params"]["type"])
                self.next_id += 1
                self.socket.send(json.dumps({"id": self.next_id,
                                             "method": "Page.handleJavaScriptDialog",
                                             "params": {"accept": True}}))
            if message.get("method") == "Runtime.exceptionThrown":
                self.console.append(json.dumps(message["params"]["exceptionDetails"])[:500])
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout_s=None):
        """The expression's value once it is true; a page still loading may throw meanwhile."""
        deadline = time.monotonic() + (timeout_s or self.timeout_s)
        failure = ""
        while True:
            try:
                value = self.evaluate(expression)
                if value:
                    return value
            except RuntimeError as error:
                failure = " (last: %s)" % str(error)[:300]
            if time.monotonic() > deadline:
                raise TimeoutError("the page never showed " + what + failure)
            time.sleep(0.05)

    # The page's document is a new one once the old one's mark is gone.
    def _new_document(self, go):
        self.evaluate("window.qvOldDocument = true")
        go()
        self.wait_for("!window.qvOldDocument && document.readyState !== 'loading'",
                      "a new document")

    def open(self, url):
        self._new_document(lambda: self.call("Page.navigate", url=url))

    def reload(self):
        self._new_document(lambda: self.call("Page.reload", ignoreCache=True))

    def key(self, code, key, text="", modifiers=0, key_code=0):
        params = {"code": code, "key": key, "modifiers": modifiers,
                  "windowsVirtualKeyCode": key_code}
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                  text=text, **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def mouse(self, kind, x, y, button="none", buttons=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
