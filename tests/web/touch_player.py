"""A player's fingers on the phone's page: taps, drags and held touches sent as a touch screen
sends them (DevTools Input.dispatchTouchEvent), several at once. Automation only shows the
fingers what a player sees and moves time; nothing here presses, clicks or changes the game
through it."""

import json
import math

# The automation words the fingers may use: readings of the screen and the level, and time.
READINGS = {"step", "until", "scene", "get", "find", "tree", "enemies", "player", "ads"}

# Where the level's touch controls sit, as a player sees them: centres in thumb units (the
# screen's short side is 720 of them) in from a bottom corner, and the stick's travel.
STICK = (170, 180)   # from the bottom left
FIRE = (170, 200)    # from the bottom right
RELOAD = (345, 110)  # from the bottom right
STICK_TRAVEL = 120

# Heights above an enemy's feet that a player aims at: the top of the chest, the head.
CHEST = 1.4
HEAD = 1.62
# Metres off the aim point that still hit; how near the player walks up to an enemy.
AIM_TOLERANCE = 0.12
ENGAGE = 20.0
# Frames between two looks at the screen, and the looks at target without a hit after which
# the shots must be striking cover.
TICK = 3
UNANSWERED = 40
# Frames a reload may take before the reload button is tapped again.
RELOAD_FRAMES = 180


class TouchPlayer:
    """Plays the game with fingers alone, as a player on a phone."""

    def __init__(self, browser, magazine_size=30):
        self.browser = browser
        self.magazine_size = magazine_size
        self.fingers = {}
        self._next_finger = 1

    # Reading the screen, and time.
    def read(self, line):
        return self.read_all([line])[0]

    def read_all(self, lines):
        """Several readings in one round trip to the page, answered in order."""
        for line in lines:
            if line.split()[0] not in READINGS or line.startswith("ads "):
                raise ValueError(f"{line!r} would act for the player: fingers do that")
        texts = self.browser.evaluate("Promise.all(" + json.dumps(lines) + ".map(line => ashfront.automation(line)))")
        answers = [json.loads(text) for text in texts]
        for line, answer in zip(lines, answers):
            if not answer.get("ok"):
                raise AssertionError(f"{line}: {answer}")
        return answers

    def step(self, frames=1):
        return self.read(f"step {frames}")

    def visible(self, path):
        return self.read("get " + path)["visible"]

    def text(self, path):
        return self.read("get " + path)["text"]

    def screen(self):
        """The page's size in CSS pixels, which the touches are given in."""
        return self.browser.evaluate("[window.innerWidth, window.innerHeight]")

    # Fingers, in CSS pixels.
    def _send(self, kind, fingers):
        points = [{"x": x, "y": y, "id": finger, "radiusX": 6, "radiusY": 6, "force": 1}
                  for finger, (x, y) in fingers.items()]
        self.browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def down(self, x, y):
        finger = self._next_finger
        self._next_finger += 1
        self.fingers[finger] = (x, y)
        self._send("touchStart", self.fingers)
        return finger

    def move(self, finger, x, y):
        if self.fingers[finger] != (x, y):
            self.fingers[finger] = (x, y)
            self._send("touchMove", self.fingers)

    def up(self, finger):
        if finger in self.fingers:
            self._send("touchEnd", {finger: self.fingers.pop(finger)})

    def tap(self, x, y):
        self.up(self.down(x, y))

    def centre(self, path):
        """The middle of what the screen shows at PATH, in CSS pixels."""
        answer = self.read("get " + path)
        if not answer["visible"]:
            raise AssertionError(f"{path} is not on screen")
        rect = answer["rect"]
        ratio = self.browser.evaluate("window.devicePixelRatio")
        return (rect["x"] + rect["w"] / 2) / ratio, (rect["y"] + rect["h"] / 2) / ratio

    def tap_object(self, path):
        self.tap(*self.centre(path))

    def lift_all(self):
        for finger in list(self.fingers):
            self.up(finger)

    # From a first start to the results of the first level.
    def answer_consent(self):
        """Taps the first answer of the advert consent question."""
        self.step()
        self.tap_object("**/GDPR/Panel/#1")
        self.step()

    def open_campaign(self):
        self.tap_object("Canvas/menuScreen/PlayButton")
        self.step(30)

    def play_first_level(self):
        """Picks the first level of the first story and taps PLAY."""
        self.tap_object("Canvas/storyAndLevelScreen/levelContent/0/0")
        self.step(5)
        self.tap_object("Canvas/storyAndLevelScreen/levelPlayButton")
        self.step(5)

    def close_interstitial(self):
        self.tap_object("AdOverlay/Interstitial/CloseButton")
        self.step()

    # The level's controls.
    def control(self, place, right, screen):
        width, height = screen
        unit = min(width, height) / 720
        across, up = place
        return (width - across * unit if right else across * unit, height - up * unit)

    def play_level(self, max_frames=4000):
        """Plays the level on screen to its results: walks up to the nearest enemy with the
        stick while the look drag turns to it, holds fire while on target, reloads an empty
        gun and tops it up after a kill. Answers what the fingers did."""
        return _LevelPlay(self).run(max_frames)


class _LevelPlay:
    """One level played by three fingers: the stick thumb, the look finger and the fire thumb."""

    def __init__(self, player):
        self.player = player
        self.screen = player.screen()
        self.look = _LookFinger(player, self.screen)
        self.fire = self.stick = None
        self.target, self.aim_height, self.unanswered = None, CHEST, 0
        self.reload_from, self.reload_frames = None, 0
        self.done = {"frames": 0, "walked": 0.0, "together": 0, "shooting": 0, "reloads": 0, "kills": 0}

    def run(self, max_frames):
        player, done = self.player, self.done
        start = None
        while done["frames"] < max_frames:
            complete, failed, enemies, gun, body, camera = player.read_all(
                ["get LevelCanvas/gameCompleteScreen", "get LevelCanvas/gameFailScreen", "enemies", "player",
                 "get Player", "get Player/FPS Camera"])
            if complete["visible"]:
                break
            if failed["visible"]:
                raise AssertionError(f"the player died: {gun}, fingers: {done}")
            eye, heading, pitch = _view(body, camera)
            start = start or eye
            done["walked"] = max(done["walked"], _flat_distance(start, eye))
            alive = [enemy for enemy in enemies["enemies"] if enemy["alive"]]
            self.rearm(gun, alive)
            if alive:
                self.fight(eye, heading, pitch, gun, alive)
            else:
                # The last kill: the level shows its results after a wait of its own.
                self.fire = self.lift(self.fire)
                self.stick = self.lift(self.stick)
            if self.stick is not None and len(player.fingers) > 1:
                done["together"] += 1
            player.step(TICK)
            done["frames"] += TICK
        player.lift_all()
        return done

    def lift(self, finger):
        if finger is not None:
            self.player.up(finger)
        return None

    def rearm(self, gun, alive):
        """Reloads an empty magazine, and one that is not full after a kill."""
        player = self.player
        killed = self.target is not None and all(enemy["index"] != self.target["index"] for enemy in alive)
        if killed:
            self.done["kills"] += 1
            self.target = None
            self.fire = self.lift(self.fire)
        if self.reload_from is not None:
            self.reload_frames += TICK
            if gun["magazine"] > self.reload_from:
                self.reload_from = None
                self.done["reloads"] += 1
            elif self.reload_frames < RELOAD_FRAMES:
                return
        wants = gun["magazine"] == 0 or (killed and gun["magazine"] < player.magazine_size)
        if wants and gun["ammo"] > 0:
            self.fire = self.lift(self.fire)
            player.tap(*player.control(RELOAD, True, self.screen))
            self.reload_from, self.reload_frames = gun["magazine"], 0

    def fight(self, eye, heading, pitch, gun, alive):
        player = self.player
        nearest = min(alive, key=lambda enemy: _flat_distance(eye, enemy["position"]))
        if self.target is None or self.target["index"] != nearest["index"]:
            self.aim_height, self.unanswered = CHEST, 0
        elif nearest["hp"] < self.target["hp"]:
            self.unanswered = 0
        self.target = nearest

        want_heading, want_pitch, distance = _aim(eye, nearest["position"], self.aim_height)
        turn, tilt = _signed(want_heading - heading), want_pitch - pitch
        self.look.turn(turn, tilt)
        on_target = math.degrees(math.atan2(AIM_TOLERANCE, distance))
        if self.reload_from is None and gun["magazine"] > 0 and abs(turn) < on_target and abs(tilt) < on_target:
            if self.fire is None:
                self.fire = player.down(*player.control(FIRE, True, self.screen))
            self.done["shooting"] += 1
            self.unanswered += 1
        else:
            self.fire = self.lift(self.fire)

        # Shots that leave the enemy whole strike cover: aim at the head, then walk up closer.
        if self.unanswered > UNANSWERED and self.aim_height == CHEST:
            self.aim_height, self.unanswered = HEAD, 0
        if distance > ENGAGE or self.unanswered > UNANSWERED:
            if self.stick is None:
                self.stick = player.down(*player.control(STICK, False, self.screen))
            x, y = player.control(STICK, False, self.screen)
            player.move(self.stick, x, y - STICK_TRAVEL * min(self.screen) / 720)
        else:
            self.stick = self.lift(self.stick)


class _LookFinger:
    """A finger dragging the view over the open screen, lifted and put down again when it nears
    an edge. Its first drag learns how far a pixel turns the view, as a thumb gets the feel."""

    def __init__(self, player, screen):
        self.player = player
        self.screen = screen
        self.home = (screen[0] * 0.62, screen[1] * 0.42)
        self.finger = None
        self.degrees_per_pixel = None

    def turn(self, right, up):
        player = self.player
        if self.finger is None:
            self.finger = player.down(*self.home)
        if self.degrees_per_pixel is None:
            self.degrees_per_pixel = self._learn()
        dx = max(-60.0, min(60.0, right / self.degrees_per_pixel))
        dy = max(-60.0, min(60.0, -up / self.degrees_per_pixel))
        x, y = player.fingers[self.finger]
        x, y = x + round(dx), y + round(dy)
        width, height = self.screen
        if not (20 < x < width - 20 and 60 < y < height * 0.6):
            player.up(self.finger)
            self.finger = player.down(*self.home)
            x, y = self.home[0] + round(dx), self.home[1] + round(dy)
        player.move(self.finger, x, y)

    def _learn(self):
        player = self.player
        x, y = player.fingers[self.finger]
        before = player.read_all(["get Player", "get Player/FPS Camera"])
        player.move(self.finger, x + 10, y)
        player.step()
        after = player.read_all(["get Player", "get Player/FPS Camera"])
        player.move(self.finger, x, y)
        player.step()
        learnt = abs(_signed(_view(*after)[1] - _view(*before)[1])) / 10
        if learnt == 0:
            raise AssertionError("dragging on the level does not turn the view")
        return learnt


def _view(body, camera):
    """The eye, the heading (degrees right of +z) and the pitch (degrees up) of the player."""
    x, y, z = body["position"]
    eye = (x + camera["position"][0], y + camera["position"][1], z + camera["position"][2])
    return eye, _signed(body["rotation"][1]), -_signed(camera["rotation"][0])


def _signed(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


def _flat_distance(a, b):
    return math.dist((a[0], a[2]), (b[0], b[2]))


def _aim(eye, feet, height):
    """The heading and pitch from the eye to HEIGHT above FEET, and the distance."""
    dx, dy, dz = feet[0] - eye[0], feet[1] + height - eye[1], feet[2] - eye[2]
    flat = math.hypot(dx, dz)
    return math.degrees(math.atan2(dx, dz)), math.degrees(math.atan2(dy, flat)), math.hypot(flat, dy)
