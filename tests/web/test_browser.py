"""The game in headless Chromium, on a phone: first run, a level played and kept over a reload,
the whole game played by touch alone, rotation, the menu against the desktop's picture, and a
damaged store."""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, PageServer  # noqa: E402
from touch_player import TouchPlayer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("ASHFRONT_WEB_BUILD", os.path.join(ROOT, "build-web"))
REFERENCES = os.path.join(ROOT, "tests", "fixtures", "render")
MAIN = "Canvas/menuScreen/"
CAMPAIGN = "Canvas/storyAndLevelScreen/"

# The menu drawn in the browser against the desktop's reference: a channel more than 48 apart
# makes a pixel different, as on the desktop; the share allowed is larger, for the two text
# rasterisers (stb_truetype here, SDL_ttf's FreeType there) place glyph edges apart.
CHANNEL_TOLERANCE = 48
DIFFERENT_SHARE = 0.02


def read_png(data):
    """RGBA rows of an 8-bit RGB or RGBA PNG without interlacing, as the game and Chromium write."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, width, height, channels = 8, [], 0, 0, 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def pixels_apart(a, b, tolerance):
    wa, ha, ca, rows_a = a
    wb, hb, cb, rows_b = b
    assert (wa, ha) == (wb, hb), f"{wa}x{ha} against {wb}x{hb}"
    apart = 0
    for row_a, row_b in zip(rows_a, rows_b):
        for x in range(wa):
            if any(abs(row_a[x * ca + c] - row_b[x * cb + c]) > tolerance for c in range(3)):
                apart += 1
    return apart


class BrowserGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(BUILD, "ashfront.wasm")):
            raise unittest.SkipTest(f"no browser build in {BUILD}: run scripts/web")
        cls.server = PageServer(BUILD)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.browser.emulate_phone()

    # What the tests read and do, as the desktop's sessions do.
    def do(self, line):
        return self.browser.ok(line)

    def text(self, path):
        return self.do("get " + path)["text"]

    def visible(self, path):
        return self.do("get " + path)["visible"]

    def pref(self, key):
        value = self.do("pref get " + key)["value"]
        return 0 if value is None else value

    def tap_object(self, path):
        """A finger's tap on the middle of the object, in the page's CSS pixels."""
        rect = self.do("get " + path)["rect"]
        scale = self.browser.evaluate("window.devicePixelRatio")
        self.browser.tap((rect["x"] + rect["w"] / 2) / scale, (rect["y"] + rect["h"] / 2) / scale)

    def into_menu(self):
        self.do("step")
        self.do("press AdsManager.Personal")
        self.do("until scene Menu")
        self.do("step")

    def errors(self):
        return [line["text"] for line in self.do("log")["lines"] if line["level"] == "error"]

    def test_a_first_run_answers_consent_by_a_tap_and_shows_the_seeded_balances(self):
        self.browser.open(self.server.url("?automation=1&seed=7"))
        self.assertEqual(self.do("step")["timeScale"], 0)
        self.assertTrue(self.visible("**/GDPR"))
        self.tap_object("**/GDPR/Panel/#1")
        self.do("step")
        self.assertFalse(self.visible("**/GDPR"), "the tap on the consent button answers it")
        self.assertEqual(self.do("ads")["consent"], True)
        self.assertEqual(self.browser.evaluate("Module.ashfrontAudio.context.state"), "running",
                         "the first tap lets the sound start")
        self.assertEqual(self.do("until scene Menu")["scene"], "Menu")
        self.do("step")
        self.assertEqual(self.text(MAIN + "Header/CashChip/menuCashText"), "50")
        self.assertEqual(self.text(MAIN + "Header/MedalChip/menuMedalText"), "5")
        self.assertEqual(self.errors(), [])

    def test_a_won_level_is_kept_over_a_reload(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("click " + MAIN + "PlayButton")
        self.do("click " + CAMPAIGN + "levelContent/0/0")
        self.do("click " + CAMPAIGN + "levelPlayButton")
        self.assertEqual(self.do("until scene Story1")["scene"], "Story1")
        self.do("step")
        self.do("ai off")
        self.browser.hide_page()
        self.do("step")
        self.assertTrue(self.visible("LevelCanvas/gamePauseScreen"), "a hidden page pauses the level")
        self.do("press GameController.ResumeGame")
        enemies = self.do("enemies")["enemies"]
        self.assertGreaterEqual(len(enemies), 1)
        for enemy in enemies:
            self.do(f"kill {enemy['index']} Chest 12 Player")
        self.do("until visible LevelCanvas/gameCompleteScreen 300")
        # The results count their figures up on screen; what was paid is in the store at once.
        earned = self.pref("Cash") - 50
        self.assertGreater(earned, 0)

        self.browser.reload()
        self.do("step")
        self.assertFalse(self.visible("**/GDPR"), "the consent answer is remembered")
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual(self.pref("Cash"), 50 + earned)
        self.assertEqual(self.text(MAIN + "Header/CashChip/menuCashText"), str(50 + earned))
        self.assertEqual(self.pref("0StoryLevelCompleted"), 1)
        self.do("click " + MAIN + "PlayButton")
        self.assertFalse(self.visible(CAMPAIGN + "levelContent/1/1/LockIcon"), "the second level is open")
        self.assertTrue(self.visible(CAMPAIGN + "levelContent/2/2/LockIcon"))

    def test_touch_alone_plays_from_the_consent_question_to_the_results_and_back(self):
        # Automation only reads and moves time here: every press is a finger's.
        fingers = TouchPlayer(self.browser)
        self.browser.open(self.server.url("?automation=1&ads=manual"))
        fingers.answer_consent()
        self.assertEqual(fingers.read("ads")["consent"], True)
        fingers.read("until scene Menu")
        fingers.step()
        cash = int(fingers.text(MAIN + "Header/CashChip/menuCashText"))
        fingers.open_campaign()
        self.assertTrue(fingers.visible("Canvas/storyAndLevelScreen"))
        fingers.play_first_level()
        self.assertEqual(fingers.read("ads")["showing"], "interstitial")
        fingers.close_interstitial()
        self.assertIsNone(fingers.read("ads")["showing"])
        fingers.read("until scene Story1")
        fingers.step()

        done = fingers.play_level()
        self.assertEqual(fingers.text("LevelCanvas/gameCompleteScreen/Title"), "MISSION COMPLETE", done)
        self.assertEqual(done["kills"], len(fingers.read("enemies")["enemies"]), done)
        self.assertGreater(done["walked"], 3.0, f"the stick walks the player: {done}")
        self.assertGreater(done["together"], 0, f"the stick works under a second finger: {done}")
        self.assertGreaterEqual(done["reloads"], 1, f"the reload button refills the gun: {done}")
        fingers.step(180)  # the results count their figures up
        earned = int(fingers.text("LevelCanvas/gameCompleteScreen/totalBounsTextRow/totalBounsText"))
        self.assertGreater(earned, 0)
        fingers.tap_object("LevelCanvas/gameCompleteScreen/MenuButton")
        fingers.step()
        fingers.close_interstitial()
        fingers.read("until scene Menu")
        fingers.step()
        self.assertEqual(fingers.text(MAIN + "Header/CashChip/menuCashText"), str(cash + earned))

        self.browser.reload()
        fingers.step()
        self.assertFalse(fingers.visible("**/GDPR"), "the consent answer is remembered")
        fingers.read("until scene Menu")
        fingers.step()
        self.assertEqual(fingers.text(MAIN + "Header/CashChip/menuCashText"), str(cash + earned))
        fingers.open_campaign()
        self.assertFalse(fingers.visible(CAMPAIGN + "levelContent/1/1/LockIcon"), "the second level is open")
        self.assertEqual(self.errors(), [])

    def test_a_second_finger_neither_takes_a_held_press_nor_scrolls_or_zooms_the_page(self):
        fingers = TouchPlayer(self.browser)
        self.browser.open(self.server.url("?automation=1"))
        fingers.answer_consent()
        fingers.read("until scene Menu")
        fingers.step()
        thumb = fingers.down(*fingers.centre(MAIN + "PlayButton"))
        fingers.tap(30, 400)
        fingers.step()
        self.assertFalse(fingers.visible(CAMPAIGN), "the second finger's tap pressed the thumb's button")
        fingers.up(thumb)
        fingers.step(30)
        self.assertTrue(fingers.visible(CAMPAIGN), "the thumb's press was lost to the second finger")

        # A pinch, as a player's fingers make by mistake: the game keeps every touch from the
        # page (a phone's browser may zoom even where the page asks it not to).
        self.browser.evaluate("window.touchesLeftToPage = []; for (const type of ['touchstart', 'touchmove', "
                              "'touchend']) window.addEventListener(type, event => { if (!event.defaultPrevented) "
                              "touchesLeftToPage.push(type); }); true")
        left, right = fingers.down(150, 400), fingers.down(240, 400)
        for i in range(1, 6):
            fingers.move(left, 150 - 20 * i, 400 - 30 * i)
            fingers.move(right, 240 + 20 * i, 400 + 30 * i)
        fingers.lift_all()
        fingers.step()
        self.assertEqual(self.browser.evaluate("touchesLeftToPage"), [])
        self.assertEqual(self.browser.evaluate("[window.scrollX, window.scrollY, visualViewport.scale]"), [0, 0, 1])

    def test_a_look_drag_turns_by_the_parts_of_a_pixel_a_phone_reports(self):
        fingers = TouchPlayer(self.browser)
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        for line in ("click Canvas/menuScreen/PlayButton", "click Canvas/storyAndLevelScreen/levelContent/0/0",
                     "click Canvas/storyAndLevelScreen/levelPlayButton", "until scene Story1", "step 60", "ai off"):
            self.do(line)
        heading = lambda: self.do("get Player")["rotation"][1]
        finger = fingers.down(195, 300)
        fingers.step()
        start = heading()
        turns = []
        for x in (195.5, 196.0):
            fingers.move(finger, x, 300)
            fingers.step()
            turns.append(heading() - start)
        fingers.up(finger)
        self.assertNotEqual(turns[1], 0, "a drag of a pixel turns the view")
        self.assertAlmostEqual(turns[0] / turns[1], 0.5, delta=0.1, msg=f"half a pixel, half the turn: {turns}")

    def test_turning_the_phone_lays_the_menu_out_anew_with_every_button_on_screen(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        portrait = self.do("get " + MAIN + "PlayButton")["rect"]
        self.browser.emulate_phone(width=844, height=390, landscape=True)
        self.do("step 30")
        self.assertEqual(self.browser.evaluate("[canvas.width, canvas.height]"), [2532, 1170])
        landscape = self.do("get " + MAIN + "PlayButton")["rect"]
        self.assertNotEqual(portrait, landscape)
        for path in self.do("find PlayButton")["paths"] + [MAIN + "Header/CashChip/menuCashText"]:
            self.assert_on_screen(path, 2532, 1170)
        for button in ("StoryButton", "ShopButton", "QuestsButton", "RecordsButton", "SettingsButton"):
            for path in self.do("find " + button)["paths"]:
                self.assert_on_screen(path, 2532, 1170)

    def assert_on_screen(self, path, width, height):
        answer = self.do("get " + path)
        if not answer["visible"]:
            return
        rect = answer["rect"]
        self.assertTrue(rect["x"] >= -0.5 and rect["y"] >= -0.5 and rect["x"] + rect["w"] <= width + 0.5 and
                        rect["y"] + rect["h"] <= height + 0.5, f"{path} lies at {rect}")

    def test_the_menu_looks_as_the_desktop_draws_it(self):
        self.browser.emulate_phone(width=1280, height=720, scale=1, mobile=False, landscape=True)
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("step 90")
        shot = self.do("screenshot")
        data = base64.b64decode(shot["dataUrl"].split(",", 1)[1])
        frame = read_png(data)
        with open(os.path.join(REFERENCES, "menu_main.png"), "rb") as f:
            reference = read_png(f.read())
        apart = pixels_apart(frame, reference, CHANNEL_TOLERANCE)
        share = apart / (frame[0] * frame[1])
        print(f"\nthe browser's menu: {apart} pixels differ from the desktop's ({share:.3%})", file=sys.stderr)
        if share > DIFFERENT_SHARE:
            with open(os.path.join(BUILD, "menu_main.actual.png"), "wb") as f:
                f.write(data)
        self.assertLessEqual(share, DIFFERENT_SHARE, f"{apart} pixels differ ({share:.2%})")

    def test_a_damaged_store_gives_a_fresh_start_and_an_error_line(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("pref set int Cash 999")
        self.browser.evaluate("localStorage.setItem('ashfront.prefs', '{\"application\": broken'); true")
        self.browser.reload()
        errors = self.errors()
        self.assertTrue(any("damaged" in line and "moved aside" in line for line in errors), errors)
        self.assertEqual(self.browser.evaluate(
            "Object.keys(localStorage).filter(k => k.startsWith('ashfront.prefs.corrupt-')).length"), 1)
        # The advert consent is a file of its own, untouched: the game goes on to the menu.
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual(self.pref("Cash"), 50, "seeded afresh")


class BrowserPromotionTest(unittest.TestCase):
    """The promotion catalogue and its pictures through the browser's fetch, from the local
    promotion server, into the files kept in IndexedDB."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(BUILD, "ashfront.wasm")):
            raise unittest.SkipTest(f"no browser build in {BUILD}: run scripts/web")
        cls.server = PageServer(BUILD)
        cls.folder = tempfile.TemporaryDirectory(prefix="ashfront-promo-")
        cls.promo = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "promo-server", "promo_server.py"), "--dir", cls.folder.name],
            stdout=subprocess.PIPE, text=True)
        cls.base = json.loads(cls.promo.stdout.readline())["base"]

    @classmethod
    def tearDownClass(cls):
        cls.promo.terminate()
        cls.promo.wait()
        cls.folder.cleanup()
        cls.server.close()

    def test_the_catalogue_and_pictures_are_fetched_and_kept_over_a_reload(self):
        # The browser trusts the test server as the desktop's --ca-file does.
        browser = Browser(extra_args=["--ignore-certificate-errors"])
        self.addCleanup(browser.close)
        browser.emulate_phone()
        browser.open(self.server.url("?automation=1&promo-url=" + self.base))
        browser.ok("step")
        browser.ok("press AdsManager.Personal")
        browser.ok("until scene Menu")
        for _ in range(200):
            browser.ok("step")
            fetches = browser.ok("fetches")
            if fetches["pending"] == 0 and fetches["done"] >= 10:
                break
            time.sleep(0.02)  # the browser's transfers run between the page's tasks
        # The downloads' procedures write one picture a frame.
        browser.ok("step 15")
        self.assertEqual(fetches["pending"], 0)
        self.assertEqual(fetches["done"], 10, "the catalogue and nine pictures")
        files = browser.ok("files")["files"]
        self.assertEqual(sorted(files), sorted(f"{kind}_{slot}.jpg" for kind in ("icon", "fg_l", "fg_p")
                                               for slot in (1, 2, 3)))
        self.assertTrue(browser.ok("pref get GameAdAppUrl_1")["value"].startswith("https://"))
        time.sleep(0.5)  # IndexedDB writes beside the page
        browser.reload()
        self.assertEqual(sorted(browser.ok("files")["files"]), sorted(files), "the cache is kept")

    def test_a_trickled_catalogue_ends_at_its_time_limit(self):
        # A byte a second never looks stalled: the browser's own timeout ends the download at
        # the catalogue's 30 seconds, with the usual failure line.
        config = os.path.join(self.folder.name, "config.json")
        with open(config, "w", encoding="utf-8") as settings:
            json.dump({"catalogueFault": "trickle", "trickleSeconds": 1}, settings)
        self.addCleanup(os.remove, config)
        browser = Browser(extra_args=["--ignore-certificate-errors"])
        self.addCleanup(browser.close)
        browser.emulate_phone()
        started = time.monotonic()
        browser.open(self.server.url("?automation=1&promo-url=" + self.base))
        browser.ok("step")
        browser.ok("press AdsManager.Personal")
        browser.ok("until scene Menu")
        while time.monotonic() - started < 60:
            browser.ok("step")
            if browser.ok("fetches")["done"] >= 1:
                break
            time.sleep(0.2)
        elapsed = time.monotonic() - started
        warnings = [line["text"] for line in browser.ok("log")["lines"] if line["level"] == "warning"]
        self.assertIn("Could not download config file the download took longer than 30000 ms", warnings)
        self.assertGreater(elapsed, 29)

    def test_a_plain_http_promotion_address_is_refused_with_a_clear_message(self):
        browser = Browser()
        self.addCleanup(browser.close)
        browser.emulate_phone()
        browser.send("Page.navigate", url=self.server.url("?automation=1&promo-url=" +
                                                           self.base.replace("https://", "http://")))
        for _ in range(300):
            message = browser.evaluate("(document.getElementById('message') || {}).textContent || ''")
            if message:
                break
            time.sleep(0.05)
        self.assertIn("--promo-url is an https address", message)

if __name__ == "__main__":
    unittest.main(verbosity=2)
