"""The props of assets/models/props.glb as the scenes need them: each prop's collision boxes and
surface, read from its root node's extras (tools/modelgen/README.md).

The model file's boxes are in glTF axes; the game mirrors x, so a box [minX, maxX] there is
[-maxX, -minX] here. A prop stands on its object's origin, turned about y by a quarter turn or
none, and its boxes turn with it.
"""

import json
import pathlib
import struct
from dataclasses import dataclass

PROPS_FILE = "props.glb"
PROPS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "models" / PROPS_FILE


@dataclass(frozen=True)
class Box:
    """A collision box in the game's axes, on the prop's own origin."""
    centre: tuple
    size: tuple


@dataclass(frozen=True)
class PropKind:
    node: str
    boxes: tuple
    surface: str


def _document(path):
    data = path.read_bytes()
    magic, _, _ = struct.unpack_from("<4sII", data, 0)
    length, kind = struct.unpack_from("<I4s", data, 12)
    if magic != b"glTF" or kind != b"JSON":
        raise SystemExit(f"{path}: not a glTF binary")
    return json.loads(data[20:20 + length])


def _kinds():
    kinds = {}
    for node in _document(PROPS).get("nodes", []):
        extras = node.get("extras", {})
        if "collision" not in extras:
            continue
        boxes = []
        for min_x, min_y, min_z, max_x, max_y, max_z in extras["collision"]:
            boxes.append(Box(((-max_x - min_x) / 2, (min_y + max_y) / 2, (min_z + max_z) / 2),
                             (max_x - min_x, max_y - min_y, max_z - min_z)))
        kinds[node["name"]] = PropKind(node["name"], tuple(boxes), extras.get("surface", "none"))
    return kinds


KINDS = _kinds()


def kind(name):
    if name not in KINDS:
        raise SystemExit(f"{PROPS_FILE} has no prop \"{name}\" (it has {', '.join(sorted(KINDS))})")
    return KINDS[name]


def turned(box, quarter_turns):
    """The box on a prop turned about y by that many quarter turns (clockwise seen from above)."""
    (x, y, z), (w, h, d) = box.centre, box.size
    for _ in range(quarter_turns % 4):
        x, z, w, d = z, -x, d, w
    return Box((x, y, z), (w, h, d))
