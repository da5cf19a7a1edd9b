"""The melee enemy: one of the dead, hunched and lopsided, in torn clothes, with long arms that hang
to its knees and one of them reaching ahead. Bevelled blocks over an armature, each vertex
weighted to the bones near it (by its distance to each, so a torso bends softly where a shirt
covers two bones), with the clips the game plays, and a plain mesh of far fewer triangles that
the game draws in its place beyond 25 m.

Blender's axes while modelling: feet on Z = 0, facing -Y, the figure's left towards +X.
"""

import math
import os
import sys

import bpy
from mathutils import Vector

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

# Sickly grey-green skin under a rust-red shirt and brown trousers gone dark with dirt, so it never
# reads as a soldier in grey-green kit; the eyes are the brightest cell, to find it in the dark.
COLOURS = {
    "skin": "8e9a78", "skin_dark": "67714f", "wound": "5a1e1a", "bone": "cfc3a0",
    "shirt": "8a4a36", "shirt_dark": "5e3226", "trousers": "4d4234", "trousers_dark": "362e25",
    "hair": "2a2621", "mouth": "241515", "eye": "f0dc6a", "shoe": "2a2420",
}

# The distance beyond which the game draws the plain mesh instead.
FAR_DETAIL_METRES = 25.0

# The shamble: a limp at the melee enemy's walking speed, the good left leg on the ground longer
# than the dragged right one. Seconds a cycle, metres a second, and the share of the cycle each
# foot stands on the ground (both at once for a little while: a shamble never leaves the ground).
SHAMBLE_CYCLE, SHAMBLE_SPEED = 0.875, 1.2
STANCE = {"L": 0.64, "R": 0.52}
# Where in the cycle each foot lands, and how high it lifts as it swings: the right foot drags.
LANDS = {"L": 0.0, "R": 0.56}
LIFT = {"L": 0.1, "R": 0.025}
# Where each foot stands, across (x) and along the body (y, + behind), when the figure stands.
STANDING_FEET = {"L": (0.13, -0.1), "R": (-0.15, 0.1)}

HIP_HEIGHT = 0.86
THIGH, SHIN = 0.39, 0.38
ANKLE_HEIGHT = 0.09

# name: (head, tail, parent). The hunch and the lopsided shoulders are in the rest pose, so every
# clip carries them: the spine leans forward, the head juts out below the shoulders' line, the
# left shoulder rides high and the right arm hangs longer.
BONES = {
    "hips": ((0, 0, HIP_HEIGHT), (0, 0.0, 0.98), None),
    "spine": ((0, 0, 0.98), (0, -0.05, 1.15), "hips"),
    "chest": ((0, -0.05, 1.15), (0, -0.16, 1.33), "spine"),
    "neck": ((0, -0.16, 1.33), (0, -0.27, 1.4), "chest"),
    "head": ((0, -0.27, 1.4), (0, -0.31, 1.6), "neck"),
    "jaw": ((0, -0.29, 1.42), (0, -0.4, 1.38), "head"),
    "upper_arm.L": ((0.23, -0.13, 1.36), (0.28, -0.15, 1.05), "chest"),
    "forearm.L": ((0.28, -0.15, 1.05), (0.3, -0.2, 0.76), "upper_arm.L"),
    "hand.L": ((0.3, -0.2, 0.76), (0.3, -0.22, 0.6), "forearm.L"),
    "upper_arm.R": ((-0.21, -0.1, 1.27), (-0.27, -0.12, 0.94), "chest"),
    "forearm.R": ((-0.27, -0.12, 0.94), (-0.29, -0.18, 0.62), "upper_arm.R"),
    "hand.R": ((-0.29, -0.18, 0.62), (-0.29, -0.2, 0.44), "forearm.R"),
}
for _side, _sign in (("L", 1), ("R", -1)):
    _x = 0.11 * _sign
    BONES[f"thigh.{_side}"] = ((_x, 0, HIP_HEIGHT), (_x, 0, HIP_HEIGHT - THIGH), "hips")
    BONES[f"shin.{_side}"] = ((_x, 0, HIP_HEIGHT - THIGH), (_x, 0, ANKLE_HEIGHT), f"thigh.{_side}")
    BONES[f"foot.{_side}"] = ((_x, 0, ANKLE_HEIGHT), (_x, -0.14, 0.02), f"shin.{_side}")


def build_rig():
    rig, _ = kit.armature("rig", "melee", BONES)
    return kit.finish_armature(rig)


def strips(name, p, colour, count, width, start, step, lengths, depth=0.025, tilt=None, bevel=0.006):
    """A ragged hem: `count` thin flaps side by side from `start` along `step`, each hanging its
    own length (a cycle of `lengths`) and turned a little its own way."""
    parts = []
    for i in range(count):
        length = lengths[i % len(lengths)]
        x, y, z = (start[k] + step[k] * i for k in range(3))
        turn = tilt[i % len(tilt)] if tilt else (0, 0, 0)
        parts.append(kit.box(f"{name} {i}", p, colour, (width, depth, length), (x, y, z - length / 2), turn, bevel=bevel))
    return parts


def near_parts(p):
    """Every part of the detailed body, each with the bones its vertices may follow (nearest
    first), and whether it is modelled on the left and mirrored onto the right."""
    box, cyl = kit.box, kit.cylinder
    parts = [
        # Legs: the left in a whole trouser leg and a shoe, the right torn off at the knee over a
        # bare shin and a bare foot.
        (box("shoe", p, "shoe", (0.13, 0.26, 0.11), (0.11, -0.05, 0.055), bevel=0.03), ["foot.L"], False),
        (box("shin L", p, "trousers", (0.15, 0.16, 0.4), (0.11, 0.0, 0.29), bevel=0.03, taper=(1.15, 1.1)), ["shin.L"], False),
        (box("thigh L", p, "trousers", (0.18, 0.2, 0.44), (0.11, 0.0, 0.67), bevel=0.035, taper=(1.12, 1.05)),
         ["thigh.L", "hips"], False),
        (box("knee patch", p, "trousers_dark", (0.1, 0.03, 0.1), (0.12, -0.1, 0.5), (0, 0, 8), bevel=0.01), ["shin.L"], False),
        (box("foot R", p, "skin_dark", (0.11, 0.24, 0.08), (-0.11, -0.05, 0.04), bevel=0.03), ["foot.R"], False),
        (box("toes R", p, "skin", (0.1, 0.06, 0.05), (-0.11, -0.18, 0.025), bevel=0.015), ["foot.R"], False),
        (box("shin R", p, "skin", (0.1, 0.11, 0.38), (-0.11, 0.0, 0.28), bevel=0.03, taper=(1.2, 1.2)), ["shin.R"], False),
        (box("shin wound", p, "wound", (0.07, 0.03, 0.1), (-0.115, -0.055, 0.3), bevel=0.01), ["shin.R"], False),
        (box("thigh R", p, "trousers", (0.18, 0.2, 0.36), (-0.11, 0.0, 0.7), bevel=0.035, taper=(1.12, 1.05)),
         ["thigh.R", "hips"], False),
        *[(s, ["thigh.R"], False) for s in strips("trouser rag", p, "trousers_dark", 4, 0.045, (-0.18, -0.09, 0.53),
                                                    (0.045, 0.0, 0), (0.12, 0.06, 0.16, 0.08), tilt=((8, 0, 0), (-6, 4, 0)))],
        *[(s, ["thigh.R"], False) for s in strips("trouser rag back", p, "trousers_dark", 3, 0.05, (-0.17, 0.09, 0.53),
                                                    (0.05, 0.0, 0), (0.07, 0.14, 0.1), tilt=((-8, 0, 0), (6, -4, 0)))],
        # Pelvis and a belt hanging loose on one side.
        (box("pelvis", p, "trousers", (0.36, 0.22, 0.2), (0, 0.0, 0.86), bevel=0.04), ["hips"], False),
        (box("belt", p, "shoe", (0.38, 0.24, 0.045), (0, 0.0, 0.95), (0, 6, 0), bevel=0.012), ["hips"], False),
        (box("belt end", p, "shoe", (0.04, 0.015, 0.2), (0.15, -0.125, 0.83), (0, 0, 0), bevel=0.006), ["hips"], False),
        # The hunched torso in a shirt torn open across the stomach, a wound in the skin beneath,
        # ribs showing, and a ragged hem.
        (box("stomach", p, "skin_dark", (0.3, 0.2, 0.22), (0, -0.02, 1.06), bevel=0.04), ["spine", "hips"], False),
        (box("stomach wound", p, "wound", (0.12, 0.03, 0.09), (0.04, -0.12, 1.05), (0, 0, -10), bevel=0.012),
         ["spine"], False),
        (box("ribs", p, "bone", (0.1, 0.02, 0.018), (-0.06, -0.125, 1.1), (0, -8, 0), bevel=0.006,
             repeat=(3, (0, 0, 0.035))), ["spine"], False),
        (box("shirt", p, "shirt", (0.44, 0.27, 0.3), (0, -0.09, 1.25), (22, 4, 0), bevel=0.05, taper=(1.08, 1.0)),
         ["chest", "spine"], False),
        (box("shirt back", p, "shirt_dark", (0.38, 0.08, 0.26), (0.02, 0.05, 1.2), (22, 4, 0), bevel=0.03),
         ["chest", "spine"], False),
        (box("hump", p, "shirt", (0.32, 0.18, 0.18), (0.03, 0.02, 1.33), (30, 6, 0), bevel=0.05, segments=2),
         ["chest"], False),
        (box("collar", p, "shirt_dark", (0.24, 0.18, 0.06), (0, -0.16, 1.36), (30, 0, 0), bevel=0.02), ["chest"], False),
        (box("shirt stain", p, "wound", (0.12, 0.02, 0.1), (0.1, -0.23, 1.24), (22, 0, 12), bevel=0.01), ["chest"], False),
        *[(s, ["spine"], False) for s in strips("hem", p, "shirt", 6, 0.06, (-0.19, -0.15, 1.15), (0.068, 0.0, 0),
                                                 (0.1, 0.16, 0.07, 0.13, 0.05, 0.12), tilt=((10, 0, 4), (4, -6, 0), (14, 5, -4)))],
        *[(s, ["spine"], False) for s in strips("hem back", p, "shirt_dark", 5, 0.07, (-0.16, 0.08, 1.1), (0.07, 0.02, 0),
                                                 (0.12, 0.06, 0.15, 0.09, 0.11), tilt=((-8, 0, 0), (-14, 5, 0)))],
        # Neck and the head jutting forward: a long skull, a heavy brow, sunken eyes that glow, an
        # open jaw, a few tufts of hair and one ear torn away.
        (cyl("neck", p, "skin_dark", 0.055, 0.16, (0, -0.22, 1.38), (-60, 0, 0), sides=8, bevel=0), ["neck"], False),
        (box("skull", p, "skin", (0.19, 0.23, 0.21), (0, -0.31, 1.52), (-8, 0, 6), bevel=0.05, segments=2), ["head"], False),
        (box("brow", p, "skin_dark", (0.2, 0.06, 0.05), (0, -0.42, 1.55), (-8, 0, 6), bevel=0.015), ["head"], False),
        (box("eye L", p, "eye", (0.045, 0.02, 0.03), (0.048, -0.43, 1.515), (-8, 0, 6), bevel=0.008), ["head"], False),
        (box("eye R", p, "eye", (0.04, 0.02, 0.026), (-0.045, -0.425, 1.505), (-8, 0, 6), bevel=0.008), ["head"], False),
        (box("nose", p, "skin_dark", (0.035, 0.04, 0.05), (0, -0.435, 1.48), (-8, 0, 6), bevel=0.012), ["head"], False),
        (box("upper teeth", p, "bone", (0.11, 0.02, 0.025), (0, -0.415, 1.445), (-8, 0, 6), bevel=0.006), ["head"], False),
        (box("ear", p, "skin_dark", (0.03, 0.06, 0.07), (0.105, -0.3, 1.52), (-8, 0, 6), bevel=0.012), ["head"], False),
        (box("hair", p, "hair", (0.06, 0.08, 0.04), (-0.04, -0.28, 1.63), (10, 20, 0), bevel=0.015,
             repeat=(2, (0.07, 0.05, -0.01))), ["head"], False),
        (box("jaw", p, "skin", (0.15, 0.14, 0.06), (0, -0.36, 1.4), (18, 0, 4), bevel=0.02), ["jaw"], False),
        (box("lower teeth", p, "bone", (0.1, 0.02, 0.025), (0, -0.42, 1.425), (18, 0, 4), bevel=0.006), ["jaw"], False),
        (box("mouth", p, "mouth", (0.12, 0.1, 0.04), (0, -0.37, 1.43), (5, 0, 4), bevel=0.01), ["head"], False),
        # The left arm in a torn sleeve reaching ahead; the right one bare, longer, its sleeve gone
        # but for a rag at the shoulder.
        (box("shoulder L", p, "shirt", (0.17, 0.18, 0.14), (0.23, -0.12, 1.33), bevel=0.04), ["upper_arm.L", "chest"], False),
        (box("sleeve L", p, "shirt", (0.13, 0.13, 0.26), (0.26, -0.14, 1.19), bevel=0.03), ["upper_arm.L"], False),
        *[(s, ["upper_arm.L"], False) for s in strips("sleeve rag", p, "shirt_dark", 3, 0.04, (0.2, -0.2, 1.07),
                                                        (0.04, 0.01, 0), (0.09, 0.05, 0.11), tilt=((10, 0, 0), (0, 8, 0)))],
        (box("elbow L", p, "skin_dark", (0.09, 0.1, 0.1), (0.28, -0.15, 1.04), bevel=0.025), ["forearm.L", "upper_arm.L"], False),
        (box("forearm L", p, "skin", (0.085, 0.09, 0.3), (0.29, -0.175, 0.9), (8, 0, 0), bevel=0.025, taper=(1.15, 1.15)),
         ["forearm.L"], False),
        (box("shoulder R", p, "skin_dark", (0.14, 0.15, 0.12), (-0.21, -0.1, 1.24), bevel=0.035), ["upper_arm.R", "chest"], False),
        (box("shoulder rag", p, "shirt_dark", (0.15, 0.16, 0.08), (-0.2, -0.1, 1.27), (0, -12, 0), bevel=0.02), ["chest"], False),
        (box("upper arm R", p, "skin", (0.09, 0.1, 0.3), (-0.24, -0.11, 1.1), (4, -8, 0), bevel=0.025), ["upper_arm.R"], False),
        (box("arm wound", p, "wound", (0.02, 0.05, 0.08), (-0.29, -0.11, 1.08), (4, -8, 0), bevel=0.008), ["upper_arm.R"], False),
        (box("elbow R", p, "skin_dark", (0.085, 0.095, 0.09), (-0.27, -0.12, 0.94), bevel=0.025), ["forearm.R", "upper_arm.R"], False),
        (box("forearm R", p, "skin", (0.08, 0.085, 0.32), (-0.28, -0.15, 0.78), (10, 3, 0), bevel=0.025, taper=(1.15, 1.15)),
         ["forearm.R"], False),
    ]
    # Big clawed hands: a palm and three long fingers each, the right hand's longer still.
    for side, sign, wrist, reach in (("L", 1, (0.3, -0.2, 0.76), 0.14), ("R", -1, (-0.29, -0.18, 0.62), 0.17)):
        bone = f"hand.{side}"
        x, y, z = wrist
        parts.append((box(f"palm {side}", p, "skin_dark", (0.06, 0.1, 0.1), (x, y - 0.01, z - 0.06), bevel=0.02), [bone], False))
        for finger, (dx, dy) in enumerate(((-0.02, -0.045), (0.0, -0.01), (0.02, 0.025))):
            parts.append((box(f"finger {side}{finger}", p, "skin", (0.022, 0.024, reach), (x + sign * 0.008, y + dy, z - 0.1 - reach / 2 + 0.03),
                              (0, 0, 0), bevel=0.008), [bone], False))
            parts.append((box(f"claw {side}{finger}", p, "bone", (0.018, 0.02, 0.03), (x + sign * 0.008, y + dy - 0.004, z - 0.1 - reach + 0.025),
                              (12, 0, 0), bevel=0.006), [bone], False))
        parts.append((box(f"thumb {side}", p, "skin", (0.022, 0.06, 0.022), (x - sign * 0.035, y - 0.06, z - 0.06), (0, 0, sign * 20), bevel=0.008),
                      [bone], False))
    return parts


def far_parts(p):
    """The same figure in plain blocks, for beyond 25 m: what reads at that size is the hunch, the
    long arms, the shirt's colour against the skin and the bare right leg."""
    box = kit.box
    return [
        (box("far shoe", p, "shoe", (0.13, 0.26, 0.11), (0.11, -0.05, 0.055), bevel=0), ["foot.L"], False),
        (box("far foot R", p, "skin_dark", (0.11, 0.25, 0.08), (-0.11, -0.06, 0.04), bevel=0), ["foot.R"], False),
        (box("far shin L", p, "trousers", (0.15, 0.16, 0.4), (0.11, 0.0, 0.29), bevel=0), ["shin.L"], False),
        (box("far shin R", p, "skin", (0.11, 0.12, 0.38), (-0.11, 0.0, 0.28), bevel=0), ["shin.R"], False),
        (box("far thigh L", p, "trousers", (0.18, 0.2, 0.44), (0.11, 0.0, 0.67), bevel=0), ["thigh.L", "hips"], False),
        (box("far thigh R", p, "trousers", (0.18, 0.2, 0.36), (-0.11, 0.0, 0.7), bevel=0), ["thigh.R", "hips"], False),
        (box("far pelvis", p, "trousers", (0.36, 0.22, 0.2), (0, 0.0, 0.86), bevel=0), ["hips"], False),
        (box("far stomach", p, "skin_dark", (0.3, 0.2, 0.22), (0, -0.02, 1.06), bevel=0), ["spine", "hips"], False),
        (box("far shirt", p, "shirt", (0.44, 0.27, 0.34), (0, -0.08, 1.24), (22, 4, 0), bevel=0), ["chest", "spine"], False),
        (box("far hump", p, "shirt", (0.32, 0.18, 0.18), (0.03, 0.02, 1.33), (30, 6, 0), bevel=0), ["chest"], False),
        (box("far neck", p, "skin_dark", (0.1, 0.16, 0.1), (0, -0.22, 1.38), (30, 0, 0), bevel=0), ["neck"], False),
        (box("far skull", p, "skin", (0.19, 0.24, 0.22), (0, -0.32, 1.51), (-8, 0, 6), bevel=0), ["head"], False),
        (box("far eyes", p, "eye", (0.13, 0.02, 0.03), (0, -0.445, 1.515), (-8, 0, 6), bevel=0), ["head"], False),
        (box("far jaw", p, "skin", (0.15, 0.14, 0.06), (0, -0.36, 1.4), (18, 0, 4), bevel=0), ["jaw"], False),
        (box("far arm L", p, "shirt", (0.13, 0.14, 0.34), (0.26, -0.14, 1.2), bevel=0), ["upper_arm.L", "chest"], False),
        (box("far forearm L", p, "skin", (0.09, 0.1, 0.32), (0.29, -0.175, 0.9), (8, 0, 0), bevel=0), ["forearm.L"], False),
        (box("far hand L", p, "skin_dark", (0.07, 0.11, 0.2), (0.3, -0.21, 0.65), bevel=0), ["hand.L"], False),
        (box("far arm R", p, "skin", (0.1, 0.11, 0.36), (-0.24, -0.11, 1.1), (4, -8, 0), bevel=0), ["upper_arm.R", "chest"], False),
        (box("far forearm R", p, "skin", (0.09, 0.095, 0.34), (-0.28, -0.15, 0.78), (10, 3, 0), bevel=0), ["forearm.R"], False),
        (box("far hand R", p, "skin_dark", (0.07, 0.11, 0.23), (-0.29, -0.2, 0.49), bevel=0), ["hand.R"], False),
    ]


def apply_modifiers(obj):
    with bpy.context.temp_override(object=obj, active_object=obj):
        for modifier in list(obj.modifiers):
            bpy.ops.object.modifier_apply(modifier=modifier.name)


def distance_to_bone(point, bone):
    head, tail = Vector(BONES[bone][0]), Vector(BONES[bone][1])
    along = tail - head
    t = max(0.0, min(1.0, (point - head).dot(along) / along.length_squared))
    return (point - (head + along * t)).length


def weight_to_bones(obj, bones):
    """Each vertex follows the part's bones by how near it is to each (the inverse fourth power of
    its distance, the two nearest kept): a part over one bone follows it rigidly, one over a joint
    bends with both."""
    apply_modifiers(obj)
    groups = {bone: obj.vertex_groups.new(name=bone) for bone in bones}
    for vertex in obj.data.vertices:
        if len(bones) == 1:
            groups[bones[0]].add([vertex.index], 1.0, "REPLACE")
            continue
        near = sorted((distance_to_bone(vertex.co, bone), bone) for bone in bones)[:2]
        shares = [(1.0 / (max(d, 0.01) ** 4), bone) for d, bone in near]
        total = sum(share for share, _ in shares)
        for share, bone in shares:
            groups[bone].add([vertex.index], round(share / total, 4), "REPLACE")


def build_mesh(name, rig, parts, detail):
    objects = []
    for obj, bones, _ in parts:
        weight_to_bones(obj, bones)
        objects.append(obj)
    body = kit.join(name, objects)
    body.parent = rig
    modifier = body.modifiers.new("rig", "ARMATURE")
    modifier.object = rig
    # The game draws one of the two meshes by the distance from the eye.
    body[detail] = FAR_DETAIL_METRES
    return body


def add_markers(rig):
    kit.socket("head", "head", Vector((0, -0.36, 1.52)), rig, "head")
    # Hit boxes, each (x, along the bone, z) sized; x is across the body, z front to back.
    kit.hitbox("hit_head", "NeckHead", (0, -0.32, 1.5), (0.26, 0.3, 0.3), rig, "head")
    kit.hitbox("hit_chest", "Chest", (0, -0.07, 1.26), (0.46, 0.34, 0.36), rig, "chest")
    kit.hitbox("hit_stomach", "Stomach", (0, -0.02, 1.04), (0.36, 0.3, 0.26), rig, "spine")
    arms = {"L": ((0.26, -0.14, 1.2), (0.29, -0.18, 0.86)), "R": ((-0.24, -0.11, 1.1), (-0.28, -0.15, 0.74))}
    for side, sign in (("L", 1), ("R", -1)):
        upper, fore = arms[side]
        kit.hitbox(f"hit_upper_arm.{side}", "Arm", upper, (0.14, 0.34, 0.15), rig, f"upper_arm.{side}")
        kit.hitbox(f"hit_forearm.{side}", "Arm", fore, (0.12, 0.44, 0.13), rig, f"forearm.{side}")
        kit.hitbox(f"hit_thigh.{side}", "Leg", (sign * 0.11, 0, 0.67), (0.2, 0.42, 0.22), rig, f"thigh.{side}")
        kit.hitbox(f"hit_shin.{side}", "Leg", (sign * 0.11, -0.02, 0.27), (0.16, 0.5, 0.24), rig, f"shin.{side}")


class ClipWriter:
    """Keys one clip: each pose is given as turns (degrees about the body's X, Y, Z: +X leans an
    upright bone forward and swings a hanging one back) and moves (metres) of bones away from
    their rest, in the body's axes."""

    def __init__(self, rig, name):
        self.rig = rig
        self.action = bpy.data.actions.new(name)
        self.action.use_fake_user = True
        rig.animation_data_create()
        rig.animation_data.action = self.action

    def key(self, frame, turns=None, moves=None):
        """Keys every bone at `frame`: those not named go back to rest."""
        turns, moves = turns or {}, moves or {}
        for bone in self.rig.pose.bones:
            kit.key_bone(self.rig, bone, frame, turns.get(bone.name, (0, 0, 0)), moves.get(bone.name, (0, 0, 0)))


def leg_to(side, hip_drop, hip_forward, ankle_y, lift=0.0, toe=0.0):
    """Turns that put the ankle of `side` at `ankle_y` along the body (+ behind) and `lift` above
    its standing height, with the hips dropped by `hip_drop` and moved `hip_forward` (+ ahead):
    the knee bends forward, the foot stays level (toes down by `toe` degrees)."""
    dy = ankle_y + hip_forward          # from the hip joint, + behind
    dz = (HIP_HEIGHT - hip_drop) - (ANKLE_HEIGHT + lift)
    reach = min(math.hypot(dy, dz), 0.999 * (THIGH + SHIN))
    towards = math.atan2(-dy, dz)       # the ankle's direction from straight down, + ahead
    at_hip = math.acos((THIGH ** 2 + reach ** 2 - SHIN ** 2) / (2 * THIGH * reach))
    knee = math.pi - math.acos((THIGH ** 2 + SHIN ** 2 - reach ** 2) / (2 * THIGH * SHIN))
    thigh = towards + at_hip
    return {f"thigh.{side}": (-math.degrees(thigh), 0, 0), f"shin.{side}": (math.degrees(knee), 0, 0),
            f"foot.{side}": (math.degrees(thigh - knee) + toe, 0, 0)}


def standing(drop=0.04, forward=0.0, feet=None):
    feet = feet or STANDING_FEET
    turns = {}
    for side in "LR":
        turns.update(leg_to(side, drop, forward, feet[side][1], toe=-4 if side == "L" else 10))
    # The right foot turns out, as a lame leg does.
    turns["foot.R"] = (turns["foot.R"][0], 0, -14)
    return turns, {"hips": (0, -forward, -drop)}


def reaching_arms(sway=0.0):
    """The left arm reaching ahead, the right hanging long; `sway` (-1..1) swings them."""
    return {"upper_arm.L": (-62 - 6 * sway, 0, -8), "forearm.L": (-18 + 4 * sway, 0, 0), "hand.L": (-10, 0, 0),
            "upper_arm.R": (6 + 10 * sway, 0, -6), "forearm.R": (-8 - 6 * sway, 0, 0), "hand.R": (6, 0, 0)}


def idle_pose(breath=0.0, loll=0.0):
    turns, moves = standing(drop=0.04 + 0.015 * breath)
    turns.update(reaching_arms(0.4 * loll))
    turns.update({"spine": (3 * breath, 0, 4), "chest": (-3 * breath, -5, 3), "neck": (4, 0, 0),
                  "head": (-6 * breath, 12 * loll - 6, -8 + 6 * loll), "jaw": (10 + 8 * breath, 0, 0)})
    return turns, moves


def idle(rig):
    clip = ClipWriter(rig, "idle")
    for frame in range(0, 49, 4):
        phase = frame / 48
        clip.key(frame, *idle_pose(0.5 - 0.5 * math.cos(4 * math.pi * phase), math.sin(2 * math.pi * phase)))


def foot_track(side, phase):
    """Where the foot of `side` is at `phase` of the shamble: along the body (+ behind), its lift,
    and how far through its swing it is (None while it stands)."""
    stance, lands = STANCE[side], LANDS[side]
    stride = SHAMBLE_SPEED * SHAMBLE_CYCLE * stance   # how far the body passes over a planted foot
    front = -stride / 2 + (0.03 if side == "R" else -0.03)
    local = (phase - lands) % 1.0
    if local < stance:
        # On the ground it moves back at the walking speed, so it stays put in the world.
        return front + SHAMBLE_SPEED * SHAMBLE_CYCLE * local, 0.0, None
    swing = (local - stance) / (1.0 - stance)
    eased = swing * swing * (3 - 2 * swing)
    return front + stride * (1 - eased), LIFT[side] * math.sin(math.pi * swing), swing


def shamble(rig):
    clip = ClipWriter(rig, "shamble")
    frames = round(SHAMBLE_CYCLE * kit.FRAMES_PER_SECOND)
    for frame in range(frames + 1):
        phase = frame / frames
        # The body sinks onto the bad leg and heaves itself up off it.
        on_bad_leg = max(0.0, math.sin(math.pi * ((phase - LANDS["R"]) % 1.0) / STANCE["R"])) \
            if (phase - LANDS["R"]) % 1.0 < STANCE["R"] else 0.0
        drop = 0.05 + 0.05 * on_bad_leg
        turns, moves = {}, {"hips": (0, 0, -drop)}
        for side in "LR":
            ankle, lift, swing = foot_track(side, phase)
            # The dragged foot points its toes at the ground as it swings.
            toe = 30 * math.sin(math.pi * swing) if side == "R" and swing is not None else 0.0
            turns.update(leg_to(side, drop, 0.0, ankle, lift, toe))
        sway = math.sin(2 * math.pi * (phase - 0.1))
        turns.update(reaching_arms(sway))
        turns.update({"spine": (6, -4 * on_bad_leg, 5 * sway), "chest": (4 + 4 * on_bad_leg, -10 * on_bad_leg, -4 * sway),
                      "neck": (6, 0, 0), "head": (-8 + 6 * on_bad_leg, 10 * on_bad_leg - 4, 6 * sway),
                      "jaw": (14 + 6 * on_bad_leg, 0, 0)})
        clip.key(frame, turns, moves)


def lunge(rig):
    """A wind-up and a lunge: it crouches with its arms flung back, throws itself a step forward
    with both claws swiping down and the jaw wide, and drags itself back to where it stood."""
    clip = ClipWriter(rig, "lunge")
    rest_turns, rest_moves = idle_pose()
    clip.key(0, rest_turns, rest_moves)
    keys = [
        # frame, hips drop, hips forward, left ankle (y, lift), arms (upper L, fore L, upper R, fore R), chest, head, jaw
        (7, 0.14, -0.06, (-0.1, 0.0), (-150, -30, -140, -40), -12, -20, 30),
        (11, 0.1, 0.3, (-0.45, 0.08), (-120, -10, -115, -10), 20, 10, 38),
        (14, 0.12, 0.42, (-0.55, 0.0), (-60, -5, -50, 0), 38, 20, 40),
        (18, 0.13, 0.4, (-0.55, 0.0), (-10, -20, 0, -25), 45, 25, 25),
        (24, 0.08, 0.15, (-0.3, 0.06), (-40, -20, -10, -10), 20, 5, 15),
    ]
    for frame, drop, forward, (ankle, lift), (upper_l, fore_l, upper_r, fore_r), chest, head, jaw in keys:
        turns = leg_to("L", drop, forward, ankle, lift)
        turns.update(leg_to("R", drop, forward, STANDING_FEET["R"][1], 0.0, toe=10))
        turns.update({"upper_arm.L": (upper_l, 0, -10), "forearm.L": (fore_l, 0, 0), "hand.L": (-20, 0, 0),
                      "upper_arm.R": (upper_r, 0, 10), "forearm.R": (fore_r, 0, 0), "hand.R": (-20, 0, 0),
                      "spine": (chest * 0.5, 0, 0), "chest": (chest * 0.5, 0, 0), "neck": (0, 0, 0),
                      "head": (-head, 0, 0), "jaw": (jaw, 0, 0)})
        clip.key(frame, turns, {"hips": (0, -forward, -drop)})
    clip.key(30, rest_turns, rest_moves)


def hit(rig):
    """Jerked back by a shot, the head snapping, then hunched again."""
    clip = ClipWriter(rig, "hit")
    for frame, flinch in ((0, 0.0), (2, 1.0), (5, 0.7), (12, 0.0)):
        turns, moves = standing(drop=0.04 + 0.03 * flinch, forward=-0.06 * flinch)
        turns.update(reaching_arms())
        turns.update({"upper_arm.L": (-62 + 45 * flinch, 0, -8 - 25 * flinch), "upper_arm.R": (6 - 10 * flinch, 0, -6 + 30 * flinch),
                      "spine": (-12 * flinch, 0, 6 * flinch), "chest": (-16 * flinch, 8 * flinch, 10 * flinch), "neck": (4, 0, 0),
                      "head": (-30 * flinch, -6, -8 + 20 * flinch), "jaw": (10 + 25 * flinch, 0, 0)})
        clip.key(frame, turns, moves)


def death(rig, name, direction):
    """Knees give, then it falls on its face (direction 1, towards its front) or is thrown on its
    back (-1), and lies there; the last frame is where it stays."""
    clip = ClipWriter(rig, name)
    start_turns, start_moves = idle_pose()
    clip.key(0, start_turns, start_moves)
    keys = ((4, 0.15), (10, 0.4), (16, 0.7), (21, 0.95), (24, 1.04), (28, 1.0), (36, 1.0))
    for frame, t in keys:
        fall = min(t, 1.0)
        knees = 70 * math.sin(math.pi * min(1.0, t * 1.3))
        jerk = math.sin(math.pi * min(1.0, t * 2.5))
        # Lying down the hunch straightens out, so the body lies flat on the ground.
        thrown = jerk * (direction < 0)
        turns = {
            "hips": (84 * direction * t, 0, 12 * fall * direction),
            "spine": (-16 * fall - 10 * thrown, 0, 6 * fall),
            "chest": (-24 * fall - 16 * thrown, -8 * fall, -10 * fall),
            "neck": (-30 * fall, 0, 0),
            "head": (-10 * direction * fall, 20 * fall, 30 * fall), "jaw": (10 + 25 * fall, 0, 0),
            "thigh.L": (-knees * 0.7 - 8 * direction * fall, 0, 10 * fall), "shin.L": (knees, 0, 0),
            "thigh.R": (-knees * 0.35, 0, -14 * fall), "shin.R": (knees * 0.8, 0, 0), "foot.R": (20 * fall, 0, -14),
            # The arms fly out and land loose beside it.
            "upper_arm.L": (-62 * (1 - fall) - 60 * direction * fall * (direction < 0), 0, -8 - 50 * fall),
            "forearm.L": (-18 - 30 * fall, 0, 0),
            "upper_arm.R": (6 - 40 * fall * direction, 0, 40 * fall), "forearm.R": (-8 - 20 * fall, 0, 0),
        }
        # The hips fall from their height to lying height and move the way the body falls.
        moves = {"hips": (0, -0.5 * direction * fall, -0.72 * fall)}
        clip.key(frame, turns, moves)


def main():
    out = kit.output_path()
    scene = kit.reset_scene()
    palette = kit.Palette("melee_crane_yard", COLOURS)
    rig = build_rig()
    build_mesh("melee_body", rig, near_parts(palette), "shown_nearer_than")
    build_mesh("melee_body_far", rig, far_parts(palette), "shown_farther_than")
    add_markers(rig)
    idle(rig)
    shamble(rig)
    lunge(rig)
    hit(rig)
    death(rig, "death_front", 1)
    death(rig, "death_back", -1)
    rig.animation_data.action = bpy.data.actions["idle"]
    scene.frame_set(0)
    kit.export(out, animations=True)


main()
