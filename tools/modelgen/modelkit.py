"""Shared helpers of the model generators: a clean scene, a palette atlas, bevelled parts, and the
glTF export every model goes through.

Blender's axes are used while modelling (Z up, a model's front towards -Y); the exporter turns
them into glTF's (Y up, front towards +Z). Conventions the game reads from node extras are
written through `socket`, `collision_boxes` and `hitbox` so that the numbers come out in glTF's
axes and each model script only thinks in Blender's.
"""

import math
import sys

import bpy
import bmesh
from mathutils import Euler, Matrix, Vector

FRAMES_PER_SECOND = 24
SMOOTH_ANGLE = math.radians(40)


def output_path():
    """The one argument after `--`: where the .glb goes."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1 or not args[0].endswith(".glb"):
        sys.stderr.write("modelgen: give the output as the one argument after --: -- OUT.glb\n")
        sys.exit(2)
    return args[0]


def reset_scene():
    """An empty scene, so nothing of Blender's start-up file reaches the export."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FRAMES_PER_SECOND
    scene.frame_start = 0
    scene.frame_end = 0
    return scene


def hex_colour(text):
    text = text.lstrip("#")
    channels = [int(text[i:i + 2], 16) / 255.0 for i in range(0, len(text), 2)]
    return tuple(channels) + ((1.0,) if len(channels) == 3 else ())


class Palette:
    """A small texture of flat colour cells. Every face of a part takes its UVs from the centre of
    one cell, so a whole model shares one texture and one material, and a look is changed by
    painting the cells differently."""

    CELL = 8
    COLUMNS = 4

    # What a cell is made of when its palette says nothing: matt paint, as every model was before
    # it could say.
    PAINT = (0.0, 0.75)

    def __init__(self, name, colours, finishes=None):
        """colours: cell name -> "rrggbb". finishes: cell name -> (metal, roughness), each 0 to 1,
        for the cells that are not matt paint; given, the palette gets a second, matching texture
        that glTF's metallic-roughness material reads (blue metal, green roughness)."""
        self.name = name
        self.names = list(colours)
        rows = math.ceil(len(self.names) / self.COLUMNS)
        self.rows = 1 << max(0, (rows - 1).bit_length())  # a power of two, for mipmaps
        self.image = self._cells(name, [hex_colour(colours[n]) for n in self.names], colour=True)
        self.finish_image = None
        if finishes:
            unknown = set(finishes) - set(self.names)
            if unknown:
                raise ValueError(f"palette {name}: finishes for cells it does not have: {sorted(unknown)}")
            metal_roughness = [finishes.get(n, self.PAINT) for n in self.names]
            self.finish_image = self._cells(name + "_finish", [(1.0, rough, metal, 1.0) for metal, rough in metal_roughness],
                                            colour=False)
        self.material = self._material()

    def _cells(self, name, cell_rgba, colour):
        width, height = self.COLUMNS * self.CELL, self.rows * self.CELL
        image = bpy.data.images.new(name, width, height, alpha=True)
        if not colour:
            image.colorspace_settings.name = "Non-Color"
        pixels = [0.0] * (width * height * 4)
        for index, rgba in enumerate(cell_rgba):
            column, row = index % self.COLUMNS, index // self.COLUMNS
            for y in range(row * self.CELL, (row + 1) * self.CELL):
                for x in range(column * self.CELL, (column + 1) * self.CELL):
                    start = (y * width + x) * 4
                    pixels[start:start + 4] = rgba
        image.pixels[:] = pixels
        return image

    def uv(self, colour_name):
        index = self.names.index(colour_name)
        column, row = index % self.COLUMNS, index // self.COLUMNS
        return ((column + 0.5) / self.COLUMNS, (row + 0.5) / self.rows)

    def _material(self):
        material = bpy.data.materials.new(self.name)
        material.use_nodes = True
        nodes = material.node_tree.nodes
        shader = nodes["Principled BSDF"]
        texture = nodes.new("ShaderNodeTexImage")
        texture.image = self.image
        # Flat cells: blending across a cell edge would tint the neighbouring colour.
        texture.interpolation = "Closest"
        material.node_tree.links.new(texture.outputs["Color"], shader.inputs["Base Color"])
        shader.inputs["Specular"].default_value = 0.3
        if not self.finish_image:
            shader.inputs["Roughness"].default_value = self.PAINT[1]
            return material
        # The layout glTF's exporter turns into a metallic-roughness texture.
        finish = nodes.new("ShaderNodeTexImage")
        finish.image = self.finish_image
        finish.interpolation = "Closest"
        channels = nodes.new("ShaderNodeSeparateColor")
        material.node_tree.links.new(finish.outputs["Color"], channels.inputs["Color"])
        material.node_tree.links.new(channels.outputs["Green"], shader.inputs["Roughness"])
        material.node_tree.links.new(channels.outputs["Blue"], shader.inputs["Metallic"])
        return material


def _paint(mesh, palette, colour_name):
    u, v = palette.uv(colour_name)
    layer = mesh.uv_layers.new(name="UVMap")
    for loop_uv in layer.data:
        loop_uv.uv = (u, v)
    mesh.materials.append(palette.material)


def _link(name, mesh):
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def _placed(bm, location, rotation):
    """Turns and moves the part's own vertices, leaving its object at the origin, so a mirror
    reflects it across the model's centre plane rather than its own."""
    turn = Euler([math.radians(a) for a in rotation]).to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation(location) @ turn, verts=bm.verts)


def _part(name, palette, colour, bm, modifiers):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    _paint(mesh, palette, colour)
    obj = _link(name, mesh)
    for kind, settings in modifiers:
        modifier = obj.modifiers.new(kind.lower(), kind)
        for key, value in settings.items():
            setattr(modifier, key, value)
    return obj


def _bevel(width, segments):
    return ("BEVEL", {"width": width, "segments": segments, "limit_method": "ANGLE"})


def box(name, palette, colour, size, location=(0, 0, 0), rotation=(0, 0, 0), bevel=0.02, segments=1,
        subdivide=0, repeat=None, taper=None):
    """A bevelled box of `size` (metres) centred on `location`, turned by `rotation` (degrees, XYZ).
    `subdivide` rounds it off into a pebble (a helmet, a sandbag); `repeat` = (count, offset)
    lines up copies of it, each `offset` (metres) from the last; `taper` = (x, y) scales its top
    face, for a wedge-like limb or a stock."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    if taper is not None:
        for vert in bm.verts:
            if vert.co.z > 0:
                vert.co.x *= taper[0]
                vert.co.y *= taper[1]
    _placed(bm, location, rotation)
    modifiers = []
    if repeat is not None:
        count, offset = repeat
        modifiers.append(("ARRAY", {"count": count, "use_relative_offset": False,
                                    "use_constant_offset": True, "constant_offset_displace": offset}))
    if subdivide:
        modifiers.append(("SUBSURF", {"levels": subdivide, "render_levels": subdivide}))
    if bevel > 0:
        modifiers.append(_bevel(bevel, segments))
    return _part(name, palette, colour, bm, modifiers)


def cylinder(name, palette, colour, radius, depth, location=(0, 0, 0), rotation=(0, 0, 0), sides=10,
             bevel=0.01, segments=1, top_radius=None, repeat=None):
    """A bevelled cylinder (or cone, with `top_radius`) along its own Z."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=sides, radius1=radius,
                          radius2=radius if top_radius is None else top_radius, depth=depth)
    _placed(bm, location, rotation)
    modifiers = []
    if repeat is not None:
        count, offset = repeat
        modifiers.append(("ARRAY", {"count": count, "use_relative_offset": False,
                                    "use_constant_offset": True, "constant_offset_displace": offset}))
    if bevel > 0:
        modifiers.append(_bevel(bevel, segments))
    return _part(name, palette, colour, bm, modifiers)


def mirror(obj, axis=0):
    """Mirrors `obj` across the model's centre plane (X = 0, or Y = 0 for axis 1), swapping .L
    and .R vertex groups, so one side of a figure is modelled once."""
    modifier = obj.modifiers.new("mirror", "MIRROR")
    modifier.use_axis = tuple(i == axis for i in range(3))
    modifier.use_mirror_vertex_groups = True
    # First, so the bevel treats both halves alike.
    with bpy.context.temp_override(object=obj, active_object=obj):
        bpy.ops.object.modifier_move_to_index(modifier=modifier.name, index=0)
    return obj


def shaped(name, palette, bm, colour_of_face, bevel=0.0):
    """A part built face by face in `bm`; `colour_of_face(face)` names each face's cell."""
    layer = bm.loops.layers.uv.new("UVMap")
    for face in bm.faces:
        uv = palette.uv(colour_of_face(face))
        for loop in face.loops:
            loop[layer].uv = uv
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(palette.material)
    obj = _link(name, mesh)
    if bevel > 0:
        kind, settings = _bevel(bevel, 1)
        modifier = obj.modifiers.new("bevel", kind)
        for key, value in settings.items():
            setattr(modifier, key, value)
    return obj


def join(name, parts, smooth_angle=SMOOTH_ANGLE):
    """Applies every part's modifiers and joins them into one mesh object named `name`, shaded
    smooth within a face and hard across the edges of a part."""
    for part in parts:
        with bpy.context.temp_override(object=part, active_object=part):
            for modifier in list(part.modifiers):
                bpy.ops.object.modifier_apply(modifier=modifier.name)
    with bpy.context.temp_override(active_object=parts[0], selected_editable_objects=parts,
                                   selected_objects=parts):
        bpy.ops.object.join()
    joined = parts[0]
    joined.name = name
    joined.data.name = name
    mesh = joined.data
    _merge_material_slots(joined)
    for polygon in mesh.polygons:
        polygon.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = smooth_angle
    return joined


def _merge_material_slots(obj):
    mesh = obj.data
    unique = []
    for material in mesh.materials:
        if material not in unique:
            unique.append(material)
    remap = [unique.index(material) for material in mesh.materials]
    indices = [remap[polygon.material_index] for polygon in mesh.polygons]
    # Clearing the slots resets every face's slot, so the faces are told theirs afterwards.
    mesh.materials.clear()
    for material in unique:
        mesh.materials.append(material)
    for polygon, index in zip(mesh.polygons, indices):
        polygon.material_index = index


def to_gltf_box(minimum, maximum):
    """A box given in Blender's axes as [minX, minY, minZ, maxX, maxY, maxZ] in glTF's."""
    return [round(minimum[0], 4), round(minimum[2], 4), round(-maximum[1], 4),
            round(maximum[0], 4), round(maximum[2], 4), round(-minimum[1], 4)]


def collision_boxes(obj, boxes):
    """Sets the node's collision boxes, each given as (centre, size) in Blender's axes."""
    obj["collision"] = [to_gltf_box([c - s / 2 for c, s in zip(centre, size)],
                                    [c + s / 2 for c, s in zip(centre, size)])
                        for centre, size in boxes]


def socket(name, kind, location, parent=None, bone=None):
    """An empty the game finds by its `socket` extra. Its location is in the world, in Blender's
    axes; the empty is parented to `parent` (and its `bone`) keeping that place."""
    empty = _link(name, None)
    empty.empty_display_size = 0.03
    empty["socket"] = kind
    _place_under(empty, location, parent, bone)
    return empty


def hitbox(name, part, location, size, armature, bone):
    """An empty on `bone` of `armature`, centred at `location` (world, Blender's axes), holding
    the box the game strikes: `size` is along the bone's axes (x, along the bone, z) and is
    written in the joint's glTF axes."""
    empty = _link(name, None)
    empty.empty_display_type = "CUBE"
    empty["hitbox"] = part
    # The exporter turns each joint's axes as it turns the scene's (Y up): the bone's own Y (along
    # it) becomes the joint's Z and its Z the joint's Y. A size does not mind the signs.
    empty["size"] = [round(size[0], 4), round(size[2], 4), round(size[1], 4)]
    _place_under(empty, location, armature, bone, keep_bone_axes=True)
    return empty


def _place_under(obj, location, parent, bone, keep_bone_axes=False):
    if parent is None:
        obj.location = location
        return
    obj.parent = parent
    if bone is None:
        obj.matrix_parent_inverse = parent.matrix_world.inverted()
        obj.location = location
        return
    obj.parent_type = "BONE"
    obj.parent_bone = bone
    # A bone child hangs from the bone's tail, in the bone's axes.
    rest = parent.matrix_world @ parent.data.bones[bone].matrix_local
    tail = rest @ Matrix.Translation((0, parent.data.bones[bone].length, 0))
    obj.matrix_parent_inverse = Matrix.Identity(4)
    if keep_bone_axes:
        obj.matrix_basis = tail.inverted() @ Matrix.Translation(location) @ rest.to_quaternion().to_matrix().to_4x4()
    else:
        obj.matrix_basis = tail.inverted() @ Matrix.Translation(location)


def export(path, animations=False):
    """Writes the scene as one .glb. The same scene always gives the same bytes."""
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_extras=True,
        export_yup=True,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_colors=False,
        export_cameras=False,
        export_lights=False,
        export_image_format="AUTO",
        export_skins=animations,
        export_all_influences=False,
        export_def_bones=True,
        export_animations=animations,
        export_force_sampling=True,
        export_optimize_animation_size=True,
        export_anim_single_armature=True,
        export_nla_strips=True,
        export_reset_pose_bones=True,
        export_current_frame=False,
    )
