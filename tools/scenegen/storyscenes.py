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

# Kit slot -> the gun's object and how far its sights zoom.
# What the gun does with each shot (magazine, damage, fire interval, range, reload time and rest
# spread) is its record in assets/content/weapons.json, the figures the shop tells, so the shop
# and the gun never differ.
# HANDLING adds how each kicks and scatters and SOUNDS its shot and reload.
GUNS = {
    1: dict(name="WardenPistol", zoom=50),
    2: dict(name="CinderRevolver", zoom=45),
    3: dict(name="HarbourHound", zoom=50),
    4: dict(name="Breacher12", zoom=55),
    5: dict(name="KestrelRifle", zoom=35),
    6: dict(name="LongwatchMarksman", zoom=25),
    7: dict(name="RidgelineSniper", zoom=15),
    8: dict(name="FurnaceMG", zoom=45),
    9: dict(name="WaspMachinePistol", zoom=55),
    15: dict(name="AshfrontCarbine", zoom=40),
}
# The hand holds each gun as its own model: the node of this file named as the gun is, held by
# the forearms of the other file.
HELD_MODEL = "guns.glb"
HELD_ARMS = "arms.glb"
# Per gun: recoil up and to the side (degrees), what each shot adds to the spread and the most
# it reaches, what walking adds, how fast it closes (degrees a second) and the share left while
# aiming. A pistol kicks little, a shotgun or a sniper rifle hard; automatics climb by small steps.
HANDLING = {
    1: dict(recoilUp=1.2, recoilSide=0.3, spreadPerShot=0.5, spreadMost=3.0, spreadMoving=1.2,
            spreadRecovery=6, aimedSpread=0.4),
    2: dict(recoilUp=3.0, recoilSide=0.6, spreadPerShot=1.2, spreadMost=4.0, spreadMoving=1.5,
            spreadRecovery=5, aimedSpread=0.35),
    3: dict(recoilUp=0.6, recoilSide=0.35, spreadPerShot=0.35, spreadMost=4.5, spreadMoving=1.5,
            spreadRecovery=8, aimedSpread=0.5),
    4: dict(recoilUp=5.0, recoilSide=1.0, spreadPerShot=1.5, spreadMost=6.0, spreadMoving=2.0,
            spreadRecovery=4, aimedSpread=0.6),
    5: dict(recoilUp=0.8, recoilSide=0.3, spreadPerShot=0.35, spreadMost=3.5, spreadMoving=1.8,
            spreadRecovery=7, aimedSpread=0.4),
    6: dict(recoilUp=2.2, recoilSide=0.4, spreadPerShot=0.8, spreadMost=3.0, spreadMoving=2.5,
            spreadRecovery=5, aimedSpread=0.2),
    7: dict(recoilUp=4.0, recoilSide=0.5, spreadPerShot=1.5, spreadMost=4.0, spreadMoving=4.0,
            spreadRecovery=4, aimedSpread=0.1),
    8: dict(recoilUp=0.7, recoilSide=0.5, spreadPerShot=0.25, spreadMost=5.0, spreadMoving=3.0,
            spreadRecovery=6, aimedSpread=0.5),
    9: dict(recoilUp=0.55, recoilSide=0.45, spreadPerShot=0.4, spreadMost=5.0, spreadMoving=1.2,
            spreadRecovery=9, aimedSpread=0.5),
    15: dict(recoilUp=0.9, recoilSide=0.3, spreadPerShot=0.4, spreadMost=3.5, spreadMoving=1.5,
             spreadRecovery=7, aimedSpread=0.4),
}
# Per gun: its voice in tools/audiogen (sfx/shot-NAME.wav, reload-NAME.wav and dry-NAME.wav, the
# click of an empty magazine) and how loud its shot plays, by the charge behind its round and
# quieter for the suppressed Harbour Hound. A rifle round's bright crack peaks higher than its
# level once the card resamples it, so even the sniper's stays well under the grenade's blast
# (1.0), the loudest of the fight.
SOUNDS = {1: ("pistol", 0.45), 2: ("revolver", 0.59), 3: ("smg", 0.29), 4: ("shotgun", 0.69), 5: ("rifle", 0.49),
          6: ("marksman", 0.58), 7: ("sniper", 0.69), 8: ("machinegun", 0.5), 9: ("machinepistol", 0.32),
          15: ("carbine", 0.42)}
STEP_SURFACES = ["sand", "concrete", "metal", "wood", "water", "earth"]
STEPS_PER_SURFACE = 4
# The sounds of bullets striking, by family of surface (tools/audiogen), and how loud each plays:
# under the shots, the ricochet the loudest of them.
IMPACT_SOUNDS = [("metal", 0.45), ("stone", 0.35), ("wood", 0.35), ("soft", 0.3), ("water", 0.35), ("flesh", 0.4)]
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

def game_weapons():
    """The shop's weapon records by kit slot: each gun is written from its own."""
    records = json.loads((ASSETS / "content" / "weapons.json").read_text(encoding="utf-8"))
    return {record["RFPSWeaponOrderIndex"]: record for record in records}


def weapon_object(slot, records):
    prefix = "Player/FPS Weapons/"
    if slot == GRENADE_SLOT:
        return obj("Grenade", [{"type": "GrenadeWeapon", "haveWeapon": False, "ammo": 0, "bulletsInMagazine": 0,
                                "magazineSize": 0, "damage": 160, "fireInterval": 1.0, "range": 6,
                                "zoomFieldOfView": 60, "reloadTime": 0, "throwSpeed": 13, "lift": 3,
                                "fuseTime": 2.0, "pinSound": prefix + "Grenade/Pin", "fireSound": prefix + "Grenade/Throw"}],
                   [sound("Pin", "sfx/grenade-pin.wav", 0.5), sound("Throw", "sfx/grenade-throw.wav", 0.45)])
    gun = GUNS[slot]
    record = records[slot]
    family, loudness = SOUNDS[slot]
    return obj(gun["name"], [{"type": "Gun", "haveWeapon": False, "ammo": 0, "bulletsInMagazine": record["magazine"],
                              "magazineSize": record["magazine"], "damage": record["damage"],
                              "fireInterval": record["fireInterval"], "range": record["range"],
                              "zoomFieldOfView": gun["zoom"], "reloadTime": record["reloadTime"],
                              "spread": record["spread"],
                              "fireSound": prefix + gun["name"] + "/Shot",
                              "reloadSound": prefix + gun["name"] + "/Reload",
                              "dryFireSound": prefix + gun["name"] + "/DryFire", "heldModel": HELD_MODEL,
                              "heldArms": HELD_ARMS, **HANDLING[slot]}],
               [sound("Shot", f"sfx/shot-{family}.wav", loudness), sound("Reload", f"sfx/reload-{family}.wav", 0.8),
                sound("DryFire", f"sfx/dry-{family}.wav", 0.6)])


def player():
    records = game_weapons()
    order = []
    weapons = []
    for slot in range(SLOTS):
        if slot == GRENADE_SLOT or slot in GUNS:
            weapon = weapon_object(slot, records)
            weapons.append(weapon)
            order.append("Player/FPS Weapons/" + weapon["name"])
        else:
            order.append(None)
    overlays = SCREENS + "/PlayerOverlays/"
    return obj("Player", [{"type": "PlayerInput"},
                          {"type": "FPSMotor", "walkSpeed": 4.5, "radius": 0.35, "height": 1.8, "strideLength": 1.5,
                           "footstepSound": "Player/Footstep", "footsteps": "Player/Footsteps"}], [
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
                             "explosionSound": "Player/FPS Weapons/Explosion"},
                            {"type": "ImpactSounds", **{family: "Player/FPS Weapons/Impact-" + family
                                                        for family, _ in IMPACT_SOUNDS}}],
            weapons + [sound("Explosion", "sfx/explosion.wav", 1.0)] +
            [sound("Impact-" + family, f"sfx/impact-{family}.wav", loudness) for family, loudness in IMPACT_SOUNDS],
            position=(0, 1.5, 0)),
        # Melee enemies walk at the object named "Target": the player.
        obj("Target", position=(0, 1.0, 0)),
        sound("Footstep", "sfx/footstep.wav", 0.35),
        obj("Footsteps", children=[obj(surface, children=[sound(f"Step{n}", f"sfx/step-{surface}-{n}.wav", 0.35)
                                                         for n in range(1, STEPS_PER_SURFACE + 1)])
                                   for surface in STEP_SURFACES]),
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


# Each story's look of the modelled soldier (assets/models/soldier.glb), in story order.
SOLDIER_LOOKS = ["ashfall", "cinder", "irontide"]
# The clips' speeds over the ground (tools/modelgen/soldier.py), at which their feet keep pace.
WALK_METRES_PER_SECOND, RUN_METRES_PER_SECOND = 1.6, 3.5
# The object whose place the soldiers' upper bodies turn to while they aim.
AIM_TARGET = "Player/FPS Player"


def soldier_model(look, variant):
    """The soldier's model in its story's look and its variant, playing the clip its brain calls
    for (EnemyAI's integers "State", "Gait", "Crouch" and "Fall", its triggers "Fire" and the four
    hit directions; the first state that holds wins). The dead lie as they fell."""
    def state(parameter, value, clip, loop=True, stride=0, aims=False, final=False):
        return {"parameter": parameter, "value": value, "clip": clip, "loop": loop, "metresPerSecond": stride,
                "aims": aims, "final": final}

    states = [state("Fall", value, clip, loop=False, final=True)
              for value, clip in ((1, "death_front"), (2, "death_back"), (3, "death_head"))]
    states += [state("State", 3, "death_back", loop=False, final=True),
               state("Crouch", 1, "crouch"),
               state("Gait", 2, "run", stride=RUN_METRES_PER_SECOND),
               state("Gait", 1, "walk", stride=WALK_METRES_PER_SECOND, aims=True),
               state("State", 2, "aim", aims=True),
               state("State", 1, "idle")]
    triggers = [{"trigger": "Fire", "clip": "fire", "hold": False, "aims": True}]
    triggers += [{"trigger": "Hit" + side, "clip": "hit_" + side.lower(), "hold": False, "aims": False}
                 for side in ("Front", "Back", "Left", "Right")]
    return [{"type": "Animator"},
            {"type": "ModelRenderer", "model": "soldier.glb", "look": f"{look}_{variant}", "clip": "idle",
             "states": states, "triggers": triggers, "aimAt": AIM_TARGET, "aimJoints": ["spine", "chest"],
             "hipsJoint": "hips", "flashClip": "fire"}]


def soldier(path, name, at, facing, tactic, skill, look=None, variant="rifleman"):
    """A soldier at its post; with a look, drawn as the modelled soldier and hit on its joints,
    without one as boxes from its hit boxes (the fixtures' plain soldiers)."""
    return obj(name, [{"type": "EnemyDamage", "hitPoints": 100, "maximumHitPoints": 100},
                      {"type": "EnemyAI", "tactic": tactic, "sightRange": 32, "attackRange": 22, "keepDistance": 5,
                       "accuracy": round(0.22 + 0.05 * skill, 2), "shotDamage": 5 + skill, "fireInterval": 0.9,
                       "reactionTime": round(0.75 - 0.04 * skill, 2), "runSpeed": 3.2, "strafeSpeed": 1.8,
                       "fireSound": path + "/" + name + "/Shot"}] + (soldier_model(look, variant) if look else []),
               (model_hit_boxes() if look else hit_boxes()) + [sound("Shot", "sfx/enemy-shot.wav", 0.6)],
               position=at, rotation=(0, facing, 0))


# A melee enemy's lunge: what it takes off the player's 100 hit points when it lands, how long it
# winds up and how long it rests after. Three of them on a player who stands still land nine blows
# in under four seconds, a kill; half a second of wind-up is time enough to step out of reach.
LUNGE = {"lungeDamage": 12, "windUp": 0.5, "lungeCooldown": 1.0}


# The ground speed the melee enemy's shamble was made for (tools/modelgen/melee.py): the clip
# plays at its own rate at this speed, faster or slower as the enemy's walk is.
SHAMBLE_SPEED = 1.2
# Melee enemies fall one way or the other, taking turns, so a crowd of them does not die alike.
MELEE_DEATHS = ("death_front", "death_back")


def melee_model(death):
    """The melee enemy's body, playing what ZombieAI sets on its animator: "AnimState" 0 standing,
    1 walking (the shamble), 3 at its target; the triggers "Attack" (the lunge), "Hit" (a wound it
    stands through) and "Die" (a fall it stays in)."""
    def state(value, clip, stride=0):
        return {"parameter": "AnimState", "value": value, "clip": clip, "loop": True, "metresPerSecond": stride,
                "aims": False, "final": False}

    states = [state(0, "idle"), state(1, "shamble", SHAMBLE_SPEED), state(3, "idle")]
    triggers = [{"trigger": "Die", "clip": death, "hold": True, "aims": False},
                {"trigger": "Attack", "clip": "lunge", "hold": False, "aims": False},
                {"trigger": "Hit", "clip": "hit", "hold": False, "aims": False}]
    return {"type": "ModelRenderer", "model": "melee.glb", "clip": "idle", "states": states, "triggers": triggers}


def variant_of(post, index, is_last):
    """The squad's last post holds its officer; a post on high ground and every fourth of the
    others, a gunner; the rest riflemen."""
    if is_last:
        return "officer"
    return "gunner" if post.tactic == "Hold" or index % 4 == 3 else "rifleman"


def zombie(path, name, at, number=0):
    """The melee enemy `number` of its level, drawn as its model with its hit boxes on its joints."""
    return obj(name, [{"type": "EnemyDamage", "hitPoints": 80, "maximumHitPoints": 80},
                      {"type": "Animator"},
                      {"type": "ZombieAI", "AnimatorComponent": path + "/" + name, **LUNGE},
                      melee_model(MELEE_DEATHS[number % len(MELEE_DEATHS)])],
               model_hit_boxes(), position=at)


def box(name, at, size):
    return obj(name, [{"type": "SolidBox", "size": [round(v, 2) for v in size]}], position=at)


AMMO_CRATE = "ammo_crate"


def prop(index, placed, start_z):
    """A prop of a kit shown from its model file, with a solid box for each of its collision boxes
    (in its own axes: the object turns them) carrying the surface a shot strikes; scenery beyond
    the edge has none."""
    kind = propkit.kind(placed.kind)
    solids = []
    for number, box in enumerate(() if placed.beyond else kind.boxes):
        solids.append(obj(f"Collision{number}", [{"type": "SolidBox", "size": [round(v, 3) for v in
                                                                               propkit.turned(box, placed.quarter_turns).size],
                                                  "surface": kind.surface}], position=box.centre))
    # A crate of ammunition refills the carried guns once, as the player reaches it.
    resupply = [{"type": "AmmoCrate", "reach": 1.6, "magazines": 3}] if placed.kind == AMMO_CRATE else []
    return obj(f"Prop{index}{placed.kind.capitalize()}",
               [{"type": "ModelRenderer", "model": kind.file, "node": placed.kind}] + resupply, solids,
               position=(placed.x, placed.base, start_z + placed.z), rotation=(0, 90 * placed.quarter_turns, 0))


def arena(width, depth, shown=True, height=4.0, low=0.0):
    """The walls round the play area, from `low` (the lowest of its ground) up to `height`."""
    w, d = width / 2, depth / 2
    middle, tall = (low + height) / 2, height - low
    walls = [box("WallNorth", (0, middle, d), (width, tall, 0.5)),
             box("WallSouth", (0, middle, -d), (width, tall, 0.5)),
             box("WallEast", (w, middle, 0), (0.5, tall, depth)),
             box("WallWest", (-w, middle, 0), (0.5, tall, depth))]
    for wall in walls if not shown else ():
        wall["components"][0]["shown"] = False
    return walls


# Each level's own light (see LevelLight): the sun's direction from the start (x right, y up, z
# ahead) and colour, the sky's and the ground's ambient, the haze and its density, the sky above
# the haze and the open ground's colour. Levels not named here have the default day.
LIGHTS = {
    # Dawn on the beach: a low warm sun ahead and to the right, a pink haze off the sea.
    "Grey Beach": dict(towardsSun=(0.75, 0.28, 0.6), sun=(1.0, 0.72, 0.5), sky=(0.46, 0.47, 0.58),
                       ground=(0.3, 0.27, 0.25), fog=(0.74, 0.64, 0.6), fogDensity=0.011, zenith=(0.3, 0.36, 0.52),
                       floor=(0.56, 0.53, 0.48)),
    # Noon in the market: the sun high, a clear blue sky, the cobbles pale.
    "Fish Market": dict(towardsSun=(0.25, 0.93, 0.25), sun=(1.0, 0.96, 0.88), sky=(0.55, 0.62, 0.74),
                        ground=(0.34, 0.31, 0.28), fog=(0.72, 0.78, 0.84), fogDensity=0.009, zenith=(0.28, 0.47, 0.74),
                        floor=(0.5, 0.48, 0.45)),
    # Dusk at the crane yard: the sun low in the west, orange on the steel, the sky going violet.
    "Crane Yard": dict(towardsSun=(-0.85, 0.2, 0.35), sun=(1.0, 0.56, 0.32), sky=(0.38, 0.34, 0.46),
                       ground=(0.26, 0.2, 0.2), fog=(0.58, 0.42, 0.4), fogDensity=0.013, zenith=(0.18, 0.18, 0.34),
                       floor=(0.4, 0.39, 0.38)),
    # A grey afternoon between the sheds.
    "Warehouse Row": dict(towardsSun=(0.45, 0.7, -0.3), sun=(0.86, 0.85, 0.8), sky=(0.56, 0.58, 0.62),
                          ground=(0.3, 0.28, 0.26), fog=(0.62, 0.63, 0.65), fogDensity=0.015, zenith=(0.42, 0.46, 0.53),
                          floor=(0.42, 0.41, 0.39)),
    # A storm coming in over the point: cold light, a sea haze.
    "Lighthouse Point": dict(towardsSun=(-0.35, 0.5, 0.6), sun=(0.82, 0.84, 0.88), sky=(0.5, 0.56, 0.63),
                             ground=(0.26, 0.28, 0.22), fog=(0.6, 0.66, 0.7), fogDensity=0.011, zenith=(0.34, 0.41, 0.5),
                             floor=(0.4, 0.44, 0.32)),
    # Overcast on the front line: flat light over burnt earth.
    "Scorched Trenches": dict(towardsSun=(0.2, 0.75, 0.4), sun=(0.72, 0.68, 0.6), sky=(0.52, 0.5, 0.47),
                              ground=(0.28, 0.24, 0.2), fog=(0.56, 0.52, 0.47), fogDensity=0.017, zenith=(0.42, 0.42, 0.42),
                              floor=(0.33, 0.28, 0.22)),
    # A hazy afternoon over the road and the river.
    "Pipeline Bridge": dict(towardsSun=(0.5, 0.55, 0.4), sun=(1.0, 0.86, 0.66), sky=(0.56, 0.52, 0.47),
                            ground=(0.3, 0.26, 0.2), fog=(0.68, 0.6, 0.5), fogDensity=0.014, zenith=(0.45, 0.43, 0.42),
                            floor=(0.42, 0.37, 0.29)),
    # Smoke over the gate: an orange sun through it.
    "Refinery Gate": dict(towardsSun=(-0.4, 0.45, 0.6), sun=(1.0, 0.7, 0.46), sky=(0.5, 0.44, 0.4),
                          ground=(0.28, 0.22, 0.18), fog=(0.6, 0.48, 0.39), fogDensity=0.015, zenith=(0.34, 0.3, 0.3),
                          floor=(0.36, 0.34, 0.31)),
    # Dusk among the towers.
    "Cracking Towers": dict(towardsSun=(0.6, 0.22, 0.7), sun=(1.0, 0.52, 0.3), sky=(0.38, 0.33, 0.4),
                            ground=(0.26, 0.2, 0.18), fog=(0.46, 0.36, 0.36), fogDensity=0.014, zenith=(0.2, 0.18, 0.28),
                            floor=(0.31, 0.3, 0.3)),
    # Night at the flare stack: a cold moon, the haze lit red by the flame from below.
    "Flare Stack": dict(towardsSun=(-0.3, 0.6, 0.3), sun=(0.36, 0.4, 0.56), sky=(0.17, 0.17, 0.24),
                        ground=(0.32, 0.15, 0.07), fog=(0.24, 0.13, 0.1), fogDensity=0.02, zenith=(0.04, 0.04, 0.08),
                        floor=(0.24, 0.22, 0.21)),
}


# The levels whose open ground is paved: quays and streets. The others are sand or earth.
PAVED = {"Fish Market", "Crane Yard", "Warehouse Row", "Refinery Gate", "Cracking Towers"}


# The levels lit by a fire of their own: where it burns (measured from the start), its colour
# (past 1: near it, it outshines the moon) and how far its light reaches.
GLOWS = {"Flare Stack": ((0.0, 16.0, 32.0), (2.6, 1.25, 0.45), 60.0)}


def level_light(title, layout, start_z):
    light = LIGHTS.get(title)
    if light is None:
        return []
    low_x, low_z, high_x, high_z = layout.floor
    fields = {name: list(value) + ([1] if len(value) == 3 and name != "towardsSun" else [])
              if isinstance(value, tuple) else value for name, value in light.items()}
    fields["floorCentre"] = [round((low_x + high_x) / 2, 2), 0, round(start_z + (low_z + high_z) / 2, 2)]
    fields["floorSize"] = [round(high_x - low_x, 2), 0.1, round(high_z - low_z, 2)]
    fields["pavedFloor"] = title in PAVED
    if title in GLOWS:
        (x, y, z), colour, reach = GLOWS[title]
        fields.update(glowAt=[x, y, round(start_z + z, 2)], glow=list(colour) + [1], glowReach=reach)
    return [dict({"type": "LevelLight"}, **fields)]


# What each level's ground and plain boxes are made of, for its bullet strikes and its footsteps
# (tools/audiogen's sfx/step-SURFACE-N.wav): (ground, boxes), and a third where the feet on the
# open ground hear something other than the ground the shots strike.
LEVEL_SURFACES = {
    "Grey Beach": ("sand", "concrete"), "Fish Market": ("stone", "concrete", "water"),
    "Crane Yard": ("concrete", "concrete"), "Warehouse Row": ("concrete", "concrete"),
    "Lighthouse Point": ("stone", "stone", "earth"), "Scorched Trenches": ("earth", "concrete"),
    "Pipeline Bridge": ("earth", "concrete", "metal"), "Refinery Gate": ("concrete", "concrete"),
    "Cracking Towers": ("concrete", "concrete", "metal"), "Flare Stack": ("concrete", "concrete"),
    "Frozen Pier": ("stone", "concrete", "wood"), "Rail Yard": ("stone", "concrete", "earth"),
    "Dam Road": ("concrete", "concrete"), "Signal Hill": ("earth", "concrete"),
    "The Citadel": ("stone", "stone", "concrete"),
}


def level_surfaces(title):
    ground, boxes, *footing = LEVEL_SURFACES[title]
    return dict({"type": "LevelSurfaces", "ground": ground, "boxes": boxes}, **({"footing": footing[0]} if footing else {}))


def level(story_index, number, record):
    """One level's ground and enemies, from its layout (levellayouts.py), measured from the start."""
    layout = layout_for(record["levelTitle"])
    start_z = -layout.depth / 2 + 3
    path = f"AllLevels/Level{number}/LevelEnemy"
    heights = [h for row in layout.ground.heights for h in row] if layout.ground else [0.0]
    geometry = arena(layout.width, layout.depth, layout.walls_shown, 4.0 + max(heights), min(min(heights), 0.0)) + [
        box(piece.name, (piece.x, piece.y + piece.height / 2, start_z + piece.z),
            (piece.width, piece.height, piece.depth)) for piece in layout.pieces]
    skill = number + story_index
    enemies = []
    last_soldier = max((i for i, post in enumerate(layout.posts) if not post.melee), default=-1)
    for i, post in enumerate(layout.posts):
        at = (post.x, post.y, start_z + post.z)
        if post.melee:
            enemies.append(zombie(path, f"Zombie{i}", at, sum(1 for enemy in enemies if enemy["name"].startswith("Zombie"))))
        else:
            enemies.append(soldier(path, f"Enemy{i}", at, 180, post.tactic, skill, SOLDIER_LOOKS[story_index],
                                   variant_of(post, i, i == last_soldier)))
    return obj(f"Level{number}", level_light(record["levelTitle"], layout, start_z) +
               [level_surfaces(record["levelTitle"])] +
               ([layout.ground.component(start_z)] if layout.ground else []), [
        obj("PlayerPosition", position=(0, round(layout.height(0.0, 0.0), 3) if layout.ground else 0, start_z),
            rotation=(0, 0, 0)),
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
        prompts(),
        ammo_warning(),
    ])


def ammo_warning():
    """"Out of ammo" across the middle while both guns are empty, with an arrow swung round it
    towards the nearest crate of ammunition."""
    path = HUD + "/AmmoWarning/OutOfAmmo"
    return obj("AmmoWarning", [rect((0.5, 0.5), position=(0, -150), size=(0, 0)),
                               {"type": "AmmoWarning", "warning": path, "pointer": path + "/Pointer"}], [
        obj("OutOfAmmo", [rect((0.5, 0.5), size=(0, 0))], [
            label("Text", rect((0.5, 0.5), size=(420, 56)), "OUT OF AMMO", 40, (1.0, 0.35, 0.2, 1)),
            obj("Pointer", [rect((0.5, 0.5), size=(0, 0))], [
                image("Arrow", rect((0.5, 0.5), position=(0, 70), size=(48, 48)), (1.0, 0.8, 0.3, 1),
                      "ui/crosshair_tick.png", raycast=False)]),
        ], active=False),
    ])


LESSONS = ["Move", "Look", "Fire", "Reload"]


def prompts():
    """The first level's prompts, one row per lesson under the goal line, clear of the middle of the
    screen where the enemies and the hit read-out are; FirstLevelPrompts words them for the
    player's device and hides each as it is learnt. Upright they stand in the middle under the goal
    line, well above the thumb controls and the hit read-out."""
    path = HUD + "/FirstLevelPrompts"
    rows = [image(f"Prompt{lesson}", both(rect((0, 1), pivot=(0, 1), position=(24, -70 - 46 * i), size=(400, 40)),
                                          rect((0.5, 1), pivot=(0.5, 1), position=(0, -140 - 52 * i), size=(560, 44))),
                  PANEL, raycast=False, children=[label("Text", stretch(), "", 24, TEXT)], active=False)
            for i, lesson in enumerate(LESSONS)]
    return obj("FirstLevelPrompts", [stretch(), {"type": "FirstLevelPrompts",
                                                 "prompts": [f"{path}/Prompt{lesson}" for lesson in LESSONS]}], rows)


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


STAR, STAR_GAP = 56, 16


def screens():
    results = [figure_row("levelBounsText", "Level bonus", 150), figure_row("levelMedalText", "Medals", 105),
               figure_row("healthBounsText", "Health bonus", 60), figure_row("timeBounsText", "Time bonus", 15),
               figure_row("totalEnemykillText", "Enemies", -30), figure_row("headShotBounsText", "Headshots", -75),
               figure_row("totalBounsText", "Cash earned", -120)]
    goal = lambda name: label(name, both(rect((0.5, 1), pivot=(0.5, 1), position=(0, -140), size=(1000, 40)),
                                         rect((0.5, 1), pivot=(0.5, 1), position=(0, -200), size=(660, 100))),
                              "", 26, TEXT)
    # Why the level was lost, under the goal it was lost on, in the goal's own style.
    reason = label("failReasonText", both(rect((0.5, 1), pivot=(0.5, 1), position=(0, -190), size=(1000, 40)),
                                          rect((0.5, 1), pivot=(0.5, 1), position=(0, -310), size=(660, 60))),
                   "", 26, TEXT)
    # The stars the win earned, under the title (upright, under the figures); the controller
    # colours the ones earned and dims the rest.
    stars = obj("Stars", both(rect((0.5, 1), pivot=(0.5, 1), position=(0, -124), size=(3 * STAR + 2 * STAR_GAP, STAR)),
                              rect((0.5, 1), pivot=(0.5, 1), position=(0, -730), size=(3 * STAR + 2 * STAR_GAP, STAR))), [
        image(f"star{i}", rect((0, 0.5), pivot=(0, 0.5), position=(i * (STAR + STAR_GAP), 0), size=(STAR, STAR)),
              DIM, "currency/star.png", raycast=False)
        for i in range(3)])
    # The balances the win pays into, in the top right corner either way up; the cash and medals
    # it paid fly onto them.
    balances = [obj(name + "Chip", [rect((1, 1), pivot=(1, 1), position=(x, -16), size=(width, 56))], [
        image("Icon", rect((0, 0.5), pivot=(0, 0.5), position=(6, 0), size=(44, 44)), (1, 1, 1, 1), picture,
              raycast=False),
        label(name, rect((0, 0), (1, 1), pivot=(0, 0.5), position=(56, 0), size=(-60, 0)), "0", 28, TEXT,
              "MiddleLeft")])
        for name, picture, x, width in [("cashBalanceText", "currency/cash.png", -24, 200),
                                        ("medalBalanceText", "currency/medal.png", -236, 150)]]
    return [
        screen("gamePauseScreen", "PAUSED", [("ResumeButton", "RESUME", "ResumeGame"),
                                             ("MenuButton", "MENU", "GoToMenu"),
                                             ("RestartButton", "RESTART", "RestartLevel")], [goal("levelText1")]),
        screen("gameCompleteScreen", "MISSION COMPLETE", [("MenuButton", "MENU", "GoToMenu"),
                                                          ("RestartButton", "RESTART", "RestartLevel"),
                                                          ("NextButton", "NEXT", "NextLevel")], [stars, *balances, *results], main=2,
               components=[{"type": "ResultsCountUp", "tickAudioClip": "ui/count-tick.wav",
                            "figures": [f"{SCREENS}/gameCompleteScreen/{name}Row/{name}" for name in FIGURES]}]),
        screen("gameFailScreen", "MISSION FAILED", [("MenuButton", "MENU", "GoToMenu"),
                                                    ("RestartButton", "RESTART", "RestartLevel")],
               [goal("levelText2"), reason], main=1),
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
        "failReasonText": f"{SCREENS}/gameFailScreen/failReasonText",
        "cashBalanceText": f"{SCREENS}/gameCompleteScreen/cashBalanceTextChip/cashBalanceText",
        "medalBalanceText": f"{SCREENS}/gameCompleteScreen/medalBalanceTextChip/medalBalanceText",
        "levelStars": [f"{SCREENS}/gameCompleteScreen/Stars/star{i}" for i in range(3)],
        "gameControllerUi": HUD, "gamePauseScreen": f"{SCREENS}/gamePauseScreen",
        "gameCompleteScreen": f"{SCREENS}/gameCompleteScreen", "gameFailScreen": f"{SCREENS}/gameFailScreen",
        "gameLoadingScreen": f"{SCREENS}/gameLoadingScreen",
        "loadingTopImage": f"{SCREENS}/gameLoadingScreen/LoadingBar/loadingTopImage",
        "loadingScreenProgress": f"{SCREENS}/gameLoadingScreen/loadingScreenProgress",
        "PlayerHealth": f"{HUD}/PlayerHealth", "Gun": [f"{HUD}/GunView"], "Scope": f"{SCREENS}/Scope",
        "starColor": [1, 1, 1, 1], "hitReadout": f"{SCREENS}/HitReadout",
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
