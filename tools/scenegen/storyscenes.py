#!/usr/bin/env python3
"""Writes the story scenes assets/scenes/Story1.json .. Story3.json from the story catalogue.

Each scene holds every level of its story under "AllLevels" (child 0 empty, then one child per
level in catalogue order, each with "PlayerPosition", "LevelEnemy" and its own geometry), the
player with the kit's weapons, the level HUD and the pause, results and loading screens, and the
level controller wired to all of it. Run from anywhere: python3 tools/scenegen/storyscenes.py
"""

import json
import pathlib

import propkit
from levellayouts import layout_for
from scenekit import binding, both, button, canvas, image, label, obj, rect, stretch, write

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
HUD = "LevelCanvas/gameControllerUi"
SCREENS = "LevelCanvas"

# Kit slot -> the gun's real behaviour. The shop's figures are for show; these are what fire.
# HANDLING adds how each kicks and scatters (see HANDLING) and SOUNDS its shot and reload.
GUNS = {
    1: dict(name="WardenPistol", magazine=12, damage=28, interval=0.28, range=45, zoom=50, reload=1.4),
    2: dict(name="CinderRevolver", magazine=6, damage=55, interval=0.6, range=55, zoom=45, reload=2.6),
    3: dict(name="HarbourHound", magazine=32, damage=18, interval=0.08, range=40, zoom=50, reload=1.9),
    4: dict(name="Breacher12", magazine=8, damage=70, interval=0.85, range=22, zoom=55, reload=3.5),
    5: dict(name="KestrelRifle", magazine=30, damage=30, interval=0.11, range=80, zoom=35, reload=2.4),
    6: dict(name="LongwatchMarksman", magazine=10, damage=60, interval=0.45, range=120, zoom=25, reload=2.8),
    7: dict(name="RidgelineSniper", magazine=5, damage=140, interval=1.2, range=200, zoom=15, reload=3.6),
    8: dict(name="FurnaceMG", magazine=100, damage=22, interval=0.07, range=70, zoom=45, reload=6.0),
    9: dict(name="WaspMachinePistol", magazine=20, damage=14, interval=0.06, range=30, zoom=55, reload=1.6),
    15: dict(name="AshfrontCarbine", magazine=30, damage=26, interval=0.12, range=75, zoom=40, reload=2.2),
}
# The hand holds each gun as its own model: the node of this file named as the gun is, held by
# the forearms of the other file.
HELD_MODEL = "guns.glb"
HELD_ARMS = "arms.glb"
# Per gun: recoil up and to the side (degrees), the rest spread, what each shot adds and the most
# it reaches, what walking adds, how fast it closes (degrees a second) and the share left while
# aiming. A pistol kicks little, a shotgun or a sniper rifle hard; automatics climb by small steps.
HANDLING = {
    1: dict(recoilUp=1.2, recoilSide=0.3, spread=0.45, spreadPerShot=0.5, spreadMost=3.0, spreadMoving=1.2,
            spreadRecovery=6, aimedSpread=0.4),
    2: dict(recoilUp=3.0, recoilSide=0.6, spread=0.35, spreadPerShot=1.2, spreadMost=4.0, spreadMoving=1.5,
            spreadRecovery=5, aimedSpread=0.35),
    3: dict(recoilUp=0.6, recoilSide=0.35, spread=0.7, spreadPerShot=0.35, spreadMost=4.5, spreadMoving=1.5,
            spreadRecovery=8, aimedSpread=0.5),
    4: dict(recoilUp=5.0, recoilSide=1.0, spread=3.0, spreadPerShot=1.5, spreadMost=6.0, spreadMoving=2.0,
            spreadRecovery=4, aimedSpread=0.6),
    5: dict(recoilUp=0.8, recoilSide=0.3, spread=0.25, spreadPerShot=0.35, spreadMost=3.5, spreadMoving=1.8,
            spreadRecovery=7, aimedSpread=0.4),
    6: dict(recoilUp=2.2, recoilSide=0.4, spread=0.1, spreadPerShot=0.8, spreadMost=3.0, spreadMoving=2.5,
            spreadRecovery=5, aimedSpread=0.2),
    7: dict(recoilUp=4.0, recoilSide=0.5, spread=0.05, spreadPerShot=1.5, spreadMost=4.0, spreadMoving=4.0,
            spreadRecovery=4, aimedSpread=0.1),
    8: dict(recoilUp=0.7, recoilSide=0.5, spread=0.8, spreadPerShot=0.25, spreadMost=5.0, spreadMoving=3.0,
            spreadRecovery=6, aimedSpread=0.5),
    9: dict(recoilUp=0.55, recoilSide=0.45, spread=0.8, spreadPerShot=0.4, spreadMost=5.0, spreadMoving=1.2,
            spreadRecovery=9, aimedSpread=0.5),
    15: dict(recoilUp=0.9, recoilSide=0.3, spread=0.3, spreadPerShot=0.4, spreadMost=3.5, spreadMoving=1.5,
             spreadRecovery=7, aimedSpread=0.4),
}
# Per gun: the sound family of tools/audiogen (sfx/shot-NAME.wav, sfx/reload-NAME.wav) and how loud
# its shot plays; the grenade's blast (1.0) stays the loudest of the fight.
SOUNDS = {1: ("pistol", 0.55), 2: ("revolver", 0.75), 3: ("smg", 0.5), 4: ("shotgun", 0.85), 5: ("rifle", 0.65),
          6: ("marksman", 0.8), 7: ("sniper", 0.9), 8: ("machinegun", 0.6), 9: ("machinepistol", 0.45),
          15: ("carbine", 0.6)}
SLOTS = 16
GRENADE_SLOT = 10

PANEL = (0.06, 0.06, 0.07, 0.92)
ACCENT = (0.92, 0.48, 0.16, 1)
TEXT = (0.95, 0.93, 0.9, 1)
DIM = (0.7, 0.7, 0.72, 1)

# The HUD and the screens have a layout of their own for a phone held upright. There the thumb
# controls fill the bottom 480 pixels, and the HUD's readouts stand above them.
PORTRAIT = (720, 1280)
UPRIGHT_CONTROLS_TOP = 480
# A button a finger can take on a phone, in canvas units (45 CSS pixels on a 390 x 844 phone).
TARGET = 84


def sound(name, clip, volume=1.0):
    return obj(name, [{"type": "KitSound", "clip": clip, "volume": volume}])


# ---- The player -------------------------------------------------------------------------------

def weapon_object(slot):
    prefix = "Player/FPS Weapons/"
    if slot == GRENADE_SLOT:
        return obj("Grenade", [{"type": "GrenadeWeapon", "haveWeapon": False, "ammo": 0, "bulletsInMagazine": 0,
                                "magazineSize": 0, "damage": 160, "fireInterval": 1.0, "range": 6,
                                "zoomFieldOfView": 60, "reloadTime": 0, "throwSpeed": 13, "lift": 3,
                                "fuseTime": 2.0}])
    gun = GUNS[slot]
    family, loudness = SOUNDS[slot]
    return obj(gun["name"], [{"type": "Gun", "haveWeapon": False, "ammo": 0, "bulletsInMagazine": gun["magazine"],
                              "magazineSize": gun["magazine"], "damage": gun["damage"],
                              "fireInterval": gun["interval"], "range": gun["range"],
                              "zoomFieldOfView": gun["zoom"], "reloadTime": gun["reload"],
                              "fireSound": prefix + gun["name"] + "/Shot",
                              "reloadSound": prefix + gun["name"] + "/Reload", "heldModel": HELD_MODEL,
                              "heldArms": HELD_ARMS,
                              **HANDLING[slot]}],
               [sound("Shot", f"sfx/shot-{family}.wav", loudness), sound("Reload", f"sfx/reload-{family}.wav", 0.8)])


def player():
    order = []
    weapons = []
    for slot in range(SLOTS):
        if slot == GRENADE_SLOT or slot in GUNS:
            weapon = weapon_object(slot)
            weapons.append(weapon)
            order.append("Player/FPS Weapons/" + weapon["name"])
        else:
            order.append(None)
    overlays = SCREENS + "/PlayerOverlays/"
    return obj("Player", [{"type": "PlayerInput"},
                          {"type": "FPSMotor", "walkSpeed": 4.5, "radius": 0.35, "height": 1.8, "strideLength": 1.5,
                           "footstepSound": "Player/Footstep"}], [
        obj("FPS Camera", [{"type": "FPSCamera", "sensitivity": 5, "fieldOfView": 65, "zoomSpeed": 200,
                            "pitchLimit": 80}], position=(0, 1.6, 0)),
        obj("FPS Player", [{"type": "FPSPlayer", "hitPoints": 100, "maximumHitPoints": 100,
                            "painFade": overlays + "painFade", "crosshair": overlays + "crosshair",
                            "hitMarker": overlays + "hitMarker", "killMarker": overlays + "hitMarker/killMarker",
                            "deathSound": "Player/FPS Player/Death", "hurtSound": "Player/FPS Player/Hurt",
                            "hitSound": "Player/FPS Player/HitTick", "killSound": "Player/FPS Player/KillConfirm",
                            "painFadeTime": 0.8, "hitMarkerTime": 0.25, "killMarkerTime": 0.6}],
            [sound("Death", "sfx/player-death.wav"), sound("Hurt", "sfx/hit.wav", 0.7),
             sound("HitTick", "sfx/hit-tick.wav", 0.6), sound("KillConfirm", "sfx/kill-confirm.wav", 0.8)],
            position=(0, 1.2, 0)),
        obj("FPS Weapons", [{"type": "FPSWeapons", "weaponOrder": order, "firstWeapon": 15, "drawTime": 0.3,
                             "explosionSound": "Player/FPS Weapons/Explosion"}],
            weapons + [sound("Explosion", "sfx/explosion.wav", 1.0)], position=(0, 1.5, 0)),
        # Melee enemies walk at the object named "Target": the player.
        obj("Target", position=(0, 1.0, 0)),
        sound("Footstep", "sfx/footstep.wav", 0.35),
    ])


# ---- Levels -----------------------------------------------------------------------------------

HIT_BOXES = [("NeckHead", (0, 1.62, 0), (0.28, 0.3, 0.28), 4.0), ("Chest", (0, 1.25, 0), (0.5, 0.45, 0.3), 1.0),
             ("Stomach", (0, 0.9, 0), (0.44, 0.25, 0.28), 1.0), ("Arm", (0.34, 1.2, 0), (0.16, 0.55, 0.16), 0.7),
             ("Leg", (0, 0.42, 0), (0.4, 0.82, 0.28), 0.6)]


def hit_boxes():
    return [obj(part, [{"type": "HitBox", "size": list(size), "damageMultiplier": multiplier}], position=at)
            for part, at, size, multiplier in HIT_BOXES]


# The modelled soldier's hit boxes, one for each of its model's hit-box empties (an arm and a leg
# are two boxes each side): their ModelRenderer sizes them and keeps them on their joints.
MODEL_HIT_BOXES = [("NeckHead", 1), ("Chest", 1), ("Stomach", 1), ("Arm", 4), ("Leg", 4)]


def model_hit_boxes():
    multipliers = {part: multiplier for part, _, _, multiplier in HIT_BOXES}
    return [obj(part, [{"type": "HitBox", "damageMultiplier": multipliers[part]}])
            for part, count in MODEL_HIT_BOXES for _ in range(count)]


# The levels whose soldiers are drawn as the modelled soldier (assets/models/soldier.glb) rather
# than from their hit boxes.
MODELLED_SOLDIERS = {"Grey Beach"}


def soldier_model():
    """The soldier's model, playing the clip its brain's state calls for: EnemyAI sets "State"
    (0 idle, 1 chasing, 2 attacking, 3 dead) and the triggers "Fire" and "Hit"."""
    states = [{"parameter": "State", "value": value, "clip": clip, "loop": loop}
              for value, clip, loop in ((0, "idle", True), (1, "run", True), (2, "aim", True), (3, "death_front", False))]
    triggers = [{"trigger": "Fire", "clip": "fire", "hold": False}, {"trigger": "Hit", "clip": "hit", "hold": False}]
    return [{"type": "Animator"},
            {"type": "ModelRenderer", "model": "soldier.glb", "clip": "idle", "states": states, "triggers": triggers}]


def soldier(path, name, at, facing, tactic, skill, modelled=False):
    return obj(name, [{"type": "EnemyDamage", "hitPoints": 100, "maximumHitPoints": 100},
                      {"type": "EnemyAI", "tactic": tactic, "sightRange": 32, "attackRange": 22, "keepDistance": 5,
                       "accuracy": round(0.22 + 0.05 * skill, 2), "shotDamage": 5 + skill, "fireInterval": 0.9,
                       "reactionTime": round(0.75 - 0.04 * skill, 2), "runSpeed": 3.2, "strafeSpeed": 1.8,
                       "fireSound": path + "/" + name + "/Shot"}] + (soldier_model() if modelled else []),
               (model_hit_boxes() if modelled else hit_boxes()) + [sound("Shot", "sfx/enemy-shot.wav", 0.6)],
               position=at, rotation=(0, facing, 0))


def zombie(path, name, at):
    return obj(name, [{"type": "EnemyDamage", "hitPoints": 80, "maximumHitPoints": 80},
                      {"type": "Animator"},
                      {"type": "ZombieAI", "AnimatorComponent": path + "/" + name}],
               hit_boxes(), position=at)


def box(name, at, size):
    return obj(name, [{"type": "SolidBox", "size": [round(v, 2) for v in size]}], position=at)


def prop(index, placed, start_z):
    """A prop of the kit shown from props.glb, with a solid box for each of its collision boxes
    (in its own axes: the object turns them) carrying the surface a shot strikes."""
    kind = propkit.kind(placed.kind)
    solids = []
    for number, box in enumerate(kind.boxes):
        solids.append(obj(f"Collision{number}", [{"type": "SolidBox", "size": [round(v, 3) for v in
                                                                               propkit.turned(box, placed.quarter_turns).size],
                                                  "surface": kind.surface}], position=box.centre))
    return obj(f"Prop{index}{placed.kind.capitalize()}",
               [{"type": "ModelRenderer", "model": propkit.PROPS_FILE, "node": placed.kind}], solids,
               position=(placed.x, 0, start_z + placed.z), rotation=(0, 90 * placed.quarter_turns, 0))


def arena(width, depth, height=4.0):
    w, d = width / 2, depth / 2
    return [box("WallNorth", (0, height / 2, d), (width, height, 0.5)),
            box("WallSouth", (0, height / 2, -d), (width, height, 0.5)),
            box("WallEast", (w, height / 2, 0), (0.5, height, depth)),
            box("WallWest", (-w, height / 2, 0), (0.5, height, depth))]


def level(story_index, number, record):
    """One level's ground and enemies, from its layout (levellayouts.py), measured from the start."""
    layout = layout_for(record["levelTitle"])
    start_z = -layout.depth / 2 + 3
    path = f"AllLevels/Level{number}/LevelEnemy"
    geometry = arena(layout.width, layout.depth) + [
        box(piece.name, (piece.x, piece.y + piece.height / 2, start_z + piece.z),
            (piece.width, piece.height, piece.depth)) for piece in layout.pieces]
    skill = number + story_index
    enemies = []
    for i, post in enumerate(layout.posts):
        at = (post.x, post.y, start_z + post.z)
        if post.melee:
            enemies.append(zombie(path, f"Zombie{i}", at))
        else:
            enemies.append(soldier(path, f"Enemy{i}", at, 180, post.tactic, skill,
                                   modelled=record["levelTitle"] in MODELLED_SOLDIERS))
    return obj(f"Level{number}", [], [
        obj("PlayerPosition", position=(0, 0, start_z), rotation=(0, 0, 0)),
        obj("LevelEnemy", children=enemies),
        obj("Geometry", children=geometry),
    ] + ([obj("Props", children=[prop(i, placed, start_z) for i, placed in enumerate(layout.props)])]
         if layout.props else []), active=False)


# ---- The HUD and the screens ------------------------------------------------------------------

def hud():
    controller = "GameController"
    low = UPRIGHT_CONTROLS_TOP
    return obj("gameControllerUi", [stretch()], [
        # Upright the goal line takes a line of its own under the clock.
        label("levelText", both(rect((0, 1), pivot=(0, 1), position=(24, -18), size=(500, 40)),
                                rect((0, 1), pivot=(0, 1), position=(24, -84), size=(672, 40))), "", 24, TEXT,
              "UpperLeft"),
        label("levelTimeText", rect((0.5, 1), pivot=(0.5, 1), position=(0, -16), size=(200, 48)), "00:00", 38,
              ACCENT),
        image("EnemyIcon", rect((1, 1), pivot=(1, 1), position=(-184, -24), size=(40, 40)), (0.85, 0.2, 0.2, 1),
              "ui/enemy_marker.png"),
        label("TotalEnemyCountText", rect((1, 1), pivot=(1, 1), position=(-120, -22), size=(60, 44)), "0", 34,
              TEXT),
        button("PauseButton", rect((1, 1), pivot=(1, 1), position=(-16, -8), size=(TARGET, TARGET)), "II",
               [binding(controller, "GameController.PauseGame")], (0.2, 0.2, 0.22, 0.9), size=30),
        # Upright the health bar and its button sit over the movement stick, the ammunition over
        # the fire buttons.
        image("PlayerHealth", both(rect((0, 0), pivot=(0, 0), position=(24, 24), size=(320, 28)),
                                   rect((0, 0), pivot=(0, 0), position=(24, low + 92), size=(320, 28))),
              (0.15, 0.15, 0.15, 0.85),
              children=[image("Health", stretch(3), (0.2, 0.8, 0.3, 1), filled=True, raycast=False)]),
        button("healthBtn", both(rect((0, 0), pivot=(0, 0), position=(360, 8), size=(168, TARGET)),
                                 rect((0, 0), pivot=(0, 0), position=(24, low + 4), size=(180, TARGET))), "+ HEALTH",
               [binding(controller, "GameController.ShowRewardedVideoHealthPack")], (0.75, 0.15, 0.15, 1), size=24,
               active=False),
        label("TotalGunAmoCountText", both(rect((1, 0), pivot=(1, 0), position=(-24, 64), size=(240, 50)),
                                           rect((1, 0), pivot=(1, 0), position=(-24, low + 62), size=(240, 50))),
              "0 / 0", 40, TEXT, "MiddleRight"),
        # The grenades left, marked as such so the count does not read as a stray number.
        image("GrenadeIcon", both(rect((1, 0), pivot=(1, 0), position=(-64, 26), size=(32, 32)),
                                  rect((1, 0), pivot=(1, 0), position=(-64, low + 24), size=(32, 32))),
              (1, 1, 1, 0.9), "rewards/grenade.png", raycast=False),
        label("TotalGrenadeCountText", both(rect((1, 0), pivot=(1, 0), position=(-24, 24), size=(120, 36)),
                                            rect((1, 0), pivot=(1, 0), position=(-24, low + 22), size=(120, 36))),
              "0", 28, DIM, "MiddleRight"),
        # The gun in hand is drawn in 3D by the renderer; this is only what the scope hides.
        image("GunView", rect((0.72, 0), pivot=(0.5, 0), position=(0, 0), size=(360, 220)), (0, 0, 0, 0),
              raycast=False),
        obj("ScopeSlider", [rect((1, 0.5), pivot=(1, 0.5), position=(-24, 0), size=(TARGET, 320)),
                            {"type": "Image", "color": [0.1, 0.1, 0.1, 0.6]},
                            {"type": "Slider", "minValue": 10, "maxValue": 45, "value": 25}], active=False),
        radar(),
    ])


RADAR_DOTS = 3


def radar():
    """The last few enemies, on a small disk under the enemy counter."""
    path = HUD + "/EnemyRadar/radarPanel"
    dots = [image(f"enemyDots{i}", rect(size=(14, 14)), (0.95, 0.22, 0.16, 1), "ui/button_round.png", raycast=False)
            for i in range(RADAR_DOTS)]
    return obj("EnemyRadar", [rect((1, 1), pivot=(1, 1), position=(-24, -108), size=(150, 150)),
                              {"type": "EnemyRadar", "radarPanel": path,
                               "enemyDots": [f"{path}/enemyDots{i}" for i in range(RADAR_DOTS)],
                               "fewLeft": RADAR_DOTS, "range": 45, "radius": 66}], [
        image("radarPanel", stretch(), (1, 1, 1, 0.9), "ui/radar.png", raycast=False, children=dots, active=False),
    ])


def figure_row(name, caption, y):
    # Upright the figures stand higher, above the stacked buttons, and further apart.
    return obj(name + "Row", both(rect((0.5, 0.5), position=(0, y), size=(560, 40)),
                                  rect((0.5, 0.5), position=(0, 180 + y * 1.8), size=(600, 48))), [
        label("Caption", rect((0, 0.5), (0.6, 0.5), pivot=(0, 0.5), size=(0, 40)), caption, 26, DIM, "MiddleLeft"),
        label(name, rect((1, 0.5), pivot=(1, 0.5), size=(200, 40)), "0", 28, TEXT, "MiddleRight"),
    ])


FIGURES = ["levelBounsText", "levelMedalText", "healthBounsText", "timeBounsText", "totalEnemykillText",
           "headShotBounsText", "totalBounsText"]


def screen(name, title, buttons, extra=(), main=0, components=()):
    """A full-screen panel with its buttons in a row; upright they are stacked at the bottom, the
    main one (buttons[main]) lowest, under the thumb."""
    row = []
    spacing = 230
    start = -(len(buttons) - 1) * spacing / 2
    upright_order = [main] + [i for i in range(len(buttons)) if i != main]
    for i, (button_name, caption, method) in enumerate(buttons):
        from_bottom = upright_order.index(i)
        layout = both(rect((0.5, 0), position=(start + i * spacing, 76), size=(200, TARGET)),
                      rect((0.5, 0), position=(0, 110 + from_bottom * 124), size=(560, 100)))
        row.append(button(button_name, layout, caption, [binding("GameController", "GameController." + method)],
                          (1, 1, 1, 1), picture="ui/button.png"))
    panel = image(name, stretch(), PANEL, children=[
        label("Title", both(rect((0.5, 1), pivot=(0.5, 1), position=(0, -50), size=(900, 80)),
                            rect((0.5, 1), pivot=(0.5, 1), position=(0, -80), size=(680, 80))), title, 56, ACCENT),
        *extra, *row], active=False)
    panel["components"] += list(components)
    return panel


def screens():
    results = [figure_row("levelBounsText", "Level bonus", 150), figure_row("levelMedalText", "Medals", 105),
               figure_row("healthBounsText", "Health bonus", 60), figure_row("timeBounsText", "Time bonus", 15),
               figure_row("totalEnemykillText", "Enemies", -30), figure_row("headShotBounsText", "Headshots", -75),
               figure_row("totalBounsText", "Cash earned", -120)]
    goal = lambda name: label(name, both(rect((0.5, 1), pivot=(0.5, 1), position=(0, -140), size=(1000, 40)),
                                         rect((0.5, 1), pivot=(0.5, 1), position=(0, -200), size=(660, 100))),
                              "", 26, TEXT)
    return [
        screen("gamePauseScreen", "PAUSED", [("ResumeButton", "RESUME", "ResumeGame"),
                                             ("MenuButton", "MENU", "GoToMenu"),
                                             ("RestartButton", "RESTART", "RestartLevel")], [goal("levelText1")]),
        screen("gameCompleteScreen", "MISSION COMPLETE", [("MenuButton", "MENU", "GoToMenu"),
                                                          ("RestartButton", "RESTART", "RestartLevel"),
                                                          ("NextButton", "NEXT", "NextLevel")], results, main=2,
               components=[{"type": "ResultsCountUp", "tickAudioClip": "ui/count-tick.wav",
                            "figures": [f"{SCREENS}/gameCompleteScreen/{name}Row/{name}" for name in FIGURES]}]),
        screen("gameFailScreen", "MISSION FAILED", [("MenuButton", "MENU", "GoToMenu"),
                                                    ("RestartButton", "RESTART", "RestartLevel")],
               [goal("levelText2")], main=1),
        image("gameLoadingScreen", stretch(), (0.03, 0.03, 0.04, 1), children=[
            label("Caption", rect((0.5, 0.5), position=(0, 60), size=(600, 60)), "LOADING", 44, ACCENT),
            image("LoadingBar", both(rect((0.5, 0.5), size=(640, 24)), rect((0.5, 0.5), size=(600, 24))),
                  (0.15, 0.15, 0.15, 1), children=[
                image("loadingTopImage", stretch(2), ACCENT, filled=True, raycast=False)]),
            label("loadingScreenProgress", rect((0.5, 0.5), position=(0, -50), size=(200, 40)), "0 %", 28, TEXT),
        ], active=False),
    ]


CROSSHAIR_TICKS = [("tickUp", 0), ("tickLeft", 90), ("tickDown", 180), ("tickRight", 270)]


def overlays():
    path = SCREENS + "/PlayerOverlays/"
    ticks = [image(name, rect((0.5, 0.5), size=(40, 40)), (1, 1, 1, 0.9), "ui/crosshair_tick.png", raycast=False,
                   rotation=(0, 0, turn))
             for name, turn in CROSSHAIR_TICKS]
    # The crosshair marks the middle of the camera's picture: the whole screen's, not the safe area's.
    return obj("PlayerOverlays", [stretch(), {"type": "WholeScreen"},
                                  {"type": "DamageIndicator", "arcTurn": path + "damageArc",
                                   "arc": path + "damageArc/arc", "lowHealthEdges": path + "hurtEdges",
                                   "lowHealthShare": 0.35},
                                  {"type": "CrosshairSpread", "ticks": [path + "crosshair/" + name for name, _ in CROSSHAIR_TICKS],
                                   "viewHalfHeight": 360}], [
        image("hurtEdges", stretch(), (0.3, 0.0, 0.0, 0.85), "ui/hurt_edges.png", raycast=False, active=False),
        image("painFade", stretch(), (0.7, 0.05, 0.05, 0.45), raycast=False, active=False),
        # Turned about the screen's centre to the side a hit came from; the arc sits out at the top.
        obj("damageArc", [rect((0.5, 0.5), size=(0, 0))], [
            image("arc", rect((0.5, 0.5), position=(0, 240), size=(280, 60)), (0.9, 0.1, 0.05, 0.85), "ui/damage_arc.png",
                  raycast=False)], active=False),
        image("crosshair", rect((0.5, 0.5), size=(40, 40)), (1, 1, 1, 0.9), "ui/crosshair.png", raycast=False,
              children=ticks),
        # See-through until a hit: its opacity is the flash. A kill adds the larger red mark.
        image("hitMarker", rect((0.5, 0.5), size=(52, 52)), (1, 1, 1, 0.9), "ui/hit_marker.png", raycast=False,
              children=[image("killMarker", rect((0.5, 0.5), size=(84, 84)), (1, 0.15, 0.1, 0.95),
                              "ui/hit_marker.png", raycast=False)]),
    ])


def hit_popup():
    return obj("HitReadout", [rect((0.5, 0.5), position=(0, 120), size=(300, 80)),
                              {"type": "HitAnalyser", "Obj": SCREENS + "/HitReadout/Popup",
                               "hitPointName": SCREENS + "/HitReadout/Popup/hitPointName",
                               "scoreValue": SCREENS + "/HitReadout/Popup/scoreValue"}], [
        image("Popup", stretch(), (0, 0, 0, 0.55), raycast=False, children=[
            label("hitPointName", rect((0.5, 1), pivot=(0.5, 1), size=(300, 40)), "", 28, ACCENT),
            label("scoreValue", rect((0.5, 0), pivot=(0.5, 0), size=(300, 36)), "", 26, TEXT),
        ]),
    ])


def controller():
    fields = {name: f"{HUD}/{name}" for name in
              ["levelText", "TotalEnemyCountText", "TotalGrenadeCountText", "TotalGunAmoCountText", "levelTimeText",
               "ScopeSlider", "healthBtn"]}
    fields.update({
        "levelText1": f"{SCREENS}/gamePauseScreen/levelText1",
        "levelText2": f"{SCREENS}/gameFailScreen/levelText2",
        "gameControllerUi": HUD, "gamePauseScreen": f"{SCREENS}/gamePauseScreen",
        "gameCompleteScreen": f"{SCREENS}/gameCompleteScreen", "gameFailScreen": f"{SCREENS}/gameFailScreen",
        "gameLoadingScreen": f"{SCREENS}/gameLoadingScreen",
        "loadingTopImage": f"{SCREENS}/gameLoadingScreen/LoadingBar/loadingTopImage",
        "loadingScreenProgress": f"{SCREENS}/gameLoadingScreen/loadingScreenProgress",
        "PlayerHealth": f"{HUD}/PlayerHealth", "Gun": [f"{HUD}/GunView"], "Scope": f"{SCREENS}/Scope",
        "starColor": [1, 0.85, 0.2, 1], "hitReadout": f"{SCREENS}/HitReadout",
        "resultsCountUp": f"{SCREENS}/gameCompleteScreen",
    })
    for name in FIGURES:
        fields[name] = f"{SCREENS}/gameCompleteScreen/{name}Row/{name}"
    return obj("GameController", [dict({"type": "GameController"}, **fields)])


def story_scene(story_index, story):
    levels = [obj("Level0", active=False)]
    levels += [level(story_index, n, record) for n, record in enumerate(story["allLevelInformation"], 1)]
    ui = canvas(SCREENS, portrait=PORTRAIT, children=[
        # The lens fills the screen's height; black bands close the sides, to the screen's edges.
        obj("Scope", [stretch(), {"type": "WholeScreen"}], [
            image("Vignette", rect((0, 0), (0.5, 1), pivot=(0, 0.5), size=(-360, 0)), (0, 0, 0, 1), raycast=False),
            image("VignetteRight", rect((0.5, 0), (1, 1), pivot=(1, 0.5), size=(-360, 0)), (0, 0, 0, 1),
                  raycast=False),
            image("VignetteTop", rect((0, 0.5), (1, 1), pivot=(0.5, 1), size=(0, -360)), (0, 0, 0, 1), raycast=False),
            image("VignetteBottom", rect((0, 0), (1, 0.5), pivot=(0.5, 0), size=(0, -360)), (0, 0, 0, 1),
                  raycast=False),
            image("Reticle", rect((0.5, 0.5), size=(720, 720)), (1, 1, 1, 1), "ui/scope.png", raycast=False)],
            active=False),
        overlays(), hud(), hit_popup(), *screens()])
    return [controller(), obj("AllLevels", children=levels), player(), ui,
            obj("Sun", position=(0, 30, 0), rotation=(50, -30, 0))]


def main():
    stories = json.loads((ASSETS / "content" / "stories.json").read_text(encoding="utf-8"))
    for index, story in enumerate(stories):
        write(ASSETS / "scenes" / (story["storySceneName"] + ".json"), story_scene(index, story))


if __name__ == "__main__":
    main()
