"""Shared helpers of the model generators: a clean scene, a palette atlas, bevelled parts, the
reliefs and baked occlusion of props, and the glTF export every model goes through.

Blender's axes are used while modelling (Z up, a model's front towards -Y); the exporter turns
them into glTF's (Y up, front towards +Z). Conventions the game reads from node extras are
written through `socket`, `collision_boxes` and `hitbox` so that the numbers come out in glTF's
axes and each model script only thinks in Blender's.
"""

import math
import sys

import bpy
import bmesh
import numpy
from mathutils import Euler, Matrix, Vector
from mathutils.bvhtree import BVHTree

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

    def __init__(self, name, colours, finishes=None, columns=COLUMNS):
        """colours: cell name -> "rrggbb". finishes: cell name -> (metal, roughness), each 0 to 1,
        for the cells that are not matt paint; given, the palette gets a second, matching texture
        that glTF's metallic-roughness material reads (blue metal, green roughness). `columns`:
        cells a row (a relief gives every cell a square tile, so a squarer palette keeps its map
        squarer)."""
        self.name = name
        self.names = list(colours)
        self.columns = columns
        self.relief = None
        rows = math.ceil(len(self.names) / self.columns)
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
        width, height = self.columns * self.CELL, self.rows * self.CELL
        image = bpy.data.images.new(name, width, height, alpha=True)
        if not colour:
            image.colorspace_settings.name = "Non-Color"
        pixels = [0.0] * (width * height * 4)
        for index, rgba in enumerate(cell_rgba):
            column, row = index % self.columns, index // self.columns
            for y in range(row * self.CELL, (row + 1) * self.CELL):
                for x in range(column * self.CELL, (column + 1) * self.CELL):
                    start = (y * width + x) * 4
                    pixels[start:start + 4] = rgba
        image.pixels[:] = pixels
        return image

    def uv(self, colour_name):
        index = self.names.index(colour_name)
        column, row = index % self.columns, index // self.columns
        return ((column + 0.5) / self.columns, (row + 0.5) / self.rows)

    def cell_of(self, uv):
        """The cell whose centre `uv` is, or None."""
        column, row = int(uv[0] * self.columns), int(uv[1] * self.rows)
        index = row * self.columns + column
        if not (0 <= column < self.columns and 0 <= index < len(self.names)):
            return None
        centre = self.uv(self.names[index])
        return self.names[index] if abs(uv[0] - centre[0]) + abs(uv[1] - centre[1]) < 1e-5 else None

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


def armature(data_name, object_name, bones):
    """An armature object from a table of bones, name -> (head, tail, parent) or (head, tail,
    parent, deform), each parent before its children. It is left in edit mode, so a model can add
    bones of its own to the edit bones returned with it before finish_armature."""
    data = bpy.data.armatures.new(data_name)
    rig = bpy.data.objects.new(object_name, data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    edit = data.edit_bones
    for name, (head, tail, parent, *deform) in bones.items():
        bone = edit.new(name)
        bone.head, bone.tail = Vector(head), Vector(tail)
        if deform:
            bone.use_deform = deform[0]
        if parent:
            bone.parent = edit[parent]
    return rig, edit


def key_bone(rig, bone, frame, turn=(0, 0, 0), move=(0, 0, 0)):
    """Keys a pose bone at `frame` turned by `turn` (degrees about x, y, z) and moved by `move`,
    both in the model's axes, carried into the bone's own."""
    rest = rig.data.bones[bone.name].matrix_local.to_quaternion()
    turned = Euler([math.radians(a) for a in turn]).to_quaternion()
    bone.rotation_quaternion = rest.inverted() @ turned @ rest
    bone.location = rest.inverted() @ Vector(move)
    bone.keyframe_insert("rotation_quaternion", frame=frame, group=bone.name)
    bone.keyframe_insert("location", frame=frame, group=bone.name)


def finish_armature(rig):
    """Back to object mode, with every pose bone turned by quaternions, as glTF keys them."""
    bpy.ops.object.mode_set(mode="OBJECT")
    for bone in rig.pose.bones:
        bone.rotation_mode = "QUATERNION"
    return rig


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


def export(path, animations=False, shading=False):
    """Writes the scene as one .glb. The same scene always gives the same bytes. `shading` writes
    each vertex's tangent, for a relief, and its colour, the occlusion `weather` baked."""
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_extras=True,
        export_yup=True,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=shading,
        export_colors=shading,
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


# Reliefs: what a material's surface is shaped like, as a height in metres over a tile of so many
# metres a side (x across, y up). Painted into a normal map, they give a prop's faces the stuff
# they are made of from light, not polygons.

def _noise(size, cells, seed):
    """Smooth value noise over a `size` x `size` grid, `cells` bumps across, wrapping at the edges."""
    lattice = numpy.random.default_rng(seed).random((cells, cells))
    at = numpy.arange(size) * cells / size
    low = numpy.floor(at).astype(int)
    share = at - low
    share = share * share * (3 - 2 * share)
    rows = lattice[low % cells] * (1 - share)[:, None] + lattice[(low + 1) % cells] * share[:, None]
    return rows[:, low % cells] * (1 - share)[None, :] + rows[:, (low + 1) % cells] * share[None, :]


def _groove(at, pitch, width):
    """1 in a groove `width` wide every `pitch` (soft-edged), 0 elsewhere."""
    distance = numpy.abs((at + pitch / 2) % pitch - pitch / 2)
    return numpy.clip(1.5 - distance / (width / 2), 0.0, 1.0)


def _corrugated(x, y, size):
    # Trapezoid ribs, 0.3 m apart, as a container's or a shed's sheet.
    wave = numpy.sin(x * 2 * math.pi / 0.3)
    return 0.025 * numpy.clip(wave * 1.8, -1, 1) + 0.002 * _noise(size, 6, 11)


def _planks(x, y, size):
    # Boards 0.2 m wide along x with a gap between, and a grain that runs along them.
    grain = numpy.sin(y * 60 + 4 * _noise(size, 5, 21)) * 0.0012 + _noise(size, 24, 22) * 0.0015
    return grain - 0.012 * _groove(y, 0.2, 0.02)


def _weave(x, y, size):
    # Coarse sacking: the threads' crossings, creased by the fill inside.
    threads = numpy.sin(x * 2 * math.pi / 0.05) * numpy.sin(y * 2 * math.pi / 0.05) * 0.002
    return threads + 0.005 * _noise(size, 5, 31) - 0.004 * _groove(y + 0.07 * _noise(size, 3, 32), 0.4, 0.02)


def _pitted(x, y, size):
    # Cast concrete: the shutter's joints, blowholes and a rough skin.
    pits = numpy.clip((_noise(size, 20, 41) - 0.72) * 4, 0, 1)
    return 0.008 * _noise(size, 12, 42) - 0.014 * pits - 0.01 * _groove(y, 1.0, 0.04)


def _plated(x, y, size):
    # Steel plates welded at their edges, a rivet every 0.12 m beside each seam.
    seam = numpy.maximum(_groove(x, 1.0, 0.03), _groove(y, 0.6, 0.03))
    along_x = _groove(x - 0.035, 1.0, 0.022) * _groove(y, 0.12, 0.022)
    along_y = _groove(y - 0.035, 0.6, 0.022) * _groove(x, 0.12, 0.022)
    return 0.008 * seam + 0.01 * numpy.maximum(along_x, along_y) + 0.002 * _noise(size, 10, 51)


def _bricks(x, y, size):
    # Courses of bricks 0.15 m high, each half a brick along from the last, in sunk mortar.
    course = numpy.floor(y / 0.15)
    offset = (course % 2) * 0.15
    mortar = numpy.maximum(_groove(y, 0.15, 0.02), _groove(x + offset, 0.3, 0.02))
    return 0.002 * _noise(size, 16, 61) - 0.008 * mortar


RELIEFS = {
    # name: (metres a tile's side, height, whether a larger face is cut to keep that size). A
    # pattern with a pitch the eye measures (ribs, boards, courses, seams) keeps it; concrete's
    # blotches and sacking's creases do not mind being stretched, and so cost no triangles.
    "corrugated": (3.0, _corrugated, True),
    "planks": (1.2, _planks, True),
    "weave": (0.8, _weave, False),
    "pitted": (3.0, _pitted, False),
    "plated": (3.0, _plated, True),
    "bricks": (1.8, _bricks, True),
}


class Relief:
    """The normal map over a palette: each cell given a relief gets a tile of it, the same place in
    the map as its cell in the palette, so a face keeps its flat colour wherever in its cell its UVs
    fall. The other cells stay flat, so the faces painted from their centres are as before."""

    # The faces' UVs keep this share of a cell off each edge, so no colour from the next cell
    # blends in.
    MARGIN = 0.07

    def __init__(self, palette, reliefs, size=512):
        """reliefs: cell name -> a name of RELIEFS; size: the map's width in pixels. Sets itself as the palette's relief and gives
        its material the normal map."""
        unknown = set(reliefs) - set(palette.names)
        if unknown:
            raise ValueError(f"palette {palette.name}: reliefs for cells it does not have: {sorted(unknown)}")
        self.palette = palette
        self.reliefs = dict(reliefs)
        self.tile = size // palette.columns
        if self.tile < 16:
            raise ValueError(f"palette {palette.name}: {size} px leaves its {palette.columns} columns no room")
        normals = numpy.zeros((palette.rows * self.tile, palette.columns * self.tile, 4), dtype=numpy.float32)
        normals[:] = (0.5, 0.5, 1.0, 1.0)
        for cell, kind in sorted(self.reliefs.items()):
            index = palette.names.index(cell)
            column, row = index % palette.columns, index // palette.columns
            normals[row * self.tile:(row + 1) * self.tile, column * self.tile:(column + 1) * self.tile] = self._tile(kind)
        height, width = normals.shape[:2]
        self.image = bpy.data.images.new(palette.name + "_normal", width, height, alpha=True)
        self.image.colorspace_settings.name = "Non-Color"
        self.image.pixels.foreach_set(normals.ravel())
        self._dress(palette.material)
        palette.relief = self

    def _tile(self, kind):
        metres, height_of, _ = RELIEFS[kind]
        # Pixel centres in metres, the tile's inner part (inside the margins) spanning `metres`.
        at = ((numpy.arange(self.tile) + 0.5) / self.tile - self.MARGIN) / (1 - 2 * self.MARGIN) * metres
        x, y = numpy.meshgrid(at, at)
        height = height_of(x, y, self.tile)
        step = at[1] - at[0]
        slope_y, slope_x = numpy.gradient(height, step)
        normal = numpy.stack([-slope_x, -slope_y, numpy.ones_like(height)], axis=-1)
        normal /= numpy.linalg.norm(normal, axis=-1, keepdims=True)
        return numpy.concatenate([normal * 0.5 + 0.5, numpy.ones_like(height)[..., None]], axis=-1)

    def _dress(self, material):
        nodes = material.node_tree.nodes
        texture = nodes.new("ShaderNodeTexImage")
        texture.image = self.image
        texture.interpolation = "Linear"
        bend = nodes.new("ShaderNodeNormalMap")
        bend.uv_map = "UVMap"
        material.node_tree.links.new(texture.outputs["Color"], bend.inputs["Color"])
        material.node_tree.links.new(bend.outputs["Normal"], nodes["Principled BSDF"].inputs["Normal"])

    def lay(self, obj):
        """Spreads the UVs of each face painted from a cell with a relief over that cell's tile: the
        face seen along the world axis it faces most, at the relief's own scale, where the relief's
        grid across the world puts it, so neighbouring faces run on and share their corners (a
        rounded sandbag stays as few vertices as it was). A face larger than a tile is first cut
        along that grid (a few triangles more), so a long wall keeps the pattern's size rather
        than stretching it."""
        mesh = obj.data
        materials = list(mesh.materials)
        if self.palette.material not in materials:
            return
        material = materials.index(self.palette.material)
        bm = bmesh.new()
        bm.from_mesh(mesh)
        layer = bm.loops.layers.uv.active
        cells = {}
        for face in bm.faces:
            if face.material_index == material:
                cell = self.palette.cell_of(face.loops[0][layer].uv)
                if cell in self.reliefs:
                    cells[face] = cell
        for island in self._islands(cells):
            xs = [v.co.x for face in island for v in face.verts]
            ys = [v.co.y for face in island for v in face.verts]
            lengthwise_y = max(ys) - min(ys) > max(xs) - min(xs)
            corners = {}
            for face in island:
                cell = cells[face]
                metres, _, keeps_size = RELIEFS[self.reliefs[cell]]
                across, up = self._frame(face.normal, lengthwise_y)
                # A part within one tile (a bag, a board) is laid from its own corner, so none of
                # its faces straddles a line of the grid and all of them share their corners.
                key = (tuple(across), tuple(up))
                if key not in corners:
                    us = [v.co.dot(across) for f in island for v in f.verts]
                    vs = [v.co.dot(up) for f in island for v in f.verts]
                    fits = max(us) - min(us) <= metres and max(vs) - min(vs) <= metres
                    corners[key] = (min(us), min(vs)) if fits else None
                for piece in self._cut(bm, face, across, up, metres) if keeps_size else [face]:
                    self._spread(piece, layer, cell, across, up, metres, corners[key])
        bm.to_mesh(mesh)
        bm.free()

    @staticmethod
    def _islands(cells):
        """The faces of `cells` in runs joined by their edges, each of one cell: a board, a bag."""
        islands, seen = [], set()
        for first in cells:
            if first in seen:
                continue
            island, waiting = [], [first]
            seen.add(first)
            while waiting:
                face = waiting.pop()
                island.append(face)
                for edge in face.edges:
                    for other in edge.link_faces:
                        if other not in seen and cells.get(other) == cells[first]:
                            seen.add(other)
                            waiting.append(other)
            islands.append(sorted(island, key=lambda f: f.index))
        return islands

    @staticmethod
    def _frame(normal, lengthwise_y):
        """The axes a face is seen along: across it level with the ground and up it, from the world
        axis it faces most. A floor's run along X and Y, across its part's longer side, so a
        board's grain runs along the board."""
        if abs(normal.z) >= max(abs(normal.x), abs(normal.y)):
            if lengthwise_y:
                return Vector((0, 1, 0)), Vector((-1, 0, 0))
            return Vector((1, 0, 0)), Vector((0, 1, 0))
        facing = Vector((math.copysign(1, normal.x), 0, 0)) if abs(normal.x) > abs(normal.y) else \
            Vector((0, math.copysign(1, normal.y), 0))
        return Vector((0, 0, 1)).cross(facing), Vector((0, 0, 1))

    @staticmethod
    def _cut(bm, face, across, up, metres):
        pieces = [face]
        for axis in (across, up):
            reach = [v.co.dot(axis) for v in face.verts]
            if max(reach) - min(reach) <= metres:
                continue
            first, last = math.floor(min(reach) / metres) + 1, math.ceil(max(reach) / metres) - 1
            for line in range(first, last + 1):
                for elements in (bm.verts, bm.edges, bm.faces):
                    elements.index_update()
                geometry = set(pieces)
                for piece in pieces:
                    geometry.update(piece.edges)
                    geometry.update(piece.verts)
                cut = bmesh.ops.bisect_plane(bm, geom=sorted(geometry, key=_order), dist=1e-4,
                                             plane_co=axis * (line * metres), plane_no=axis)
                pieces = [f for f in cut["geom"] if isinstance(f, bmesh.types.BMFace)]
        return pieces

    def _spread(self, face, layer, cell, across, up, metres, corner=None):
        palette = self.palette
        us = [loop.vert.co.dot(across) for loop in face.loops]
        vs = [loop.vert.co.dot(up) for loop in face.loops]
        scale = max(metres, max(us) - min(us), max(vs) - min(vs))
        if corner is not None:
            base_u, base_v = corner
        else:
            # The corner of the grid's square the face lies in, taken alike for every face in it,
            # so corners they share get the same UVs; a face across a line of the grid is moved back.
            base_u = max(math.floor(min(us) / metres) * metres, max(us) - scale)
            base_v = max(math.floor(min(vs) / metres) * metres, max(vs) - scale)
        span = 1 - 2 * self.MARGIN
        centre_u, centre_v = palette.uv(cell)
        corner_u = centre_u - (0.5 - self.MARGIN) / palette.columns
        corner_v = centre_v - (0.5 - self.MARGIN) / palette.rows
        for loop, u, v in zip(face.loops, us, vs):
            loop[layer].uv = (corner_u + (u - base_u) / scale * span / palette.columns,
                              corner_v + (v - base_v) / scale * span / palette.rows)


def _order(element):
    """A steady order for a set of a mesh's elements (kind, then index), so a cut comes out the
    same every run."""
    return (type(element).__name__, element.index)


# Baked occlusion: how much of the sky each vertex sees past the prop itself and the ground it
# stands on, written as its colour, so a wall darkens at its foot and a crate inside its frame.
OCCLUSION_REACH = 0.9
OCCLUSION_DEPTH = 0.55


def _hemisphere(count=20):
    """Directions over a hemisphere around +Z, spread evenly and leaning towards the top as a
    diffuse surface weighs them."""
    golden = math.pi * (3 - math.sqrt(5))
    directions = []
    for i in range(count):
        lean = math.sqrt((i + 0.5) / count)
        turn = i * golden
        directions.append(Vector((math.cos(turn) * lean, math.sin(turn) * lean, math.sqrt(1 - lean * lean))))
    return directions


def occlude(obj):
    """Bakes the occlusion of a standing prop into its vertex colours."""
    mesh = obj.data
    tree = BVHTree.FromPolygons([v.co for v in mesh.vertices], [p.vertices for p in mesh.polygons])
    facing = [Vector() for _ in mesh.vertices]
    for polygon in mesh.polygons:
        # Faces turned to the ground are never seen; their corners take the others' way.
        if polygon.normal.z > -0.5:
            for index in polygon.vertices:
                facing[index] += polygon.normal * polygon.area
    hemisphere = _hemisphere()
    shades = numpy.ones((len(mesh.vertices), 4), dtype=numpy.float32)
    for vertex, normal in zip(mesh.vertices, facing):
        if normal.length < 1e-9:
            continue
        normal = normal.normalized()
        side = Vector((1, 0, 0)) if abs(normal.x) < 0.9 else Vector((0, 1, 0))
        across = normal.cross(side).normalized()
        up = normal.cross(across)
        start = vertex.co + normal * 0.004
        blocked = 0.0
        for local in hemisphere:
            direction = across * local.x + up * local.y + normal * local.z
            reach = OCCLUSION_REACH
            if direction.z < -1e-6 and start.z > -0.01:
                reach = min(reach, max(start.z, 0.0) / -direction.z)
            hit = tree.ray_cast(start, direction, reach)
            # A ray leaving through a face's back starts inside another part, where nothing is
            # seen: that part shades what stands in the open, not what it swallows.
            inside = hit[0] is not None and hit[1].dot(direction) > 0
            distance = hit[3] if hit[0] is not None and not inside else reach
            if distance < OCCLUSION_REACH:
                blocked += 1.0 - distance / OCCLUSION_REACH
        shade = 1.0 - OCCLUSION_DEPTH * blocked / len(hemisphere)
        shades[vertex.index, :3] = round(shade, 3)
    # Bytes are enough for a shade, and half the size of floats in the file.
    colours = mesh.color_attributes.new("occlusion", "BYTE_COLOR", "POINT")
    colours.data.foreach_set("color", shades.ravel())
    mesh.color_attributes.render_color_index = mesh.color_attributes.find("occlusion")
    mesh.color_attributes.active_color = colours


def _triangulate_polygons(obj):
    """Tangents are worked out for triangles and quads alone: a cap's polygon is cut as the
    exporter would have cut it anyway, so the triangles stay as many."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    polygons = [face for face in bm.faces if len(face.verts) > 4]
    if polygons:
        bmesh.ops.triangulate(bm, faces=polygons, quad_method="BEAUTY", ngon_method="BEAUTY")
        bm.to_mesh(obj.data)
    bm.free()


def weather(obj, palette, relief=True, occlusion=True):
    """A joined model's finish before a shaded export: the relief's UVs (if its palette has one),
    the occlusion baked into its colours, and its polygons cut to triangles for the tangents."""
    if relief and palette.relief is not None:
        palette.relief.lay(obj)
    _triangulate_polygons(obj)
    if occlusion:
        occlude(obj)
