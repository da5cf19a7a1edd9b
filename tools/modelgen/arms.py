"""The player's arms in the first-person view, rigged and skinned, with the clips the game plays
for what the hands do with the gun: draw, switch, idle, walk, run, fire, the reloads and the
grenade throw.

The rig stands in the camera's space, the eye at the origin (Blender's axes: +Y ahead, +Z up, +X
right). Each arm is a chain `upper_arm.S`, `forearm.S`, `hand.S`, `fingers.S`, `fingertips.S` and
`thumb.S` (S is R or L), modelled closed on a rifle held at rest; a `palm_right` / `palm_left`
socket on each hand marks the middle of its grip. The game reaches each hand to its gun's grip
socket and bends the elbow to suit (the chains' rest is only where the clips start from).

Three more joints carry no mesh and tell the game where the gun and the left hand go: `weapon`,
whose move and turn away from its rest the gun in hand takes (the kick, the bob, the reload's
tilt); `reach.L` under it, whose move away from its rest takes the left hand off its grip (to
the magazine and back, up to throw); and `magazine`, whose move the gun's `GUN.magazine` node
takes (out in the left hand and a fresh one back, a revolver's cylinder swung out). The clips' lengths are their own; the game scales a
reload's to the gun's reload time."""

import math
import os
import sys

import bpy
from mathutils import Vector

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

# Olive field sleeves rolled over dark gloves, as every story's recruit wears them.
COLOURS = {
    "glove": "2b2d2a", "glove_light": "45473f", "knuckle": "5a5c52", "sleeve": "5f6446",
    "sleeve_dark": "454a33", "cuff": "3a3d2c", "strap": "1d1f1c",
}

# Where the rifle's grip sits at rest, and its left-hand grip ahead of it.
HOLD = Vector((0.16, 0.62, -0.15))
LEFT_GRIP = HOLD + Vector((0.0, 0.3, 0.05))
MAGAZINE = HOLD + Vector((0.0, 0.12, -0.04))
UPPER_ARM = 0.3
FOREARM = 0.34

# name: (head, tail, parent, deforms); the two that carry no mesh are joints too, so the
# export keeps them and their keys.
BONES = {
    "weapon": (HOLD, HOLD + Vector((0, -0.15, 0)), None, True),
    "reach.L": (LEFT_GRIP, LEFT_GRIP + Vector((0, -0.1, 0)), "weapon", True),
    "magazine": (MAGAZINE, MAGAZINE + Vector((0, 0, -0.1)), "weapon", True),
    # The right arm from the shoulder below and behind the eye to the wrist behind the grip.
    "upper_arm.R": ((0.26, 0.02, -0.3), (0.3, 0.3, -0.4), None, True),
    "forearm.R": ((0.3, 0.3, -0.4), HOLD + Vector((0.0, -0.05, -0.02)), "upper_arm.R", True),
    "hand.R": (HOLD + Vector((0.0, -0.05, -0.02)), HOLD + Vector((0.0, 0.03, -0.03)), "forearm.R", True),
    "fingers.R": (HOLD + Vector((0.0, 0.03, -0.03)), HOLD + Vector((-0.02, 0.05, -0.05)), "hand.R", True),
    "fingertips.R": (HOLD + Vector((-0.02, 0.05, -0.05)), HOLD + Vector((-0.035, 0.045, -0.075)), "fingers.R", True),
    "thumb.R": (HOLD + Vector((-0.02, -0.03, 0.0)), HOLD + Vector((-0.03, 0.02, 0.02)), "hand.R", True),
    # The left one across from the other shoulder, up under the handguard.
    "upper_arm.L": ((-0.22, 0.12, -0.34), (0.0, 0.38, -0.42), None, True),
    "forearm.L": ((0.0, 0.38, -0.42), LEFT_GRIP + Vector((-0.02, -0.06, -0.03)), "upper_arm.L", True),
    "hand.L": (LEFT_GRIP + Vector((-0.02, -0.06, -0.03)), LEFT_GRIP + Vector((-0.01, 0.02, -0.02)), "forearm.L", True),
    "fingers.L": (LEFT_GRIP + Vector((-0.01, 0.02, -0.02)), LEFT_GRIP + Vector((0.02, 0.035, 0.0)), "hand.L", True),
    "fingertips.L": (LEFT_GRIP + Vector((0.02, 0.035, 0.0)), LEFT_GRIP + Vector((0.03, 0.03, 0.025)), "fingers.L", True),
    "thumb.L": (LEFT_GRIP + Vector((-0.03, -0.03, 0.0)), LEFT_GRIP + Vector((-0.035, 0.02, 0.02)), "hand.L", True),
}


def build_rig():
    rig, _ = kit.armature("arms", "arms", BONES)
    return kit.finish_armature(rig)


def along(rig, bone, parts):
    """Carries parts built along +Y from the origin (the bone's head, its length up +Y) onto the
    bone as it stands at rest, each weighted wholly to it."""
    rest = rig.data.bones[bone].matrix_local
    for part in parts:
        part.data.transform(rest)
        part.vertex_groups.new(name=bone).add(range(len(part.data.vertices)), 1.0, "REPLACE")
    return parts


def length(bone):
    head, tail = BONES[bone][0], BONES[bone][1]
    return (Vector(tail) - Vector(head)).length


def arm_parts(rig, palette, side):
    """One arm: a sleeve rolled to the elbow over the forearm, a cuff, a glove with knuckle pads,
    two finger joints curled round the grip and a thumb."""
    p, s = palette, side
    box = kit.box
    upper, fore = length(f"upper_arm.{s}"), length(f"forearm.{s}")
    parts = []
    parts += along(rig, f"upper_arm.{s}", [
        box(f"upper sleeve {s}", p, "sleeve", (0.09, upper + 0.04, 0.09), (0, upper / 2, 0), bevel=0.03, segments=2),
    ])
    parts += along(rig, f"forearm.{s}", [
        box(f"sleeve roll {s}", p, "sleeve_dark", (0.09, 0.07, 0.09), (0, 0.03, 0), bevel=0.025, segments=2),
        box(f"forearm {s}", p, "sleeve", (0.074, fore * 0.9, 0.074), (0, fore * 0.47, 0), bevel=0.026, segments=2),
        box(f"sleeve seam {s}", p, "sleeve_dark", (0.02, fore * 0.7, 0.078), (0.029, fore * 0.5, 0), bevel=0.006),
        box(f"cuff {s}", p, "cuff", (0.066, 0.06, 0.066), (0, fore - 0.03, 0), bevel=0.016, segments=2),
    ])
    parts += along(rig, f"hand.{s}", [
        box(f"palm {s}", p, "glove", (0.075, 0.09, 0.04), (0, 0.04, 0), bevel=0.014, segments=2),
        box(f"knuckles {s}", p, "knuckle", (0.07, 0.018, 0.02), (0, 0.075, 0.016), bevel=0.006),
        box(f"strap {s}", p, "strap", (0.06, 0.018, 0.05), (0, 0.008, 0), bevel=0.006),
    ])
    parts += along(rig, f"fingers.{s}", [
        box(f"fingers {s}", p, "glove_light", (0.072, length(f"fingers.{s}") + 0.01, 0.024),
            (0, length(f"fingers.{s}") / 2, 0), bevel=0.009),
    ])
    parts += along(rig, f"fingertips.{s}", [
        box(f"fingertips {s}", p, "glove", (0.068, length(f"fingertips.{s}") + 0.006, 0.022),
            (0, length(f"fingertips.{s}") / 2, 0), bevel=0.008),
    ])
    parts += along(rig, f"thumb.{s}", [
        box(f"thumb {s}", p, "glove_light", (0.024, length(f"thumb.{s}") + 0.01, 0.024),
            (0, length(f"thumb.{s}") / 2, 0), bevel=0.008),
    ])
    return parts


def build_mesh(rig, palette):
    parts = arm_parts(rig, palette, "R") + arm_parts(rig, palette, "L")
    body = kit.join("arms_mesh", parts)
    body.parent = rig
    modifier = body.modifiers.new("rig", "ARMATURE")
    modifier.object = rig
    return body


def add_markers(rig):
    # Where each hand closes: the middle of the grip it holds at rest.
    kit.socket("palm_right", "palm_right", HOLD, rig, "hand.R")
    kit.socket("palm_left", "palm_left", LEFT_GRIP, rig, "hand.L")


class ClipWriter:
    """Keys one clip. A pose gives, for `weapon`, `reach.L` and `magazine`, a move (metres, the camera's axes
    for the gun, the gun's for the left hand) and a turn (degrees about X: + tips the muzzle up,
    Y: + rolls it right, Z: + swings it left); and for the fingers a curl (degrees, + opens)."""

    def __init__(self, rig, name):
        self.rig = rig
        self.action = bpy.data.actions.new(name)
        self.action.use_fake_user = True
        rig.animation_data_create()
        rig.animation_data.action = self.action

    def key(self, frame, gun=((0, 0, 0), (0, 0, 0)), hand=((0, 0, 0), (0, 0, 0)), open_left=0.0,
            mag=((0, 0, 0), (0, 0, 0))):
        moves = {"weapon": gun[0], "reach.L": hand[0], "magazine": mag[0]}
        turns = {"weapon": gun[1], "reach.L": hand[1], "magazine": mag[1], "fingers.L": (-open_left, 0, 0),
                 "fingertips.L": (-open_left * 0.6, 0, 0)}
        for bone in self.rig.pose.bones:
            kit.key_bone(self.rig, bone, frame, turns.get(bone.name, (0, 0, 0)), moves.get(bone.name, (0, 0, 0)))


def clip(rig, name, keys):
    writer = ClipWriter(rig, name)
    for frame, *pose in keys:
        writer.key(frame, *pose)


REST = ((0, 0, 0), (0, 0, 0))


def loops(rig):
    # Breathing: the gun rises and settles over two seconds.
    clip(rig, "idle", [(0, REST), (24, ((0, 0, 0.005), (0.6, 0, 0))), (48, REST)])
    # A step each half of the cycle: the gun dips at each footfall and swings across.
    walk = []
    for step in range(9):
        phase = step / 8
        swing = math.sin(2 * math.pi * phase)
        dip = -abs(math.cos(2 * math.pi * phase))
        walk.append((round(step * 22 / 8), ((0.012 * swing, 0, 0.012 * dip), (1.5 * dip, 1.5 * swing, -1.2 * swing))))
    clip(rig, "walk", walk)
    # Running, the gun is carried a little tipped towards the chest, bouncing harder.
    run = []
    for step in range(9):
        phase = step / 8
        swing = math.sin(2 * math.pi * phase)
        dip = -abs(math.cos(2 * math.pi * phase))
        run.append((round(step * 15 / 8), ((-0.03 + 0.018 * swing, -0.02, -0.035 + 0.022 * dip),
                                           (-7 + 2.5 * dip, 4 + 2.5 * swing, 10))))
    clip(rig, "run", run)


def actions(rig):
    # The kick back and up of a shot, and its return.
    clip(rig, "fire", [(0, REST), (1, ((0, -0.035, 0.006), (5, 0, 0))), (3, ((0, -0.018, 0.004), (2.5, 0, 0))),
                       (6, REST)])
    # Taken out: up from below the screen, tipped down, easing into the hand.
    clip(rig, "draw", [(0, ((0.02, -0.05, -0.26), (-45, 10, 0))), (6, ((0.01, -0.02, -0.08), (-16, 4, 0))),
                       (12, REST)])
    # Switched to: in from the lower right, rolled, as the other gun went down out of sight.
    clip(rig, "switch", [(0, ((0.16, -0.04, -0.22), (-30, 35, -20))), (7, ((0.04, -0.01, -0.05), (-8, 8, -5))),
                         (12, REST)])
    tilted = ((-0.05, 0.07, 0.06), (5, -30, 3))
    # A magazine out and a fresh one in: the gun rolls over, the left hand pulls the magazine down
    # and away, brings the new one up and slaps it home, then goes back to the handguard.
    # The magazine rides in the left hand from the moment it is gripped until it is seated.
    def carried(hand, grab):
        return (tuple(h - g for h, g in zip(hand[0], grab)), hand[1])

    grab = (0, -0.17, -0.1)
    out_low = ((-0.06, -0.2, -0.17), (-20, 0, 0))
    away = ((-0.08, -0.2, -0.2), (-20, 0, 0))
    back_up = ((0, -0.17, -0.12), (0, 0, 0))
    seated = ((-0.05, 0.07, 0.075), (7, -30, 3))
    clip(rig, "reload", [
        (0, REST),
        (6, tilted, ((0, -0.14, -0.08), (0, 0, 0)), 20),
        (12, tilted, (grab, (0, 0, 0))),
        (18, tilted, out_low, 0, carried(out_low, grab)),
        (28, tilted, away, 0, carried(away, grab)),
        (36, tilted, back_up, 0, carried(back_up, grab)),
        (40, seated, ((0, -0.16, -0.08), (0, 0, 0))),
        (48, REST),
    ])
    # Empty, the same and then the charging handle: the left hand up to the receiver, back, let go.
    clip(rig, "reload_empty", [
        (0, REST),
        (6, tilted, ((0, -0.14, -0.08), (0, 0, 0)), 20),
        (12, tilted, (grab, (0, 0, 0))),
        (18, tilted, out_low, 0, carried(out_low, grab)),
        (26, tilted, away, 0, carried(away, grab)),
        (34, tilted, back_up, 0, carried(back_up, grab)),
        (38, seated, ((0, -0.16, -0.08), (0, 0, 0))),
        (44, ((-0.02, 0, 0.03), (6, 12, 0)), ((-0.04, -0.2, 0.07), (0, 0, 0)), 30),
        (48, ((-0.02, -0.02, 0.03), (8, 14, 0)), ((-0.04, -0.3, 0.07), (0, 0, 0)), 30),
        (56, REST),
    ])
    # A handgun: tipped up and over, the left hand drops the magazine out of the grip, fetches a
    # new one from below, pushes it in and racks the slide.
    hand_tilt = ((-0.03, 0.02, 0.06), (20, -30, 12))
    clip(rig, "reload_pistol", [
        (0, REST),
        (5, hand_tilt, ((0, 0, -0.04), (0, 0, 0)), 25),
        (12, hand_tilt, ((-0.05, 0.02, -0.2), (-25, 0, 0)), 0, ((-0.05, 0.02, -0.16), (-25, 0, 0))),
        (20, hand_tilt, ((-0.03, 0.01, -0.12), (-10, 0, 0)), 0, ((-0.03, 0.01, -0.08), (-10, 0, 0))),
        (25, hand_tilt, ((0, 0, -0.02), (0, 0, 0))),
        (30, ((-0.02, 0.01, 0.04), (10, -10, 6)), ((0.0, 0.03, 0.12), (0, 0, 0)), 30),
        (34, ((-0.02, 0.01, 0.04), (10, -10, 6)), ((0.0, 0.09, 0.12), (0, 0, 0)), 30),
        (40, REST),
    ])
    # A revolver: rolled left to swing the cylinder out, muzzle up to shake the cases out, down
    # again for the fresh rounds from the left hand, and the cylinder pushed home.
    swung = ((-0.035, 0.0, -0.01), (0, -20, 0))
    clip(rig, "reload_revolver", [
        (0, REST),
        (6, ((-0.04, 0.0, 0.04), (10, -50, 10)), ((0.03, 0, 0.05), (0, 0, 0)), 20, swung),
        (12, ((-0.05, 0.02, 0.1), (55, -30, 10)), ((0.02, 0.02, 0.06), (0, 0, 0)), 0, swung),
        (18, ((-0.04, 0.0, 0.05), (-15, -45, 10)), ((-0.06, 0.02, -0.16), (-20, 0, 0)), 30, swung),
        (30, ((-0.04, 0.0, 0.05), (-15, -45, 10)), ((-0.02, 0.04, 0.02), (0, 0, 0)), 30, swung),
        (40, ((-0.04, 0.0, 0.05), (-15, -45, 10)), ((-0.02, 0.04, 0.03), (0, 0, 0)), 30, swung),
        (46, ((-0.03, 0.0, 0.04), (5, -10, 6)), ((0.02, 0.02, 0.04), (0, 0, 0))),
        (52, REST),
    ])
    # A pump gun, shell by shell: rolled right to bare the loading port, the left hand from the
    # belt to the port four times, then back to the pump and a stroke of it.
    shells = [(0, REST)]
    port = ((0.05, 0.0, 0.04), (6, 30, -6))
    for shell in range(4):
        start = 4 + shell * 12
        shells.append((start, port, ((-0.1, 0.1, -0.18), (-15, 0, 0)), 20))
        shells.append((start + 6, port, ((0.0, 0.16, -0.07), (0, 0, 0))))
        shells.append((start + 9, port, ((0.0, 0.2, -0.06), (0, 0, 0))))
    shells += [(56, REST), (60, REST, ((0, 0.09, 0), (0, 0, 0))), (64, REST)]
    clip(rig, "reload_shells", shells)
    # A grenade, gone from the hand as the throw is called for: the left arm is seen through the
    # end of its overarm swing, high and ahead, down across, and back to the gun, while the gun
    # is held down to the right out of its way.
    low = ((0.06, -0.04, -0.12), (-15, 18, -8))
    clip(rig, "throw", [
        (0, REST),
        (3, low, ((-0.12, 0.05, 0.26), (40, 0, 0)), 40),
        (8, low, ((-0.2, 0.08, 0.05), (10, 0, 0)), 30),
        (13, low, ((-0.16, -0.02, -0.2), (-10, 0, 0)), 10),
        (20, REST),
    ])


def main():
    out = kit.output_path()
    scene = kit.reset_scene()
    rig = build_rig()
    build_mesh(rig, kit.Palette("arms", COLOURS))
    add_markers(rig)
    loops(rig)
    actions(rig)
    rig.animation_data.action = bpy.data.actions["idle"]
    scene.frame_set(0)
    kit.export(out, animations=True)


main()
