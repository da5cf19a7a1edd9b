#!/usr/bin/env python3
"""Prints what a .glb holds, read straight from its JSON chunk: nodes and their extras, meshes and
their vertex counts, skins and joints, clips and their lengths, textures and their bytes. With
--world it also prints where each socket and hit box sits in the rest pose (glTF axes, metres).

    python3 tools/modelgen/inspect_glb.py FILE.glb [--world]
"""

import json
import struct
import sys


def read_glb(path):
    with open(path, "rb") as file:
        data = file.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise SystemExit(f"inspect_glb: {path} is not a glTF 2 binary file")
    offset, chunks = 12, {}
    while offset < len(data):
        size, kind = struct.unpack_from("<I4s", data, offset)
        chunks[kind] = data[offset + 8:offset + 8 + size]
        offset += 8 + size
    return json.loads(chunks[b"JSON"]), chunks.get(b"BIN\x00", b"")


def accessor_max(gltf, binary, index):
    accessor = gltf["accessors"][index]
    if "max" in accessor:
        return accessor["max"][0]
    view = gltf["bufferViews"][accessor["bufferView"]]
    start = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
    return max(struct.unpack_from(f"<{accessor['count']}f", binary, start))


def local_matrix(node):
    if "matrix" in node:
        m = node["matrix"]
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    sx, sy, sz = node.get("scale", [1, 1, 1])
    tx, ty, tz = node.get("translation", [0, 0, 0])
    rotation = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    scale = (sx, sy, sz)
    rows = [[rotation[r][c] * scale[c] for c in range(3)] + [t] for r, t in zip(range(3), (tx, ty, tz))]
    return rows + [[0, 0, 0, 1]]


def multiply(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def world_placements(gltf):
    """Each node's rest place in the scene, and for a hit box how far it reaches along the scene's
    axes (the box turned with its joint)."""
    nodes = gltf["nodes"]
    parents = {child: index for index, node in enumerate(nodes) for child in node.get("children", [])}

    def world(index):
        matrix = local_matrix(nodes[index])
        return multiply(world(parents[index]), matrix) if index in parents else matrix

    placements = {}
    for index, node in enumerate(nodes):
        matrix = world(index)
        text = f"at {[round(matrix[r][3], 3) for r in range(3)]}"
        size = node.get("extras", {}).get("size")
        if size:
            extent = [round(sum(abs(matrix[r][c]) * size[c] for c in range(3)), 3) for r in range(3)]
            text += f" spans {extent}"
        placements[index] = text
    return placements


def main():
    args = sys.argv[1:]
    paths = [a for a in args if not a.startswith("--")]
    if len(paths) != 1:
        raise SystemExit(__doc__)
    gltf, binary = read_glb(paths[0])
    nodes = gltf.get("nodes", [])
    print(f"file: {paths[0]}  bytes: {len(binary) + len(json.dumps(gltf))} (binary chunk {len(binary)})")
    print(f"nodes: {len(nodes)}  meshes: {len(gltf.get('meshes', []))}  materials: "
          + ", ".join(f"{m['name']} ({m.get('alphaMode', 'OPAQUE')})" for m in gltf.get("materials", [])))
    for mesh in gltf.get("meshes", []):
        vertices = sum(gltf["accessors"][p["attributes"]["POSITION"]]["count"] for p in mesh["primitives"])
        triangles = sum(gltf["accessors"][p["indices"]]["count"] // 3 for p in mesh["primitives"])
        weights = "JOINTS_0" in mesh["primitives"][0]["attributes"]
        extra = "  JOINTS_1: yes" if "JOINTS_1" in mesh["primitives"][0]["attributes"] else ""
        print(f"  mesh {mesh['name']}: {vertices} vertices, {triangles} triangles, "
              f"{len(mesh['primitives'])} primitive(s), skinned: {weights}{extra}")
    for skin in gltf.get("skins", []):
        print(f"skin: {len(skin['joints'])} joints: " + ", ".join(nodes[j]["name"] for j in skin["joints"]))
    for animation in gltf.get("animations", []):
        length = max(accessor_max(gltf, binary, s["input"]) for s in animation["samplers"])
        print(f"  clip {animation['name']}: {length:.3f} s, {len(animation['channels'])} channels")
    for image in gltf.get("images", []):
        view = gltf["bufferViews"][image["bufferView"]]
        print(f"image {image.get('name')}: {image['mimeType']}, {view['byteLength']} bytes")
    positions = world_placements(gltf) if "--world" in args else {}
    for index, node in enumerate(nodes):
        if "extras" in node:
            where = f"  {positions[index]}" if positions else ""
            print(f"  node {node['name']}: {json.dumps(node['extras'])}{where}")


main()
