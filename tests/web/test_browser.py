"""The game in headless Chromium, on a phone: first run, a level played and kept over a reload,
the whole game played by touch alone, rotation, the menu against the desktop's picture, a
damaged store, an offline start, a lost WebGL context, the goodbye screen, two tabs of one
profile, the back button in a level, a browser without the APIs iOS Safari lacks, and scenes that
would strand the player refused as the desktop refuses them."""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, PageServer  # noqa: E402
from screen_fit import ScreenFit, walk_every_screen  # noqa: E402
from touch_player import TouchPlayer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("ASHFRONT_WEB_BUILD", os.path.join(ROOT, "build-web", "site"))
REFERENCES = os.path.join(ROOT, "tests", "fixtures", "render")
MAIN = "Canvas/menuScreen/"
CAMPAIGN = "Canvas/storyAndLevelScreen/"
LOADING_BAR = "Canvas/loadingScreen/LoadingBar/loadingTopImage"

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


def spoilt_scene(name, spoil):
    """The shipped scene with one fault: its text, and the line the game must refuse it with."""
    with open(os.path.join(ROOT, "assets", "scenes", name + ".json")) as f:
        scene = json.load(f)
    why = f"assets/scenes/{name}.json: " + spoil(scene)
    return json.dumps(scene), why


def root_with(scene, component):
    """The index of the first root object with a component of that type, and the component's."""
    for at, root in enumerate(scene["objects"]):
        for index, attached in enumerate(root.get("components", [])):
            if attached["type"] == component:
                return at, index
    raise AssertionError(f"no root object has a {component}")


# The faults of the desktop's start check, spoilt the same way.
def splash_without_its_hand_over(scene):
    at, _ = root_with(scene, "Splash")
    del scene["objects"][at]["components"]
    return "/objects: the first scene needs the Splash hand-over, or the game never leaves it"


def menu_without_its_loading_screen(scene):
    at, index = root_with(scene, "Menu")
    del scene["objects"][at]["components"][index]["loadingScreen"]
    return f"/objects/{at}/components/{index}/loadingScreen: the menu needs its \"loadingScreen\""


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
        if not os.path.exists(os.path.join(BUILD, "sw.js")):
            raise unittest.SkipTest(f"no browser site in {BUILD}: run scripts/web")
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

    def into_level(self):
        for line in ("click " + MAIN + "PlayButton", "click " + CAMPAIGN + "levelContent/0/0",
                     "click " + CAMPAIGN + "levelPlayButton", "until scene Story1", "step 60", "ai off"):
            self.do(line)

    def frame(self):
        shot = self.do("screenshot")
        return read_png(base64.b64decode(shot["dataUrl"].split(",", 1)[1]))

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
        self.browser.hide_page()
        self.assertEqual(self.audio_state("suspended"), "suspended", "a hidden page's menu is silent")
        self.browser.show_page()
        self.assertEqual(self.audio_state("running"), "running")
        self.assertEqual(self.errors(), [])

    def settled(self, expression, expected, seconds=5):
        """What the page's expression reads once it reads `expected`, or at the end of `seconds`:
        the page takes its moments on its own animation frames, which a loaded machine delays."""
        deadline = time.time() + seconds
        while True:
            value = self.browser.evaluate(expression)
            if value == expected or time.time() > deadline:
                return value
            time.sleep(0.05)

    def audio_state(self, expected):
        return self.settled("Module.ashfrontAudio.context.state", expected)

    def page_flag(self, name, expected):
        return self.settled(f"ashfront.{name}", expected)

    def test_autoplay_plays_a_story_drawn_after_another_page_of_the_game_in_the_same_tab(self):
        # The stories come in packs the menu would ask for, and the bot goes straight from the
        # splash into its story; the page before this one in the tab still held the game's lock
        # as this one started.
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.browser.open(self.server.url("?autoplay=1"))
        self.browser.wait_for("ashfront.figures().then(f => f.framesDrawn > 120)", "the autoplay level's frames", 120)
        self.assertFalse(self.browser.evaluate("!document.getElementById('other-tab').hidden"))
        self.assertEqual(self.do("scene")["scene"], "Story1")
        drawn = self.browser.evaluate("ashfront.figures()")
        self.assertGreaterEqual(drawn["levelScale"], 0.5)
        self.assertLessEqual(drawn["levelScale"], 1)
        self.assertEqual(self.browser.exceptions, [])

    def test_a_won_level_is_kept_over_a_reload(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("click " + MAIN + "PlayButton")
        self.do("click " + CAMPAIGN + "levelContent/0/0")
        self.do("click " + CAMPAIGN + "levelPlayButton")
        self.assertEqual(self.do("until scene Story1")["scene"], "Story1")
        self.do("step")
        self.do("ai off")
        self.assertTrue(self.page_flag("screenKeptOn", True), "the screen stays on in a level")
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
        self.assertTrue(self.page_flag("persistenceAsked", True), "a won level asks for lasting storage")
        self.assertFalse(self.page_flag("screenKeptOn", False), "the results let the screen sleep")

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
        self.browser.open(self.server.url("?automation=1&ads=manual-unpaced"))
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

    def screen_fit(self, sizes=True):
        """The check of a screen as the page shows it now: its pixel ratio and safe area."""
        ratio, width, height, insets = self.browser.evaluate(
            "[devicePixelRatio, canvas.width, canvas.height, Module.safeArea()]")
        left, top, right, bottom = (inset * ratio for inset in insets)
        safe = {"x": left, "y": top, "w": width - left - right, "h": height - top - bottom}
        return ScreenFit(self.browser.command, ratio, safe, sizes)

    def turn(self, landscape, width=390, height=844, scale=3):
        """Turns the phone; the page fits the game's screen at its next animation frame, and no
        game time passes, so a loading screen still shows."""
        self.browser.emulate_phone(width=height if landscape else width, height=width if landscape else height,
                                   scale=scale, landscape=landscape)
        self.browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")

    def save_frame(self, name):
        """Keeps the frame beside the test's output, to look at."""
        shot = self.do("screenshot")
        with open(os.path.join(tempfile.gettempdir(), f"ashfront-{name}.png"), "wb") as f:
            f.write(base64.b64decode(shot["dataUrl"].split(",", 1)[1]))

    def test_every_screen_takes_a_finger_and_is_readable_either_way_up(self):
        # 44 CSS pixels (7 mm) each way for every button, tab, toggle and slider, 8 between
        # neighbours, no text under 12, on the phone held upright and sideways.
        self.browser.open(self.server.url("?automation=1&ads=manual"))
        faults = []

        def look(name, root):
            for landscape in (False, True):
                self.turn(landscape)
                # The featured game is built anew for the new side in the next frame; other
                # screens are laid out at once, and a loading screen would not wait for frames.
                if name == "featured game":
                    self.do("step 5")
                side = "landscape" if landscape else "portrait"
                faults.extend(f"{name}, {side}: {fault}" for fault in self.screen_fit().faults(root))
                self.save_frame(f"{name.replace(' ', '-')}-{side}")
            self.turn(False)

        walk_every_screen(self.do, look)
        self.assertEqual(faults, [], "\n" + "\n".join(faults))
        self.assertEqual(self.errors(), [])

    def test_wide_phones_use_the_whole_width_and_cut_nothing_off(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        screens = [("main menu", MAIN[:-1], None), ("campaign", CAMPAIGN[:-1], "click " + MAIN + "PlayButton")]
        for width, height, scale in ((412, 915, 2.625), (360, 800, 3)):
            for landscape in (False, True):
                self.turn(landscape, width, height, scale)
                canvas = self.browser.evaluate("canvas.width")
                side = f"{width} x {height} {'landscape' if landscape else 'portrait'}"
                for name, root, way_in in screens:
                    if way_in:
                        self.do(way_in)
                    self.assertEqual(self.screen_fit(sizes=False).faults(root), [], f"{name}, {side}")
                    self.save_frame(f"wide-{name.replace(' ', '-')}-{width}-{'landscape' if landscape else 'portrait'}")
                    header = self.do(f"get {root}/Header")["rect"]
                    self.assertEqual((header["x"], header["w"]), (0, canvas), f"the header spans {side}")
                self.do("click " + CAMPAIGN + "Header/BackButton")
                # Anchored to the right edge, the settings button keeps its margin there.
                settings = self.do("get " + MAIN + "Header/SettingsButton")["rect"]
                self.assertLess(canvas - settings["x"] - settings["w"], 40 * scale, side)
                tab = self.do("get " + CAMPAIGN + "StorySelector/2/Text")
                self.assertEqual(tab["text"], "IRON TIDE: COMING SOON")
        self.into_level_from_menu()
        for width, height, scale in ((412, 915, 2.625), (360, 800, 3)):
            for landscape in (False, True):
                self.turn(landscape, width, height, scale)
                canvas = self.browser.evaluate("canvas.width")
                pause = self.do("get LevelCanvas/gameControllerUi/PauseButton")["rect"]
                self.assertLess(canvas - pause["x"] - pause["w"], 40 * scale, "the HUD reaches the right edge")
                self.assertEqual(self.screen_fit(sizes=False).faults("LevelCanvas/gameControllerUi"), [])

    def into_level_from_menu(self):
        for line in ("click " + MAIN + "PlayButton", "click " + CAMPAIGN + "levelContent/0/0",
                     "click " + CAMPAIGN + "levelPlayButton", "until scene Story1", "step 60", "ai off"):
            self.do(line)

    def notch(self, left, top, right, bottom):
        """Insets the phone reports as env(safe-area-inset-*), through DevTools where it can."""
        try:
            self.browser.send("Emulation.setSafeAreaInsetsOverride",
                              insets={"left": left, "top": top, "right": right, "bottom": bottom})
            return True
        except RuntimeError:
            return False

    def test_a_notch_keeps_the_menus_hud_and_controls_inside_the_safe_area(self):
        # A notch of 47 CSS pixels on top upright, on both sides sideways.
        emulated = self.notch(0, 47, 0, 0)
        self.browser.open(self.server.url("?automation=1" + ("" if emulated else "&safe-area=0,47,0,0")))
        self.assertEqual(self.browser.evaluate("Module.safeArea()"), [0, 47, 0, 0])
        self.into_menu()
        background = self.do("get Canvas/Background")["rect"]
        self.assertEqual((background["y"], background["h"]), (0, 2532), "the background still fills the screen")
        panel = self.do("get " + MAIN[:-1])["rect"]
        self.assertEqual(panel["y"], 0, "and so does a screen's own")
        self.assertGreaterEqual(self.do("get " + MAIN + "Header/SettingsButton")["rect"]["y"], 141)
        self.assertEqual(self.screen_fit().faults(MAIN[:-1]), [])
        self.save_frame("notch-menu-portrait")
        self.into_level_from_menu()
        self.assertEqual(self.screen_fit().faults("LevelCanvas/gameControllerUi"), [])
        crosshair = self.do("get LevelCanvas/PlayerOverlays/crosshair")["rect"]
        self.assertAlmostEqual(crosshair["y"] + crosshair["h"] / 2, 2532 / 2, delta=1,
                               msg="the crosshair stays on the middle of the picture")
        self.save_frame("notch-level-portrait")

        if emulated:
            self.notch(47, 0, 47, 0)
        else:
            self.browser.open(self.server.url("?automation=1&safe-area=47,0,47,0"))
            self.into_level_from_menu()
        self.turn(True)
        self.assertEqual(self.browser.evaluate("Module.safeArea()"), [47, 0, 47, 0])
        self.assertEqual(self.screen_fit().faults("LevelCanvas/gameControllerUi"), [])
        pause = self.do("get LevelCanvas/gameControllerUi/PauseButton")["rect"]
        self.assertLessEqual(pause["x"] + pause["w"], 2532 - 141)
        self.save_frame("notch-level-landscape")
        self.do("press GameController.PauseGame")
        self.do("press GameController.GoToMenu")
        if self.do("ads")["showing"]:
            self.do("ads close")
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual(self.screen_fit().faults(MAIN[:-1]), [])
        self.assertGreaterEqual(self.do("get " + MAIN + "PlayButton")["rect"]["x"], 141)
        self.save_frame("notch-menu-landscape")
        self.assertEqual(self.errors(), [])

        # A test's own insets, from the page's option, stand in for the phone's.
        self.notch(0, 0, 0, 0)
        self.browser.open(self.server.url("?automation=1&safe-area=0,47,0,21"))
        self.assertEqual(self.browser.evaluate("Module.safeArea()"), [0, 47, 0, 21])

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
            with open(os.path.join(tempfile.gettempdir(), "menu_main.actual.png"), "wb") as f:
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

        # A number too wide to read back as it was written is damage too, never wrapped (to 100).
        self.browser.evaluate("localStorage.setItem('ashfront.prefs', JSON.stringify({application: "
                              "'com.velmarin.ashfront', schema: 1, values: {Cash: ['int', 4294967396]}})); true")
        self.browser.reload()
        self.assertTrue(any("damaged" in line and "Cash" in line for line in self.errors()), self.errors())
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual(self.pref("Cash"), 50)

    def test_a_splash_without_its_hand_over_is_refused_before_the_game_starts(self):
        text, why = spoilt_scene("Splash", splash_without_its_hand_over)
        self.browser.replace_files({"/assets/scenes/Splash.json": text})
        message = self.browser.open_refused(self.server.url("?automation=1"))
        self.assertEqual(message, "Ashfront could not start: " + why)
        self.assertIn("ashfront: cannot start: " + why, self.browser.console, "the desktop's error line")
        self.assertEqual(self.browser.evaluate("ashfront.ready.then(() => 'started', error => error.message)"), why)
        self.assertIsNone(self.browser.evaluate("ashfront.loadedAt"), "no frame of the game ran")

    def test_a_menu_without_its_loading_screen_stops_the_run_in_its_first_frames(self):
        # In the page's own frames, as a player's: the scenes after the first are checked by the
        # end of the second frame, and the page's frame loop ends there.
        text, why = spoilt_scene("Menu", menu_without_its_loading_screen)
        self.browser.replace_files({"/assets/scenes/Menu.json": text})
        self.browser.open(self.server.url())
        refusal = "The game cannot go on: " + why
        errors = []
        deadline = time.time() + 30
        while refusal not in errors and time.time() < deadline:
            errors += self.errors()
            time.sleep(0.05)
        self.assertIn(refusal, errors)
        drawn = self.browser.evaluate("ashfront.figures()")["framesDrawn"]
        time.sleep(1)
        self.assertEqual(self.browser.evaluate("ashfront.figures()")["framesDrawn"], drawn, "the frames went on")
        # The player reads why on the page, not a frozen picture.
        self.assertEqual(self.browser.evaluate("document.getElementById('message').textContent"), refusal)


    def test_after_a_first_visit_the_game_starts_with_no_network(self):
        server = PageServer(BUILD)
        self.addCleanup(server.close)
        self.browser.open(server.url("?automation=1"))
        self.into_menu()
        self.assertTrue(self.browser.evaluate("navigator.serviceWorker.ready.then(() => true)"))
        sent = {path: encoding for path, encoding, _ in server.sent}
        module = next(path for path in sent if path.endswith(".wasm"))
        self.assertIn(sent[module], ("br", "gzip"), "the module goes out compressed")

        # No network at all: the server is gone and the browser is offline.
        server.close()
        self.browser.send("Network.enable")
        self.browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
        # As if this start were a new version's: it says so, once.
        self.browser.evaluate("localStorage.setItem('ashfront.site', 'an older build'); true")
        self.browser.open(server.url("?automation=1"))
        self.assertTrue(self.browser.evaluate("navigator.serviceWorker.controller !== null"))
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual(self.text(MAIN + "Header/CashChip/menuCashText"), "50")
        self.assertFalse(self.browser.evaluate("document.getElementById('updated').hidden"))
        self.browser.reload()
        self.assertTrue(self.browser.evaluate("document.getElementById('updated').hidden"), "shown only once")
        self.do("until scene Menu")
        self.do("step")
        # Every pack came with the first visit: a story's level plays offline.
        self.into_level()
        self.assertEqual(self.do("scene")["scene"], "Story1")
        self.assertEqual(self.errors(), [])

    def test_a_story_entered_before_its_pack_is_in_shows_the_loading_bar_then_the_level(self):
        # In real time, as a player meets it: the story's pack is held back by the server.
        server = PageServer(BUILD)
        self.addCleanup(server.close)
        server.hold("Story1.")
        self.addCleanup(server.release, "Story1.")
        self.browser.open(server.url("?ads=instant"))
        self.browser.evaluate("new Promise(r => { const f = () => ashfront.firstFrameAt ? r() : requestAnimationFrame(f); f(); })")
        self.do("press AdsManager.Personal")
        self.wait_for_scene("Menu", [])
        deadline = time.time() + 10
        while not self.visible(MAIN + "PlayButton"):
            self.assertLess(time.time(), deadline, "no menu to play from")
            time.sleep(0.05)
        for line in ("click " + MAIN + "PlayButton", "click " + CAMPAIGN + "levelContent/0/0",
                     "click " + CAMPAIGN + "levelPlayButton"):
            self.do(line)
        fills = []
        for _ in range(20):
            fills.append(self.do("get " + LOADING_BAR)["fill"])
            time.sleep(0.1)
        self.assertTrue(self.visible("Canvas/loadingScreen"))
        self.assertEqual(self.do("scene")["scene"], "Menu", "the level waits for its pack")

        server.release("Story1.")
        self.wait_for_scene("Story1", fills)
        # Served from here the released pack lands within a frame or two: the bar may go
        # straight from its wait to the level, but never back.
        self.assertEqual(fills, sorted(fills), "the bar only moves forward")
        self.assertEqual(self.errors(), [])

    def wait_for_scene(self, name, fills):
        """Polls the running game until the scene is up, noting the loading bar on the way."""
        deadline = time.time() + 30
        while (scene := self.do("scene")["scene"]) != name:
            self.assertLess(time.time(), deadline, "no " + name)
            if scene == "Menu":
                # The game runs on between two commands: the menu may be gone by the next one.
                screen = self.browser.command("get Canvas/loadingScreen")
                bar = self.browser.command("get " + LOADING_BAR)
                if screen.get("ok") and screen["visible"] and bar.get("ok"):
                    fills.append(bar["fill"])
            time.sleep(0.05)

    def test_a_new_build_is_fetched_in_the_background_and_taken_at_the_next_start(self):
        with tempfile.TemporaryDirectory(prefix="ashfront-site-") as folder:
            live = os.path.join(folder, "site")
            shutil.copytree(BUILD, live)
            server = PageServer(live)
            self.addCleanup(server.close)
            self.browser.open(server.url("?automation=1"))
            self.into_menu()
            self.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
            old_style = self.stylesheet()

            # The next build differs in its stylesheet alone, and so in its page and its worker.
            build = os.path.join(folder, "build")
            os.mkdir(build)
            for name in os.listdir(os.path.dirname(BUILD)):
                if name in ("index.html", "page.js", "page.css", "sw.js", "ashfront.webmanifest", "icons",
                            "pack-sources.json") or \
                        name.startswith("ashfront."):
                    os.symlink(os.path.join(os.path.dirname(BUILD), name), os.path.join(build, name))
            os.remove(os.path.join(build, "page.css"))
            with open(os.path.join(os.path.dirname(BUILD), "page.css")) as f, \
                    open(os.path.join(build, "page.css"), "w") as out:
                out.write(f.read() + "\n#loading .title { letter-spacing: 0.12em; }\n")
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "site", "build_site.py"), build, live],
                           check=True, stdout=subprocess.DEVNULL)

            # A start while the new build comes down in the background is still the old build's.
            self.browser.open(server.url("?automation=1"))
            self.assertEqual(self.stylesheet(), old_style)
            for _ in range(200):
                if self.browser.evaluate("navigator.serviceWorker.getRegistration().then(r => !!r.waiting)"):
                    break
                time.sleep(0.1)
            self.assertEqual(self.stylesheet(), old_style, "a running game keeps its build")
            self.browser.open(server.url("?automation=1"))
            self.assertNotEqual(self.stylesheet(), old_style, "the next start takes the new build")
            self.assertFalse(self.browser.evaluate("document.getElementById('updated').hidden"), "it says so")
            self.do("until scene Menu")
            self.browser.reload()
            self.assertTrue(self.browser.evaluate("document.getElementById('updated').hidden"), "once")
            self.assertEqual(self.errors(), [])

    def test_one_tab_holds_the_game_and_another_takes_it_over_with_no_change_lost(self):
        first = self.browser
        first.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("pref set int Cash 150")
        shop = "Canvas/inventoryScreen/"
        self.do("click " + MAIN + "ShopButton")
        self.do("click " + shop + "inventoryContent/1/1")
        self.do("click " + shop + "Detail/gunBuyButton")
        self.assertEqual((self.pref("Cash"), self.pref("SecondaryWeapon")), (50, 1), "the pistol bought")
        self.do("click Canvas/popUpSuccessfulScreen/Panel/OkButton")
        bought = first.evaluate("localStorage.getItem('ashfront.prefs')")

        # A second tab of the same profile finds the game open in the first, and leaves it alone.
        second = first.open_tab()
        second.emulate_phone()
        second.send("Page.navigate", url=self.server.url("?automation=1"))
        second.wait_for("!document.getElementById('other-tab').hidden", "the second tab's screen")
        self.assertIn("open in another tab", second.evaluate("document.getElementById('other-tab').textContent"))
        self.assertIsNone(second.evaluate("ashfront.loadedAt"), "the second tab does not start the game")
        self.assertEqual(second.evaluate("ashfront.automation('step').catch(error => error.message)"),
                         "Ashfront is open in another tab")
        with open(os.path.join(tempfile.gettempdir(), "ashfront-other-tab.png"), "wb") as f:
            f.write(second.screenshot_png())

        # Its button takes the game over: the first tab stops saving and says so on its screen.
        second.tap_element("take-over")
        second.wait_started()
        first.wait_for("ashfront.tabLost() && !document.getElementById('other-tab').hidden", "the first tab's screen")
        self.assertEqual(first.evaluate("localStorage.getItem('ashfront.prefs')"), bought)
        second.ok("until scene Menu")
        second.ok("step")
        self.assertEqual(second.ok("pref get Cash")["value"], 50, "the purchase is there")
        self.assertEqual(second.ok("pref get SecondaryWeapon")["value"], 1)
        second.ok("press Menu.GoToSettingScreen")
        second.ok("press Menu.MusicOffButtonClicked")
        self.assertEqual(second.ok("pref get MusicOnOff")["value"], 0)

        # A change in the first tab now is refused, and so is every one after it, with one line.
        for _ in range(2):
            refused = first.command("pref set int Cash 999")
            self.assertFalse(refused["ok"])
            self.assertIn("another tab", refused["error"])
        self.assertEqual([line for line in self.errors() if "another tab" in line],
                         ["Not saved: another tab has taken the game over: this tab saves nothing more; "
                          "its changes are kept for this session only"])

        # The first tab takes the game back: both changes are there, and the second tab stops.
        first.bring_to_front()
        first.tap_element("take-over")
        first.wait_started()
        second.wait_for("ashfront.tabLost()", "the second tab's loss")
        self.do("until scene Menu")
        self.do("step")
        self.assertEqual((self.pref("Cash"), self.pref("SecondaryWeapon"), self.pref("MusicOnOff")), (50, 1, 0))
        self.assertEqual(self.errors(), [])
        self.assertEqual(first.exceptions + second.exceptions, [])

    def test_the_back_button_pauses_a_level_and_leaves_the_page_out_of_one(self):
        before = "data:text/html,<title>before</title>"
        self.browser.send("Page.navigate", url=before)
        self.browser.wait_for("document.title === 'before'", "the page before")
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.into_level()
        self.browser.evaluate("window.sameDocument = true")
        asked = self.do("ads")["interstitials"]

        # A page sent to the background pauses the level, and the player finds no advert on return.
        self.browser.hide_page()
        self.do("step")
        self.browser.show_page()
        self.do("step")
        self.assertTrue(self.visible("LevelCanvas/gamePauseScreen"))
        self.assertEqual(self.do("ads")["interstitials"], asked, "the page's pause is not the player's")
        self.do("press GameController.ResumeGame")

        # Back in play pauses, as the player's own pause (which asks for its advert); back on the
        # pause screen resumes. The page stays.
        pause = "LevelCanvas/gamePauseScreen"
        self.browser.wait_for("history.state !== null", "the level's history entry")
        self.browser.go_back()
        self.wait_until(lambda: self.visible(pause), "the pause after the back button")
        self.assertEqual(self.do("ads")["interstitials"], asked + 1)
        self.browser.wait_for("history.state !== null", "the entry added again")
        self.browser.go_back()
        self.wait_until(lambda: not self.visible(pause), "the resume after the back button")
        self.assertTrue(self.browser.evaluate("window.sameDocument === true"), "still the game's page")

        # Out of the level, back leaves the game's page as it would any other.
        self.do("press GameController.PauseGame")
        self.do("press GameController.GoToMenu")
        self.do("until scene Menu")
        self.do("step")
        self.browser.wait_for("history.state === null", "the level's history entry taken off")
        self.browser.go_back()
        self.browser.wait_for("document.title === 'before'", "the page before, after back in the menu")
        self.assertEqual(self.browser.exceptions, [])

    def wait_until(self, condition, what, steps=100):
        for _ in range(steps):
            self.do("step")
            if condition():
                return
            time.sleep(0.05)
        self.fail(what + " did not happen")

    def test_without_full_screen_wake_lock_or_web_locks_the_game_plays_as_on_an_iphone(self):
        # What an iPhone's Safari may lack, taken away before the page's scripts run.
        self.browser.before_scripts("delete Element.prototype.requestFullscreen; "
                                    "delete Element.prototype.webkitRequestFullscreen; "
                                    "delete Navigator.prototype.wakeLock; delete Navigator.prototype.locks;")
        self.browser.open(self.server.url())
        self.assertEqual(self.browser.evaluate("[typeof navigator.locks, typeof navigator.wakeLock, "
                                               "typeof document.documentElement.requestFullscreen]"),
                         ["undefined"] * 3)
        # Played by taps, not automation: the first tap is where the page asks for full screen.
        self.browser.wait_for("ashfront.automation('get **/GDPR').then(a => JSON.parse(a).visible)", "the consent panel")
        self.tap_object("**/GDPR/Panel/#1")
        self.browser.wait_for("ashfront.automation('get Canvas/menuScreen/PlayButton').then(a => JSON.parse(a).visible)",
                              "the menu", 120)
        for path in (MAIN + "PlayButton", CAMPAIGN + "levelContent/0/0", CAMPAIGN + "levelPlayButton"):
            self.browser.wait_for(f"ashfront.automation('get {path}').then(a => JSON.parse(a).visible)", path, 120)
            self.tap_object(path)
        self.browser.wait_for("ashfront.automation('player').then(a => JSON.parse(a).ok)", "the level", 120)
        self.browser.wait_for("history.state !== null", "the level's history entry")
        self.assertFalse(self.page_flag("screenKeptOn", False), "no wake lock to keep the screen on")
        self.assertIn("cannot tell whether the game is open in another tab", "\n".join(self.browser.console))
        self.assertEqual(self.browser.exceptions, [])
        self.assertEqual(self.errors(), [])

    def stylesheet(self):
        return self.browser.evaluate("document.querySelector('link[rel=stylesheet]').getAttribute('href')")

    def test_a_lost_webgl_context_pauses_the_level_and_draws_it_as_before_once_restored(self):
        # At ratio 1 the picture is a ninth of the phone's pixels, for the comparison's sake.
        self.browser.emulate_phone(scale=1)
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.into_level()
        before = self.frame()
        # The level and the HUD each have a canvas and a context of their own: either may go.
        for lost in ("canvas", "document.getElementById('level-canvas')"):
            with self.subTest(lost=lost):
                self.assertTrue(self.browser.evaluate(f"""new Promise(resolve => {{
                    window.lostCanvas = {lost};
                    window.lostContext = lostCanvas.getContext('webgl2').getExtension('WEBGL_lose_context');
                    lostCanvas.addEventListener('webglcontextlost', event => resolve(event.defaultPrevented), {{once: true}});
                    lostContext.loseContext();
                }})"""), "the page asks for the context back")
                self.do("step 0")
                self.assertTrue(self.visible("LevelCanvas/gamePauseScreen"), "a lost context pauses the level")
                answer = self.browser.command("screenshot")
                self.assertFalse(answer["ok"], "nothing is drawn without a context")
                self.do("press GameController.ResumeGame")
                self.browser.evaluate("""new Promise(resolve => {
                    lostCanvas.addEventListener('webglcontextrestored', () => resolve(true), {once: true});
                    lostContext.restoreContext();
                })""")
                after = self.frame()
                # The new renderer packs its pictures into the atlas in the order the level asks for
                # them, not the menu's: a picture's edge may blend a different neighbour, a level or
                # so apart.
                apart = pixels_apart(before, after, 2)
                self.assertEqual(apart, 0, f"{apart} pixels differ after the context came back")
        self.assertEqual(self.errors(), [])

    def test_a_hit_tints_the_level_once_beneath_the_hud(self):
        # The red of a hit goes into the level's canvas, at its scale, under the HUD's: each pixel
        # of the level takes the flash's colour once, at the flash's opacity, where no HUD lies.
        self.browser.emulate_phone(scale=1)
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.into_level()
        width, height, channels, before = self.frame()
        self.do("damage 10")
        _, _, _, after = self.frame()
        flash, opacity = (0.7 * 255, 0.05 * 255, 0.05 * 255), 0.45
        worst = 0
        for y in range(height * 2 // 5, height * 2 // 5 + 16):
            for x in range(width // 5, width // 5 + 16):
                for c in range(3):
                    expected = before[y][x * channels + c] * (1 - opacity) + flash[c] * opacity
                    worst = max(worst, abs(after[y][x * channels + c] - expected))
        self.assertLessEqual(worst, 3, "the level under the flash is tinted once, and by the flash alone")
        self.assertEqual(self.errors(), [])

    def test_exit_says_goodbye_and_play_again_starts_a_new_game(self):
        self.browser.open(self.server.url("?automation=1"))
        self.into_menu()
        self.do("click " + MAIN + "ExitButton")
        self.do("click Canvas/exitScreen/Panel/YesButton")
        for _ in range(100):
            if not self.browser.evaluate("document.getElementById('goodbye').hidden"):
                break
            time.sleep(0.05)
        self.assertTrue(self.browser.evaluate("canvas.hidden"), "the goodbye screen stands in for the game")
        with open(os.path.join(tempfile.gettempdir(), "ashfront-goodbye.png"), "wb") as f:
            f.write(self.browser.screenshot_png())
        place = self.browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                      "(document.getElementById('play-again').getBoundingClientRect())")
        self.browser.evaluate("window.saidGoodbye = true")
        self.browser.tap(*place)
        for _ in range(100):
            try:
                if self.browser.evaluate("window.saidGoodbye === undefined"):
                    break
            except RuntimeError:
                pass  # the page is being replaced
            time.sleep(0.05)
        self.browser.wait_started()
        self.do("step")
        self.assertEqual(self.do("until scene Menu")["scene"], "Menu")


class BrowserPromotionTest(unittest.TestCase):
    """The promotion catalogue and its pictures through the browser's fetch, from the local
    promotion server, into the files kept in IndexedDB."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(BUILD, "sw.js")):
            raise unittest.SkipTest(f"no browser site in {BUILD}: run scripts/web")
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
        message = browser.open_refused(self.server.url("?automation=1&promo-url=" +
                                                        self.base.replace("https://", "http://")))
        self.assertIn("--promo-url is an https address", message)

if __name__ == "__main__":
    unittest.main(verbosity=2)
