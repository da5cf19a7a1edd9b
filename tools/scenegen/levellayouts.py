"""The ground of every level, described piece by piece, and where its enemies wait.

A layout is measured from the player's start: x to the right, z straight ahead, y up. Pieces are
solid boxes standing on the ground (or on another piece, with `y`); boxes whose names start with
"Wall" are drawn as concrete, every other one in a cargo paint. A post is where one enemy starts:
behind a piece (on its far side from the start), on top of a platform behind its parapet, or two
side by side behind one piece. The generator refuses a post that stands in the open with a clear
line to the start, so every enemy has to be found and flanked, not picked off from the spawn.
Props are the modelled kit of props.glb (crate, barrel, sandbags, container, fence) standing on
the ground, turned by quarter turns; their collision boxes, from the model, count as pieces in
these checks as they do in play.
"""

from dataclasses import dataclass, field

import propkit

# A post's distance behind the piece that hides it, and a parapet's height above its platform.
GAP = 0.9
PARAPET = 1.05


@dataclass(frozen=True)
class Piece:
    name: str
    x: float
    z: float
    width: float
    height: float
    depth: float
    y: float = 0.0

    @property
    def top(self):
        return self.y + self.height


@dataclass(frozen=True)
class Post:
    x: float
    z: float
    y: float = 0.0
    tactic: str = "Cover"  # Cover, Strafe, or Hold for a post on high ground
    melee: bool = False


@dataclass(frozen=True)
class Prop:
    kind: str  # a prop node of props.glb
    x: float
    z: float
    quarter_turns: int = 0

    def boxes(self):
        """Its collision boxes, placed: centres measured from the start."""
        placed = []
        for box in propkit.kind(self.kind).boxes:
            turned = propkit.turned(box, self.quarter_turns)
            (x, y, z), size = turned.centre, turned.size
            placed.append(propkit.Box((self.x + x, y, self.z + z), size))
        return placed

    def solids(self):
        return [Piece(f"{self.kind}", x, z, w, h, d, y - h / 2) for (x, y, z), (w, h, d) in
                ((box.centre, box.size) for box in self.boxes())]


@dataclass
class Layout:
    width: float
    depth: float
    pieces: list = field(default_factory=list)
    posts: list = field(default_factory=list)
    props: list = field(default_factory=list)

    def place(self, *props):
        self.props.extend(props)

    def solids(self):
        """Everything that stops a shot: the pieces and the props' boxes."""
        return self.pieces + [solid for prop in self.props for solid in prop.solids()]

    def add(self, *pieces):
        self.pieces.extend(pieces)
        return pieces[0] if len(pieces) == 1 else pieces

    def behind(self, piece, dx=0.0, tactic="Cover", melee=False):
        self.posts.append(Post(piece.x + dx, piece.z + piece.depth / 2 + GAP, piece.y, tactic, melee))

    def pair(self, piece, spread=1.3, tactic="Cover"):
        self.behind(piece, -spread, tactic)
        self.behind(piece, spread, "Strafe" if tactic == "Cover" else tactic)

    def platform(self, name, x, z, width, height, depth):
        """A raised floor with a parapet along its front edge; what stands on it holds its post."""
        floor = Piece("Wall" + name, x, z, width, height, depth)
        parapet = Piece("Wall" + name + "Parapet", x, z - depth / 2 + 0.2, width, PARAPET, 0.4, height)
        self.add(floor, parapet)
        return floor

    def atop(self, floor, dx=0.0):
        self.posts.append(Post(floor.x + dx, floor.z - floor.depth / 2 + 0.4 + GAP, floor.top, "Hold"))

    def rows(self, name, xs, zs, width, height, depth):
        return [self.add(Piece(f"{name}{i}", x, z, width, height, depth))
                for i, (x, z) in enumerate((x, z) for z in zs for x in xs)]


def grey_beach():
    # Landing obstacles on the sand, the sea wall across the beach with a slipway through it,
    # and a bunker on the dunes behind.
    out = Layout(44, 52)
    out.add(Piece("Obstacle0", -2.5, 4.5, 1.6, 1.3, 1.6), Piece("Obstacle1", 4, 9, 1.6, 1.3, 1.6),
            Piece("Obstacle2", -7, 12, 1.6, 1.3, 1.6), Piece("Obstacle3", 9, 15, 1.6, 1.3, 1.6))
    west, east = out.add(Piece("WallSeaWest", -11, 24, 14, 1.3, 1.2), Piece("WallSeaEast", 11, 24, 14, 1.3, 1.2))
    bunker = out.platform("Bunker", -9, 36, 7, 2.4, 4)
    # What the landing left on the sand: sandbags and crates to duck behind near the start,
    # barrels, a stretch of fence up the east side and a container by the slipway, all off the
    # lines the sea wall's riflemen watch the start along.
    out.place(Prop("sandbags", 1.8, 3.0), Prop("sandbags", -5.5, 7.5, 1),
              Prop("crate", 6.0, 6.5), Prop("crate", 7.05, 6.6), Prop("crate", -12.0, 13.0),
              Prop("barrel", -4.2, 10.8), Prop("barrel", -3.6, 11.4), Prop("barrel", 12.5, 19.5),
              Prop("fence", 17.0, 9.3, 1), Prop("fence", 17.0, 11.9, 1), Prop("fence", 17.0, 14.5, 1),
              Prop("container", 16.0, 30.0, 1))
    out.behind(west, -3)
    out.pair(east, 2.0)
    out.atop(bunker)
    return out


def fish_market():
    # Rows of stalls under the market roofs, with riflemen up on the rooftops at the far end.
    out = Layout(42, 54)
    out.add(Piece("Crates0", -2.2, 4, 1.4, 1.4, 1.4), Piece("Crates1", 2.6, 5.5, 1.4, 1.4, 1.4))
    stalls = out.rows("Stall", (-12, -4, 4, 12), (13, 22), 4.5, 1.4, 2.0)
    west = out.platform("RoofWest", -13, 36, 10, 3.2, 6)
    east = out.platform("RoofEast", 13, 38, 10, 3.2, 6)
    out.behind(stalls[1])
    out.behind(stalls[6], 1.0, "Strafe")
    out.pair(stalls[4], 1.4)
    out.atop(west, -2)
    out.atop(east, 2)
    return out


def crane_yard():
    # Container stacks along the quay, crane legs standing across it, and the dead walking in.
    out = Layout(46, 60)
    out.add(Piece("Bollard0", -2, 4, 1.0, 1.1, 1.0), Piece("Bollard1", 3, 6, 1.0, 1.1, 1.0))
    stacks = [out.add(Piece("Container0", -14, 12, 2.5, 2.6, 6)), out.add(Piece("Container1", 13, 16, 2.5, 2.6, 6)),
              out.add(Piece("Container2", -5, 24, 6, 2.6, 2.5)), out.add(Piece("Container3", 8, 32, 6, 5.2, 2.5)),
              out.add(Piece("Container4", -12, 40, 6, 2.6, 2.5))]
    legs = out.rows("WallCraneLeg", (-4, 4), (16, 44), 1.2, 7.0, 1.2)
    gantry = out.platform("Gantry", 0, 46, 12, 4.0, 3)
    out.behind(stacks[0], 0, "Cover", melee=True)
    out.behind(stacks[1], 0, "Strafe")
    out.pair(stacks[2], 1.6)
    out.behind(stacks[3], -1.5, "Cover", melee=True)
    out.behind(stacks[4], 1.0, "Cover", melee=True)
    out.behind(legs[0], 0, "Strafe")
    out.atop(gantry, 3)
    return out


def warehouse_row():
    # Two rows of long warehouses with lanes between them, loading pallets at their doors.
    out = Layout(48, 62)
    out.add(Piece("Pallet0", -2.5, 4.5, 2.0, 1.2, 1.2), Piece("Pallet1", 3, 5, 2.0, 1.2, 1.2))
    sheds = out.rows("WallWarehouse", (-15, 0, 15), (18, 40), 9, 5, 12)
    pallets = [out.add(Piece(f"Pallet{i + 2}", x, z, 2.0, 1.2, 1.2))
               for i, (x, z) in enumerate([(-7.5, 14), (7.5, 27), (-7.5, 33), (7.5, 48)])]
    out.behind(pallets[0], 0, "Strafe")
    out.behind(sheds[0], 0)
    out.behind(sheds[2], -2)
    out.pair(pallets[1], 0.6)
    out.behind(pallets[2], 0)
    out.behind(sheds[4], 2, "Strafe")
    out.behind(pallets[3], 0)
    return out


def lighthouse_point():
    # Rocks up the headland, a ring of sandbags, and the lighthouse with its gallery on top.
    out = Layout(50, 66)
    out.add(Piece("Rock0", -3, 5, 2.5, 1.5, 2.0), Piece("Rock1", 4, 8, 2.5, 1.6, 2.0))
    rocks = [out.add(Piece(f"Rock{i + 2}", x, z, 3.0, 1.7, 2.4))
             for i, (x, z) in enumerate([(-14, 14), (12, 17), (-6, 24), (16, 30)])]
    bags = out.rows("Sandbags", (-10, 0, 10), (36,), 5, 1.2, 1.0)
    tower = out.platform("Lighthouse", 0, 52, 8, 6.0, 8)
    keeper = out.add(Piece("WallKeepersHouse", -15, 48, 8, 3.5, 6))
    out.behind(rocks[0])
    out.behind(rocks[1], 0, "Strafe")
    out.behind(rocks[2])
    out.behind(rocks[3])
    out.pair(bags[0], 1.2)
    out.pair(bags[2], 1.2)
    out.behind(keeper, 2, "Strafe")
    out.atop(tower)
    return out


def scorched_trenches():
    # Long trench parapets across the burnt field, one behind another, with dugouts between.
    out = Layout(46, 56)
    out.add(Piece("Sandbags0", -2, 4.5, 3.0, 1.2, 1.0), Piece("Sandbags1", 3.5, 6, 2.0, 1.2, 1.0))
    first = out.rows("WallTrench", (-12, 12), (16,), 16, 1.3, 1.0)
    second = out.rows("WallTrenchRear", (-8, 10), (30,), 14, 1.3, 1.0)
    dugout = out.add(Piece("WallDugout", 0, 40, 8, 2.4, 4))
    out.pair(first[0], 3.0)
    out.behind(first[1], 2)
    out.pair(second[0], 2.5, "Strafe")
    out.behind(second[1], -3)
    out.behind(dugout, 0, "Strafe")
    return out


def pipeline_bridge():
    # The stalled convoy on the road, the pipeline running overhead on its pillars, and the
    # ambush on the far bank.
    out = Layout(40, 64)
    out.add(Piece("Barrier0", -2, 4, 3.0, 1.1, 0.8), Piece("Barrier1", 3.5, 5.5, 2.0, 1.1, 0.8))
    trucks = [out.add(Piece(f"Truck{i}", x, z, 2.4, 3.0, 6.5)) for i, (x, z) in enumerate([(-4, 14), (4, 22), (-4, 31)])]
    pillars = out.rows("WallPillar", (-12, 12), (18, 34, 50), 1.5, 6, 1.5)
    out.add(Piece("PipelineWest", -12, 34, 1.2, 1.2, 34, 6), Piece("PipelineEast", 12, 34, 1.2, 1.2, 34, 6))
    bank = out.platform("FarBank", 0, 54, 24, 2.0, 6)
    out.behind(trucks[0], 0, "Strafe")
    out.behind(trucks[1])
    out.behind(trucks[2])
    out.behind(pillars[2], 0, "Strafe")
    out.behind(pillars[3])
    out.atop(bank, -6)
    out.atop(bank, 6)
    out.behind(pillars[5], 0)
    return out


def refinery_gate():
    # Fuel tanks in front of the gate, the gatehouse wall and the two towers the marksmen hold.
    out = Layout(48, 58)
    out.add(Piece("Drum0", -2.2, 4, 1.3, 1.3, 1.3), Piece("Drum1", 2.8, 5, 1.3, 1.3, 1.3))
    tanks = [out.add(Piece(f"Tank{i}", x, z, 4, 4.5, 4)) for i, (x, z) in enumerate([(-12, 13), (11, 15), (-3, 22)])]
    gate_west, gate_east = out.add(Piece("WallGateWest", -14, 33, 16, 4, 1.5), Piece("WallGateEast", 14, 33, 16, 4, 1.5))
    west = out.platform("TowerWest", -6, 38, 4, 5, 4)
    east = out.platform("TowerEast", 6, 38, 4, 5, 4)
    out.behind(tanks[0])
    out.behind(tanks[1])
    out.pair(tanks[2], 1.2)
    out.behind(gate_west, 3, "Strafe")
    out.behind(gate_east, -3)
    out.atop(west)
    out.atop(east)
    return out


def cracking_towers():
    # A forest of column towers on their plinths, with pipe racks running between them.
    out = Layout(50, 62)
    out.add(Piece("Valve0", -2.5, 4.5, 1.5, 1.3, 1.2), Piece("Valve1", 3, 6, 1.5, 1.3, 1.2))
    towers = out.rows("WallColumn", (-14, -2, 10), (14, 30, 46), 3.5, 9, 3.5)
    racks = out.rows("PipeRack", (-8, 4), (22, 38), 6, 1.6, 1.2)
    deck = out.platform("Deck", 16, 54, 10, 3.0, 4)
    for i in (0, 2, 4, 6):
        out.behind(towers[i], 0, "Cover" if i % 4 == 0 else "Strafe")
    out.pair(racks[0], 1.6)
    out.behind(racks[3], 0)
    out.behind(towers[8], -0.8)
    out.atop(deck, 2)
    return out


def flare_stack():
    # The flare stack in the middle of a bunded yard, blast walls round it and bunkers behind.
    out = Layout(52, 64)
    out.add(Piece("Bund0", -2.5, 4.5, 3.0, 1.2, 1.0), Piece("Bund1", 4, 6, 2.4, 1.2, 1.0))
    blast = out.rows("WallBlast", (-16, -5, 6, 17), (16,), 7, 2.2, 1.0)
    stack = out.add(Piece("WallFlareStack", 0, 32, 3, 14, 3))
    bunds = out.rows("BundWall", (-12, 12), (28, 40), 8, 1.3, 1.0)
    bunker_w = out.platform("BunkerWest", -14, 52, 8, 2.6, 5)
    bunker_e = out.platform("BunkerEast", 14, 52, 8, 2.6, 5)
    out.behind(blast[0])
    out.behind(blast[1], 0, "Strafe")
    out.behind(blast[2])
    out.behind(blast[3], 0, "Strafe")
    out.behind(stack)
    out.pair(bunds[1], 2.0)
    out.pair(bunds[2], 2.0)
    out.atop(bunker_w)
    out.atop(bunker_e)
    return out


def frozen_pier():
    # Ice-bound hulls along the pier, stacks of frozen cargo, and the harbour office.
    out = Layout(44, 60)
    out.add(Piece("IceBlock0", -2, 4.5, 1.6, 1.3, 1.4), Piece("IceBlock1", 3, 7, 1.6, 1.3, 1.4))
    hull = out.add(Piece("WallHull", -15, 30, 6, 4, 26))
    cargo = [out.add(Piece(f"Cargo{i}", x, z, 3, 2.2, 3)) for i, (x, z) in enumerate([(-4, 14), (8, 18), (0, 27), (10, 36)])]
    office = out.platform("HarbourOffice", 6, 48, 10, 3.0, 6)
    for i, piece in enumerate(cargo):
        out.behind(piece, 0, "Cover" if i % 2 == 0 else "Strafe")
    out.behind(hull, 3)
    out.pair(cargo[2], 1.0)
    out.atop(office, -2)
    out.atop(office, 2)
    return out


def rail_yard():
    # Parallel tracks of snowed-in wagons with gaps to cross, and the signal box above them.
    out = Layout(52, 62)
    out.add(Piece("Sleepers0", -2.5, 4.5, 2.6, 1.2, 1.0), Piece("Sleepers1", 3.5, 6, 2.6, 1.2, 1.0))
    wagons = out.rows("Wagon", (-17, -6, 5, 16), (15, 28, 41), 8, 3, 2.6)
    box = out.platform("SignalBox", -6, 53, 8, 4.5, 4)
    for i in (0, 3, 5, 6, 9, 10):
        out.behind(wagons[i], 1.5 if i % 2 else -1.5, "Cover" if i % 3 else "Strafe")
    out.pair(wagons[1], 2.0)
    out.atop(box, -1.5)
    out.atop(box, 1.5)
    return out


def dam_road():
    # One road across the dam: jersey barriers, abandoned cars and the sluice house at the end.
    out = Layout(30, 70)
    out.add(Piece("Barrier0", -2, 4.5, 3, 1.1, 0.8), Piece("Barrier1", 3.5, 7, 2.5, 1.1, 0.8))
    out.add(Piece("WallParapetWest", -14, 35, 1, 1.4, 70), Piece("WallParapetEast", 14, 35, 1, 1.4, 70))
    cars = [out.add(Piece(f"Car{i}", x, z, 2.0, 1.5, 4.5)) for i, (x, z) in enumerate([(-6, 14), (5, 20), (-3, 30), (7, 38), (-7, 46)])]
    barriers = out.rows("Jersey", (-4, 5), (25, 52), 4, 1.1, 0.8)
    sluice = out.platform("SluiceHouse", 0, 62, 12, 3.5, 5)
    for i, car in enumerate(cars):
        out.behind(car, 0, "Strafe" if i % 2 else "Cover")
    out.pair(barriers[2], 1.0)
    out.behind(barriers[1], 0)
    out.atop(sluice, -3)
    out.atop(sluice, 3)
    return out


def signal_hill():
    # Terraces climbing the hill, masts on their footings, and the radio hut on the crest.
    out = Layout(54, 64)
    out.add(Piece("Rock0", -3, 5, 2.4, 1.4, 2.0), Piece("Rock1", 4, 7, 2.4, 1.4, 2.0))
    terraces = [out.platform(f"Terrace{i}", x, z, 12, h, 4) for i, (x, z, h) in
                enumerate([(-14, 20, 1.5), (14, 26, 2.0), (-10, 38, 2.6), (12, 46, 3.2)])]
    masts = out.rows("WallMastFooting", (-2, 4), (30, 52), 2.2, 5, 2.2)
    hut = out.add(Piece("WallRadioHut", 0, 57, 8, 3, 4))
    for i, terrace in enumerate(terraces):
        out.atop(terrace, -3 if i % 2 else 3)
    out.behind(masts[0], 0)
    out.behind(masts[1], 0, "Strafe")
    out.behind(masts[2])
    out.behind(masts[3], 0, "Strafe")
    out.pair(hut, 2.0)
    return out


def the_citadel():
    # The outer bastion wall with its breach, a courtyard of ruins, and the keep's battlements.
    out = Layout(56, 70)
    out.add(Piece("Rubble0", -2.5, 4.5, 2.2, 1.3, 1.6), Piece("Rubble1", 3.5, 6.5, 2.2, 1.3, 1.6))
    outer_west, outer_east = out.add(Piece("WallBastionWest", -16, 20, 22, 5, 2), Piece("WallBastionEast", 16, 20, 22, 5, 2))
    ruins = [out.add(Piece(f"WallRuin{i}", x, z, 4, 2.4, 3)) for i, (x, z) in enumerate([(-12, 30), (10, 32), (-2, 38), (16, 44)])]
    keep_west = out.platform("KeepWest", -12, 56, 12, 4.5, 6)
    keep_east = out.platform("KeepEast", 12, 56, 12, 4.5, 6)
    out.behind(outer_west, 6)
    out.behind(outer_east, -6, "Strafe")
    for i, ruin in enumerate(ruins):
        out.behind(ruin, 0, "Strafe" if i % 2 else "Cover")
    out.pair(ruins[2], 1.0)
    out.atop(keep_west, -3)
    out.atop(keep_west, 3)
    out.atop(keep_east, -3)
    out.atop(keep_east, 3)
    return out


# Each level's ground, by its title in the story catalogue.
LAYOUTS = {
    "Grey Beach": grey_beach, "Fish Market": fish_market, "Crane Yard": crane_yard,
    "Warehouse Row": warehouse_row, "Lighthouse Point": lighthouse_point,
    "Scorched Trenches": scorched_trenches, "Pipeline Bridge": pipeline_bridge, "Refinery Gate": refinery_gate,
    "Cracking Towers": cracking_towers, "Flare Stack": flare_stack,
    "Frozen Pier": frozen_pier, "Rail Yard": rail_yard, "Dam Road": dam_road, "Signal Hill": signal_hill,
    "The Citadel": the_citadel,
}


def segment_hits(piece, start, end):
    """Whether the straight line from start to end passes through the piece (slab test)."""
    low = (piece.x - piece.width / 2, piece.y, piece.z - piece.depth / 2)
    high = (piece.x + piece.width / 2, piece.top, piece.z + piece.depth / 2)
    enter, leave = 0.0, 1.0
    for axis in range(3):
        span = end[axis] - start[axis]
        if abs(span) < 1e-9:
            if not low[axis] <= start[axis] <= high[axis]:
                return False
            continue
        near, far = sorted(((low[axis] - start[axis]) / span, (high[axis] - start[axis]) / span))
        enter, leave = max(enter, near), min(leave, far)
        if enter > leave:
            return False
    return True


# The start's eye, and the height on an enemy that a shot from it must not reach at once.
EYE = (0.0, 1.6, 0.0)
WAIST = 0.9


def check(title, layout):
    for post in layout.posts:
        waist = (post.x, post.y + WAIST, post.z)
        if not any(segment_hits(piece, EYE, waist) for piece in layout.solids()):
            raise SystemExit(f"{title}: the enemy at ({post.x}, {post.y}, {post.z}) stands in the open in sight of the start")
        if abs(post.x) > layout.width / 2 - 1 or not 0 < post.z < layout.depth - 4:
            raise SystemExit(f"{title}: the enemy at ({post.x}, {post.z}) stands outside the level")
    for prop in layout.props:
        for solid in prop.solids():
            inside = abs(solid.x) + solid.width / 2 < layout.width / 2 - 0.5 and \
                -2.5 < solid.z - solid.depth / 2 and solid.z + solid.depth / 2 < layout.depth - 3.5
            if not inside:
                raise SystemExit(f"{title}: the {prop.kind} at ({prop.x}, {prop.z}) stands outside the level")
            if abs(solid.x) < solid.width / 2 + 0.6 and abs(solid.z) < solid.depth / 2 + 0.6:
                raise SystemExit(f"{title}: the {prop.kind} at ({prop.x}, {prop.z}) stands on the start")
    return layout


def layout_for(title):
    return check(title, LAYOUTS[title]())
