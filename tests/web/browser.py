"""A small DevTools client for the browser tests: starts Debian's chromium headless on a fresh
profile, emulates a phone, and drives the game's page (or several tabs of it) through its
automation entry."""

import base64
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "site"))
from site_server import SiteServer  # noqa: E402

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}

# Run in each new page before its own scripts: when the page hands the game its Module object,
# the files are written over the first asset packs just before main runs, and stand in for the
# packs' own copies when a later pack lands.
_REPLACE_FILES = """(() => {
  const files = %s;
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: value => {
      if (value && value !== module) {
        const initialized = value.onRuntimeInitialized;
        value.onRuntimeInitialized = () => {
          // An asset pack that lands later writes its own copy: the stand-in is kept.
          const write = value.FS.writeFile;
          value.FS.writeFile = (path, data, options) => write(path, path in files ? files[path] : data, options);
          for (const [path, text] of Object.entries(files)) write(path, text);
          if (initialized) initialized();
        };
      }
      module = value;
    },
  });
})();"""


class PageServer(SiteServer):
    """Serves the site on 127.0.0.1 on a free port, quietly, as scripts/web --serve does: compressed
    where the browser accepts it, hashed names cached for good. `sent` lists what went out, as
    (path, encoding, bytes)."""

    def __init__(self, folder):
        self.sent = []
        self._held = {}  # a file name's start: the event that lets it go
        super().__init__(folder, on_sent=lambda *answer: self.sent.append(answer), before_answer=self._wait)

    def hold(self, start):
        """Files whose names start so wait, unanswered, until release(start)."""
        self._held[start] = threading.Event()

    def release(self, start):
        event = self._held.pop(start, None)
        if event:
            event.set()

    def _wait(self, path):
        for start, event in list(self._held.items()):
            if path.startswith(start):
                event.wait(60)

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/index.html{query}"


def _end_with_parent():
    """Runs in the child before chromium starts: a client killed before it could close its browser
    (a timeout, Ctrl-C twice) takes the browser with it, instead of leaving SwiftShader's threads
    drawing for nobody."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Tab:
    """One page of the browser, driven over its own DevTools connection. `console` gathers what
    the page logs, `exceptions` what it throws and nobody catches."""

    def __init__(self, debugger_url):
        self._socket = websocket.create_connection(debugger_url, timeout=120, suppress_origin=True)
        self._next_id = 0
        self.console = []
        self.exceptions = []
        self.send("Runtime.enable")
        self.send("Page.enable")

    def send(self, method, **params):
        self._next_id += 1
        ident = self._next_id
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description", details.get("text")))
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def before_scripts(self, source):
        """Runs `source` in every document this tab loads from now on, before the page's scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=source)

    def bring_to_front(self):
        self.send("Page.bringToFront")

    def go_back(self):
        """The browser's back button: one entry back in this tab's history."""
        history = self.send("Page.getNavigationHistory")
        self.send("Page.navigateToHistoryEntry", entryId=history["entries"][history["currentIndex"] - 1]["id"])

    def emulate_phone(self, width=PHONE["width"], height=PHONE["height"], scale=PHONE["deviceScaleFactor"],
                      mobile=True, landscape=False):
        orientation = {"type": "landscapePrimary", "angle": 90} if landscape else {"type": "portraitPrimary", "angle": 0}
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile, screenOrientation=orientation)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, url):
        self.send("Page.navigate", url=url)
        self.wait_started()

    def open_refused(self, url, seconds=60):
        """Opens a page whose game is expected not to start; answers the message the page shows."""
        self.send("Page.navigate", url=url)
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                message = self.evaluate("(document.getElementById('message') || {}).textContent || ''")
                if message:
                    return message
            except RuntimeError:
                pass  # the page is still being replaced
            time.sleep(0.05)
        raise RuntimeError("the page showed no message; console: " + "\n".join(self.console[-20:]))

    def replace_files(self, files):
        """From the next page on, these files (the game's path: text) stand in for the packaged
        ones, as if the build had shipped them: a broken asset without a second build."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=_REPLACE_FILES % json.dumps(files))

    def reload(self):
        self.send("Page.reload", ignoreCache=False)
        self.wait_started()

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what, seconds=60):
        """Until `expression` is true in the page; a page being replaced meanwhile is waited out."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:
                pass
            time.sleep(0.05)
        raise RuntimeError(f"{what} did not happen; console: " + "\n".join(self.console[-20:]))

    def wait_started(self, seconds=60):
        self.wait_for("window.ashfront !== undefined && window.ashfront.loadedAt !== null", "the game's start", seconds)

    def command(self, line):
        """One automation command; its answer as a dict."""
        text = self.evaluate(f"ashfront.automation({json.dumps(line)})")
        return json.loads(text)

    def ok(self, line):
        answer = self.command(line)
        if not answer.get("ok"):
            raise AssertionError(f"{line}: {answer}")
        return answer

    def tap(self, x, y):
        """A finger's tap at CSS pixel x, y."""
        point = [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_element(self, element_id):
        """A finger's tap on the middle of one of the page's own elements."""
        place = self.evaluate(f"(r => [r.x + r.width / 2, r.y + r.height / 2])"
                              f"(document.getElementById({json.dumps(element_id)}).getBoundingClientRect())")
        self.tap(*place)

    def hide_page(self):
        """The page goes to the background, as when the phone shows another app."""
        self.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true}); "
                      "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true}); "
                      "document.dispatchEvent(new Event('visibilitychange')); true")

    def show_page(self):
        """The page comes back to the front."""
        self.evaluate("Object.defineProperty(document, 'hidden', {value: false, configurable: true}); "
                      "Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true}); "
                      "document.dispatchEvent(new Event('visibilitychange')); true")

    def screenshot_png(self):
        return base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])

    def disconnect(self):
        self._socket.close()


class Browser(Tab):
    """One headless chromium, driven over the DevTools protocol: its first page, and the tabs
    opened beside it in the same profile."""

    def __init__(self, extra_args=()):
        self._profile = tempfile.mkdtemp(prefix="ashfront-chromium-")
        args = ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--no-default-browser-check", "--mute-audio",
                f"--user-data-dir={self._profile}", "--remote-debugging-port=0", *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self._process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=_end_with_parent)
        self._port = self._debugging_port()
        self._tabs = []
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self._port}/json"))
        page = next(t for t in targets if t["type"] == "page")
        super().__init__(page["webSocketDebuggerUrl"])

    def open_tab(self):
        """A second page of the same profile, as when the player opens the game in another tab."""
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        tab = Tab(f"ws://127.0.0.1:{self._port}/devtools/page/{target}")
        self._tabs.append(tab)
        return tab

    def _debugging_port(self):
        marker = os.path.join(self._profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(marker):
                with open(marker) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            if self._process.poll() is not None:
                raise RuntimeError("chromium ended before it opened its debugging port")
            time.sleep(0.05)
        raise RuntimeError("chromium opened no debugging port")

    @property
    def pid(self):
        """The browser's own process; the page runs in one of its descendants."""
        return self._process.pid

    def close(self):
        try:
            for tab in self._tabs:
                tab.disconnect()
            self.disconnect()
        finally:
            self._process.terminate()
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            shutil.rmtree(self._profile, ignore_errors=True)
