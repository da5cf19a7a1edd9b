"""The Cinder Line's kit: the front line in the burnt fields and the refinery behind it.

Props (each one root node standing on its origin, front towards -Y, with its collision boxes and
surface): a sandbag parapet, a trench's duckboards behind it, barbed wire on its pickets, a
dugout, a military truck, a jersey barrier, the pipeline's pillar and its span, a fuel tank,
the gate's wall and its tower, a cracking tower with its catwalks and ladder, a pipe rack, a
blast wall, a bund wall, a bunker, and the flare stack with its flame and red smoke. Scenery
(no collision: it lies underfoot or stands beyond the level's edge): the duckboards, burnt
wheat, a tree line, and a skyline of chimneys and tanks.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402
from ashfall import prop, roofed, scenery, weather  # noqa: E402

COLOURS = {
    "bag": "8f8160", "bag_dark": "6d6247", "plank": "6b5236", "plank_dark": "47361f", "wire": "52565a",
    "earth": "4a3d2e", "earth_dark": "33291f", "concrete": "8a877f", "concrete_dark": "5e5b55",
    "olive": "4f5a35", "olive_dark": "373f24", "canvas": "6f6b4c", "tyre": "1f1f21", "window": "2a3138",
    "steel": "7a8084", "steel_dark": "3d4246", "rust": "874628", "pipe": "9a9486", "tank_white": "c9c5b8",
    "hazard": "e0b030", "hazard_dark": "2b2b2b", "safety_red": "a33a2a", "flame": "ffd27a", "flame_outer": "ff7a2a",
    "smoke_red": "7a2e22", "smoke_dark": "3e2420", "wheat": "6b5a33", "wheat_burnt": "2f2822", "tree": "3c4a2c",
    "tree_dark": "2a3520", "trunk": "3b2e22", "concrete_light": "a7a398",
}
# What the cells are made of, where it shows up close.
RELIEFS = {
    "bag": "weave", "bag_dark": "weave", "canvas": "weave", "plank": "planks", "plank_dark": "planks",
    "concrete": "pitted", "concrete_dark": "pitted", "concrete_light": "pitted", "steel": "plated",
    "steel_dark": "plated", "pipe": "plated", "tank_white": "plated", "rust": "plated", "olive": "plated",
    "olive_dark": "plated",
}


def sandbag_wall(p):
    # A parapet of sandbags in staggered courses, 4 m long and chest high.
    length, height = 4.0, 1.25
    # The bags are rounded boxes a little larger than their place, so each course closes up,
    # over a core that fills what gaps are left.
    parts = [kit.box("core", p, "bag_dark", (length - 0.3, 0.36, height - 0.15), (0, 0, (height - 0.15) / 2), bevel=0)]
    courses = 4
    for row in range(courses):
        count = 6 if row % 2 == 0 else 5
        start = -(count - 1) * 0.67 / 2
        parts.append(kit.box("bags", p, "bag" if row % 2 == 0 else "bag_dark", (0.86, 0.6, 0.44),
                             (start, 0, 0.17 + row * 0.3), (0, 0, 4 - 3 * row), bevel=0, subdivide=1,
                             repeat=(count, (0.67, 0, 0))))
    return prop("sandbag_wall", parts, [((0, 0, height / 2), (length, 0.6, height))], "fabric")


def duckboards(p):
    # The trench floor behind a parapet: boards on runners over the mud, walked on, not stopped at.
    parts = [kit.box("mud", p, "earth_dark", (4.0, 1.6, 0.04), (0, 0, 0.01), bevel=0),
             kit.box("runner", p, "plank_dark", (4.0, 0.1, 0.06), (0, -0.5, 0.05), bevel=0, repeat=(2, (0, 1.0, 0))),
             kit.box("board", p, "plank", (0.18, 1.2, 0.04), (-1.9, 0, 0.1), bevel=0.01, repeat=(14, (0.29, 0, 0)))]
    obj = scenery("duckboards", parts, "wood")
    return obj


def barbed_wire(p):
    parts = []
    for x in (-1.8, 0.0, 1.8):
        parts.append(kit.box("picket", p, "plank_dark", (0.08, 0.08, 1.1), (x, 0, 0.55), (0, 18, 0), bevel=0))
        parts.append(kit.box("picket", p, "plank_dark", (0.08, 0.08, 1.1), (x, 0, 0.55), (0, -18, 0), bevel=0))
    for i in range(9):  # the coil, as loops along it
        parts.append(kit.cylinder("coil", p, "wire", 0.42, 0.03, (-1.9 + i * 0.48, 0, 0.5), (0, 80, 0), sides=8,
                                  bevel=0))
    return prop("barbed_wire", parts, [((0, 0, 0.5), (4.0, 0.9, 1.0))], "metal")


def dugout(p):
    width, depth, height = 8.0, 4.0, 2.4
    parts = [kit.box("earth", p, "earth", (width, depth, height), (0, 0, height / 2), bevel=0.3, subdivide=1),
             kit.box("beam", p, "plank_dark", (width - 1.0, 0.3, 0.3), (0, -depth / 2 + 0.1, height - 0.6), bevel=0.02),
             kit.box("door", p, "window", (1.4, 0.1, 1.6), (0, -depth / 2 - 0.02, 0.8), bevel=0),
             kit.box("bags", p, "bag", (width - 0.5, 0.6, 0.6), (0, -depth / 2 - 0.2, 0.3), bevel=0, subdivide=1)]
    return prop("dugout", parts, [((0, 0, height / 2), (width, depth + 0.4, height))], "earth")


def truck(p):
    # A military truck, cab at the front (-Y), canvas over the bed.
    width, length = 2.4, 6.5
    parts = [kit.box("chassis", p, "olive_dark", (width - 0.3, length, 0.4), (0, 0, 0.8), bevel=0.03),
             kit.box("cab", p, "olive", (width, 1.8, 1.6), (0, -length / 2 + 0.9, 1.8), bevel=0.08),
             kit.box("windscreen", p, "window", (width - 0.3, 0.05, 0.6), (0, -length / 2 - 0.01, 2.2), bevel=0),
             kit.box("bonnet", p, "olive", (width - 0.2, 0.9, 0.9), (0, -length / 2 - 0.3, 1.35), bevel=0.06),
             kit.box("bed", p, "olive_dark", (width, length - 2.0, 0.6), (0, 0.9, 1.3), bevel=0.03),
             kit.box("canvas", p, "canvas", (width - 0.05, length - 2.1, 1.5), (0, 0.9, 2.3), bevel=0.15, subdivide=1)]
    for y in (-length / 2 + 0.8, 0.9, length / 2 - 0.9):
        for x in (-width / 2 + 0.1, width / 2 - 0.1):
            parts.append(kit.cylinder("wheel", p, "tyre", 0.5, 0.35, (x, y, 0.5), (0, 90, 0), sides=12, bevel=0.04))
    return prop("truck", parts, [((0, 0, 1.5), (width, length + 0.6, 3.0))], "metal")


def jersey_barrier(p):
    parts = [kit.box("barrier", p, "concrete_light", (3.0, 0.8, 1.1), (0, 0, 0.55), bevel=0.04, taper=(1.0, 0.45)),
             kit.box("stripe", p, "hazard", (0.5, 0.74, 0.2), (-0.9, 0, 0.3), bevel=0, repeat=(3, (0.9, 0, 0)))]
    return prop("jersey_barrier", parts, [((0, 0, 0.55), (3.0, 0.8, 1.1))], "concrete")


def pipe_pillar(p):
    parts = [kit.box("pillar", p, "concrete", (1.5, 1.5, 6.0), (0, 0, 3.0), bevel=0.05, taper=(0.8, 0.8)),
             kit.box("saddle", p, "steel_dark", (1.6, 1.0, 0.3), (0, 0, 6.0), bevel=0.03)]
    return prop("pipe_pillar", parts, [((0, 0, 3.0), (1.5, 1.5, 6.0))], "concrete")


def pipe_span(p):
    # Sixteen metres of the pipeline along Y, lying on the pillars' saddles at six metres.
    length = 16.0
    parts = [kit.cylinder("pipe", p, "pipe", 0.6, length, (0, 0, 6.75), (90, 0, 0), sides=14, bevel=0.02)]
    for y in (-length / 2 + 0.3, 0.0, length / 2 - 0.3):
        parts.append(kit.cylinder("flange", p, "steel_dark", 0.68, 0.2, (0, y, 6.75), (90, 0, 0), sides=14, bevel=0.02))
    return prop("pipe_span", parts, [((0, 0, 6.75), (1.2, length, 1.2))], "metal")


def fuel_tank(p):
    radius, height = 2.0, 4.5
    parts = [kit.cylinder("tank", p, "tank_white", radius, height, (0, 0, height / 2), sides=18, bevel=0.05),
             kit.cylinder("roof", p, "tank_white", radius, 0.5, (0, 0, height + 0.25), sides=18, top_radius=0.4,
                          bevel=0.03),
             kit.cylinder("band", p, "safety_red", radius + 0.02, 0.4, (0, 0, height * 0.7), sides=18, bevel=0),
             kit.box("ladder", p, "steel_dark", (0.5, 0.08, height), (0.6, -radius - 0.05, height / 2), bevel=0),
             kit.cylinder("rust", p, "rust", radius + 0.01, 0.4, (0, 0, 0.2), sides=18, bevel=0)]
    return prop("fuel_tank", parts, [((0, 0, height / 2), (2 * radius, 2 * radius, height))], "metal")


def gate_wall(p):
    length, height = 8.0, 4.0
    parts = [kit.box("wall", p, "concrete", (length, 1.5, height), (0, 0, height / 2), bevel=0.05),
             kit.box("coping", p, "concrete_dark", (length, 1.7, 0.25), (0, 0, height + 0.1), bevel=0.03),
             kit.box("wire", p, "wire", (length, 0.1, 0.5), (0, 0, height + 0.5), bevel=0)]
    for i in range(8):
        parts.append(kit.box("stripe", p, "hazard" if i % 2 == 0 else "hazard_dark", (1.0, 1.54, 0.4),
                             (-length / 2 + 0.5 + i, 0, 0.6), bevel=0))
    return prop("gate_wall", parts, [((0, 0, height / 2), (length, 1.5, height))], "concrete")


def gate_tower(p):
    extra = [kit.box("post", p, "steel_dark", (0.2, 0.2, 2.4), (x, y, 6.8), bevel=0)
             for x in (-1.8, 1.8) for y in (-1.8, 1.8)]
    extra += [kit.box("roof", p, "olive_dark", (4.4, 4.4, 0.25), (0, 0, 8.1), bevel=0.04),
              kit.box("searchlight", p, "steel", (0.5, 0.6, 0.4), (1.2, -1.6, 6.4), bevel=0.05),
              kit.box("slit", p, "window", (2.0, 0.1, 0.4), (0, -2.02, 3.6), bevel=0)]
    return roofed(p, "gate_tower", (4.0, 4.0, 5.0), "concrete", "concrete_dark", "concrete", extra)


def cracking_tower(p):
    # A column on its plinth, ringed by catwalks with rails, a caged ladder up its front.
    radius, height = 1.5, 14.0
    parts = [kit.box("plinth", p, "concrete", (3.5, 3.5, 1.0), (0, 0, 0.5), bevel=0.05),
             kit.cylinder("column", p, "steel", radius, height, (0, 0, 1.0 + height / 2), sides=16, bevel=0.03),
             kit.cylinder("cap", p, "steel", radius, 0.8, (0, 0, 1.4 + height), sides=16, top_radius=0.5, bevel=0.02),
             kit.cylinder("vent", p, "steel_dark", 0.25, 2.0, (0, 0, 2.6 + height), sides=8, bevel=0),
             kit.box("ladder", p, "hazard", (0.5, 0.1, height - 1.0), (0, -radius - 0.25, 1.5 + height / 2), bevel=0),
             kit.box("cage", p, "steel_dark", (0.8, 0.6, height - 3.0), (0, -radius - 0.4, 3.0 + height / 2), bevel=0)]
    for z in (5.0, 10.0):
        parts.append(kit.cylinder("catwalk", p, "steel_dark", radius + 0.8, 0.1, (0, 0, z), sides=16, bevel=0))
        parts.append(kit.cylinder("rail", p, "hazard", radius + 0.85, 0.06, (0, 0, z + 1.0), sides=16, bevel=0))
    for angle in range(0, 360, 60):  # the rails' posts
        x, y = math.cos(math.radians(angle)) * (radius + 0.8), math.sin(math.radians(angle)) * (radius + 0.8)
        parts.append(kit.box("rail post", p, "hazard", (0.06, 0.06, 1.0), (x, y, 5.5), bevel=0, repeat=(2, (0, 0, 5.0))))
    return prop("cracking_tower", parts, [((0, 0, 7.7), (3.5, 3.5, 15.4))], "metal")


def pipe_rack(p):
    parts = []
    for x in (-2.7, 2.7):
        parts.append(kit.box("leg", p, "steel_dark", (0.2, 1.0, 1.6), (x, 0, 0.8), bevel=0.01))
    for i, (z, colour) in enumerate(((0.5, "pipe"), (0.95, "safety_red"), (1.4, "pipe"))):
        parts.append(kit.cylinder("pipe", p, colour, 0.22, 6.0, (0, -0.25 + 0.25 * (i % 2), z), (0, 90, 0), sides=10,
                                  bevel=0))
    parts.append(kit.cylinder("valve", p, "safety_red", 0.3, 0.1, (1.0, -0.55, 0.95), (90, 0, 0), sides=10, bevel=0))
    return prop("pipe_rack", parts, [((0, 0, 0.8), (6.0, 1.2, 1.6))], "metal")


def blast_wall(p):
    parts = [kit.box("wall", p, "concrete", (7.0, 1.0, 2.2), (0, 0, 1.1), bevel=0.05),
             kit.box("buttress", p, "concrete_dark", (0.4, 0.6, 2.0), (-3.0, 0.7, 1.0), bevel=0.03, taper=(1.0, 0.3),
                     repeat=(4, (2.0, 0, 0))),
             kit.box("stripe", p, "hazard", (7.02, 1.02, 0.2), (0, 0, 1.9), bevel=0)]
    return prop("blast_wall", parts, [((0, 0, 1.1), (7.0, 1.0, 2.2))], "concrete")


def bund_wall(p):
    parts = [kit.box("bund", p, "concrete_dark", (8.0, 1.0, 1.3), (0, 0, 0.65), bevel=0.06, taper=(1.0, 0.7))]
    return prop("bund_wall", parts, [((0, 0, 0.65), (8.0, 1.0, 1.3))], "concrete")


def cinder_bunker(p):
    extra = [kit.box("slit", p, "window", (5.0, 0.1, 0.35), (0, -2.52, 1.8), bevel=0),
             kit.box("earth", p, "earth", (9.0, 1.2, 1.2), (0, -2.7, 0.4), bevel=0, subdivide=1)]
    return roofed(p, "cinder_bunker", (8.0, 5.0, 2.6), "concrete", "concrete_dark", "concrete", extra)


def flare_stack(p):
    # The stack: a lattice-braced column fourteen metres up, the flame at its tip and the red
    # smoke rolling off it.
    height = 14.0
    parts = [kit.box("base", p, "concrete", (3.0, 3.0, 1.0), (0, 0, 0.5), bevel=0.05),
             kit.cylinder("stack", p, "steel_dark", 0.7, height, (0, 0, height / 2), sides=12, top_radius=0.5, bevel=0.02),
             kit.cylinder("tip", p, "rust", 0.65, 1.0, (0, 0, height + 0.3), sides=12, bevel=0.02)]
    for angle in (45, 135, 225, 315):
        x, y = math.cos(math.radians(angle)) * 1.3, math.sin(math.radians(angle)) * 1.3
        parts.append(kit.box("stay", p, "steel", (0.12, 0.12, height - 2.0), (x * 0.6, y * 0.6, height / 2 - 1.0),
                             (-y * 6, x * 6, 0), bevel=0))
    for i in range(4):  # the red bands that mark it for aircraft
        parts.append(kit.cylinder("band", p, "safety_red", 0.62 - i * 0.03, 0.6, (0, 0, 3.0 + i * 3.0), sides=12, bevel=0))
    parts += [kit.cylinder("flame", p, "flame_outer", 1.1, 3.2, (0, 0, height + 2.4), sides=10, top_radius=0.1, bevel=0),
              kit.cylinder("core", p, "flame", 0.6, 2.0, (0, 0, height + 1.8), sides=8, top_radius=0.05, bevel=0)]
    for i, (x, z, size) in enumerate(((0.8, 4.5, 2.2), (2.4, 5.6, 2.8), (4.4, 6.3, 3.4), (6.8, 6.8, 3.8))):
        parts.append(kit.box("smoke", p, "smoke_red" if i % 2 == 0 else "smoke_dark", (size, size * 0.8, size * 0.7),
                             (x, 0.3 * i, height + z), (0, 10 * i, 15 * i), bevel=0, subdivide=1))
    return prop("flare_stack", parts, [((0, 0, 7.0), (3.0, 3.0, 14.0))], "metal")


def burnt_wheat(p):
    # Tufts of wheat, most of them burnt black, over a strip of earth.
    parts = [kit.box("earth", p, "earth", (60.0, 14.0, 0.04), (0, 0, -0.01), bevel=0)]
    for i in range(70):
        x = -29.0 + (i * 37 % 70) * 0.83
        y = -6.0 + (i * 53 % 29) * 0.42
        colour = "wheat" if i % 3 == 0 else "wheat_burnt"
        parts.append(kit.cylinder("tuft", p, colour, 0.45, 0.9 + (i % 4) * 0.15, (x, y, 0.45), sides=5, top_radius=0.15,
                                  bevel=0))
    return scenery("burnt_wheat", parts, "earth")


def tree_line(p):
    parts = []
    for i in range(16):
        x = -36.0 + i * 4.8 + (i * 7 % 3) * 0.6
        height = 5.0 + (i * 29 % 5) * 0.8
        parts.append(kit.cylinder("trunk", p, "trunk", 0.25, height * 0.4, (x, 0, height * 0.2), sides=6, bevel=0))
        parts.append(kit.cylinder("crown", p, "tree" if i % 2 else "tree_dark", 2.0, height * 0.8, (x, 0, height * 0.7),
                                  sides=7, top_radius=0.2, bevel=0))
    return scenery("tree_line", parts, "earth")


def chimney_skyline(p):
    parts = []
    for i in range(8):
        x = -35.0 + i * 10.0
        height = 12.0 + (i * 31 % 4) * 3.5
        parts.append(kit.cylinder("chimney", p, "concrete_dark" if i % 2 else "concrete", 1.2, height, (x, 0, height / 2),
                                  sides=10, top_radius=0.9, bevel=0))
        parts.append(kit.cylinder("band", p, "safety_red", 0.95, 1.2, (x, 0, height - 1.2), sides=10, bevel=0))
        parts.append(kit.cylinder("tank", p, "tank_white", 3.5, 5.0, (x + 5.0, 2.0, 2.5), sides=14, bevel=0))
        parts.append(kit.box("shed", p, "steel_dark", (6.0, 5.0, 4.0), (x + 1.0, 6.0, 2.0), bevel=0.05))
    return scenery("chimney_skyline", parts, "concrete")


def main():
    out = kit.output_path()
    kit.reset_scene()
    palette = kit.Palette("cinder", COLOURS, columns=8)
    kit.Relief(palette, RELIEFS)
    for build in (sandbag_wall, duckboards, barbed_wire, dugout, truck, jersey_barrier, pipe_pillar, pipe_span,
                  fuel_tank, gate_wall, gate_tower, cracking_tower, pipe_rack, blast_wall, bund_wall, cinder_bunker,
                  flare_stack, burnt_wheat, tree_line, chimney_skyline):
        build(palette)
    weather(palette)
    kit.export(out, shading=True)


if __name__ == "__main__":
    main()
