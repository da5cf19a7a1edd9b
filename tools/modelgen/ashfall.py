"""Operation Ashfall's kit: the harbour town's props and the scenery beyond its streets.

Props (each one root node standing on its origin, front towards -Y, with its collision boxes and
surface): the sea wall, beach hedgehogs, a breakwater, a beached landing craft, a fishing boat on
its trestles, market stalls under striped awnings, fish crates, a heap of nets, a bollard, a
harbour crane on its four legs, a stack of containers, a warehouse, a lamp post, and the
buildings whose flat tops hold a post (the beach bunker, a market house, the lighthouse on its
battery). Scenery (no collision: it stands beyond the level's edge): the sea, the dunes, a row of
harbour houses and the beach's sand, sloping into the water.
"""

import math
import os
import sys

import bmesh
import bpy

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

COLOURS = {
    "concrete": "9a968c", "concrete_dark": "6d6a63", "ash_sand": "a59c8a", "sand_dark": "857c6a",
    "rust": "8e4a2a", "steel": "5b6166", "steel_dark": "383c40", "hull_grey": "66717a",
    "wood": "9c7446", "wood_dark": "5e4329", "boat_red": "a8392c", "boat_white": "dcd6c8",
    "awning_red": "b8402f", "awning_cream": "e6dcc2", "awning_blue": "2f5d86", "net_green": "4f6b4a",
    "float_orange": "e07a2a", "fish_silver": "b9c2c6", "ice": "d4e2e6", "crane_yellow": "d9a521",
    "crane_dark": "8a6a18", "container_blue": "2f6f8f", "container_red": "9a3b2b", "container_green": "3d6b48",
    "brick": "8c5a44", "roof_slate": "4a4f57", "window": "2a3138", "lamp_glass": "f3e6b0",
    "plaster": "c8bba2", "plaster_blue": "8fa6b3", "lighthouse_white": "e8e4da", "lighthouse_red": "b3362c",
    "sea": "4d6b78", "grass": "6f7450", "door": "3b4a5a", "hazard": "e0b030", "ammo_green": "4c5a32",
    "brass": "c9a042",
}
# What the cells are made of, where it shows up close.
RELIEFS = {
    "concrete": "pitted", "concrete_dark": "pitted", "container_blue": "corrugated", "container_red": "corrugated",
    "container_green": "corrugated", "wood": "planks", "wood_dark": "planks", "brick": "bricks", "steel": "plated",
    "steel_dark": "plated", "hull_grey": "plated", "rust": "plated", "crane_yellow": "plated", "crane_dark": "plated",
    "net_green": "weave",
}


def weather(palette):
    """Every prop's finish once it is built: its relief and the occlusion of what it stands on.
    Scenery is seen from too far off for either, but for what lies underfoot (no higher than a
    step), which is seen close and takes the relief."""
    for obj in sorted(bpy.context.scene.objects, key=lambda o: o.name):
        if obj.type == "MESH" and obj.parent is None:
            standing = bool(obj.get("collision"))
            underfoot = max(v.co.z for v in obj.data.vertices) < 0.3
            kit.weather(obj, palette, relief=standing or underfoot, occlusion=standing)


def prop(name, parts, boxes, surface):
    obj = kit.join(name, parts)
    kit.collision_boxes(obj, boxes)
    obj["surface"] = surface
    return obj


def scenery(name, parts, surface):
    """Seen but never reached: nothing to collide with."""
    obj = kit.join(name, parts)
    obj["collision"] = []
    obj["surface"] = surface
    return obj


def sea_wall(p):
    length, depth, height = 8.0, 1.2, 1.4
    parts = [kit.box("wall", p, "concrete", (length, depth, height - 0.2), (0, 0, (height - 0.2) / 2), bevel=0.05),
             kit.box("coping", p, "concrete_dark", (length, depth + 0.2, 0.2), (0, 0, height - 0.1), bevel=0.04)]
    for x in (-3.0, 0.0, 3.0):  # buttresses on the sea side
        parts.append(kit.box("buttress", p, "concrete_dark", (0.5, 0.4, height - 0.3), (x, -depth / 2 - 0.15, (height - 0.3) / 2),
                             bevel=0.04, taper=(1.0, 0.4)))
    return prop("sea_wall", parts, [((0, 0, height / 2), (length, depth + 0.6, height))], "concrete")


def hedgehog(p):
    # Three steel beams crossed at the middle, a landing's obstacle left on the sand.
    parts = []
    for rotation in ((0, 55, 0), (0, -55, 90), (55, 0, 45)):
        parts.append(kit.box("beam", p, "rust", (0.22, 0.22, 1.9), (0, 0, 0.65), rotation, bevel=0.03))
    return prop("hedgehog", parts, [((0, 0, 0.65), (1.4, 1.4, 1.3))], "metal")


def breakwater(p):
    # Tumbled concrete blocks in a long mound.
    parts = []
    blocks = [(-2.4, 0.1, 0.55, 1.3, 15), (-1.1, -0.2, 0.6, 1.4, -10), (0.2, 0.15, 0.6, 1.5, 25), (1.5, -0.1, 0.55, 1.3, -5),
              (2.6, 0.2, 0.5, 1.2, 12), (-1.7, 0.1, 1.3, 1.0, 30), (0.9, 0.0, 1.35, 1.1, -20)]
    for i, (x, y, z, size, turn) in enumerate(blocks):
        parts.append(kit.box("block", p, "concrete" if i % 2 else "concrete_dark", (size, size, size), (x, y, z),
                             (turn * 0.3, turn * 0.2, turn), bevel=0.08))
    return prop("breakwater", parts, [((0, 0, 0.9), (6.0, 1.6, 1.8))], "concrete")


def landing_craft(p):
    # A beached landing craft, its ramp down on the sand towards -Y.
    length, width, height = 8.0, 3.6, 2.0
    parts = [kit.box("hull", p, "hull_grey", (width, length, height), (0, 0, height / 2), bevel=0.08, taper=(1.05, 1.0)),
             kit.box("deck", p, "steel_dark", (width - 0.5, length - 1.0, 0.1), (0, 0.3, height - 0.3), bevel=0),
             kit.box("ramp", p, "steel", (width - 0.3, 2.6, 0.18), (0, -length / 2 - 1.1, 0.55), (-22, 0, 0), bevel=0.03),
             kit.box("wheelhouse", p, "hull_grey", (1.8, 1.6, 1.3), (0, length / 2 - 1.2, height + 0.65), bevel=0.06),
             kit.box("windows", p, "window", (1.6, 1.62, 0.3), (0, length / 2 - 1.2, height + 0.95), bevel=0),
             kit.box("stripe", p, "rust", (width + 0.04, length - 0.4, 0.35), (0, 0, 0.3), bevel=0)]
    return prop("landing_craft", parts, [((0, 0, height / 2), (width, length, height)),
                                         ((0, length / 2 - 1.2, height + 0.65), (1.8, 1.6, 1.3))], "metal")


def fishing_boat(p):
    # A fishing boat hauled up on timber trestles, its cabin aft.
    length, beam = 7.0, 2.4
    bm = bmesh.new()
    # The hull: a prism whose keel narrows to a point at the bow (+X).
    section = [(-beam / 2, 1.5), (beam / 2, 1.5), (beam * 0.3, 0.5), (-beam * 0.3, 0.5)]
    aft = [bm.verts.new((-length / 2, y, z)) for y, z in section]
    mid = [bm.verts.new((length * 0.2, y, z)) for y, z in section]
    bow = bm.verts.new((length / 2, 0, 1.6))
    keel = bm.verts.new((length / 2 - 0.4, 0, 0.6))
    bm.faces.new(list(reversed(aft)))
    for i in range(4):
        bm.faces.new((aft[i], aft[(i + 1) % 4], mid[(i + 1) % 4], mid[i]))
    bm.faces.new((mid[0], mid[1], bow))
    bm.faces.new((mid[1], mid[2], keel, bow))
    bm.faces.new((mid[2], mid[3], keel))
    bm.faces.new((mid[3], mid[0], bow, keel))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    hull = kit.shaped("hull", p, bm, lambda face: "boat_red" if face.calc_center_median().z < 1.0 else "boat_white", bevel=0.04)
    parts = [hull,
             kit.box("cabin", p, "boat_white", (1.8, 1.7, 1.3), (-1.8, 0, 2.15), bevel=0.06),
             kit.box("cabin roof", p, "boat_red", (2.0, 1.9, 0.12), (-1.8, 0, 2.85), bevel=0.03),
             kit.box("cabin windows", p, "window", (1.82, 1.72, 0.35), (-1.8, 0, 2.4), bevel=0),
             kit.cylinder("mast", p, "wood_dark", 0.06, 3.0, (0.6, 0, 3.0), sides=6, bevel=0)]
    for x in (-2.2, 0.2, 2.0):  # the trestles
        parts.append(kit.box("trestle", p, "wood_dark", (0.3, beam * 0.8, 0.6), (x, 0, 0.3), bevel=0.02))
    return prop("fishing_boat", parts, [((0, 0, 0.95), (length, beam, 1.9)), ((-1.8, 0, 2.15), (1.8, 1.7, 1.3))], "wood")


def stall(p, name, stripe):
    # A market stall: a counter of fish on ice in front, posts and a striped awning above.
    width, depth = 4.5, 1.4
    parts = [kit.box("counter", p, "wood", (width, depth, 1.0), (0, 0, 0.5), bevel=0.04),
             kit.box("counter top", p, "ice", (width - 0.2, depth - 0.2, 0.1), (0, 0, 1.05), bevel=0.02),
             kit.box("fish", p, "fish_silver", (0.32, 0.1, 0.08), (-1.6, -0.25, 1.13), (0, 0, 20), bevel=0.02,
                     repeat=(9, (0.4, 0.05, 0))),
             kit.box("front board", p, "wood_dark", (width + 0.05, 0.06, 0.3), (0, -depth / 2 - 0.02, 0.8), bevel=0.01)]
    for x in (-width / 2 + 0.1, width / 2 - 0.1):
        for y in (-depth / 2 - 0.2, depth / 2):
            parts.append(kit.cylinder("post", p, "wood_dark", 0.06, 2.5, (x, y, 1.25), sides=6, bevel=0))
    stripes = 6
    for i in range(stripes):
        colour = stripe if i % 2 == 0 else "awning_cream"
        parts.append(kit.box("awning", p, colour, (width / stripes + 0.01, depth + 0.9, 0.06),
                             (-width / 2 + (i + 0.5) * width / stripes, -0.25, 2.5), (-12, 0, 0), bevel=0.0))
    return prop(name, parts, [((0, 0, 0.55), (width, depth, 1.1)), ((0, -0.25, 2.5), (width, depth + 0.9, 0.2))], "wood")


def fish_crates(p):
    parts = []
    for i, (x, y, z) in enumerate(((-0.36, 0, 0.25), (0.36, 0.02, 0.25), (0, 0.0, 0.75), (-0.36, 0.0, 1.25))):
        parts.append(kit.box("crate", p, "wood" if i % 2 else "wood_dark", (0.7, 1.2, 0.5), (x, y, z), bevel=0.03))
        parts.append(kit.box("ice", p, "ice", (0.6, 1.1, 0.05), (x, y, z + 0.24), bevel=0))
    return prop("fish_crates", parts, [((0, 0, 0.75), (1.4, 1.2, 1.5))], "wood")


def nets(p):
    parts = [kit.box("pallet", p, "wood_dark", (2.0, 1.2, 0.15), (0, 0, 0.075), bevel=0.02),
             kit.box("heap", p, "net_green", (1.9, 1.1, 0.9), (0, 0, 0.55), bevel=0, subdivide=2)]
    for x, y in ((-0.6, -0.45), (0.1, -0.5), (0.7, -0.3), (-0.2, 0.45)):
        parts.append(kit.cylinder("float", p, "float_orange", 0.11, 0.18, (x, y, 0.7), (90, 0, 0), sides=8, bevel=0.03))
    return prop("nets", parts, [((0, 0, 0.5), (2.0, 1.2, 1.0))], "fabric")


def bollard(p):
    parts = [kit.cylinder("bollard", p, "steel_dark", 0.22, 0.7, (0, 0, 0.35), sides=10, bevel=0.03),
             kit.cylinder("cap", p, "steel_dark", 0.3, 0.12, (0, 0, 0.74), sides=10, bevel=0.03)]
    return prop("bollard", parts, [((0, 0, 0.4), (0.6, 0.6, 0.8))], "metal")


def crane(p):
    # A harbour crane: four legs on a 9 x 8 m base, the portal over them, the machinery house and
    # the boom reaching out over the water towards +X.
    half_x, half_y, leg_height = 4.5, 4.0, 9.0
    parts = []
    for x in (-half_x, half_x):
        for y in (-half_y, half_y):
            parts.append(kit.box("leg", p, "crane_yellow", (0.9, 0.9, leg_height), (x, y, leg_height / 2), bevel=0.05,
                                 taper=(0.7, 0.7)))
            parts.append(kit.box("bogie", p, "steel_dark", (1.4, 1.6, 0.6), (x, y, 0.3), bevel=0.04))
        parts.append(kit.box("cross beam", p, "crane_dark", (0.5, 2 * half_y, 0.5), (x, 0, leg_height * 0.45), bevel=0.03))
    for y in (-half_y, half_y):
        parts.append(kit.box("portal", p, "crane_yellow", (2 * half_x + 0.9, 0.9, 1.0), (0, y, leg_height + 0.5), bevel=0.05))
    parts += [kit.box("house", p, "crane_yellow", (5.0, 6.0, 3.2), (-0.5, 0, leg_height + 2.6), bevel=0.08),
              kit.box("house windows", p, "window", (5.02, 6.02, 0.5), (-0.5, 0, leg_height + 3.2), bevel=0),
              kit.box("cab", p, "crane_dark", (1.6, 1.6, 1.4), (3.2, -2.0, leg_height + 1.2), bevel=0.05),
              kit.box("boom", p, "crane_yellow", (26.0, 1.0, 1.2), (13.0, 0, leg_height + 4.6), (0, -6, 0), bevel=0.05,
                      taper=(1.0, 0.7)),
              kit.box("a-frame", p, "crane_dark", (0.6, 0.6, 5.0), (-1.5, 0, leg_height + 6.5), (0, 20, 0), bevel=0.03),
              kit.box("hazard", p, "hazard", (0.95, 0.95, 0.4), (half_x, -half_y, 1.2), bevel=0)]
    parts.append(kit.cylinder("hook cable", p, "steel_dark", 0.04, 6.0, (18.0, 0, leg_height + 0.4), sides=4, bevel=0))
    parts.append(kit.box("hook", p, "steel_dark", (0.5, 0.5, 0.6), (18.0, 0, leg_height - 2.8), bevel=0.04))
    boxes = [((x, y, leg_height / 2), (1.4, 1.6, leg_height)) for x in (-half_x, half_x) for y in (-half_y, half_y)]
    return prop("crane", parts, boxes, "metal")


def container_stack(p):
    length, width, height = 6.06, 2.44, 2.59
    parts = []
    for z, colour in ((0, "container_blue"), (height, "container_red")):
        parts.append(kit.box("container", p, colour, (length, width, height - 0.04), (0, 0, z + height / 2), bevel=0.04))
        # In two halves, each no longer than the sheet's relief, so its ribs keep their pitch.
        half = (length - 0.6) / 2
        parts.append(kit.box("ribs", p, colour, (half, width + 0.06, height - 0.5), (-half / 2, 0, z + height / 2),
                             bevel=0.0, repeat=(2, (half, 0, 0))))
        for x in (-length / 2 + 0.1, length / 2 - 0.1):
            parts.append(kit.box("frame", p, "steel_dark", (0.22, width + 0.04, height), (x, 0, z + height / 2), bevel=0.02))
        parts.append(kit.box("rust", p, "rust", (1.2, width + 0.08, 0.4), (1.5, 0, z + 0.4), bevel=0))
    return prop("container_stack", parts, [((0, 0, height), (length, width, 2 * height))], "metal")


def warehouse(p):
    # A long brick shed with a roller door in its front and a shallow roof.
    width, depth, height = 9.0, 12.0, 5.0
    parts = [kit.box("walls", p, "brick", (width, depth, height), (0, 0, height / 2), bevel=0.05),
             kit.box("plinth", p, "concrete_dark", (width + 0.1, depth + 0.1, 0.5), (0, 0, 0.25), bevel=0.03),
             kit.box("roof", p, "roof_slate", (width + 0.6, depth + 0.6, 0.35), (0, 0, height + 0.2), bevel=0.05),
             kit.box("ridge", p, "roof_slate", (width * 0.6, depth + 0.6, 0.8), (0, 0, height + 0.55), bevel=0.1,
                     taper=(0.3, 1.0)),
             kit.box("door", p, "door", (3.6, 0.1, 3.4), (0, -depth / 2 - 0.03, 1.7), bevel=0.02),
             kit.box("door lintel", p, "concrete", (4.2, 0.2, 0.3), (0, -depth / 2 - 0.05, 3.55), bevel=0.02),
             kit.box("sign", p, "awning_cream", (3.0, 0.08, 0.6), (0, -depth / 2 - 0.05, 4.3), bevel=0.01)]
    for side in (-1, 1):
        parts.append(kit.box("windows", p, "window", (0.12, 1.2, 0.9), (side * (width / 2 + 0.01), -4.0, 3.3), bevel=0,
                             repeat=(4, (0, 2.7, 0))))
    return prop("warehouse", parts, [((0, 0, height / 2), (width, depth, height))], "concrete")


def ammo_crate(p):
    # Olive green with a yellow band and stencil, its lid open a crack: the level's resupply.
    parts = [kit.box("crate", p, "ammo_green", (1.1, 0.6, 0.5), (0, 0, 0.25), bevel=0.03),
             kit.box("lid", p, "ammo_green", (1.14, 0.64, 0.08), (0, 0.04, 0.55), (6, 0, 0), bevel=0.02),
             kit.box("band", p, "hazard", (1.12, 0.62, 0.08), (0, 0, 0.18), bevel=0),
             kit.box("stencil", p, "awning_cream", (0.5, 0.02, 0.12), (0, -0.31, 0.36), bevel=0),
             kit.box("rounds", p, "brass", (0.9, 0.4, 0.06), (0, 0, 0.49), bevel=0.0)]
    for x in (-0.6, 0.6):
        parts.append(kit.box("handle", p, "steel_dark", (0.06, 0.25, 0.08), (x, 0, 0.38), bevel=0.01))
    return prop("ammo_crate", parts, [((0, 0, 0.3), (1.1, 0.64, 0.6))], "wood")


def lamp_post(p):
    parts = [kit.cylinder("base", p, "steel_dark", 0.16, 0.5, (0, 0, 0.25), sides=8, bevel=0.02),
             kit.cylinder("pole", p, "steel_dark", 0.07, 4.4, (0, 0, 2.4), sides=8, bevel=0),
             kit.box("arm", p, "steel_dark", (0.9, 0.08, 0.08), (0.4, 0, 4.5), bevel=0),
             kit.box("lamp", p, "lamp_glass", (0.35, 0.25, 0.2), (0.85, 0, 4.38), bevel=0.03, taper=(1.4, 1.4))]
    return prop("lamp_post", parts, [((0, 0, 2.3), (0.35, 0.35, 4.6))], "metal")


def roofed(p, name, size, walls, parapet_colour, surface, extra=()):
    """A building whose flat top is a post: its body of `size` and a parapet along its front
    edge (-Y), as the layouts' platforms are."""
    width, depth, height = size
    parts = [kit.box("body", p, walls, (width, depth, height), (0, 0, height / 2), bevel=0.06),
             kit.box("parapet", p, parapet_colour, (width, 0.4, 1.05), (0, -depth / 2 + 0.2, height + 0.525), bevel=0.04),
             kit.box("plinth", p, "concrete_dark", (width + 0.1, depth + 0.1, 0.4), (0, 0, 0.2), bevel=0.03)]
    parts += list(extra)
    boxes = [((0, 0, height / 2), (width, depth, height)), ((0, -depth / 2 + 0.2, height + 0.525), (width, 0.4, 1.05))]
    return prop(name, parts, boxes, surface)


def bunker(p):
    width, depth, height = 7.0, 4.0, 2.4
    extra = [kit.box("slit", p, "window", (4.0, 0.1, 0.35), (0, -depth / 2 - 0.02, 1.7), bevel=0),
             kit.box("sand bank", p, "ash_sand", (width + 1.2, 1.2, 1.2), (0, -depth / 2 - 0.3, 0.4), bevel=0, subdivide=1)]
    return roofed(p, "bunker", (width, depth, height), "concrete", "concrete_dark", "concrete", extra)


def market_house(p):
    width, depth, height = 10.0, 6.0, 3.2
    extra = [kit.box("shop front", p, "window", (6.0, 0.1, 1.6), (-1.0, -depth / 2 - 0.02, 1.3), bevel=0),
             kit.box("door", p, "door", (1.1, 0.1, 2.2), (3.4, -depth / 2 - 0.02, 1.1), bevel=0),
             kit.box("awning", p, "awning_blue", (7.0, 1.2, 0.08), (-1.0, -depth / 2 - 0.55, 2.5), (-15, 0, 0), bevel=0),
             kit.box("cornice", p, "plaster", (width + 0.2, depth + 0.2, 0.2), (0, 0, height), bevel=0.03)]
    return roofed(p, "market_house", (width, depth, height), "plaster_blue", "plaster", "concrete", extra)


def lighthouse(p):
    # The lighthouse on its battery: a stone platform the post holds, the tower rising behind.
    width, depth, height = 8.0, 8.0, 6.0
    tower = [kit.cylinder("tower", p, "lighthouse_white", 1.7, 12.0, (0, 2.2, height + 6.0), sides=14, top_radius=1.2,
                          bevel=0.04),
             kit.cylinder("band", p, "lighthouse_red", 1.55, 1.6, (0, 2.2, height + 5.0), sides=14, bevel=0),
             kit.cylinder("band", p, "lighthouse_red", 1.35, 1.6, (0, 2.2, height + 9.5), sides=14, bevel=0),
             kit.cylinder("gallery", p, "steel_dark", 1.7, 0.25, (0, 2.2, height + 12.1), sides=14, bevel=0.03),
             kit.cylinder("lantern", p, "lamp_glass", 0.9, 1.4, (0, 2.2, height + 12.9), sides=10, bevel=0.02),
             kit.cylinder("cap", p, "lighthouse_red", 1.1, 0.9, (0, 2.2, height + 14.0), sides=10, top_radius=0.2, bevel=0.02),
             kit.box("door", p, "door", (0.9, 0.2, 1.8), (0, 0.55, height + 0.9), bevel=0.01)]
    obj = roofed(p, "lighthouse", (width, depth, height), "concrete", "concrete_dark", "concrete", tower)
    obj["collision"] = list(obj["collision"]) + [kit.to_gltf_box((-1.7, 0.5, height), (1.7, 3.9, height + 14.4))]
    return obj


def sea(p):
    parts = [kit.box("sea", p, "sea", (400.0, 220.0, 0.02), (0, -110.0, -0.45), bevel=0)]
    return scenery("sea", parts, "water")


def ground_strip(p, name, length, depth, rise, colour, low, surface, seed):
    """A strip of rolling ground along X, its front edge (-Y) at height `low`, rising to about
    `rise` behind: dunes, a grass bank."""
    bm = bmesh.new()
    columns, rows = 24, 6
    grid = []
    for row in range(rows + 1):
        line = []
        for column in range(columns + 1):
            x = -length / 2 + length * column / columns
            y = -depth / 2 + depth * row / rows
            share = row / rows
            bumps = math.sin(x * 0.35 + seed) * 0.5 + math.sin(x * 0.9 + seed * 2.1) * 0.25 + 0.75
            z = low + rise * share * (0.6 + 0.4 * bumps) if 0 < row else low
            line.append(bm.verts.new((x, y, z)))
        grid.append(line)
    for row in range(rows):
        for column in range(columns):
            bm.faces.new((grid[row][column], grid[row][column + 1], grid[row + 1][column + 1], grid[row + 1][column]))
    part = kit.shaped(name, p, bm, lambda face: colour if face.index % 7 else low_colour(colour))
    return scenery(name, [part], surface)


def low_colour(colour):
    return {"ash_sand": "sand_dark", "grass": "sand_dark"}.get(colour, colour)


def beach(p):
    """The beach's sand running from the play area's edge down under the sea."""
    bm = bmesh.new()
    width, depth = 120.0, 30.0
    corners = [bm.verts.new(co) for co in ((-width / 2, -depth, -0.8), (width / 2, -depth, -0.8),
                                          (width / 2, 0, -0.02), (-width / 2, 0, -0.02))]
    bm.faces.new(corners)
    return scenery("beach", [kit.shaped("beach", p, bm, lambda face: "ash_sand")], "sand")


def town_row(p):
    # A row of harbour houses seen beyond the level's edge: the town the fight is for.
    parts = []
    walls = ("plaster", "plaster_blue", "brick", "awning_cream", "plaster")
    for i in range(10):
        x = -27 + i * 6.0
        height = 6.0 + (i * 37 % 5) * 1.2
        parts.append(kit.box("house", p, walls[i % len(walls)], (5.8, 7.0, height), (x, 0, height / 2), bevel=0.05))
        parts.append(kit.box("roof", p, "roof_slate", (5.2, 7.4, 1.8), (x, 0, height + 0.9), bevel=0.05, taper=(0.15, 1.0)))
        parts.append(kit.box("windows", p, "window", (0.9, 0.1, 1.1), (x - 1.6, -3.52, height - 1.8), bevel=0,
                             repeat=(3, (1.6, 0, 0))))
    return scenery("town_row", parts, "concrete")


def main():
    out = kit.output_path()
    kit.reset_scene()
    palette = kit.Palette("ashfall", COLOURS, columns=8)
    kit.Relief(palette, RELIEFS)
    for build in (sea_wall, hedgehog, breakwater, landing_craft, fishing_boat, fish_crates, nets, bollard, crane,
                  container_stack, warehouse, lamp_post, ammo_crate, bunker, market_house, lighthouse, sea, beach, town_row):
        build(palette)
    stall(palette, "stall_red", "awning_red")
    stall(palette, "stall_blue", "awning_blue")
    ground_strip(palette, "dunes", 80.0, 14.0, 3.5, "ash_sand", -0.05, "sand", 1.3)
    ground_strip(palette, "grass_bank", 80.0, 14.0, 4.5, "grass", -0.05, "earth", 4.2)
    weather(palette)
    kit.export(out, shading=True)


if __name__ == "__main__":
    main()
