"""Renders a generated model as the game would show it, to look at before committing:

    blender -b --factory-startup --python tools/modelgen/preview.py -- MODEL.glb OUT.png VIEW [CLIP FRAME]

VIEW is one of `near` (a figure 5 m off), `far` (20 m off), `distant` (30 m off, where a figure
with a lower level of detail shows it), `gun` (first person), `props` (the
kit laid out in a row), `armory` (every gun seen from its right, in two rows), `close:NODE` (that
one prop alone, from its front left, near enough to see what its faces are made of). The picture is phone-sized, landscape: 1280 x 590 (a 19.5:9 screen at
two thirds of its size). CLIP and FRAME pose a figure (a clip's name, a frame number).
"""

import math
import sys

import bpy
import numpy
from mathutils import Vector

# Blender 3.4's glTF importer still names numpy's old alias, gone from Debian's numpy.
numpy.bool = bool

VIEWS = {
    # camera location, point looked at, lens (mm)
    "near": ((3.0, -4.0, 1.6), (0, 0, 1.0), 30),
    "far": ((12.0, -16.0, 1.6), (0, 0, 1.0), 30),
    "distant": ((18.0, -24.0, 1.6), (0, 0, 1.0), 30),
    "gun": ((0.0, -0.42, 0.02), (0.0, 1.0, 0.0), 24),
    "props": ((6.5, -12.0, 4.0), (6.5, 0, 0.8), 24),
    "armory": ((6.4, 1.5, -0.6), (0.0, 1.5, -0.6), 50),
}


def close_up(scene, name):
    """Leaves only the root `name` and its children, and a view framing it from its front left."""
    keep = scene.objects.get(name)
    if keep is None or keep.parent is not None:
        sys.stderr.write(f"preview: no prop called {name}\n")
        sys.exit(2)
    for obj in list(scene.objects):
        if obj is not keep and obj not in keep.children_recursive:
            bpy.data.objects.remove(obj)
    corners = [keep.matrix_world @ Vector(corner) for corner in keep.bound_box]
    low = Vector([min(c[i] for c in corners) for i in range(3)])
    high = Vector([max(c[i] for c in corners) for i in range(3)])
    centre, reach = (low + high) / 2, max((high - low).length, 1.0)
    VIEWS["close"] = (tuple(centre + Vector((-0.45, -0.85, 0.35)) * reach * 1.3), tuple(centre), 30)
    return "close"


def main():
    args = sys.argv[sys.argv.index("--") + 1:]
    model, out, view = args[:3]
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    bpy.ops.import_scene.gltf(filepath=model)
    if view == "props":
        roots = [o for o in scene.objects if o.parent is None and o.type == "MESH"]
        x = -1.0
        for root in roots:
            width = root.dimensions.x
            root.location.x = x + width / 2
            x += width + 0.8
    if view == "armory":
        # Three to a row, a metre and a half apart.
        roots = [o for o in scene.objects if o.parent is None and o.type == "MESH"]
        for index, root in enumerate(roots):
            root.location = (0.0, 1.5 * (index % 3), -0.45 * (index // 3))
    if view.startswith("close:"):
        view = close_up(scene, view.split(":", 1)[1])
    if view == "gun":
        # The grip in the right hand, low and right of the eye, as a first-person view holds it.
        for root in [o for o in scene.objects if o.parent is None]:
            root.location = (0.13, 0.0, -0.13)
    # A model with two levels of detail shows the one the game draws at the view's distance.
    distant = view == "distant"
    for obj in list(scene.objects):
        if ("shown_nearer_than" in obj and distant) or ("shown_farther_than" in obj and not distant):
            bpy.data.objects.remove(obj)
    if len(args) == 5:
        for obj in scene.objects:
            if obj.type == "ARMATURE":
                # The importer names an action after its clip and the figure.
                obj.animation_data.action = next(a for a in bpy.data.actions if a.name.split("_")[0] == args[3].split("_")[0] and a.name.startswith(args[3]))
        scene.frame_set(int(args[4]))

    camera_location, target, lens = VIEWS[view]
    camera = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    scene.collection.objects.link(camera)
    camera.location = camera_location
    camera.rotation_euler = (Vector(target) - Vector(camera_location)).to_track_quat("-Z", "Y").to_euler()
    camera.data.lens = lens
    camera.data.clip_start = 0.02
    scene.camera = camera

    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.energy = 3.5
    sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(35))
    scene.collection.objects.link(sun)

    ground = bpy.data.meshes.new("ground")
    ground.from_pydata([(-60, -60, 0), (60, -60, 0), (60, 60, 0), (-60, 60, 0)], [], [(0, 1, 2, 3)])
    ground_material = bpy.data.materials.new("ground")
    ground_material.diffuse_color = (0.28, 0.27, 0.24, 1)
    ground_material.use_nodes = True
    ground_material.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.28, 0.27, 0.24, 1)
    ground.materials.append(ground_material)
    if view not in ("gun", "armory"):
        scene.collection.objects.link(bpy.data.objects.new("ground", ground))

    world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.62, 0.7, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world

    scene.render.engine = "BLENDER_EEVEE"
    scene.eevee.use_gtao = True
    scene.eevee.use_soft_shadows = True
    scene.eevee.taa_render_samples = 16
    scene.view_settings.view_transform = "Standard"
    scene.render.resolution_x, scene.render.resolution_y = 1280, 590
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)


main()
