"""Headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe:
commands on the browser's file descriptor 3, answers and events on 4, each message a JSON text
ended by a NUL byte), with nothing but the standard library: open a page, evaluate script in
it, move, press and turn the mouse, take a screenshot, and see every script error and every
request the page made.

    with Browser(chromium, 1400, 900) as browser:
        browser.open("file:///tmp/page.html#t=5")
        value = browser.evaluate("document.title")
        browser.drag((700, 450), (800, 450))
        browser.screenshot("/tmp/shot.png")
        browser.errors, browser.requests

and the set-up the tests of the demo's replay page share (run_on_demo_page).
"""

import base64
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from watch_common import SKIP, Failures, Scratch, find_chromium, run_program

# Software WebGL: the browser's own SwiftShader through ANGLE, where no GPU is.
WEBGL_FLAGS = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]


class DevToolsError(RuntimeError):
    pass


class Browser:
    def __init__(self, chromium, width, height, timeout=60):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="keldron-chromium-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        args = [chromium, "--headless", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                "--hide-scrollbars", "--remote-debugging-pipe"] + WEBGL_FLAGS
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium will not start as root without it
        # The browser expects the pipe on its descriptors 3 and 4.
        shell = 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_read, from_browser_write)
        self.log = tempfile.TemporaryFile()  # the browser's own messages, read on failure
        self.process = subprocess.Popen(["/bin/sh", "-c", shell] + args + ["about:blank"],
                                        pass_fds=(to_browser_read, from_browser_write),
                                        stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        self.errors = []    # script errors and console errors, as texts
        self.requests = []  # the address of every request the page made
        self.width, self.height = width, height

    def __enter__(self):
        try:
            self.attach()
        except Exception:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the protocol ---

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError("the browser did not answer in %d s" % self.timeout)
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise DevToolsError("the browser closed its pipe: %s" % self.stderr_tail())
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        message = json.loads(text)
        if "method" in message:
            self.note(message)
        return message

    def call(self, method, params=None, session=True):
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + self.timeout
        while True:
            message = self.read_message(deadline)
            if message.get("id") == wanted:
                if "error" in message:
                    raise DevToolsError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def wait_for(self, method):
        deadline = time.monotonic() + self.timeout
        for i, event in enumerate(self.events):
            if event["method"] == method:
                return self.events.pop(i)
        while True:
            message = self.read_message(deadline)
            if message.get("method") == method:
                self.events.remove(message)
                return message

    def note(self, event):
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append(details.get("exception", {}).get("description") or
                               details.get("text", "script error"))
        elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.errors.append(" ".join(str(a.get("value", a.get("description", "")))
                                        for a in params.get("args", [])))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            self.errors.append(params["entry"].get("text", ""))
        elif method == "Network.requestWillBeSent":
            self.requests.append(params.get("request", {}).get("url", ""))
        self.events.append(event)

    def attach(self):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1,
                   "mobile": False})

    # --- what a test does ---

    def open(self, url):
        """Loads the page afresh (by way of an empty one, as a new fragment alone would not
        load it again) and waits for its load event; requests before are forgotten."""
        for address in ("about:blank", url):
            self.events = [e for e in self.events if e["method"] != "Page.loadEventFired"]
            self.requests = []
            self.call("Page.navigate", {"url": address})
            self.wait_for("Page.loadEventFired")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise DevToolsError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def mouse(self, kind, point, button="none", buttons=0, **extra):
        params = {"type": kind, "x": point[0], "y": point[1], "button": button,
                  "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0}
        params.update(extra)
        self.call("Input.dispatchMouseEvent", params)

    def drag(self, start, end, button="left", steps=8):
        mask = {"left": 1, "right": 2, "middle": 4}[button]
        self.mouse("mouseMoved", start)
        self.mouse("mousePressed", start, button, mask)
        for i in range(1, steps + 1):
            point = (start[0] + (end[0] - start[0]) * i / steps,
                     start[1] + (end[1] - start[1]) * i / steps)
            self.mouse("mouseMoved", point, button, mask)
        self.mouse("mouseReleased", end, button, 0)

    def wheel(self, point, delta_y):
        self.mouse("mouseWheel", point, deltaX=0, deltaY=delta_y)

    def click(self, point):
        self.mouse("mouseMoved", point)
        self.mouse("mousePressed", point, "left", 1)
        self.mouse("mouseReleased", point, "left", 0)

    def screenshot(self, png):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(png, "wb") as out:
            out.write(base64.b64decode(data))

    # --- the end ---

    def stderr_tail(self):
        self.log.seek(0)
        return self.log.read()[-4000:].decode(errors="replace")

    def close(self):
        try:
            if self.process.poll() is None:
                try:
                    self.call("Browser.close", session=False)
                except Exception:
                    pass
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
        finally:
            for fd in (self.to_browser, self.from_browser):
                try:
                    os.close(fd)
                except OSError:
                    pass
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class DemoPage:
    """The demo's replay page in a scratch copy of the built tree, and what a test of it uses."""

    def __init__(self, program, chromium, scratch, failures):
        self.program = program    # keldron-sim
        self.chromium = chromium  # the browser's program
        self.scratch = scratch    # the folder and its copy of the built tree
        self.failures = failures  # the test's Failures
        self.page = scratch.path("demo.html")


def run_on_demo_page(argv, unchecked, checks):
    """The test of a browser on the demo's replay page: argv is the test's (KELDRON_SIM
    BUILT_TREE ...); the demo runs on a scratch copy of the built tree and writes the page,
    checks(DemoPage) does the test's checks, and the test ends: SKIP when Chromium is absent
    (saying that `unchecked` is not checked), else 1 naming every failed check, or 0."""
    program, built_tree = argv[1], argv[2]
    chromium = find_chromium()
    if chromium is None:
        print("chromium is not installed: %s" % unchecked)
        sys.exit(SKIP)
    scratch = Scratch(built_tree)
    demo = DemoPage(program, chromium, scratch, Failures())
    try:
        run_program(program, ["demo", "--root", scratch.tree, "--replay", demo.page],
                    scratch.folder)
        checks(demo)
    finally:
        scratch.remove()
    demo.failures.finish()
