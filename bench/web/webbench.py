"""What the browser benchmarks share: the site served from build-web/site/, a headless chromium as a
phone, and the way from the menu into the first level. Each benchmark is a script of its own in
this folder, run by `scripts/bench web-NAME` (or all of them by `scripts/bench web`)."""

import json
import os
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, PageServer  # noqa: E402,F401

BUILD = os.environ.get("ASHFRONT_WEB_BUILD", os.path.join(ROOT, "build-web", "site"))


class Session:
    """A served page in a headless phone browser, closed on leaving the with block."""

    def __init__(self, folder=BUILD):
        self.folder = folder

    def __enter__(self):
        self.server = PageServer(self.folder)
        self.browser = Browser()
        self.browser.emulate_phone()
        # A first run asks the advert consent question before the menu; answer it once, so the
        # benchmarks' pages start as a returning player's do.
        self.open()
        self.browser.ok("press AdsManager.Personal")
        until_menu(self.browser)
        return self

    def __exit__(self, *exc):
        try:
            self.browser.close()
        finally:
            self.server.close()

    def open(self, query=""):
        self.browser.open(self.server.url(query))


def until_menu(browser):
    """Milliseconds from the page's start to the first frame drawn with the menu up."""
    while True:
        scene = json.loads(browser.evaluate("ashfront.automation('scene')"))
        if scene.get("scene") == "Menu":
            return browser.evaluate("new Promise(r => requestAnimationFrame(() => r(performance.now())))")
        time.sleep(0.01)


def into_level(browser):
    """From the menu into the first level of the first story, settled."""
    for line in ("until scene Menu", "step", "click Canvas/menuScreen/PlayButton",
                 "click Canvas/storyAndLevelScreen/levelContent/0/0",
                 "click Canvas/storyAndLevelScreen/levelPlayButton", "until scene Story1", "step 60"):
        browser.ok(line)


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]
