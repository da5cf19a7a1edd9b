#!/usr/bin/env python3
"""Plays the browser build in Firefox (Debian's firefox-esr) under Xvfb, as a player would with a
mouse: the consent question, the menu and the first level, each screen saved as a picture and
checked to be drawn (not a blank or black page).

    tests/web/firefox_check.py [OUT_FOLDER]     (after scripts/web; needs firefox-esr, Xvfb, xdotool)

Firefox has no DevTools protocol this script can use, so it taps where the game draws its buttons:
their places come from the desktop build's automation (`get PATH` on a 1280 x 720 screen), which
lays the same scenes out the same way. WebGL is forced on in a fresh profile, for Xvfb has no GPU
and Firefox would otherwise refuse Mesa's software one. Exits 0 when every screen was drawn.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "site"))
from site_server import SiteServer  # noqa: E402

SITE = os.path.join(ROOT, "build-web", "site")
GAME = os.path.join(ROOT, "build", "ashfront")
WIDTH, HEIGHT = 1280, 720
DISPLAY = ":93"
PROFILE_SETTINGS = """
user_pref("webgl.force-enabled", true);
user_pref("webgl.disabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("media.autoplay.default", 0);
"""
# What each step taps, as the desktop's automation names it.
CONSENT = "Managers/AdsManager/GDPR/Panel/Personalised"
PLAY = "Canvas/menuScreen/PlayButton"
FIRST_LEVEL = "Canvas/storyAndLevelScreen/levelContent/0/0"
LEVEL_PLAY = "Canvas/storyAndLevelScreen/levelPlayButton"


def button_centres():
    """Where the game draws each button on a 1280 x 720 screen, from the desktop build."""
    lines = ["step", "press AdsManager.Personal", "until scene Menu", "step", f"get {PLAY}",
             f"click {PLAY}", "step 30", f"get {FIRST_LEVEL}", f"get {LEVEL_PLAY}", "quit"]
    data = tempfile.mkdtemp(prefix="ashfront-firefox-data-")
    try:
        first = subprocess.run([GAME, "--headless", "--automation", "--data-dir", data], input="get " + CONSENT + "\nquit\n",
                               capture_output=True, text=True, timeout=60, check=True)
        shutil.rmtree(data)
        os.makedirs(data)
        rest = subprocess.run([GAME, "--headless", "--automation", "--data-dir", data], input="\n".join(lines) + "\n",
                              capture_output=True, text=True, timeout=120, check=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    answers = [json.loads(line) for line in (first.stdout + rest.stdout).splitlines() if line.startswith("{")]
    rects = [a["rect"] for a in answers if "rect" in a]
    if len(rects) != 4:
        raise RuntimeError(f"the desktop build did not place the buttons: {answers}")
    return [(r["x"] + r["w"] / 2, r["y"] + r["h"] / 2) for r in rects]


def screenshot(path):
    shot = subprocess.run(["xwd", "-root", "-silent", "-display", DISPLAY], capture_output=True, check=True).stdout
    subprocess.run(["convert", "xwd:-", path], input=shot, check=True)
    return path


def distinct_colours(path):
    """How many distinct colours a sample of the picture holds: a blank or black page has one."""
    body = subprocess.run(["convert", path, "-resize", "160x90!", "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    return len({body[i:i + 3] for i in range(0, len(body) - 2, 3)}), zlib.crc32(body)


def advert_close_button(path):
    """The middle of an interstitial's light grey Close button, found in the picture's top right
    corner, or None when no advert is up: Firefox keeps Esc for leaving full screen."""
    width = 480
    body = subprocess.run(["convert", path, "-crop", f"{width}x240+800+0", "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout
    found = [(i // 3 % width, i // 3 // width) for i in range(0, len(body) - 2, 3)
             if all(200 <= channel <= 225 for channel in body[i:i + 3])]
    if len(found) < 2000:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return 800 + (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2


def xdotool(*args):
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": DISPLAY}, capture_output=True, text=True)


def focus_firefox():
    """With no window manager on Xvfb, nothing gives Firefox the keyboard and mouse but us."""
    for window in xdotool("search", "--onlyvisible", "--class", "firefox").stdout.split():
        xdotool("windowfocus", window)


def tap(x, y):
    xdotool("mousemove", str(int(x)), str(int(y)))
    xdotool("mousedown", "1")
    time.sleep(0.1)
    xdotool("mouseup", "1")


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="ashfront-firefox-"))
    os.makedirs(out, exist_ok=True)
    for tool in ("firefox-esr", "Xvfb", "xdotool", "xwd", "convert"):
        if not shutil.which(tool):
            print(f"firefox_check: {tool} is missing (apt-get install firefox-esr xvfb xdotool x11-apps imagemagick)",
                  file=sys.stderr)
            return 2
    if not os.path.exists(os.path.join(SITE, "sw.js")) or not os.path.exists(GAME):
        print("firefox_check: build both builds first (scripts/build, scripts/web)", file=sys.stderr)
        return 2
    consent, play, first_level, level_play = button_centres()

    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", f"{WIDTH}x{HEIGHT}x24"], stderr=subprocess.DEVNULL)
    profile = tempfile.mkdtemp(prefix="ashfront-firefox-profile-")
    server = SiteServer(SITE)
    firefox = None
    try:
        with open(os.path.join(profile, "user.js"), "w") as f:
            f.write(PROFILE_SETTINGS)
        time.sleep(1)
        # The window is the screen's size from the start: with no window manager it cannot grow
        # when the page's first tap asks for full screen.
        firefox = subprocess.Popen(["firefox-esr", "--no-remote", "--profile", profile, "--width", str(WIDTH),
                                    "--height", str(HEIGHT), "--kiosk",
                                    f"http://127.0.0.1:{server.port}/index.html"],
                                   env={**os.environ, "DISPLAY": DISPLAY, "MOZ_WEBRENDER": "0"},
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Each step: a tap on a button, the time to wait for what it leads to, and the picture then
        # taken. Entering the level may bring an interstitial, closed by its own button.
        steps = [("consent", 25, None), ("menu", 8, consent), ("campaign", 4, play), ("chosen", 2, first_level),
                 ("level-start", 12, level_play), ("level", 3, "advert")]
        drawn = True
        last = None
        for name, wait, action in steps:
            focus_firefox()
            if action == "advert":
                action = advert_close_button(last)
            if action:
                tap(*action)
            time.sleep(wait)
            path = last = screenshot(os.path.join(out, f"firefox-{name}.png"))
            colours, _ = distinct_colours(path)
            print(f"firefox_check: {name}: {path} ({colours} colours)")
            drawn &= colours > 16
        print("firefox_check: " + ("every screen was drawn" if drawn else "a screen was blank"))
        return 0 if drawn else 1
    finally:
        if firefox:
            firefox.terminate()
            firefox.wait(timeout=20)
        server.close()
        xvfb.terminate()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
