"""The shape of each level's ground: a grid of heights over its play area (the game's GroundShape),
and the level's props, pieces, posts and crates set down on it.

Heights are measured, as the layouts are, from the player's start: x to the right, z straight
ahead. Each level's shape is a function of (x, z) that says what the place is (the beach rising
from the waterline to the sea wall, the quay stepping down to the water, the trench floors sunk
below the field); the grid samples it every CELL metres over the play area and a MARGIN round it,
and fades it to height 0 at the grid's edges, where the flat ground (and the sea) beyond it meets
it. No slope is steeper than a walk can climb (MOST_CLIMB), so every bank can be walked up.

A prop stands at the lowest height under its boxes, so it never floats over a dip; what stands on
a prop or a piece (a marksman's post on a roof, a parapet on its platform) rises with it.
"""

import dataclasses
import math

# Two metres between the grid's points: the shapes are gentle, and each point is a vertex the
# renderer transforms every frame on a phone's budget.
CELL = 2.0
MARGIN = 4.0
# The game's slope limit (LevelGeometry::kSteepestClimb), with room to spare.
MOST_CLIMB = 0.6
# How deep under the ground a line of sight must go to be stopped (LevelGeometry::kSightGraze).
SIGHT_GRAZE = 0.1


def smoothstep(low, high, value):
    t = min(max((value - low) / (high - low), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def crater(x, z, at_x, at_z, radius, depth):
    """A shell hole: a bowl sunk into the ground with a low lip thrown up round it."""
    d = math.hypot(x - at_x, z - at_z) / radius
    if d >= 1.6:
        return 0.0
    bowl = -depth * (1.0 - d * d) ** 2 if d < 1.0 else 0.0
    lip = 0.3 * depth * math.exp(-((d - 1.05) / 0.25) ** 2)
    return bowl + lip


def trench(z, front, depth):
    """A trench dug behind a parapet whose front edge is at `front`: its floor a metre and a half
    behind, its back sloping up again, both sides walkable."""
    return -depth * smoothstep(front + 0.2, front + 1.1, z) * (1.0 - smoothstep(front + 2.8, front + 4.0, z))


class Shape:
    """The heights of a grid, sampled from a level's function and faded to 0 at its edges."""

    def __init__(self, low_x, low_z, high_x, high_z, height):
        self.origin = (low_x, low_z)
        self.columns = int(round((high_x - low_x) / CELL)) + 1
        self.rows = int(round((high_z - low_z) / CELL)) + 1
        self.heights = []
        for row in range(self.rows):
            z = low_z + row * CELL
            line = []
            for column in range(self.columns):
                x = low_x + column * CELL
                edge = min(x - low_x, high_x - x, z - low_z, high_z - z)
                line.append(round(height(x, z) * smoothstep(0.0, MARGIN, edge), 2))
            self.heights.append(line)

    def height(self, x, z):
        """Bilinear between the grid's points, the edge's height beyond it: as the game reads it."""
        u = min(max((x - self.origin[0]) / CELL, 0.0), self.columns - 1)
        v = min(max((z - self.origin[1]) / CELL, 0.0), self.rows - 1)
        column, row = min(int(u), self.columns - 2), min(int(v), self.rows - 2)
        a, b = u - column, v - row
        h = self.heights
        near = h[row][column] + (h[row][column + 1] - h[row][column]) * a
        far = h[row + 1][column] + (h[row + 1][column + 1] - h[row + 1][column]) * a
        return near + (far - near) * b

    def steepest(self, low_x, low_z, high_x, high_z):
        """The steepest rise between neighbouring grid points, per metre, of those within bounds."""
        h = self.heights
        inside = {(r, c) for r in range(self.rows) for c in range(self.columns)
                  if low_x <= self.origin[0] + c * CELL <= high_x and low_z <= self.origin[1] + r * CELL <= high_z}
        rises = [abs(h[r][c + 1] - h[r][c]) for r, c in inside if (r, c + 1) in inside]
        rises += [abs(h[r + 1][c] - h[r][c]) for r, c in inside if (r + 1, c) in inside]
        return max(rises, default=0.0) / CELL

    def dips(self, start, end):
        """Whether the segment goes deeper than SIGHT_GRAZE under the ground between its ends."""
        samples = max(2, int(math.ceil(math.hypot(end[0] - start[0], end[2] - start[2]) / (CELL * 0.5))))
        for i in range(1, samples):
            t = i / samples
            x, y, z = (start[k] + (end[k] - start[k]) * t for k in range(3))
            if y < self.height(x, z) - SIGHT_GRAZE:
                return True
        return False

    def lowest_under(self, low_x, low_z, high_x, high_z):
        xs = [low_x + (high_x - low_x) * i / 4 for i in range(5)]
        zs = [low_z + (high_z - low_z) * i / 4 for i in range(5)]
        return min(self.height(x, z) for x in xs for z in zs)

    def component(self, start_z):
        return {"type": "GroundShape", "origin": [self.origin[0], 0, round(start_z + self.origin[1], 3)],
                "cellSize": CELL, "heights": self.heights}


# ---- Each level's ground ------------------------------------------------------------------------

def grey_beach(x, z):
    # Ash-grey sand rising from the waterline to the sea wall in long low ripples, the dunes
    # climbing on behind it to the bunker and falling away past it, so the dunes beyond show.
    beach = 1.7 * smoothstep(-3.0, 25.0, z) + 0.2 * math.sin(x * 0.3 + z * 0.22) * smoothstep(3.0, 10.0, z)
    dunes = smoothstep(25.0, 34.0, z) * (0.7 + 0.35 * math.sin(x * 0.28 + 1.0) * math.cos(z * 0.35))
    return (beach + dunes) * (1.0 - 0.45 * smoothstep(40.0, 49.0, z))


def fish_market(x, z):
    # The quay stands above the harbour and steps down to the landing where the boats are drawn up.
    return 0.6 * (1.0 - smoothstep(15.2, 16.8, x))


def crane_yard(x, z):
    # The container quay rises gently to the crane's point at the far end, stepping down to the
    # water's edge along the east.
    return 0.5 * (1.0 - smoothstep(18.8, 20.6, x)) + 1.1 * smoothstep(18.0, 50.0, z) * (1.0 - smoothstep(11.0, 18.0, x))


def warehouse_row(x, z):
    # A flat quay between the sheds, stepping down along the east lane where the old dock was.
    return 0.5 * (1.0 - smoothstep(19.6, 21.0, x))


def lighthouse_point(x, z):
    # The headland rises to the lighthouse on its point, falling away to the sea on either side.
    return 3.0 * smoothstep(4.0, 50.0, z) * max(0.0, 1.0 - (x / 27.0) ** 2)


def scorched_trenches(x, z):
    # The trench floors sunk below the burnt field, the sandbag walls on their front rims; the
    # second line, nearer the enemy, a little deeper.
    first = trench(z, 15.7, 0.3) * (1.0 - smoothstep(19.5, 21.0, abs(x)) if abs(x) > 5 else 0.0)
    second = trench(z, 29.7, 0.35) * (1.0 - smoothstep(16.0, 17.5, abs(x - 1.0)))
    return first + second + 0.1 * math.sin(x * 0.5) * math.sin(z * 0.37)


def pipeline_bridge(x, z):
    # The road's flat earth, banking down to the river along the east.
    return 0.45 * (1.0 - smoothstep(14.5, 18.5, x))


def refinery_gate(x, z):
    # Flat earth before the gate, a bank raised along the gate's wall.
    return 0.35 * smoothstep(27.0, 32.0, z)


def cracking_towers(x, z):
    # The plant's flat ground, the control deck's corner banked up.
    return 0.45 * smoothstep(36.0, 48.0, z) * smoothstep(4.0, 14.0, x)


def flare_stack(x, z):
    # The flare's yard, the ground banked up round the bund walls' ring.
    ring = math.hypot(x, (z - 34.0) * 0.8)
    return 0.35 * math.exp(-((ring - 13.0) / 3.5) ** 2)


# Where each level's ground is holed by shells: (x, z, radius, depth). A hole with a prop, a post
# or a crate in its reach is left out, so nothing stands on the side of one.
CRATERS = {
    "Scorched Trenches": [(-6, 9, 3.3, 0.45), (9, 12.5, 3.0, 0.4), (-18, 21, 3.0, 0.4), (14, 23, 3.3, 0.45),
                          (-3, 37, 3.0, 0.4), (8, 44, 3.6, 0.5), (-16, 47, 3.0, 0.4)],
    "Pipeline Bridge": [(7, 10, 3.0, 0.4), (-9, 18, 3.0, 0.4), (7, 29, 3.3, 0.45), (-8, 38, 3.0, 0.4),
                        (3, 45, 3.3, 0.45), (-15, 52, 2.7, 0.35)],
    "Refinery Gate": [(-7, 8, 3.0, 0.4), (8, 10, 3.0, 0.4), (-19, 20, 3.0, 0.4), (4, 28, 3.3, 0.45),
                      (18, 19, 2.7, 0.35), (0, 46, 3.3, 0.45)],
    "Cracking Towers": [(-8, 8, 2.7, 0.35), (16, 9, 3.0, 0.4), (-20, 26, 3.0, 0.4), (20, 42, 2.7, 0.35)],
    "Flare Stack": [(-9, 9, 3.0, 0.4), (10, 10, 3.0, 0.4), (-20, 44, 3.0, 0.4), (-4, 48, 2.7, 0.35),
                    (20, 56, 2.7, 0.35)],
}

SHAPES = {
    "Grey Beach": grey_beach, "Fish Market": fish_market, "Crane Yard": crane_yard,
    "Warehouse Row": warehouse_row, "Lighthouse Point": lighthouse_point,
    "Scorched Trenches": scorched_trenches, "Pipeline Bridge": pipeline_bridge, "Refinery Gate": refinery_gate,
    "Cracking Towers": cracking_towers, "Flare Stack": flare_stack,
}


def _clear_of(layout, x, z, reach):
    """Whether nothing of the layout stands within reach of (x, z) on the ground."""
    for solid in layout.solids():
        dx = max(abs(x - solid.x) - solid.width / 2, 0.0)
        dz = max(abs(z - solid.z) - solid.depth / 2, 0.0)
        if math.hypot(dx, dz) < reach:
            return False
    for prop in layout.props:
        if prop.beyond and math.hypot(prop.x - x, prop.z - z) < reach + 2.0:
            return False
    places = [(post.x, post.z) for post in layout.posts] + [(0.0, 0.0)]
    return all(math.hypot(px - x, pz - z) >= reach + 1.0 for px, pz in places)


def shape_for(title, layout):
    """The level's ground, or None for a level still flat."""
    shaped = SHAPES.get(title)
    if shaped is None:
        return None
    holes = [hole for hole in CRATERS.get(title, []) if _clear_of(layout, hole[0], hole[1], hole[2] + 0.5)]

    def height(x, z):
        return shaped(x, z) + sum(crater(x, z, *hole) for hole in holes)

    low_x, low_z, high_x, high_z = layout.floor
    shape = Shape(max(-layout.width / 2 - MARGIN, low_x), max(-3.0 - MARGIN, low_z),
                  min(layout.width / 2 + MARGIN, high_x), min(layout.depth - 3.0 + MARGIN, high_z), height)
    # Beyond the walls nobody walks: the ground may fall away faster there.
    steepest = shape.steepest(-layout.width / 2, -3.0, layout.width / 2, layout.depth - 3.0)
    if steepest > MOST_CLIMB:
        raise SystemExit(f"{title}: the ground rises {steepest:.2f} m a metre somewhere, too steep to walk")
    return shape


def _bounds(solid):
    return (solid.x - solid.width / 2, solid.z - solid.depth / 2, solid.x + solid.width / 2, solid.z + solid.depth / 2)


def _stands_on(solids, x, z, y):
    """The solid whose top is at y over (x, z), if any."""
    for solid, base in solids:
        low_x, low_z, high_x, high_z = _bounds(solid)
        if abs(solid.top - y) < 0.01 and low_x - 0.01 <= x <= high_x + 0.01 and low_z - 0.01 <= z <= high_z + 0.01:
            return base
    return None


def settle(layout, shape):
    """Sets everything of the layout down on its ground: each prop and piece at the lowest height
    under it, each post on the ground or on what it stands on, the crates with their props."""
    if shape is None:
        return layout
    props = []
    for prop in layout.props:
        if prop.beyond or not prop.solids():
            base = shape.height(prop.x, prop.z)
        else:
            base = shape.lowest_under(*_bounds(prop.footprint()))
        props.append(dataclasses.replace(prop, base=round(base, 3)))
    crates = [props[i] for i, prop in enumerate(layout.props) if any(prop is crate for crate in layout.crates)]
    pieces = []
    for piece in sorted(layout.pieces, key=lambda p: p.y):
        carried = _stands_on(pieces, piece.x, piece.z, piece.y) if piece.y > 0 else None
        base = carried if carried is not None else shape.lowest_under(*_bounds(piece))
        pieces.append((piece, round(base, 3)))
    bases = {id(piece): base for piece, base in pieces}
    raised = [dataclasses.replace(piece, y=round(piece.y + bases[id(piece)], 3)) for piece in layout.pieces]
    # What the posts were measured on: the props' boxes and the pieces as they stood on flat ground.
    flat = [(solid, new.base) for old, new in zip(layout.props, props) for solid in old.solids()] + pieces
    posts = []
    for post in layout.posts:
        if post.y > 0:
            # On a roof or a platform: it rises with what it stands on.
            base = _stands_on(flat, post.x, post.z, post.y)
            if base is None:
                raise SystemExit(f"the post at ({post.x}, {post.y}, {post.z}) stands on nothing")
        else:
            base = shape.height(post.x, post.z)
        posts.append(dataclasses.replace(post, y=round(post.y + base, 3)))
    return dataclasses.replace(layout, props=props, pieces=raised, posts=posts, crates=crates, ground=shape)
