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
from mathutils import Euler, Matrix, Quaternion, Vector

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

# Grey Beach's look: a grey-green uniform under olive kit.
COLOURS = {
    "uniform": "7f8767", "uniform_dark": "5c6349", "webbing": "4a4530", "webbing_light": "6a6444",
    "helmet": "5d6545", "helmet_dark": "464c33", "skin": "d6a27a", "boots": "2f2b27",
    "glove": "34352c", "goggles": "1e2226", "lens": "3a5a66", "metal": "35393b",
    "metal_light": "5a6063", "tan": "9c855a", "pack": "5b6043", "radio": "2e3230",
}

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
AIM = (0, 0, 3)
RIFLE_LENGTH = 0.8
LEFT_HAND_ON_GUARD = 0.3     # metres ahead of the grip along the rifle


def rifle_frame(grip, angles):
    return Matrix.Translation(grip) @ Euler([math.radians(a) for a in angles]).to_matrix().to_4x4()


def build_rig():
    data = bpy.data.armatures.new("rig")
    rig = bpy.data.objects.new("soldier", data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    edit = data.edit_bones
    for name, (head, tail, parent, deform) in BONES.items():
        bone = edit.new(name)
        bone.head, bone.tail, bone.use_deform = head, tail, deform
        if parent:
            bone.parent = edit[parent]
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
    for bone in rig.pose.bones:
        bone.rotation_mode = "QUATERNION"
    return rig


def body_parts(p):
    """Every part of the figure but the rifle, each with the bone it follows; the left limbs are
    mirrored onto the right."""
    box = kit.box
    parts = [
        # Boots, trousers, knee pads, thigh pockets.
        (box("boot", p, "boots", (0.14, 0.27, 0.12), (0.1, -0.04, 0.06), bevel=0.03), "foot.L", True),
        (box("sole", p, "glove", (0.15, 0.28, 0.03), (0.1, -0.04, 0.015), bevel=0.01), "foot.L", True),
        (box("shin", p, "uniform", (0.15, 0.17, 0.38), (0.1, 0.01, 0.32), bevel=0.03, taper=(1.1, 1.08)), "shin.L", True),
        (box("knee pad", p, "webbing", (0.13, 0.06, 0.12), (0.1, -0.08, 0.5), bevel=0.02), "shin.L", True),
        (box("thigh", p, "uniform", (0.19, 0.22, 0.44), (0.1, 0, 0.72), bevel=0.035, taper=(1.1, 1.05)), "thigh.L", True),
        (box("pocket", p, "uniform_dark", (0.05, 0.13, 0.14), (0.2, -0.01, 0.7), bevel=0.015), "thigh.L", True),
        # Pelvis and a belt of pouches.
        (box("pelvis", p, "uniform", (0.38, 0.23, 0.2), (0, 0, 0.92), bevel=0.04), "hips", False),
        (box("belt", p, "webbing", (0.4, 0.25, 0.06), (0, 0, 1.02), bevel=0.015), "hips", False),
        (box("belt pouch", p, "webbing_light", (0.08, 0.07, 0.1), (0.19, -0.07, 0.99), bevel=0.015), "hips", True),
        (box("holster", p, "webbing", (0.07, 0.09, 0.16), (0.22, 0.05, 0.93), bevel=0.015), "hips", True),
        (box("stomach", p, "uniform", (0.34, 0.21, 0.2), (0, 0, 1.13), bevel=0.04), "spine", False),
        # Chest under a plate carrier with magazine pouches, shoulder straps and a pack.
        (box("torso", p, "uniform", (0.42, 0.24, 0.26), (0, 0, 1.34), bevel=0.05, taper=(1.05, 1.0)), "chest", False),
        (box("carrier", p, "webbing", (0.4, 0.3, 0.3), (0, 0, 1.3), bevel=0.03), "chest", False),
        (box("mag pouches", p, "webbing_light", (0.09, 0.07, 0.13), (-0.11, -0.18, 1.23), bevel=0.015,
             repeat=(3, (0.11, 0, 0))), "chest", False),
        (box("radio pouch", p, "webbing_light", (0.08, 0.06, 0.1), (0.13, -0.16, 1.4), bevel=0.015), "chest", False),
        (box("strap", p, "webbing", (0.08, 0.28, 0.05), (0.13, 0, 1.46), bevel=0.012), "chest", True),
        (box("collar", p, "uniform_dark", (0.22, 0.2, 0.06), (0, 0.01, 1.48), bevel=0.02), "chest", False),
        (box("pack", p, "pack", (0.32, 0.16, 0.36), (0, 0.22, 1.3), bevel=0.04), "chest", False),
        (box("pack lid", p, "webbing", (0.3, 0.17, 0.08), (0, 0.23, 1.47), bevel=0.02), "chest", False),
        (box("bedroll", p, "uniform_dark", (0.38, 0.12, 0.12), (0, 0.22, 1.08), bevel=0.04, segments=2), "chest", False),
        (kit.cylinder("antenna", p, "radio", 0.008, 0.45, (0.1, 0.26, 1.68), sides=5, bevel=0), "chest", False),
        # Neck, head, and goggles on the helmet.
        (kit.cylinder("neck", p, "skin", 0.06, 0.1, (0, 0, 1.51), sides=8, bevel=0), "neck", False),
        (box("head", p, "skin", (0.2, 0.22, 0.23), (0, -0.01, 1.64), bevel=0.05, segments=2), "head", False),
        (box("nose", p, "skin", (0.04, 0.04, 0.05), (0, -0.13, 1.64), bevel=0.012), "head", False),
        (box("helmet", p, "helmet", (0.36, 0.39, 0.3), (0, 0.005, 1.73), bevel=0, subdivide=2), "head", False),
        (box("helmet rim", p, "helmet_dark", (0.3, 0.33, 0.04), (0, 0.005, 1.69), bevel=0.015), "head", False),
        (box("goggle band", p, "goggles", (0.3, 0.33, 0.035), (0, 0.005, 1.745), bevel=0.01), "head", False),
        (box("goggles", p, "lens", (0.17, 0.05, 0.055), (0, -0.16, 1.75), bevel=0.012), "head", False),
        # Arms: sleeve, elbow pad, rolled cuff, glove.
        (box("upper arm", p, "uniform", (0.13, 0.14, 0.31), (0.23, 0.01, 1.27), bevel=0.035), "upper_arm.L", True),
        (box("shoulder pad", p, "webbing", (0.15, 0.16, 0.09), (0.23, 0.01, 1.39), bevel=0.025), "upper_arm.L", True),
        (box("forearm", p, "uniform", (0.11, 0.12, 0.27), (0.245, 0.0, 0.98), bevel=0.03, taper=(1.1, 1.1)), "forearm.L", True),
        (box("cuff", p, "uniform_dark", (0.12, 0.13, 0.05), (0.245, 0.0, 0.88), bevel=0.015), "forearm.L", True),
        (box("glove", p, "glove", (0.09, 0.11, 0.11), (0.25, -0.02, 0.8), bevel=0.025), "hand.L", True),
    ]
    return parts


def rifle_parts(p):
    """The carbine in the figure's hands, chunkier than the first-person one so it reads far off;
    built with its grip on the origin and its barrel along -Y."""
    box = kit.box
    return [
        box("receiver", p, "metal", (0.06, 0.3, 0.08), (0, -0.08, 0.05), bevel=0.012),
        box("handguard", p, "tan", (0.07, 0.28, 0.075), (0, -0.36, 0.05), bevel=0.015),
        kit.cylinder("barrel", p, "metal", 0.014, 0.16, (0, -0.56, 0.055), (90, 0, 0), sides=6, bevel=0),
        box("brake", p, "metal", (0.035, 0.06, 0.035), (0, -0.65, 0.055), bevel=0.008),
        box("sight", p, "metal", (0.03, 0.08, 0.04), (0, -0.05, 0.11), bevel=0.008),
        box("grip", p, "metal_light", (0.04, 0.05, 0.11), (0, 0.0, -0.03), (20, 0, 0), bevel=0.012),
        box("magazine", p, "metal_light", (0.035, 0.08, 0.16), (0, -0.15, -0.05), (-12, 0, 0), bevel=0.012),
        box("stock", p, "tan", (0.05, 0.2, 0.09), (0, 0.14, 0.03), bevel=0.015),
    ]


def build_mesh(rig, palette):
    parts = []
    for obj, bone, mirrored in body_parts(palette):
        group = obj.vertex_groups.new(name=bone)
        group.add(range(len(obj.data.vertices)), 1.0, "REPLACE")
        if mirrored:
            obj.vertex_groups.new(name=bone.replace(".L", ".R"))
            kit.mirror(obj)
        parts.append(obj)
    rest = rifle_frame(GRIP, LOW_READY)
    chunky = Matrix.Diagonal((1.35, 1.0, 1.3, 1.0))
    for obj in rifle_parts(palette):
        obj.data.transform(rest @ chunky)
        obj.vertex_groups.new(name="rifle").add(range(len(obj.data.vertices)), 1.0, "REPLACE")
        parts.append(obj)
    body = kit.join("soldier_body", parts)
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

    def _rest(self, bone):
        return self.rig.data.bones[bone].matrix_local.to_quaternion()

    def key(self, frame, turns=None, moves=None):
        """Keys every bone at `frame`: those not named go back to rest."""
        turns, moves = turns or {}, moves or {}
        for bone in self.rig.pose.bones:
            if not self.rig.data.bones[bone.name].use_deform and bone.name != "hand_target.L":
                continue
            rest = self._rest(bone.name)
            turn = Euler([math.radians(a) for a in turns.get(bone.name, (0, 0, 0))]).to_quaternion()
            # A turn in the body's axes, carried into the bone's own.
            bone.rotation_quaternion = rest.inverted() @ turn @ rest
            bone.location = rest.inverted() @ Vector(moves.get(bone.name, (0, 0, 0)))
            bone.keyframe_insert("rotation_quaternion", frame=frame, group=bone.name)
            bone.keyframe_insert("location", frame=frame, group=bone.name)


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


def hit(rig):
    clip = ClipWriter(rig, "hit")
    for frame, flinch in ((0, 0), (2, 1), (5, 0.6), (10, 0)):
        turns, moves = rifle_pose(GRIP + Vector((0, 0.04 * flinch, 0.05 * flinch)), (LOW_READY[0] + 15 * flinch, 0, LOW_READY[2]))
        turns.update({"spine": (-8 * flinch, 0, 5 * flinch), "chest": (-10 * flinch, 4 * flinch, 6 * flinch),
                      "head": (-14 * flinch, 0, 8 * flinch), "thigh.R": (-6 * flinch, 0, 0), "shin.R": (10 * flinch, 0, 0)})
        moves["hips"] = (0, 0.05 * flinch, -0.03 * flinch)
        clip.key(frame, turns, moves)


def death(rig, name, direction):
    """Knees give, then the body falls on its face (direction 1) or its back (-1)."""
    clip = ClipWriter(rig, name)
    for frame, t in ((0, 0.0), (6, 0.25), (14, 0.6), (20, 0.9), (24, 1.05), (28, 1.0), (34, 1.0)):
        fall = min(t, 1.0)
        turns, moves = rifle_pose(GRIP + Vector((0.1 * fall, -0.1 * fall, -0.25 * fall)),
                                  (LOW_READY[0] + 40 * fall, 30 * fall, LOW_READY[2] + 20 * fall))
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


def main():
    out = kit.output_path()
    scene = kit.reset_scene()
    palette = kit.Palette("soldier_grey_beach", COLOURS)
    rig = build_rig()
    build_mesh(rig, palette)
    add_markers(rig)
    idle(rig)
    stride(rig, "walk", WALK_CYCLE, WALK_SPEED, WALK_STANCE, lean=4, knee=40, bob=0.03, frames=8)
    stride(rig, "run", RUN_CYCLE, RUN_SPEED, RUN_STANCE, lean=14, knee=75, bob=0.06, frames=8)
    aim(rig)
    fire(rig)
    reload(rig)
    hit(rig)
    death(rig, "death_front", 1)
    death(rig, "death_back", -1)
    rig.animation_data.action = bpy.data.actions["idle"]
    scene.frame_set(0)
    kit.export(out, animations=True)


main()
