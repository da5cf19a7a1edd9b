"""The props of the kits in assets/models (props.glb, and each story's own: ashfall.glb and
cinder.glb) as the scenes need them: each prop's model file, collision boxes and surface, read
from its root node's extras (tools/modelgen/README.md). A prop's name is its node's, the same in
no two files.

The model file's boxes are in glTF axes; the game mirrors x, so a box [minX, maxX] there is
[-maxX, -minX] here. A prop stands on its object's origin, turned about y by a quarter turn or
none, and its boxes turn with it.
"""

import json
import pathlib
import struct
from dataclasses import dataclass

MODELS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "models"
KIT_FILES = ("props.glb", "ashfall.glb", "cinder.glb")


@dataclass(frozen=True)
class Box:
    """A collision box in the game's axes, on the prop's own origin."""
    centre: tuple
    size: tuple


@dataclass(frozen=True)
class PropKind:
    node: str
    file: str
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
    for file in KIT_FILES:
        for name, kind in _kinds_of(file).items():
            if name in kinds:
                raise SystemExit(f"{file} and {kinds[name].file} both have a prop \"{name}\"")
            kinds[name] = kind
    return kinds


def _kinds_of(file):
    kinds = {}
    for node in _document(MODELS / file).get("nodes", []):
        extras = node.get("extras", {})
        if "collision" not in extras:
            continue
        boxes = []
        for min_x, min_y, min_z, max_x, max_y, max_z in extras["collision"]:
            boxes.append(Box(((-max_x - min_x) / 2, (min_y + max_y) / 2, (min_z + max_z) / 2),
                             (max_x - min_x, max_y - min_y, max_z - min_z)))
        kinds[node["name"]] = PropKind(node["name"], file, tuple(boxes), extras.get("surface", "none"))
    return kinds


KINDS = _kinds()


def kind(name):
    if name not in KINDS:
        raise SystemExit(f"no kit has a prop \"{name}\" (they have {', '.join(sorted(KINDS))})")
    return KINDS[name]


def turned(box, quarter_turns):
    """The box on a prop turned about y by that many quarter turns (clockwise seen from above)."""
    (x, y, z), (w, h, d) = box.centre, box.size
    for _ in range(quarter_turns % 4):
        x, z, w, d = z, -x, d, w
    return Box((x, y, z), (w, h, d))
