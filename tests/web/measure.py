"""Figures of the browser build in headless Chromium, for the report and for docs/web.md: page
load to the first drawn menu frame, a level frame's logic, a drawn level frame, and the heap
over a soak. Run with Debian's python after scripts/web: /usr/bin/python3 tests/web/measure.py"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, PageServer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("ASHFRONT_WEB_BUILD", os.path.join(ROOT, "build-web"))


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


def frame_interval(browser):
    """The GPU works beside the page, so a frame's cost shows in how often the game's frames come:
    the median time between two of them (60 a second at most here)."""
    return browser.evaluate("""new Promise(resolve => {
        const times = [];
        let last = 0;
        Module.postMainLoop = () => {
            const now = performance.now();
            if (last) times.push(now - last);
            last = now;
            if (times.length === 300) {
                Module.postMainLoop = null;
                times.sort((a, b) => a - b);
                resolve(times[150]);
            }
        };
    })""")


def main():
    server = PageServer(BUILD)
    browser = Browser()
    try:
        browser.emulate_phone()
        browser.open(server.url())
        browser.ok("press AdsManager.Personal")
        until_menu(browser)
        loads = []
        for _ in range(3):
            browser.reload()
            loads.append(until_menu(browser))
        # As the desktop's start-up benchmark measures it: the splash's and the loading screen's
        # waits passed in stepped game time rather than waited out.
        stepped = []
        for _ in range(3):
            browser.open(server.url("?automation=1"))
            stepped.append(browser.evaluate("""(async () => {
                await ashfront.automation('until scene Menu');
                await ashfront.automation('step');
                return await new Promise(r => requestAnimationFrame(() => r(performance.now())));
            })()"""))
        print(f"page load to the first drawn menu frame, the authored waits stepped through: "
              f"{min(stepped):.0f} ms best of 3, {sorted(stepped)[1]:.0f} ms median")
        started = browser.evaluate("ashfront.firstFrameAt")
        print(f"page load to the game's first drawn frame: {started:.0f} ms")
        print(f"page load to the first drawn menu frame (consent remembered, after the splash's and the "
              f"loading screen's authored 2.5 s): {min(loads):.0f} ms best of 3, {sorted(loads)[1]:.0f} ms median")

        browser.open(server.url("?automation=1"))
        into_level(browser)
        frames = 600
        logic = browser.evaluate(f"""(async () => {{
            await ashfront.automation('step');
            const start = performance.now();
            await ashfront.automation('step {frames}');
            return (performance.now() - start) / {frames};
        }})()""")
        print(f"a level frame's logic (Story1 level 1, automation step): {logic * 1000:.1f} us")

        browser.open(server.url())
        into_level(browser)
        # And one frame drawn and read back at once (the read waits for the GPU), as a screenshot.
        shot = browser.evaluate("""(async () => {
            const start = performance.now();
            await ashfront.automation('screenshot');
            return performance.now() - start;
        })()""")
        print(f"a screenshot (a frame drawn, read back, PNG-encoded, base64): {shot:.1f} ms")
        for width, height, scale in ((390, 844, 3), (1280, 720, 1)):
            browser.emulate_phone(width=width, height=height, scale=scale, mobile=scale > 1, landscape=width > height)
            print(f"a drawn level frame at {width * scale} x {height * scale}: one every {frame_interval(browser):.1f} ms "
                  "(median of 300)")
        browser.open(server.url("?automation=1"))
        into_level(browser)
        # The wasm heap only ever grows: its size after a soak shows whether frames allocate.
        heap_before = browser.evaluate("HEAP8.length")
        for _ in range(10):
            browser.ok("step 600")
        heap_after = browser.evaluate("HEAP8.length")
        print(f"heap over a soak of 6300 level frames: {heap_before} -> {heap_after} bytes")
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
