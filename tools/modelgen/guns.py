"""The ten guns of the armory as the first-person view holds them, one root node each, named as
the game names the weapon (its object under the player's weapons), all at the scene's origin.

Each gun's origin is its grip, where the right hand closes; its barrel points forward (glTF -Z,
away from the eye). Sockets under each: `muzzle`, `eject`, `grip_right`, `grip_left`, and `scope`
(the eyepiece) on the guns that have one. Shapes follow the weapon's figures (the same figures
tools/scenegen gives the game): a longer reach gives a longer barrel, a bigger magazine a longer
one, a tight zoom a telescopic sight."""

import json
import math
import os
import re
import sys

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

# Gunmetal and worn steel, three polymers, two woods, and the few bright bits: brass, a red shell,
# a sight's orange dot and a lens. Sixteen cells, one 32 x 32 texture.
COLOURS = {
    "metal": "565c60", "metal_light": "7d8488", "polymer": "6b6a45", "polymer_dark": "4c4b31",
    "tan": "a48b5e", "sight": "d64f2a", "worn": "8a9092", "black": "1f2223",
    "steel": "8d9496", "wood": "7a4b2a", "wood_dark": "4f311b", "brass": "c8a04a",
    "shell": "a8302a", "lens": "3f6f8c", "polymer_grey": "4a4f55", "sand": "b9a27a",
}

# Steel that catches the sun, its worn edges brighter still, brass brighter again; the polymers
# and woods stay matt.
FINISHES = {"metal": (0.85, 0.38), "metal_light": (0.8, 0.42), "worn": (0.9, 0.3), "steel": (0.9, 0.32),
            "black": (0.6, 0.5), "brass": (0.95, 0.3), "lens": (0.2, 0.1),
            "polymer": (0.0, 0.65), "polymer_dark": (0.0, 0.7), "polymer_grey": (0.0, 0.65)}

# The figures the shapes come from, the weapons' own records (assets/content/weapons.json, which
# the scenes arm the guns with): rounds a magazine holds (magazine) and metres a bullet reaches
# (range), by the gun's object in the scenes (storyscenes.GUNS, by kit slot).
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenegen"))
from storyscenes import GUNS  # noqa: E402

with open(os.path.join(HERE, "..", "..", "assets", "content", "weapons.json"), encoding="utf-8") as records:
    BY_SLOT = {int(record["RFPSWeaponOrderIndex"]): record for record in json.load(records)}
FIGURES = {gun["name"]: BY_SLOT[slot] for slot, gun in GUNS.items()}


# The parts a reload moves, by their labels: the tube under a pump gun's barrel stays.
MOVING = re.compile(r"(magazine(?! tube)|base plate|cylinder|flute|chamber|ammo box|belt)")


def barrel_length(name, shortest, per_metre):
    """A barrel that grows with the gun's reach."""
    return shortest + per_metre * FIGURES[name]["range"]


def tube(name, p, colour, radius, start, length, z, sides=8, bevel=0.0, x=0.0):
    """A cylinder along the barrel's axis (+Y), from `start` forward by `length`, at height `z`."""
    return kit.cylinder(name, p, colour, radius, length, (x, start + length / 2, z), (90, 0, 0), sides=sides,
                        bevel=bevel)


class Gun:
    """The parts and sockets of one gun while it is built."""

    def __init__(self, name, palette):
        self.name = name
        self.p = palette
        self.parts = []
        self.sockets = {}

    def box(self, *args, **kwargs):
        self.parts.append(kit.box(self.name + " " + args[0], self.p, *args[1:], **kwargs))

    def tube(self, label, *args, **kwargs):
        self.parts.append(tube(self.name + " " + label, self.p, *args, **kwargs))

    def cylinder(self, label, *args, **kwargs):
        self.parts.append(kit.cylinder(self.name + " " + label, self.p, *args, **kwargs))

    def finish(self):
        # What a reload takes out and puts back (a magazine, a revolver's cylinder, a machine
        # gun's ammunition box) is a node of its own under the gun, `GUN.magazine`.
        moving = [part for part in self.parts if MOVING.match(part.name[len(self.name) + 1:])]
        root = kit.join(self.name, [part for part in self.parts if part not in moving])
        if moving:
            kit.join(self.name + ".magazine", moving).parent = root
        for kind, location in self.sockets.items():
            kit.socket(self.name + "." + kind, kind, location, root)
        return root


def pistol_grip(gun, colour, height=0.11, rake=-18, width=0.036):
    gun.box("grip", colour, (width, 0.05, height), (0, -0.015, -0.05 - (height - 0.11) / 2), (rake, 0, 0),
            bevel=0.01, segments=2)


def trigger_guard(gun, colour="metal", y=0.03, z=-0.035, length=0.07):
    gun.box("trigger guard", colour, (0.014, length, 0.01), (0, y, z), bevel=0.003)
    gun.box("trigger", "black", (0.006, 0.008, 0.02), (0, y - 0.012, z + 0.012), (-15, 0, 0), bevel=0)


def carbine(p):
    """The starting carbine: tan handguard over a black rail, an olive stock that slides."""
    g = Gun("AshfrontCarbine", p)
    g.box("upper", "metal", (0.05, 0.28, 0.055), (0, 0.07, 0.045), bevel=0.008)
    g.box("lower", "metal_light", (0.046, 0.2, 0.04), (0, 0.04, 0.0), bevel=0.008)
    g.box("rail", "black", (0.026, 0.42, 0.014), (0, 0.16, 0.078), bevel=0.003)
    # Rail teeth, so the top reads as a picatinny rail in the first-person view.
    g.box("teeth", "metal", (0.03, 0.01, 0.005), (0, 0.0, 0.086), bevel=0, repeat=(12, (0, 0.03, 0)))
    g.box("handguard", "tan", (0.062, 0.26, 0.062), (0, 0.34, 0.04), bevel=0.014, segments=2)
    g.box("vents", "polymer_dark", (0.064, 0.03, 0.016), (0, 0.25, 0.05), bevel=0.004, repeat=(5, (0, 0.045, 0)))
    g.cylinder("barrel", "metal", 0.011, 0.16, (0, 0.53, 0.045), (90, 0, 0), sides=8, bevel=0)
    g.box("brake", "black", (0.03, 0.05, 0.03), (0, 0.62, 0.045), bevel=0.006)
    g.box("front sight", "black", (0.012, 0.02, 0.05), (0, 0.465, 0.085), bevel=0.004)
    # A low rear aperture and an orange dot on the front post to line up on.
    g.box("rear sight", "black", (0.03, 0.025, 0.022), (0, -0.015, 0.094), bevel=0.006)
    g.box("sight dot", "sight", (0.008, 0.006, 0.008), (0, 0.454, 0.106), bevel=0)
    g.box("grip", "polymer", (0.036, 0.05, 0.11), (0, -0.015, -0.05), (-18, 0, 0), bevel=0.01, segments=2)
    # Curved magazine, in two raked blocks.
    g.box("magazine", "polymer_dark", (0.03, 0.07, 0.09), (0, 0.1, -0.05), (8, 0, 0), bevel=0.008)
    g.box("magazine tip", "polymer_dark", (0.032, 0.074, 0.07), (0, 0.115, -0.125), (18, 0, 0), bevel=0.01)
    g.box("trigger guard", "metal", (0.014, 0.07, 0.01), (0, 0.03, -0.035), bevel=0.003)
    g.cylinder("buffer", "metal", 0.016, 0.16, (0, -0.13, 0.04), (90, 0, 0), sides=8, bevel=0.003)
    g.box("stock", "polymer", (0.048, 0.16, 0.075), (0, -0.24, 0.03), bevel=0.012, segments=2, taper=(1.0, 0.8))
    g.box("butt pad", "black", (0.05, 0.03, 0.09), (0, -0.325, 0.025), bevel=0.01)
    g.box("charging handle", "worn", (0.06, 0.012, 0.012), (0, -0.065, 0.066), bevel=0.003)
    g.box("port", "black", (0.006, 0.05, 0.022), (0.026, 0.07, 0.045), bevel=0.002)
    g.box("mag release", "worn", (0.008, 0.014, 0.014), (0.025, 0.055, 0.005), bevel=0.002)
    g.sockets = {"muzzle": (0, 0.65, 0.045), "eject": (0.03, 0.07, 0.045), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, 0.33, 0.0)}
    return g.finish()


def pistol(p):
    """A square-slided service pistol: black slide with rear grooves, grey polymer frame, the
    magazine's base plate under the grip."""
    g = Gun("WardenPistol", p)
    rounds = FIGURES[g.name]["magazine"]
    slide = barrel_length(g.name, 0.13, 0.0013)
    front = -0.04 + slide
    g.box("slide", "metal", (0.03, slide, 0.034), (0, -0.04 + slide / 2, 0.032), bevel=0.006, segments=2)
    g.box("serrations", "black", (0.032, 0.004, 0.022), (0, -0.03, 0.034), bevel=0, repeat=(5, (0, 0.008, 0)))
    g.box("port", "black", (0.006, 0.03, 0.014), (0.014, 0.03, 0.038), bevel=0.002)
    g.box("frame", "polymer_grey", (0.028, slide - 0.02, 0.022), (0, -0.03 + slide / 2, 0.006), bevel=0.005)
    g.box("rail", "black", (0.02, 0.05, 0.01), (0, front - 0.04, -0.008), bevel=0.002)
    g.tube("bore", "black", 0.007, front - 0.01, 0.014, 0.034, sides=8)
    g.box("front sight", "black", (0.008, 0.01, 0.01), (0, front - 0.01, 0.052), bevel=0.002)
    g.box("rear sight", "black", (0.028, 0.01, 0.012), (0, -0.032, 0.053), bevel=0.003)
    g.box("sight dots", "sight", (0.004, 0.003, 0.004), (0, front - 0.016, 0.057), bevel=0)
    # The grip holds the magazine: a longer magazine, a longer grip.
    grip = 0.075 + 0.0035 * rounds
    pistol_grip(g, "polymer_grey", grip, rake=-16, width=0.032)
    g.box("grip texture", "black", (0.034, 0.035, grip * 0.6), (0, -0.018, -0.055 - (grip - 0.11) / 2), (-16, 0, 0),
          bevel=0.004)
    bottom = -0.05 - grip / 2 - (grip - 0.11) / 2
    g.box("base plate", "metal", (0.034, 0.05, 0.01), (0, -0.015 + bottom * 0.29, bottom + 0.002), (-16, 0, 0),
          bevel=0.003)
    # The magazine itself, inside the grip until a reload draws it out.
    g.box("magazine", "black", (0.024, 0.034, grip * 0.8), (0, -0.014 + bottom * 0.2, bottom + grip * 0.42), (-16, 0, 0),
          bevel=0.003)
    trigger_guard(g, "polymer_grey", y=0.035, z=-0.02, length=0.05)
    g.box("hammer", "metal", (0.012, 0.012, 0.016), (0, -0.045, 0.04), (20, 0, 0), bevel=0.003)
    g.sockets = {"muzzle": (0, front + 0.002, 0.034), "eject": (0.02, 0.03, 0.04), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (-0.02, -0.01, -0.07)}
    return g.finish()


def revolver(p):
    """A heavy revolver: bright steel frame and barrel with its rib and ejector rod, a fluted
    six-round cylinder, a wooden grip."""
    g = Gun("CinderRevolver", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.06, 0.0015)
    bore = 0.036
    g.box("frame", "steel", (0.028, 0.1, 0.05), (0, 0.015, 0.018), bevel=0.006, segments=2)
    g.box("top strap", "steel", (0.022, 0.08, 0.012), (0, 0.025, 0.05), bevel=0.004)
    g.cylinder("cylinder", "metal_light", 0.027, 0.048, (0, 0.03, 0.024), (90, 0, 0), sides=12, bevel=0.004)
    # The flutes between the chambers, and the chambers' mouths on its front face.
    for i in range(rounds):
        turn = 2 * math.pi * (i + 0.5) / rounds
        g.box(f"flute {i}", "metal", (0.008, 0.03, 0.008),
              (0.025 * math.sin(turn), 0.03, 0.024 + 0.025 * math.cos(turn)), (0, -math.degrees(turn), 0), bevel=0)
        turn = 2 * math.pi * i / rounds
        g.cylinder(f"chamber {i}", "brass", 0.006, 0.004, (0.015 * math.sin(turn), 0.0045, 0.024 + 0.015 * math.cos(turn)),
                   (90, 0, 0), sides=6, bevel=0)
    g.tube("barrel", "steel", 0.012, 0.06, length, bore, sides=10, bevel=0.002)
    g.box("rib", "steel", (0.014, length, 0.012), (0, 0.06 + length / 2, bore + 0.013), bevel=0.003)
    g.box("ejector", "steel", (0.016, length * 0.75, 0.016), (0, 0.06 + length * 0.375, bore - 0.02), bevel=0.004)
    g.box("front sight", "black", (0.005, 0.016, 0.014), (0, 0.05 + length, bore + 0.024), bevel=0.002)
    g.box("sight dot", "sight", (0.006, 0.004, 0.005), (0, 0.044 + length, bore + 0.029), bevel=0)
    g.box("hammer", "metal", (0.01, 0.02, 0.026), (0, -0.04, 0.05), (-30, 0, 0), bevel=0.003)
    g.box("grip", "wood", (0.034, 0.05, 0.1), (0, -0.03, -0.04), (-24, 0, 0), bevel=0.012, segments=2)
    g.box("grip panel", "wood_dark", (0.036, 0.03, 0.06), (0, -0.03, -0.045), (-24, 0, 0), bevel=0.005)
    g.box("butt", "steel", (0.03, 0.045, 0.012), (0, -0.056, -0.09), (-24, 0, 0), bevel=0.004)
    trigger_guard(g, "steel", y=0.0, z=-0.012, length=0.045)
    g.sockets = {"muzzle": (0, 0.062 + length, bore), "eject": (0.03, 0.03, 0.024), "grip_right": (0, -0.025, -0.04),
                 "grip_left": (-0.02, -0.02, -0.065)}
    return g.finish()


def machine_pistol(p):
    """A short-bodied machine pistol: a sand polymer frame, a stubby slide with a compensator, a
    long magazine out of the grip and a folding foregrip."""
    g = Gun("WaspMachinePistol", p)
    rounds = FIGURES[g.name]["magazine"]
    body = barrel_length(g.name, 0.08, 0.0015)
    front = -0.035 + body
    g.box("slide", "black", (0.032, body, 0.036), (0, -0.035 + body / 2, 0.032), bevel=0.006, segments=2)
    g.box("frame", "sand", (0.034, body + 0.01, 0.026), (0, -0.03 + body / 2, 0.004), bevel=0.006)
    g.box("compensator", "metal", (0.028, 0.035, 0.03), (0, front + 0.017, 0.03), bevel=0.005)
    g.box("comp ports", "black", (0.03, 0.005, 0.012), (0, front + 0.01, 0.04), bevel=0, repeat=(3, (0, 0.009, 0)))
    g.box("rear sight", "black", (0.03, 0.01, 0.014), (0, -0.028, 0.055), bevel=0.003)
    g.box("front sight", "black", (0.008, 0.008, 0.012), (0, front - 0.008, 0.054), bevel=0.002)
    g.box("fire selector", "sight", (0.006, 0.014, 0.008), (-0.018, -0.01, 0.012), bevel=0.002)
    pistol_grip(g, "sand", 0.1, rake=-12, width=0.034)
    # A magazine of many rounds stands well out of the grip.
    stick = 0.03 + 0.0045 * rounds
    g.box("magazine", "black", (0.026, 0.04, stick), (0, -0.028, -0.1 - stick / 2 + 0.02), (-12, 0, 0), bevel=0.005)
    g.box("base plate", "metal", (0.03, 0.046, 0.01), (0, -0.028 + 0.2 * (0.1 + stick) - 0.02, -0.1 - stick + 0.025),
          (-12, 0, 0), bevel=0.003)
    g.box("foregrip", "black", (0.022, 0.022, 0.06), (0, front - 0.03, -0.03), (10, 0, 0), bevel=0.006)
    trigger_guard(g, "sand", y=0.03, z=-0.02, length=0.05)
    g.sockets = {"muzzle": (0, front + 0.036, 0.03), "eject": (0.02, 0.02, 0.04), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, front - 0.03, -0.05)}
    return g.finish()


def submachine_gun(p):
    """A compact submachine gun: a boxy black receiver, a short barrel in a vented shroud, a long
    straight magazine ahead of the trigger and a folded wire stock."""
    g = Gun("HarbourHound", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.05, 0.002)
    bore = 0.038
    g.box("receiver", "metal", (0.05, 0.26, 0.06), (0, 0.07, 0.035), bevel=0.01, segments=2)
    g.box("lower", "polymer_dark", (0.044, 0.16, 0.03), (0, 0.03, -0.005), bevel=0.006)
    g.tube("shroud", "black", 0.02, 0.2, length, bore, sides=10, bevel=0.003)
    g.box("shroud holes", "metal", (0.042, 0.012, 0.01), (0, 0.215, bore), bevel=0, repeat=(3, (0, length / 3.2, 0)))
    g.tube("barrel", "metal", 0.009, 0.2 + length, 0.04, bore, sides=8)
    g.box("cocking tube", "worn", (0.012, 0.05, 0.012), (-0.03, 0.16, 0.05), bevel=0.003)
    g.box("rear sight", "black", (0.03, 0.02, 0.02), (0, -0.03, 0.072), bevel=0.005)
    g.box("front sight", "black", (0.024, 0.014, 0.03), (0, 0.18, 0.075), bevel=0.005)
    g.box("front post", "sight", (0.005, 0.006, 0.012), (0, 0.18, 0.09), bevel=0)
    pistol_grip(g, "polymer", 0.11, rake=-14)
    # The magazine: straight, as long as its rounds, ahead of the trigger guard.
    stick = 0.05 + 0.004 * rounds
    g.box("magazine", "black", (0.026, 0.036, stick), (0, 0.115, -stick / 2 + 0.01), (4, 0, 0), bevel=0.005)
    g.box("mag well", "polymer_dark", (0.032, 0.044, 0.03), (0, 0.115, -0.012), bevel=0.005)
    trigger_guard(g, "metal", y=0.03, z=-0.035, length=0.06)
    # A wire stock folded along the left, its butt plate beside the grip.
    for z in (0.01, 0.05):
        g.box(f"stock rod {z}", "metal_light", (0.008, 0.2, 0.008), (-0.032, -0.02, z), bevel=0.002)
    g.box("butt plate", "polymer_dark", (0.014, 0.02, 0.075), (-0.032, -0.12, 0.03), bevel=0.004)
    g.box("port", "black", (0.006, 0.05, 0.022), (0.026, 0.06, 0.045), bevel=0.002)
    g.sockets = {"muzzle": (0, 0.2 + length + 0.04, bore), "eject": (0.03, 0.06, 0.045),
                 "grip_right": (0, -0.02, -0.05), "grip_left": (0, 0.115, -0.06)}
    return g.finish()


def shotgun(p):
    """A breaching pump shotgun: a short barrel over a tube that holds its shells, a ridged wooden
    pump, a pistol-gripped wooden stock and a saddle of spare shells on the left."""
    g = Gun("Breacher12", p)
    shells = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.2, 0.006)
    bore = 0.045
    g.box("receiver", "metal", (0.05, 0.2, 0.07), (0, 0.06, 0.03), bevel=0.01, segments=2)
    g.box("port", "black", (0.006, 0.07, 0.028), (0.026, 0.07, 0.04), bevel=0.003)
    g.tube("barrel", "metal", 0.015, 0.16, length, bore, sides=10, bevel=0.003)
    g.tube("muzzle", "black", 0.017, 0.16 + length - 0.02, 0.025, bore, sides=10, bevel=0.003)
    g.box("bead", "brass", (0.006, 0.006, 0.006), (0, 0.16 + length - 0.01, bore + 0.018), bevel=0.001)
    g.box("rib", "metal_light", (0.01, length, 0.006), (0, 0.16 + length / 2, bore + 0.016), bevel=0.002)
    # The tube under the barrel: as long as its shells laid end to end.
    tube_length = 0.035 * shells
    g.tube("magazine tube", "metal_light", 0.013, 0.16, tube_length, bore - 0.03, sides=10, bevel=0.003)
    g.tube("tube cap", "black", 0.015, 0.16 + tube_length, 0.018, bore - 0.03, sides=10, bevel=0.004)
    g.box("pump", "wood", (0.056, 0.13, 0.05), (0, 0.27, bore - 0.028), bevel=0.012, segments=2)
    g.box("pump ridges", "wood_dark", (0.058, 0.008, 0.04), (0, 0.225, bore - 0.028), bevel=0.002,
          repeat=(6, (0, 0.018, 0)))
    # Spare shells in a saddle on the left of the receiver.
    g.box("saddle", "black", (0.008, 0.12, 0.05), (-0.029, 0.06, 0.035), bevel=0.003)
    for i in range(4):
        y = 0.02 + 0.027 * i
        g.cylinder(f"shell {i}", "shell", 0.01, 0.05, (-0.038, y, 0.035), sides=8, bevel=0)
        g.cylinder(f"shell base {i}", "brass", 0.0105, 0.014, (-0.038, y, 0.012), sides=8, bevel=0)
    pistol_grip(g, "wood", 0.11, rake=-20, width=0.038)
    trigger_guard(g, "metal", y=0.02, z=-0.015, length=0.06)
    g.box("stock", "wood", (0.046, 0.24, 0.07), (0, -0.16, 0.01), (-4, 0, 0), bevel=0.014, segments=2,
          taper=(1.0, 0.85))
    g.box("butt pad", "black", (0.05, 0.025, 0.1), (0, -0.285, 0.0), bevel=0.01)
    g.sockets = {"muzzle": (0, 0.16 + length + 0.026, bore), "eject": (0.03, 0.07, 0.04),
                 "grip_right": (0, -0.02, -0.05), "grip_left": (0, 0.27, bore - 0.05)}
    return g.finish()


def assault_rifle(p):
    """An assault rifle: a long black handguard under a gas tube, a tall front sight, a curved
    steel magazine, a red-dot sight on the receiver and a fixed skeleton stock."""
    g = Gun("KestrelRifle", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.12, 0.0025)
    bore = 0.045
    g.box("receiver", "metal_light", (0.052, 0.3, 0.06), (0, 0.07, 0.03), bevel=0.008, segments=2)
    g.box("cover", "metal", (0.046, 0.26, 0.018), (0, 0.06, 0.066), bevel=0.008)
    g.box("handguard", "black", (0.058, 0.2, 0.05), (0, 0.32, 0.03), bevel=0.014, segments=2)
    g.box("gas tube", "black", (0.03, 0.2, 0.024), (0, 0.32, 0.065), bevel=0.008)
    front = 0.42 + length
    g.tube("barrel", "metal", 0.011, 0.42, length, bore, sides=8)
    g.box("front sight", "black", (0.012, 0.02, 0.05), (0, front - 0.08, bore + 0.022), (0, 0, 0), bevel=0.004)
    g.box("gas block", "metal", (0.03, 0.03, 0.05), (0, 0.43, bore + 0.01), bevel=0.005)
    g.box("brake", "black", (0.032, 0.06, 0.028), (0, front + 0.02, bore), bevel=0.006)
    g.box("brake ports", "metal_light", (0.034, 0.006, 0.012), (0, front + 0.008, bore + 0.004), bevel=0,
          repeat=(3, (0, 0.014, 0)))
    # A red dot: a squat tube on a mount, its lens faced the eye's way.
    g.box("dot mount", "black", (0.03, 0.05, 0.016), (0, 0.05, 0.082), bevel=0.004)
    g.tube("dot body", "black", 0.019, 0.025, 0.06, 0.106, sides=10, bevel=0.003)
    g.tube("dot lens", "lens", 0.015, 0.022, 0.004, 0.106, sides=10)
    pistol_grip(g, "black", 0.11, rake=-18)
    # The curved magazine: the more rounds, the more segments down and forward.
    segments = max(2, rounds // 10)
    for i in range(segments):
        g.box(f"magazine {i}", "metal", (0.03, 0.07, 0.05), (0, 0.11 + 0.018 * i, -0.02 - 0.045 * i), (8 + 9 * i, 0, 0),
              bevel=0.007)
    trigger_guard(g, "metal", y=0.03, z=-0.035, length=0.07)
    g.box("stock top", "black", (0.04, 0.24, 0.03), (0, -0.19, 0.045), bevel=0.01)
    g.box("stock bottom", "black", (0.036, 0.24, 0.022), (0, -0.2, -0.03), (8, 0, 0), bevel=0.008)
    g.box("butt", "black", (0.046, 0.03, 0.12), (0, -0.31, 0.0), bevel=0.01)
    g.box("charging handle", "worn", (0.03, 0.014, 0.012), (0.035, 0.12, 0.045), bevel=0.003)
    g.box("port", "black", (0.006, 0.06, 0.022), (0.027, 0.07, 0.04), bevel=0.002)
    g.sockets = {"muzzle": (0, front + 0.052, bore), "eject": (0.03, 0.07, 0.04), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, 0.32, 0.0)}
    return g.finish()


def scope(g, start, length, height, radius, bell, colour="black"):
    """A telescopic sight along the bore: an eyepiece at the back, a wider objective at the front,
    the turrets on top and to the right, two rings down to the receiver."""
    g.tube("scope tube", colour, radius, start, length, height, sides=12, bevel=0.003)
    g.cylinder("scope bell", colour, radius * 1.05, length * 0.28, (0, start + length * 0.86, height), (-90, 0, 0),
               sides=12, bevel=0.004, top_radius=bell)
    g.cylinder("eyepiece", colour, radius * 1.35, length * 0.2, (0, start + length * 0.08, height), (-90, 0, 0), sides=12,
               bevel=0.004, top_radius=radius)
    g.tube("front lens", "lens", bell * 0.85, start + length, 0.004, height, sides=12)
    g.tube("rear lens", "lens", radius * 1.15, start - 0.003, 0.004, height, sides=12)
    g.cylinder("turret", "metal", radius * 0.6, radius * 1.4, (0, start + length * 0.48, height + radius * 1.4),
               sides=8, bevel=0.002)
    g.cylinder("side turret", "metal", radius * 0.6, radius * 1.4, (radius * 1.4, start + length * 0.48, height),
               (0, 90, 0), sides=8, bevel=0.002)
    for y in (0.3, 0.68):
        g.box(f"scope ring {y}", "metal", (radius * 2.3, 0.018, height - 0.05), (0, start + length * y, 0.05 + (height - 0.05) / 2),
              bevel=0.004)
    return (0, start - 0.01, height)


def marksman(p):
    """A marksman rifle in walnut: a full wooden stock to the front of the handguard, a long steel
    barrel, a short box magazine and a scope for its reach."""
    g = Gun("LongwatchMarksman", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.14, 0.0022)
    bore = 0.042
    g.box("receiver", "metal", (0.046, 0.24, 0.05), (0, 0.06, 0.04), bevel=0.008, segments=2)
    g.box("stock front", "wood", (0.056, 0.34, 0.06), (0, 0.26, 0.022), bevel=0.016, segments=2)
    g.box("handguard top", "wood_dark", (0.04, 0.18, 0.02), (0, 0.34, 0.06), bevel=0.008)
    front = 0.43 + length
    g.tube("barrel", "metal", 0.012, 0.43, length, bore, sides=8)
    g.box("gas lock", "metal", (0.028, 0.04, 0.04), (0, 0.45, bore - 0.012), bevel=0.005)
    g.box("flash hider", "black", (0.026, 0.05, 0.026), (0, front + 0.02, bore), bevel=0.006)
    g.box("wrist", "wood", (0.044, 0.12, 0.07), (0, -0.02, 0.0), (-12, 0, 0), bevel=0.016, segments=2)
    pistol_grip(g, "wood", 0.09, rake=-28, width=0.04)
    g.box("stock", "wood", (0.046, 0.26, 0.09), (0, -0.2, 0.01), (-6, 0, 0), bevel=0.018, segments=2, taper=(1.0, 0.8))
    g.box("cheek rest", "wood_dark", (0.04, 0.14, 0.02), (0, -0.18, 0.062), bevel=0.008)
    g.box("butt plate", "metal", (0.05, 0.02, 0.11), (0, -0.33, 0.0), bevel=0.008)
    # A short box magazine of ten rounds.
    depth = 0.03 + 0.004 * rounds
    g.box("magazine", "metal", (0.03, 0.075, depth), (0, 0.1, -depth / 2), (5, 0, 0), bevel=0.006)
    g.box("magazine ribs", "metal_light", (0.032, 0.06, 0.006), (0, 0.1, -depth * 0.35), (5, 0, 0), bevel=0.002)
    trigger_guard(g, "metal", y=0.03, z=-0.03, length=0.065)
    g.box("operating rod", "worn", (0.014, 0.06, 0.014), (0.03, 0.12, 0.045), bevel=0.003)
    eyepiece = scope(g, -0.04, 0.28, 0.105, 0.017, 0.026)
    g.sockets = {"muzzle": (0, front + 0.046, bore), "eject": (0.03, 0.06, 0.05), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, 0.3, -0.01), "scope": eyepiece}
    return g.finish()


def sniper(p):
    """A bolt-action sniper rifle: a heavy barrel to a long reach, a big scope with a wide
    objective, a bolt handle on the right, a bipod folded under the forend and an olive stock
    with a cheek riser and a thumbhole grip."""
    g = Gun("RidgelineSniper", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.05, 0.0017)
    bore = 0.045
    g.tube("receiver", "metal", 0.022, -0.06, 0.3, bore, sides=10, bevel=0.004)
    g.box("stock fore", "polymer", (0.058, 0.38, 0.055), (0, 0.3, 0.018), bevel=0.016, segments=2)
    g.box("stock body", "polymer", (0.05, 0.2, 0.07), (0, 0.04, 0.012), bevel=0.014, segments=2)
    front = 0.44 + length
    g.tube("barrel", "metal", 0.019, 0.24, length + 0.2, bore, sides=10, bevel=0.002)
    g.tube("muzzle brake", "black", 0.024, front, 0.06, bore, sides=10, bevel=0.004)
    g.box("brake ports", "metal_light", (0.04, 0.008, 0.012), (0, front + 0.018, bore), bevel=0, repeat=(2, (0, 0.022, 0)))
    # The bolt: its handle turned down on the right, a ball to grip.
    g.tube("bolt", "worn", 0.013, -0.1, 0.06, bore, sides=8)
    g.box("bolt handle", "worn", (0.05, 0.01, 0.01), (0.03, -0.04, bore - 0.008), (0, 30, 0), bevel=0.002)
    g.box("bolt knob", "black", (0.022, 0.022, 0.022), (0.055, -0.04, bore - 0.024), bevel=0.006, segments=2)
    # A thumbhole stock: the grip joined to the butt under the eye.
    g.box("grip", "polymer", (0.04, 0.05, 0.1), (0, -0.015, -0.045), (-10, 0, 0), bevel=0.012, segments=2)
    g.box("thumbhole bridge", "polymer", (0.046, 0.14, 0.03), (0, -0.09, 0.045), bevel=0.01)
    g.box("butt lower", "polymer", (0.046, 0.2, 0.05), (0, -0.18, -0.045), (-8, 0, 0), bevel=0.012)
    g.box("butt", "polymer", (0.05, 0.09, 0.14), (0, -0.27, 0.0), bevel=0.016, segments=2)
    g.box("cheek riser", "tan", (0.042, 0.14, 0.026), (0, -0.18, 0.072), bevel=0.008)
    g.box("butt pad", "black", (0.054, 0.025, 0.15), (0, -0.325, 0.0), bevel=0.01)
    # An internal magazine: a floor plate as long as its five rounds.
    g.box("floor plate", "metal", (0.036, 0.02 + 0.012 * rounds, 0.016), (0, 0.09, -0.018), bevel=0.004)
    trigger_guard(g, "metal", y=0.025, z=-0.02, length=0.06)
    # The bipod, folded forward under the forend.
    g.box("bipod mount", "black", (0.03, 0.03, 0.02), (0, 0.47, -0.018), bevel=0.004)
    for x in (-0.014, 0.014):
        g.cylinder(f"bipod leg {x}", "black", 0.006, 0.2, (x, 0.57, -0.028), (90, 0, 0), sides=6, bevel=0)
        g.box(f"bipod foot {x}", "metal", (0.014, 0.02, 0.014), (x, 0.67, -0.028), bevel=0.003)
    eyepiece = scope(g, -0.08, 0.38, 0.112, 0.02, 0.034)
    g.sockets = {"muzzle": (0, front + 0.062, bore), "eject": (0.03, 0.0, 0.05), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, 0.32, -0.015), "scope": eyepiece}
    return g.finish()


def machine_gun(p):
    """A belt-fed machine gun: a heavy receiver with a top cover, a thick barrel in a vented heat
    shield with a carry handle, an ammunition box on the left as big as the belt it holds, the
    belt running into the receiver, a bipod and a stock."""
    g = Gun("FurnaceMG", p)
    rounds = FIGURES[g.name]["magazine"]
    length = barrel_length(g.name, 0.15, 0.003)
    bore = 0.045
    g.box("receiver", "metal", (0.07, 0.34, 0.08), (0, 0.08, 0.03), bevel=0.01, segments=2)
    g.box("top cover", "metal_light", (0.066, 0.2, 0.022), (0, 0.09, 0.08), bevel=0.008)
    g.box("cover latch", "worn", (0.03, 0.02, 0.012), (0, -0.005, 0.094), bevel=0.003)
    g.box("heat shield", "metal", (0.05, length * 0.7, 0.05), (0, 0.25 + length * 0.35, bore), bevel=0.01)
    g.box("shield vents", "black", (0.052, 0.018, 0.018), (0, 0.27, bore + 0.008), bevel=0.002,
          repeat=(5, (0, length * 0.12, 0)))
    front = 0.25 + length
    g.tube("barrel", "metal_light", 0.015, 0.25, length, bore, sides=10, bevel=0.002)
    g.cylinder("flash hider", "black", 0.016, 0.06, (0, front + 0.03, bore), (-90, 0, 0), sides=10, bevel=0.003,
               top_radius=0.022)
    g.box("carry handle", "polymer_dark", (0.02, 0.14, 0.02), (0, 0.32, bore + 0.07), bevel=0.008)
    for y in (0.27, 0.37):
        g.box(f"handle post {y}", "metal", (0.016, 0.016, 0.05), (0, y, bore + 0.045), bevel=0.004)
    g.box("front sight", "black", (0.01, 0.014, 0.04), (0, front - 0.03, bore + 0.03), bevel=0.003)
    g.box("rear sight", "black", (0.03, 0.02, 0.024), (0, 0.0, 0.102), bevel=0.005)
    # The ammunition box on the left, its size from the belt it holds, and the belt into the feed.
    can = 0.06 + 0.0009 * rounds
    g.box("ammo box", "polymer", (0.07, can, 0.11), (-0.07, 0.09, -0.03), bevel=0.01, segments=2)
    g.box("ammo box lid", "polymer_dark", (0.074, can + 0.004, 0.014), (-0.07, 0.09, 0.025), bevel=0.004)
    g.box("belt", "brass", (0.04, 0.012, 0.024), (-0.036, 0.055, 0.038), (0, 0, 0), bevel=0.003,
          repeat=(6, (0, 0.014, 0)))
    g.box("belt links", "black", (0.044, 0.08, 0.008), (-0.036, 0.09, 0.026), bevel=0.002)
    pistol_grip(g, "polymer_dark", 0.11, rake=-16, width=0.04)
    trigger_guard(g, "metal", y=0.03, z=-0.035, length=0.07)
    g.box("stock", "polymer_dark", (0.05, 0.22, 0.08), (0, -0.2, 0.03), bevel=0.016, segments=2, taper=(1.0, 0.85))
    g.box("butt pad", "black", (0.056, 0.03, 0.11), (0, -0.31, 0.02), bevel=0.01)
    # The bipod, standing down and forward.
    g.box("bipod mount", "black", (0.04, 0.03, 0.024), (0, front - 0.09, bore - 0.035), bevel=0.004)
    leg, splay = 0.2, math.radians(14)
    for side in (-1, 1):
        # Each leg splays out from the mount, its foot at its lower end.
        top = (side * 0.015, front - 0.09, bore - 0.04)
        foot = (top[0] + side * leg * math.sin(splay), top[1], top[2] - leg * math.cos(splay))
        g.cylinder(f"bipod leg {side}", "black", 0.007, leg, tuple((a + b) / 2 for a, b in zip(top, foot)),
                   (0, -side * math.degrees(splay), 0), sides=6, bevel=0)
        g.box(f"bipod foot {side}", "metal", (0.02, 0.03, 0.012), foot, bevel=0.003)
    g.box("charging handle", "worn", (0.03, 0.016, 0.014), (0.045, 0.15, 0.04), bevel=0.003)
    g.box("port", "black", (0.006, 0.06, 0.024), (0.036, 0.08, 0.03), bevel=0.002)
    g.sockets = {"muzzle": (0, front + 0.06, bore), "eject": (0.04, 0.08, 0.03), "grip_right": (0, -0.02, -0.05),
                 "grip_left": (0, 0.3, bore - 0.05)}
    return g.finish()


def main():
    out = kit.output_path()
    kit.reset_scene()
    palette = kit.Palette("guns", COLOURS, FINISHES)
    for build in (carbine, pistol, revolver, submachine_gun, shotgun, assault_rifle, marksman, sniper, machine_gun,
                  machine_pistol):
        build(palette)
    kit.export(out)


main()
