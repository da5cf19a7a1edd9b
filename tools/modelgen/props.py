"""The props of a fight: a crate, a barrel, a sandbag wall, a shipping container and a wire fence.
Each is one root node standing on its origin, with its collision boxes and surface kind."""

import math
import os
import sys

import bpy
import bmesh

# The generators leave nothing beside themselves but their models.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as kit  # noqa: E402

COLOURS = {
    "wood": "b98a52", "wood_dark": "7a5532", "steel": "8c9294", "steel_dark": "4a5052",
    "barrel": "b5462f", "barrel_band": "d8d2c4", "bag": "b7a77c", "bag_dark": "8d7f5a",
    "container": "2f6f8f", "container_dark": "204d63", "rust": "a25a2b", "post": "5d6a52",
    "stencil": "e8e2d0", "hazard": "e0b030",
}
# What the cells are made of, where it shows up close.
RELIEFS = {"wood": "planks", "wood_dark": "planks", "bag": "weave", "bag_dark": "weave",
           "steel_dark": "plated", "container_dark": "plated"}


def crate(palette):
    size = 1.0
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=size)
    bmesh.ops.bevel(bm, geom=list(bm.edges), offset=0.025, segments=1, affect="EDGES")
    sides = [face for face in bm.faces if face.calc_area() > 0.5]
    # Each side a plank panel sunk into a frame of thicker boards.
    inset = bmesh.ops.inset_individual(bm, faces=sides, thickness=0.11, depth=-0.035)
    panels = set(sides)
    bmesh.ops.translate(bm, vec=(0, 0, size / 2), verts=bm.verts)
    del inset
    parts = [kit.shaped("crate", palette, bm, lambda face: "wood" if face in panels else "wood_dark")]
    brace = math.hypot(size - 0.22, size - 0.22) - 0.05
    for y, turn in ((-size / 2 + 0.02, 45), (size / 2 - 0.02, -45)):  # diagonal braces front and back
        parts.append(kit.box("brace", palette, "wood_dark", (brace, 0.05, 0.1), (0, y, size / 2), (0, turn, 0), bevel=0.015))
    for x, turn in ((-size / 2 + 0.02, 45), (size / 2 - 0.02, -45)):
        parts.append(kit.box("brace", palette, "wood_dark", (0.05, brace, 0.1), (x, 0, size / 2), (turn, 0, 0), bevel=0.015))
    obj = kit.join("crate", parts)
    kit.collision_boxes(obj, [((0, 0, size / 2), (size, size, size))])
    obj["surface"] = "wood"
    return obj


def barrel(palette):
    radius, height = 0.3, 0.9
    parts = [kit.cylinder("barrel", palette, "barrel", radius, height, (0, 0, height / 2), sides=14, bevel=0.02)]
    for z in (0.3, 0.6):  # rolling hoops
        parts.append(kit.cylinder("hoop", palette, "barrel_band", radius + 0.015, 0.05, (0, 0, z), sides=14, bevel=0.012))
    for z in (0.02, height - 0.02):  # rims
        parts.append(kit.cylinder("rim", palette, "steel_dark", radius + 0.01, 0.04, (0, 0, z), sides=14, bevel=0.01))
    parts.append(kit.cylinder("bung", palette, "steel_dark", 0.04, 0.03, (0.15, 0.05, height + 0.01), sides=8, bevel=0.006))
    obj = kit.join("barrel", parts)
    kit.collision_boxes(obj, [((0, 0, height / 2), (2 * radius + 0.04, 2 * radius + 0.04, height))])
    obj["surface"] = "metal"
    return obj


def sandbags(palette):
    # Subdivision rounds a box in to about two thirds of its size, so the boxes start larger.
    bag = (0.66, 0.44, 0.26)
    parts = []
    for row in range(3):
        count = 3 if row % 2 == 0 else 2
        offset_x = -(count - 1) * 0.27
        colour = "bag" if row % 2 == 0 else "bag_dark"
        parts.append(kit.box("bags", palette, colour, bag, (offset_x, 0.02 * row, 0.08 + row * 0.145),
                             (0, 0, 3 - 2 * row), bevel=0, subdivide=2,
                             repeat=(count, (0.54, 0, 0))))
    parts.append(kit.box("bags", palette, "bag_dark", bag, (-0.27, 0.02 * 3, 0.08 + 3 * 0.145),
                         (0, 0, 2), bevel=0, subdivide=2, repeat=(2, (0.54, 0, 0))))
    obj = kit.join("sandbags", parts, smooth_angle=math.radians(80))
    kit.collision_boxes(obj, [((0, 0.03, 0.33), (1.6, 0.36, 0.66))])
    obj["surface"] = "fabric"
    return obj


def corrugated_wall(palette, length, height, y, pitch=0.28, depth=0.05):
    """A container's long wall: a trapezoid wave along X, its outside facing -Y, built as a strip
    of quads so the ridges cost a few vertices each."""
    bm = bmesh.new()
    waves = int(length / pitch)
    start = -waves * pitch / 2
    # Four corners per wave: the ridge's two edges out, the trough's two edges back in.
    profile = []
    for wave in range(waves):
        x = start + wave * pitch
        profile += [(x, 0.0), (x + pitch * 0.15, -depth), (x + pitch * 0.5, -depth), (x + pitch * 0.65, 0.0)]
    profile.append((start + waves * pitch, 0.0))
    bottom = [bm.verts.new((x, y + dy, 0.15)) for x, dy in profile]
    top = [bm.verts.new((x, y + dy, height - 0.15)) for x, dy in profile]
    for i in range(len(profile) - 1):
        bm.faces.new((bottom[i], bottom[i + 1], top[i + 1], top[i]))
    return kit.shaped("wall", palette, bm, lambda face: "container")


def container(palette):
    length, width, height = 6.06, 2.44, 2.59
    parts = [kit.box("shell", palette, "container", (length - 0.2, width - 0.1, height - 0.2), (0, 0, height / 2), bevel=0.02)]
    wall = corrugated_wall(palette, length - 0.5, height, -width / 2 + 0.05)
    parts.append(kit.mirror(wall, axis=1))
    for x in (-length / 2 + 0.12, length / 2 - 0.12):  # the frame's corner posts and rails
        for y in (-width / 2 + 0.1, width / 2 - 0.1):
            parts.append(kit.box("corner", palette, "container_dark", (0.24, 0.2, height), (x, y, height / 2), bevel=0.02))
        for z in (0.1, height - 0.1):
            parts.append(kit.box("end rail", palette, "container_dark", (0.24, width, 0.2), (x, 0, z), bevel=0.02))
    for y in (-width / 2 + 0.1, width / 2 - 0.1):
        for z in (0.1, height - 0.1):
            parts.append(kit.box("side rail", palette, "container_dark", (length - 0.4, 0.2, 0.2), (0, y, z), bevel=0.02))
    door_x = length / 2 - 0.05
    for y in (-0.55, -0.3, 0.3, 0.55):  # the doors' lock bars
        parts.append(kit.cylinder("bar", palette, "steel", 0.025, height - 0.4, (door_x, y, height / 2), sides=6, bevel=0))
    parts.append(kit.box("door seam", palette, "container_dark", (0.02, 0.03, height - 0.3), (door_x, 0, height / 2), bevel=0))
    parts.append(kit.box("stencil", palette, "stencil", (1.6, 0.02, 0.3), (-1.2, -width / 2 - 0.01, height - 0.55), bevel=0))
    parts.append(kit.box("rust", palette, "rust", (0.9, 0.02, 0.35), (1.6, -width / 2 - 0.01, 0.45), bevel=0))
    obj = kit.join("container", parts)
    kit.collision_boxes(obj, [((0, 0, height / 2), (length, width, height))])
    obj["surface"] = "metal"
    return obj


def wire_material():
    """Chain link: diamonds of wire with holes the alpha test cuts out."""
    size = 32
    image = bpy.data.images.new("chain_link", size, size, alpha=True)
    wire = kit.hex_colour("a7aeae")
    pixels = []
    for y in range(size):
        for x in range(size):
            # Two families of diagonal wires, two pixels wide, across a tile that repeats.
            on_wire = (x + y) % 16 < 2 or (x - y) % 16 < 2
            pixels.extend(wire if on_wire else (0.0, 0.0, 0.0, 0.0))
    image.pixels[:] = pixels
    material = bpy.data.materials.new("chain_link")
    material.use_nodes = True
    material.blend_method = "CLIP"
    material.shadow_method = "CLIP"
    material.alpha_threshold = 0.5
    material.use_backface_culling = False
    nodes = material.node_tree.nodes
    shader = nodes["Principled BSDF"]
    texture = nodes.new("ShaderNodeTexImage")
    texture.image = image
    material.node_tree.links.new(texture.outputs["Color"], shader.inputs["Base Color"])
    material.node_tree.links.new(texture.outputs["Alpha"], shader.inputs["Alpha"])
    shader.inputs["Metallic"].default_value = 0.6
    shader.inputs["Roughness"].default_value = 0.5
    return material


def fence(palette):
    width, height = 2.5, 2.0
    parts = []
    for x in (-width / 2, width / 2):
        parts.append(kit.cylinder("post", palette, "post", 0.045, height + 0.05, (x, 0, (height + 0.05) / 2), sides=8, bevel=0.01))
        parts.append(kit.box("foot", palette, "steel_dark", (0.26, 0.26, 0.12), (x, 0, 0.06), bevel=0.02))
    for z in (0.08, height - 0.02):
        parts.append(kit.cylinder("rail", palette, "post", 0.025, width, (0, 0, z), (0, 90, 0), sides=6, bevel=0))
    # The mesh itself: one double-sided quad, its texture repeated twice per metre.
    mesh = bpy.data.meshes.new("wire")
    bm = bmesh.new()
    corners = [bm.verts.new(co) for co in ((-width / 2, 0, 0.08), (width / 2, 0, 0.08),
                                          (width / 2, 0, height - 0.02), (-width / 2, 0, height - 0.02))]
    bm.faces.new(corners)
    bm.to_mesh(mesh)
    bm.free()
    layer = mesh.uv_layers.new(name="UVMap")
    repeats = (width * 2, (height - 0.1) * 2)
    for loop in mesh.loops:
        co = mesh.vertices[loop.vertex_index].co
        layer.data[loop.index].uv = ((co.x + width / 2) / width * repeats[0], (co.z - 0.08) / (height - 0.1) * repeats[1])
    mesh.materials.append(wire_material())
    wire = bpy.data.objects.new("wire", mesh)
    bpy.context.scene.collection.objects.link(wire)
    parts.append(wire)
    obj = kit.join("fence", parts)
    kit.collision_boxes(obj, [((0, 0, height / 2), (width + 0.1, 0.1, height))])
    obj["surface"] = "metal"
    return obj


def main():
    out = kit.output_path()
    kit.reset_scene()
    palette = kit.Palette("props", COLOURS)
    kit.Relief(palette, RELIEFS, size=256)
    for build in (crate, barrel, sandbags, container, fence):
        kit.weather(build(palette), palette)
    kit.export(out, shading=True)


main()
