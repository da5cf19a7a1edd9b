"""The enemy soldier: a chunky rigid-limbed figure 1.8 m tall in helmet, plate carrier and pack,
holding a carbine, with the clips the game plays. Each body part follows one joint (a weight of 1),
as a low-poly figure of bevelled blocks does; the arms reach for the rifle through IK while
modelling and come out as plain joint rotations in every clip.

Blender's axes while modelling: feet on Z = 0, facing -Y, the figure's left towards +X.
"""

import math
import os
import sys

import bpy
from mathutils import Euler, Matrix, Vector

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

# Each story's look, painted from the same cells: a uniform, its kit, the helmet (or the
# officer's cap) and what covers the face. Every look names every cell.
LOOKS = {
    # Operation Ashfall: grey-green under olive kit, a round helmet with goggles, a dust scarf.
    "ashfall": {
        "uniform": "7f8767", "uniform_dark": "5c6349", "webbing": "4a4530", "webbing_light": "6a6444",
        "helmet": "5d6545", "helmet_dark": "464c33", "skin": "d6a27a", "boots": "2f2b27",
        "glove": "34352c", "goggles": "1e2226", "lens": "3a5a66", "metal": "35393b",
        "metal_light": "5a6063", "tan": "9c855a", "pack": "5b6043", "radio": "2e3230",
        "cover": "b49a6a", "cover_dark": "8a7550", "cap": "4f5640", "band": "a33a2a",
    },
    # The Cinder Line: charcoal and ash-brown, a flared steel helmet, a gas mask with its filter.
    "cinder": {
        "uniform": "4b4a48", "uniform_dark": "34332f", "webbing": "6b4a2e", "webbing_light": "8a6440",
        "helmet": "3b3d3f", "helmet_dark": "26282a", "skin": "c99571", "boots": "1f1c1a",
        "glove": "2a2724", "goggles": "181818", "lens": "c46a2c", "metal": "2e3133",
        "metal_light": "55595b", "tan": "7a5b3c", "pack": "5a4634", "radio": "262626",
        "cover": "2c2d2b", "cover_dark": "1a1b1a", "cap": "3a3734", "band": "d06a1c",
    },
    # Iron Tide: navy and steel under khaki webbing, a boxy helmet with a visor, a black balaclava.
    "irontide": {
        "uniform": "3d4d66", "uniform_dark": "2b3648", "webbing": "9a8a62", "webbing_light": "b3a37a",
        "helmet": "56626e", "helmet_dark": "3a434c", "skin": "d0a07c", "boots": "1d1f24",
        "glove": "23262c", "goggles": "15171a", "lens": "6f8fa6", "metal": "2f3337",
        "metal_light": "5c6267", "tan": "6e6a5c", "pack": "4b5666", "radio": "22262a",
        "cover": "1b1c1f", "cover_dark": "111214", "cap": "2a3346", "band": "c8b050",
    },
}
VARIANTS = ("rifleman", "gunner", "officer")
# Beyond this the game draws each figure's far mesh: no bevels, none of the small kit.
FAR_METRES = 25

# Seconds per cycle and metres per second of the two moving clips, from which the legs' swing is
# worked out so the feet keep pace with the ground (the README gives the same figures).
WALK_CYCLE, WALK_SPEED, WALK_STANCE = 1.0, 1.6, 0.6
RUN_CYCLE, RUN_SPEED, RUN_STANCE = 2.0 / 3.0, 3.5, 0.38
LEG_LENGTH = 0.88

# name: (head, tail, parent, deforms)
BONES = {
    "hips": ((0, 0, 0.92), (0, 0, 1.04), None, True),
    "spine": ((0, 0, 1.04), (0, 0, 1.22), "hips", True),
    "chest": ((0, 0, 1.22), (0, 0, 1.46), "spine", True),
    "neck": ((0, 0, 1.46), (0, 0, 1.54), "chest", True),
    "head": ((0, 0, 1.54), (0, 0, 1.8), "neck", True),
    "upper_arm.L": ((0.22, 0, 1.42), (0.24, 0.02, 1.12), "chest", True),
    "forearm.L": ((0.24, 0.02, 1.12), (0.25, -0.02, 0.84), "upper_arm.L", True),
    "hand.L": ((0.25, -0.02, 0.84), (0.25, -0.03, 0.74), "forearm.L", True),
    "thigh.L": ((0.1, 0, 0.92), (0.1, 0, 0.5), "hips", True),
    "shin.L": ((0.1, 0, 0.5), (0.1, 0.02, 0.1), "thigh.L", True),
    "foot.L": ((0.1, 0.02, 0.1), (0.1, -0.14, 0.03), "shin.L", True),
}
for _name in [n for n in BONES if n.endswith(".L")]:
    _head, _tail, _parent, _deform = BONES[_name]
    BONES[_name[:-2] + ".R"] = ((-_head[0], _head[1], _head[2]), (-_tail[0], _tail[1], _tail[2]),
                                _parent.replace(".L", ".R"), _deform)

# Where the rifle rests in the low-ready hold: its grip in front of the right hip, pointing
# forward and down across the body.
GRIP = Vector((-0.1, -0.2, 1.12))
LOW_READY = (22, 0, 18)    # degrees about X (+ dips the muzzle), Y (cant), Z (+ swings it left)
AIM_GRIP = Vector((-0.12, -0.2, 1.42))
# The chest turns 10 degrees to the left in the aim (the rifle's shoulder forward): the rifle turns
# back by as much, so it points where the figure faces.
AIM = (-1, 0, -10)
RIFLE_LENGTH = 0.8
LEFT_HAND_ON_GUARD = 0.3     # metres ahead of the grip along the rifle


def rifle_frame(grip, angles):
    return Matrix.Translation(grip) @ Euler([math.radians(a) for a in angles]).to_matrix().to_4x4()


def build_rig():
    rig, edit = kit.armature("rig", "soldier", BONES)
    rest = rifle_frame(GRIP, LOW_READY)
    rifle = edit.new("rifle")
    rifle.head = GRIP
    rifle.tail = rest @ Vector((0, -0.3, 0))
    rifle.parent = edit["chest"]
    # The hands' IK targets ride on the rifle; the elbows' pole targets hang off the chest.
    for side, (offset, pole) in {"R": ((0, 0, 0), (-0.55, 0.35, 0.95)),
                                  "L": ((0, -LEFT_HAND_ON_GUARD, 0.02), (0.6, -0.1, 0.9))}.items():
        target = edit.new(f"hand_target.{side}")
        target.head = rest @ Vector(offset)
        target.tail = rest @ Vector((offset[0], offset[1], offset[2] - 0.08))
        target.parent = rifle
        target.use_deform = False
        pole_bone = edit.new(f"elbow_pole.{side}")
        pole_bone.head = pole
        pole_bone.tail = (pole[0], pole[1], pole[2] - 0.1)
        pole_bone.parent = edit["chest"]
        pole_bone.use_deform = False
    bpy.ops.object.mode_set(mode="OBJECT")
    for side in "LR":
        ik = rig.pose.bones[f"forearm.{side}"].constraints.new("IK")
        ik.target, ik.subtarget = rig, f"hand_target.{side}"
        ik.pole_target, ik.pole_subtarget = rig, f"elbow_pole.{side}"
        ik.pole_angle = math.radians(-90)
        ik.chain_count = 2
    return kit.finish_armature(rig)


class Parts:
    """Builds a figure's parts, near or far: far, every bevel and rounding is dropped (a box is 12
    triangles) and the small kit (`detail=True`) is left off, so the figure keeps its silhouette
    and its colours beyond 25 m at a fraction of its triangles."""

    def __init__(self, palette, far):
        self.palette, self.far = palette, far
        self.parts = []

    def box(self, name, colour, size, at, bone, mirrored=False, detail=False, bevel=0.02, subdivide=0, **shape):
        if self.far and detail:
            return
        if self.far:
            bevel, subdivide, shape = 0, min(subdivide, 1), {k: v for k, v in shape.items() if k != "segments"}
        self.parts.append((kit.box(name, self.palette, colour, size, at, bevel=bevel, subdivide=subdivide, **shape),
                           bone, mirrored))

    def cylinder(self, name, colour, radius, depth, at, bone, rotation=(0, 0, 0), mirrored=False, detail=False, sides=8):
        if self.far and detail:
            return
        self.parts.append((kit.cylinder(name, self.palette, colour, radius, depth, at, rotation,
                                        sides=min(sides, 6) if self.far else sides, bevel=0), bone, mirrored))


def legs_and_body(parts, bulk, tall_boots=False):
    """Boots to collar; `bulk` widens the trunk and the limbs (the gunner's heavier build);
    `tall_boots` (the officer's) come up to the knee."""
    b = bulk
    parts.box("boot", "boots", (0.14 * b, 0.27, 0.12), (0.1, -0.04, 0.06), "foot.L", True, bevel=0.03)
    parts.box("sole", "glove", (0.15 * b, 0.28, 0.03), (0.1, -0.04, 0.015), "foot.L", True, detail=True, bevel=0.01)
    parts.box("shin", "boots" if tall_boots else "uniform", (0.15 * b, 0.17 * b, 0.38), (0.1, 0.01, 0.32), "shin.L", True, bevel=0.03, taper=(1.1, 1.08))
    if not tall_boots:
        parts.box("knee pad", "webbing", (0.13, 0.06, 0.12), (0.1, -0.08 - 0.01 * b, 0.5), "shin.L", True, bevel=0.02)
    parts.box("thigh", "uniform", (0.19 * b, 0.22 * b, 0.44), (0.1, 0, 0.72), "thigh.L", True, bevel=0.035, taper=(1.1, 1.05))
    parts.box("pocket", "uniform_dark", (0.05, 0.13, 0.14), (0.1 + 0.1 * b, -0.01, 0.7), "thigh.L", True, detail=True, bevel=0.015)
    parts.box("pelvis", "uniform", (0.38 * b, 0.23 * b, 0.2), (0, 0, 0.92), "hips", bevel=0.04)
    parts.box("belt", "webbing", (0.4 * b, 0.25 * b, 0.06), (0, 0, 1.02), "hips", bevel=0.015)
    parts.box("belt pouch", "webbing_light", (0.08, 0.07, 0.1), (0.19 * b, -0.07 * b, 0.99), "hips", True, detail=True, bevel=0.015)
    parts.box("stomach", "uniform", (0.34 * b, 0.21 * b, 0.2), (0, 0, 1.13), "spine", bevel=0.04)
    parts.box("torso", "uniform", (0.42 * b, 0.24 * b, 0.26), (0, 0, 1.34), "chest", bevel=0.05, taper=(1.05, 1.0))
    parts.box("collar", "uniform_dark", (0.22, 0.2, 0.06), (0, 0.01, 1.48), "chest", detail=True, bevel=0.02)
    # Arms: sleeve, shoulder pad, cuff, glove.
    parts.box("upper arm", "uniform", (0.13 * b, 0.14 * b, 0.31), (0.23, 0.01, 1.27), "upper_arm.L", True, bevel=0.035)
    parts.box("forearm", "uniform", (0.11 * b, 0.12 * b, 0.27), (0.245, 0.0, 0.98), "forearm.L", True, bevel=0.03, taper=(1.1, 1.1))
    parts.box("cuff", "uniform_dark", (0.12 * b, 0.13 * b, 0.05), (0.245, 0.0, 0.88), "forearm.L", True, detail=True, bevel=0.015)
    parts.box("glove", "glove", (0.09, 0.11, 0.11), (0.25, -0.02, 0.8), "hand.L", True, bevel=0.025)
    parts.cylinder("neck", "skin", 0.06, 0.1, (0, 0, 1.51), "neck")
    parts.box("head", "skin", (0.2, 0.22, 0.23), (0, -0.01, 1.64), "head", bevel=0.05, segments=2)
    parts.box("nose", "skin", (0.04, 0.04, 0.05), (0, -0.13, 1.64), "head", detail=True, bevel=0.012)


def kit_of(parts, variant, bulk):
    """What each variant wears over the uniform: the rifleman a plate carrier and pack, the gunner
    an ammunition belt and a heavy box pack, the officer only a belt, a map case and a holster."""
    b = bulk
    if variant == "officer":
        parts.box("cross strap", "webbing", (0.06, 0.26, 0.05), (0.12, 0, 1.3), "chest", True, bevel=0.012)
        parts.box("holster", "webbing", (0.07, 0.09, 0.16), (0.22, 0.05, 0.93), "hips", True, detail=True, bevel=0.015)
        parts.box("map case", "tan", (0.05, 0.2, 0.22), (-0.24, 0.0, 0.92), "hips", bevel=0.015)
        parts.box("epaulette", "band", (0.12, 0.12, 0.03), (0.22, 0.01, 1.44), "upper_arm.L", True, bevel=0.01)
        return
    parts.box("carrier", "webbing", (0.4 * b, 0.3 * b, 0.3), (0, 0, 1.3), "chest", bevel=0.03)
    parts.box("shoulder pad", "webbing", (0.15 * b, 0.16 * b, 0.09), (0.23, 0.01, 1.39), "upper_arm.L", True, bevel=0.025)
    parts.box("strap", "webbing", (0.08, 0.28 * b, 0.05), (0.13, 0, 1.46), "chest", True, detail=True, bevel=0.012)
    parts.box("holster", "webbing", (0.07, 0.09, 0.16), (0.22 * b, 0.05, 0.93), "hips", True, detail=True, bevel=0.015)
    if variant == "gunner":
        # A belt of rounds over the shoulder and a box pack of ammunition, twice the rifleman's.
        parts.box("ammo belt", "tan", (0.5, 0.07, 0.07), (0, -0.2, 1.33), "chest", bevel=0.015, rotation=(0, -35, 0))
        parts.box("ammo box", "webbing_light", (0.12, 0.1, 0.12), (-0.16, -0.2, 1.15), "chest", bevel=0.02)
        parts.box("pack", "pack", (0.42, 0.24, 0.5), (0, 0.27, 1.28), "chest", bevel=0.04)
        parts.box("pack lid", "webbing", (0.4, 0.25, 0.08), (0, 0.28, 1.55), "chest", bevel=0.02)
        parts.box("spare barrel", "metal", (0.05, 0.05, 0.6), (0.22, 0.33, 1.3), "chest", detail=True, bevel=0.01)
        return
    parts.box("mag pouches", "webbing_light", (0.09, 0.07, 0.13), (-0.11, -0.18, 1.23), "chest", detail=True, bevel=0.015,
              repeat=(3, (0.11, 0, 0)))
    parts.box("radio pouch", "webbing_light", (0.08, 0.06, 0.1), (0.13, -0.16, 1.4), "chest", detail=True, bevel=0.015)
    parts.box("pack", "pack", (0.32, 0.16, 0.36), (0, 0.22, 1.3), "chest", bevel=0.04)
    parts.box("pack lid", "webbing", (0.3, 0.17, 0.08), (0, 0.23, 1.47), "chest", bevel=0.02)
    parts.box("bedroll", "uniform_dark", (0.38, 0.12, 0.12), (0, 0.22, 1.08), "chest", bevel=0.04, segments=2)
    parts.cylinder("antenna", "radio", 0.008, 0.45, (0.1, 0.26, 1.68), "chest", detail=True, sides=5)


def headgear(parts, look, variant):
    """Helmet (the officer's peaked cap) and face covering, the look's own shapes."""
    if variant == "officer":
        parts.box("cap", "cap", (0.24, 0.26, 0.1), (0, 0.0, 1.78), "head", bevel=0.03, taper=(1.12, 1.12))
        parts.box("cap band", "band", (0.235, 0.255, 0.04), (0, 0.0, 1.745), "head", bevel=0.01)
        parts.box("peak", "helmet_dark", (0.2, 0.09, 0.02), (0, -0.15, 1.735), "head", bevel=0.008, rotation=(-12, 0, 0))
        if look == "cinder":
            parts.box("respirator", "cover", (0.13, 0.06, 0.08), (0, -0.13, 1.6), "head", bevel=0.02)
        return
    if look == "ashfall":
        parts.box("helmet", "helmet", (0.36, 0.39, 0.3), (0, 0.005, 1.73), "head", bevel=0, subdivide=2)
        parts.box("helmet rim", "helmet_dark", (0.3, 0.33, 0.04), (0, 0.005, 1.69), "head", detail=True, bevel=0.015)
        parts.box("goggle band", "goggles", (0.3, 0.33, 0.035), (0, 0.005, 1.745), "head", detail=True, bevel=0.01)
        parts.box("goggles", "lens", (0.17, 0.05, 0.055), (0, -0.16, 1.75), "head", bevel=0.012)
        parts.box("scarf", "cover", (0.23, 0.2, 0.1), (0, -0.04, 1.585), "head", bevel=0.035, segments=2)
        parts.box("scarf knot", "cover_dark", (0.1, 0.06, 0.08), (0, 0.09, 1.57), "head", detail=True, bevel=0.02)
    elif look == "cinder":
        # A flared steel helmet over a gas mask: round eyepieces and a filter on the snout.
        parts.box("helmet", "helmet", (0.3, 0.33, 0.22), (0, 0.01, 1.76), "head", bevel=0, subdivide=2)
        parts.box("helmet skirt", "helmet_dark", (0.36, 0.38, 0.06), (0, 0.02, 1.705), "head", bevel=0.02, taper=(0.82, 0.82))
        parts.box("mask", "cover", (0.22, 0.08, 0.16), (0, -0.1, 1.62), "head", bevel=0.03, segments=2)
        parts.box("eyepieces", "lens", (0.05, 0.03, 0.05), (-0.045, -0.145, 1.655), "head", bevel=0.012,
                  repeat=(2, (0.09, 0, 0)))
        parts.cylinder("filter", "cover_dark", 0.045, 0.08, (0, -0.18, 1.57), "head", rotation=(90, 0, 0), sides=8)
    else:
        # A boxy helmet with a raised visor over a black balaclava.
        parts.box("helmet", "helmet", (0.32, 0.35, 0.2), (0, 0.01, 1.76), "head", bevel=0.05, segments=2, taper=(0.9, 0.92))
        parts.box("ear guards", "helmet_dark", (0.34, 0.14, 0.12), (0, 0.03, 1.66), "head", bevel=0.02)
        parts.box("visor", "lens", (0.26, 0.04, 0.06), (0, -0.18, 1.78), "head", bevel=0.012, rotation=(-20, 0, 0))
        parts.box("balaclava", "cover", (0.215, 0.215, 0.15), (0, -0.015, 1.61), "head", bevel=0.04, segments=2)
        parts.box("eye slit", "skin", (0.15, 0.02, 0.035), (0, -0.12, 1.66), "head", bevel=0.008)


def rifle_parts(p, variant, far):
    """The gun in the figure's hands, chunkier than the first-person one so it reads far off;
    built with its grip on the origin and its barrel along -Y. The gunner's carries a box
    magazine, a heavy barrel shroud and a bipod, with the muzzle where the rifle's is."""
    box = kit.box
    bevel = (lambda width: 0) if far else (lambda width: width)
    parts = [
        box("receiver", p, "metal", (0.06, 0.3, 0.08), (0, -0.08, 0.05), bevel=bevel(0.012)),
        box("handguard", p, "tan", (0.07, 0.28, 0.075), (0, -0.36, 0.05), bevel=bevel(0.015)),
        kit.cylinder("barrel", p, "metal", 0.014, 0.16, (0, -0.56, 0.055), (90, 0, 0), sides=6, bevel=0),
        box("grip", p, "metal_light", (0.04, 0.05, 0.11), (0, 0.0, -0.03), (20, 0, 0), bevel=bevel(0.012)),
        box("stock", p, "tan", (0.05, 0.2, 0.09), (0, 0.14, 0.03), bevel=bevel(0.015)),
    ]
    if not far:
        parts += [box("brake", p, "metal", (0.035, 0.06, 0.035), (0, -0.65, 0.055), bevel=0.008),
                  box("sight", p, "metal", (0.03, 0.08, 0.04), (0, -0.05, 0.11), bevel=0.008)]
    if variant == "gunner":
        parts += [box("shroud", p, "metal", (0.075, 0.26, 0.07), (0, -0.4, 0.06), bevel=bevel(0.012)),
                  box("box magazine", p, "webbing_light", (0.09, 0.12, 0.12), (0.05, -0.14, -0.05), bevel=bevel(0.015))]
        if not far:
            parts.append(box("bipod", p, "metal_light", (0.06, 0.03, 0.14), (0, -0.5, -0.04), (-30, 0, 0), bevel=0.006))
    else:
        parts.append(box("magazine", p, "metal_light", (0.035, 0.08, 0.16), (0, -0.15, -0.05), (-12, 0, 0),
                         bevel=bevel(0.012)))
    return parts


def build_mesh(rig, palette, look, variant, far):
    """One figure's mesh, named LOOK_VARIANT (and _far), skinned to the one rig."""
    parts = Parts(palette, far)
    bulk = 1.15 if variant == "gunner" else 0.96 if variant == "officer" else 1.0
    legs_and_body(parts, bulk, tall_boots=variant == "officer")
    kit_of(parts, variant, bulk)
    headgear(parts, look, variant)
    objects = []
    for obj, bone, mirrored in parts.parts:
        group = obj.vertex_groups.new(name=bone)
        group.add(range(len(obj.data.vertices)), 1.0, "REPLACE")
        if mirrored:
            obj.vertex_groups.new(name=bone.replace(".L", ".R"))
            kit.mirror(obj)
        objects.append(obj)
    rest = rifle_frame(GRIP, LOW_READY)
    chunky = Matrix.Diagonal((1.35, 1.0, 1.3, 1.0))
    for obj in rifle_parts(palette, variant, far):
        obj.data.transform(rest @ chunky)
        obj.vertex_groups.new(name="rifle").add(range(len(obj.data.vertices)), 1.0, "REPLACE")
        objects.append(obj)
    body = kit.join(f"{look}_{variant}" + ("_far" if far else ""), objects)
    body.parent = rig
    modifier = body.modifiers.new("rig", "ARMATURE")
    modifier.object = rig
    return body


def add_markers(rig):
    rest = rifle_frame(GRIP, LOW_READY)
    kit.socket("muzzle", "muzzle", rest @ Vector((0, -0.69, 0.055)), rig, "rifle")
    kit.socket("head", "head", Vector((0, -0.02, 1.66)), rig, "head")
    # Hit boxes, each (x, along the bone, z) sized; x is across the body, z front to back.
    kit.hitbox("hit_head", "NeckHead", (0, -0.01, 1.66), (0.3, 0.32, 0.32), rig, "head")
    kit.hitbox("hit_chest", "Chest", (0, 0.02, 1.33), (0.46, 0.32, 0.36), rig, "chest")
    kit.hitbox("hit_stomach", "Stomach", (0, 0, 1.05), (0.4, 0.3, 0.28), rig, "spine")
    for side, sign in (("L", 1), ("R", -1)):
        kit.hitbox(f"hit_upper_arm.{side}", "Arm", (sign * 0.23, 0.01, 1.27), (0.15, 0.32, 0.16), rig, f"upper_arm.{side}")
        kit.hitbox(f"hit_forearm.{side}", "Arm", (sign * 0.245, 0, 0.93), (0.13, 0.36, 0.14), rig, f"forearm.{side}")
        kit.hitbox(f"hit_thigh.{side}", "Leg", (sign * 0.1, 0, 0.71), (0.2, 0.44, 0.23), rig, f"thigh.{side}")
        kit.hitbox(f"hit_shin.{side}", "Leg", (sign * 0.1, -0.01, 0.28), (0.17, 0.48, 0.26), rig, f"shin.{side}")


class ClipWriter:
    """Keys one clip: each pose is given as turns (degrees about the body's X, Y, Z: +X leans a
    bone forward) and moves (metres) of bones away from their rest, in the body's axes."""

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
            if not self.rig.data.bones[bone.name].use_deform and not bone.name.startswith("hand_target."):
                continue
            kit.key_bone(self.rig, bone, frame, turns.get(bone.name, (0, 0, 0)), moves.get(bone.name, (0, 0, 0)))


def rifle_pose(grip, angles):
    """The rifle's turn and move away from its low-ready rest to hold it at `grip`, `angles`."""
    rest = rifle_frame(GRIP, LOW_READY)
    target = rifle_frame(grip, angles)
    delta = target @ rest.inverted()
    turn = delta.to_quaternion().to_euler()
    # The bone turns about its head (the grip), so the move is where the grip goes.
    return {"rifle": [math.degrees(a) for a in turn]}, {"rifle": tuple(grip - GRIP)}


def merged(*poses):
    turns, moves = {}, {}
    for pose_turns, pose_moves in poses:
        turns.update(pose_turns)
        moves.update(pose_moves)
    return turns, moves


def idle(rig):
    clip = ClipWriter(rig, "idle")
    for frame, breath in ((0, 0), (24, 1), (48, 0)):
        turns, moves = rifle_pose(GRIP + Vector((0, 0, 0.01 * breath)), LOW_READY)
        turns.update({"spine": (1.5 * breath, 0, 0), "chest": (-2 + 1.5 * breath, 0, 3), "head": (-1.5 * breath, 0, -4),
                      "thigh.L": (0, 0, 4), "thigh.R": (-3, 0, -4), "shin.R": (4, 0, 0), "foot.R": (-1, 0, 0)})
        moves.update({"hips": (0, 0, -0.01 * breath)})
        clip.key(frame, turns, moves)


def legs(phase, swing, knee, lift):
    """Leg turns at `phase` (0..1) of a stride: the left leg swings forward through the first half."""
    turns = {}
    for side, offset in (("L", 0.0), ("R", 0.5)):
        angle = 2 * math.pi * (phase + offset)
        # Negative turns about X swing a leg forward.
        turns[f"thigh.{side}"] = (-swing * math.cos(angle), 0, 0)
        turns[f"shin.{side}"] = (knee * max(0.0, math.sin(angle)) + lift, 0, 0)
        turns[f"foot.{side}"] = (-0.4 * knee * max(0.0, math.sin(angle)), 0, 0)
    return turns


def swing_for(speed, cycle, stance):
    """Degrees each thigh swings either side of upright so a foot on the ground moves back at
    `speed` while the other is in the air."""
    return math.degrees(math.asin(min(0.95, speed * cycle * stance / 2 / LEG_LENGTH)))


def stride(rig, name, cycle, speed, stance, lean, knee, bob, frames):
    clip = ClipWriter(rig, name)
    swing = swing_for(speed, cycle, stance)
    for step in range(frames + 1):
        phase = step / frames
        turns, moves = rifle_pose(GRIP + Vector((0, -0.02, 0.02 * math.sin(4 * math.pi * phase))), LOW_READY)
        turns.update(legs(phase, swing, knee, 4))
        twist = 6 * math.sin(2 * math.pi * phase)
        turns.update({"hips": (0, 0, twist), "spine": (lean, 0, -twist), "chest": (lean * 0.5, 0, -twist * 0.5),
                      "head": (-lean * 1.2, 0, 0)})
        moves["hips"] = (0, 0, -bob * abs(math.cos(2 * math.pi * phase)))
        clip.key(round(step * cycle * kit.FRAMES_PER_SECOND / frames), turns, moves)


def aim_pose(recoil=0.0, sway=0.0):
    turns, moves = rifle_pose(AIM_GRIP + Vector((0, 0.06 * recoil, 0.015 * recoil + 0.005 * sway)),
                              (AIM[0] - 7 * recoil, AIM[1], AIM[2] + sway))
    turns.update({"spine": (-2, 0, 4), "chest": (3 - 3 * recoil, 0, 6), "neck": (6, 0, -6), "head": (8, 0, -4),
                  "thigh.L": (-10, 0, 4), "shin.L": (10, 0, 0), "thigh.R": (8, 0, -6), "shin.R": (6, 0, 0)})
    moves["hips"] = (0, 0, -0.03)
    return turns, moves


def aim(rig):
    clip = ClipWriter(rig, "aim")
    for frame, sway in ((0, 0), (16, 1), (32, -1), (48, 0)):
        clip.key(frame, *aim_pose(sway=sway))


def fire(rig):
    clip = ClipWriter(rig, "fire")
    for frame, recoil in ((0, 0), (1, 1), (3, 0.45), (6, 0)):
        clip.key(frame, *aim_pose(recoil=recoil))


def reload(rig):
    clip = ClipWriter(rig, "reload")
    tilted = (-5, -25, -30)
    keys = [
        (0, GRIP, LOW_READY, (0, -LEFT_HAND_ON_GUARD, 0.02)),
        (6, GRIP + Vector((0.03, -0.03, 0.1)), tilted, (0, -0.15, -0.08)),         # to the magazine
        (14, GRIP + Vector((0.03, -0.03, 0.1)), tilted, (0.05, -0.12, -0.32)),     # pull it out
        (22, GRIP + Vector((0.03, -0.03, 0.1)), tilted, (0.25, 0.05, -0.25)),      # to the belt pouch
        (30, GRIP + Vector((0.03, -0.03, 0.1)), tilted, (0.05, -0.12, -0.3)),      # a fresh one up
        (38, GRIP + Vector((0.03, -0.03, 0.1)), tilted, (0, -0.15, -0.08)),        # seat it
        (42, GRIP + Vector((0.03, -0.03, 0.12)), tilted, (0.02, -0.12, -0.06)),    # slap it home
        (52, GRIP, LOW_READY, (0, -LEFT_HAND_ON_GUARD, 0.02)),
    ]
    for frame, grip, angles, hand in keys:
        turns, moves = rifle_pose(grip, angles)
        # The target rides on the rifle, so its move is in the rifle's axes at rest.
        along_rifle = Vector(hand) - Vector((0, -LEFT_HAND_ON_GUARD, 0.02))
        moves["hand_target.L"] = tuple(rifle_frame(Vector(), LOW_READY).to_3x3() @ along_rifle)
        turns.update({"head": (12, 0, -10), "chest": (4, 0, 5)})
        clip.key(frame, turns, moves)


def hit(rig, name, lean, side, twist):
    """A flinch away from the blow and back to low ready: `lean` (degrees, + forward) for a hit from
    behind or the front, `side` (+ towards the figure's left) and `twist` for one from a side."""
    clip = ClipWriter(rig, name)
    for frame, flinch in ((0, 0), (2, 1), (5, 0.6), (10, 0)):
        turns, moves = rifle_pose(GRIP + Vector((0, 0.04 * flinch, 0.05 * flinch)), (LOW_READY[0] + 15 * flinch, 0, LOW_READY[2]))
        turns.update({"spine": (lean * 0.4 * flinch, side * 0.5 * flinch, twist * flinch),
                      "chest": (lean * 0.6 * flinch, side * 0.6 * flinch, twist * 0.8 * flinch),
                      "head": (lean * 0.8 * flinch, side * 0.8 * flinch, twist * 0.5 * flinch),
                      "thigh.R": (-6 * flinch, 0, 0), "shin.R": (10 * flinch, 0, 0)})
        # The hips give a little the way the blow pushes.
        moves["hips"] = (-0.002 * side * flinch, -0.003 * lean * flinch, -0.03 * flinch)
        clip.key(frame, turns, moves)


def crouch(rig):
    """Down on the right knee behind cover, rifle at low ready, looking over the top."""
    clip = ClipWriter(rig, "crouch")
    for frame, breath in ((0, 0), (24, 1), (48, 0)):
        turns, moves = rifle_pose(GRIP + Vector((0, -0.03, 0.01 * breath)), LOW_READY)
        turns.update({"spine": (14 + breath, 0, 0), "chest": (6, 0, 3), "head": (-18, 0, -3),
                      "thigh.L": (-92, 0, 6), "shin.L": (92, 0, 0), "foot.L": (0, 0, 0),
                      "thigh.R": (-12, 0, -4), "shin.R": (102, 0, 0), "foot.R": (-55, 0, 0)})
        moves["hips"] = (0, 0.02, -0.43 - 0.005 * breath)
        clip.key(frame, turns, moves)


def throw(rig):
    """The rifle in the left hand, the right winds back over the shoulder and throws overarm."""
    clip = ClipWriter(rig, "throw")
    rest_grip = rifle_frame(GRIP, LOW_READY) @ Vector((0, 0, 0))
    keys = [  # frame, right hand (world, rest pose), chest turn about Z, lean
        (0, rest_grip, 0, 0),
        (8, Vector((-0.3, 0.18, 1.62)), -30, -8),     # wound back behind the shoulder
        (13, Vector((-0.2, -0.45, 1.6)), 25, 14),     # over and through: the release
        (18, Vector((-0.12, -0.35, 1.15)), 20, 10),   # the follow-through
        (28, rest_grip, 0, 0),
    ]
    for frame, hand, turn, lean in keys:
        turns, moves = rifle_pose(GRIP + Vector((0.04, 0.02, -0.06)) if frame not in (0, 28) else GRIP, LOW_READY)
        moves["hand_target.R"] = tuple(hand - rest_grip)
        turns.update({"spine": (lean * 0.5, 0, turn * 0.5), "chest": (lean * 0.5, 0, turn * 0.5), "head": (-lean * 0.6, 0, -turn * 0.6),
                      "thigh.L": (-14 * abs(lean) / 14, 0, 0), "thigh.R": (8 * abs(lean) / 14, 0, 0)})
        clip.key(frame, turns, moves)


def death(rig, name, direction):
    """Knees give, then the body falls on its face (direction 1) or its back (-1)."""
    clip = ClipWriter(rig, name)
    for frame, t in ((0, 0.0), (6, 0.25), (14, 0.6), (20, 0.9), (24, 1.05), (28, 1.0), (34, 1.0)):
        fall = min(t, 1.0)
        # Falling back, the rifle tips down the body onto the chest rather than up into the air.
        dip = 40 if direction > 0 else 80
        turns, moves = rifle_pose(GRIP + Vector((0.1 * fall, -0.1 * fall, -0.25 * fall)),
                                  (LOW_READY[0] + dip * fall, 30 * fall, LOW_READY[2] + 20 * fall))
        knees = 60 * math.sin(math.pi * min(1.0, t * 1.4))
        turns.update({
            "hips": (86 * direction * t, 0, 10 * fall),
            "spine": (8 * direction * fall, 0, 0), "chest": (6 * direction * fall, 0, -8 * fall),
            "head": (-20 * direction * fall, 0, 25 * fall),
            "thigh.L": (-knees * 0.6 - 10 * direction * fall, 0, 8 * fall), "shin.L": (knees, 0, 0),
            "thigh.R": (-knees * 0.3, 0, -6 * fall), "shin.R": (knees * 0.7, 0, 0),
        })
        # The hips drop from 0.92 m to lying height and move the way the body falls.
        moves["hips"] = (0, -0.55 * direction * fall, -0.72 * fall)
        clip.key(frame, turns, moves)


def head_shot_death(rig):
    """Dropped where it stood: the legs fold under, the body slumps onto its knees and rolls onto
    its side."""
    clip = ClipWriter(rig, "death_head")
    for frame, t in ((0, 0.0), (4, 0.3), (9, 0.65), (14, 0.85), (20, 1.0), (26, 1.0)):
        fold = min(1.0, t / 0.65)
        roll = max(0.0, (t - 0.6) / 0.4)
        turns, moves = rifle_pose(GRIP + Vector((0.05 * t, -0.05 * t, -0.3 * t)),
                                  (LOW_READY[0] + 50 * t, 40 * t, LOW_READY[2]))
        turns.update({
            "hips": (20 * fold, -80 * roll, 0),
            "spine": (25 * fold, 0, 0), "chest": (15 * fold, 0, 5 * t), "neck": (20 * t, 0, 0),
            "head": (30 * t, 15 * t, 20 * t),
            "thigh.L": (-75 * fold, 0, 10 * fold), "shin.L": (120 * fold, 0, 0), "foot.L": (-30 * fold, 0, 0),
            "thigh.R": (-65 * fold, 0, -8 * fold), "shin.R": (115 * fold, 0, 0), "foot.R": (-30 * fold, 0, 0),
        })
        # Straight down to the knees, then over onto the right side.
        moves["hips"] = (-0.3 * roll, -0.1 * fold, -0.62 * fold - 0.12 * roll)
        clip.key(frame, turns, moves)


def main():
    out = kit.output_path()
    scene = kit.reset_scene()
    rig = build_rig()
    for look, colours in LOOKS.items():
        palette = kit.Palette(f"soldier_{look}", colours)
        for variant in VARIANTS:
            for far in (False, True):
                build_mesh(rig, palette, look, variant, far)
    add_markers(rig)
    idle(rig)
    stride(rig, "walk", WALK_CYCLE, WALK_SPEED, WALK_STANCE, lean=4, knee=40, bob=0.03, frames=8)
    stride(rig, "run", RUN_CYCLE, RUN_SPEED, RUN_STANCE, lean=14, knee=75, bob=0.06, frames=8)
    crouch(rig)
    aim(rig)
    fire(rig)
    reload(rig)
    throw(rig)
    # A blow from the front pushes back, one from the left turns and bends the figure right.
    hit(rig, "hit_front", -14, 0, 6)
    hit(rig, "hit_back", 16, 0, -4)
    hit(rig, "hit_left", -4, -14, 14)
    hit(rig, "hit_right", -4, 14, -14)
    death(rig, "death_front", 1)
    death(rig, "death_back", -1)
    head_shot_death(rig)
    rig.animation_data.action = bpy.data.actions["idle"]
    scene.frame_set(0)
    kit.export(out, animations=True)


main()
