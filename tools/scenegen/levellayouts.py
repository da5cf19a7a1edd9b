"""The ground of every level, described piece by piece, and where its enemies wait.

A layout is measured from the player's start: x to the right, z straight ahead, y up. Pieces are
solid boxes standing on the ground (or on another piece, with `y`); boxes whose names start with
"Wall" are drawn as concrete, every other one in a cargo paint. A post is where one enemy starts:
behind a piece (on its far side from the start), on top of a platform behind its parapet, or two
side by side behind one piece. The generator refuses a post that stands in the open with a clear
line to the start, so every enemy has to be found and flanked, not picked off from the spawn.
An open level gives at least 40 m of ground each way inside its walls, and leaves two routes to
every post that share no gap under 2 m wide; LevelRoutesTest walks the generated scenes to hold it.
Props are the modelled kits (props.glb, and each story's own: ashfall.glb, cinder.glb, see
propkit.py) standing on the ground, turned by quarter turns; their collision boxes, from the
model, count as pieces in these checks as they do in play. Scenery props (the sea, the fields,
the skyline) have none. A level also says where its flat ground ends (the sea takes over), whether
its walls are drawn (not where scenery beyond marks the edge) and where its crates of ammunition
stand; its light is in storyscenes.py.
"""

from dataclasses import dataclass, field

import groundshapes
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
    kind: str  # a prop node of one of the kits (propkit.py)
    x: float
    z: float
    quarter_turns: int = 0
    # Scenery: seen but never in the way (beyond the level's edge, overhead or underfoot), so it
    # has no collision.
    beyond: bool = False
    # The height of the ground it stands on (groundshapes.py sets it down).
    base: float = 0.0

    def boxes(self):
        """Its collision boxes, placed: centres measured from the start."""
        if self.beyond:
            return []
        placed = []
        for box in propkit.kind(self.kind).boxes:
            turned = propkit.turned(box, self.quarter_turns)
            (x, y, z), size = turned.centre, turned.size
            placed.append(propkit.Box((self.x + x, self.base + y, self.z + z), size))
        return placed

    def solids(self):
        return [Piece(f"{self.kind}", x, z, w, h, d, y - h / 2) for (x, y, z), (w, h, d) in
                ((box.centre, box.size) for box in self.boxes())]

    def footprint(self):
        """The piece its boxes fill on the ground, as a post behind it or on it is measured."""
        solids = self.solids()
        low_x, high_x = min(s.x - s.width / 2 for s in solids), max(s.x + s.width / 2 for s in solids)
        low_z, high_z = min(s.z - s.depth / 2 for s in solids), max(s.z + s.depth / 2 for s in solids)
        low_y = min(s.y for s in solids)
        return Piece(self.kind, (low_x + high_x) / 2, (low_z + high_z) / 2, high_x - low_x,
                     max(s.top for s in solids) - low_y, high_z - low_z, low_y)

    def floor(self):
        """Its first box, the floor of a building whose top holds a post."""
        return self.solids()[0]


@dataclass
class Layout:
    width: float
    depth: float
    pieces: list = field(default_factory=list)
    posts: list = field(default_factory=list)
    props: list = field(default_factory=list)
    # The flat open ground as (minimum x, minimum z, maximum x, maximum z): everywhere but where
    # the sea or the scenery beyond the edge takes over.
    floor: tuple = (-300.0, -300.0, 300.0, 300.0)
    # Where the crates of ammunition stand, (x, z): each refills the carried guns once.
    crates: list = field(default_factory=list)
    # Whether the walls round the level are drawn: not where scenery beyond them marks the edge.
    walls_shown: bool = True
    # The shape of its ground (groundshapes.Shape), once set down on it; None while flat.
    ground: object = None

    def height(self, x, z):
        return self.ground.height(x, z) if self.ground else 0.0

    def resupply(self, *places):
        """Crates of ammunition at those (x, z), props like the others."""
        for x, z in places:
            self.crates.append(self.place(Prop("ammo_crate", x, z)))

    def place(self, *props):
        self.props.extend(props)
        return props[0] if len(props) == 1 else props

    def solids(self):
        """Everything that stops a shot: the pieces and the props' boxes."""
        return self.pieces + [solid for prop in self.props for solid in prop.solids()]

    def add(self, *pieces):
        self.pieces.extend(pieces)
        return pieces[0] if len(pieces) == 1 else pieces

    def behind(self, piece, dx=0.0, tactic="Cover", melee=False):
        if isinstance(piece, Prop):
            piece = piece.footprint()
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
        if isinstance(floor, Prop):
            floor = floor.floor()
        self.posts.append(Post(floor.x + dx, floor.z - floor.depth / 2 + 0.4 + GAP, floor.top, "Hold"))

    def line(self, kind, xs, z, quarter_turns=0):
        """Props of a kind side by side along x: a trench's parapet, a gate's wall. Returns the
        piece they fill together, for the posts behind them."""
        placed = [self.place(Prop(kind, x, z, quarter_turns)) for x in xs]
        feet = [prop.footprint() for prop in placed]
        low, high = min(f.x - f.width / 2 for f in feet), max(f.x + f.width / 2 for f in feet)
        return Piece(kind, (low + high) / 2, feet[0].z, high - low, feet[0].height, feet[0].depth)

    def rows(self, name, xs, zs, width, height, depth):
        return [self.add(Piece(f"{name}{i}", x, z, width, height, depth))
                for i, (x, z) in enumerate((x, z) for z in zs for x in xs)]


def shore(out, sea_side="south"):
    """The sea beyond one edge of the level: the sand sloping into it, the flat ground stopping
    at the edge."""
    half = out.width / 2
    if sea_side == "south":
        out.place(Prop("beach", 0, -3.0, 2), Prop("sea", 0, -3.0, 2))
        out.floor = (-300.0, -3.0, 300.0, 300.0)
    elif sea_side == "east":
        out.place(Prop("beach", half, out.depth / 2, 1), Prop("sea", half, out.depth / 2, 1))
        out.floor = (-300.0, -300.0, half, 300.0)
    else:
        out.place(Prop("beach", -half, out.depth / 2, 3), Prop("sea", -half, out.depth / 2, 3))
        out.floor = (-half, -300.0, 300.0, 300.0)


def grey_beach():
    # Dawn on the landing beach: hedgehogs on the ash-grey sand, the landing craft run up beside
    # the start, the sea wall across the beach with the slipway through it, and the bunker on the
    # dunes behind, the town's roofs beyond.
    out = Layout(44, 52)
    out.walls_shown = False
    shore(out)
    out.place(Prop("landing_craft", -13.0, 2.0), Prop("breakwater", 17.5, 3.5, 1))
    out.place(Prop("hedgehog", -2.5, 5.0), Prop("hedgehog", 4.0, 9.0), Prop("hedgehog", -7.0, 12.0),
              Prop("hedgehog", 9.0, 15.0), Prop("hedgehog", -14.0, 17.0))
    west = [out.place(Prop("sea_wall", -15.0, 24.0, 2)), out.place(Prop("sea_wall", -7.0, 24.0, 2))]
    east = [out.place(Prop("sea_wall", 7.0, 24.0, 2)), out.place(Prop("sea_wall", 15.0, 24.0, 2))]
    bunker = out.place(Prop("bunker", -9.0, 36.0, 2))
    # What the landing left on the sand: sandbags and crates to duck behind near the start,
    # barrels, a stretch of fence up the east side and a container by the slipway, all off the
    # lines the sea wall's riflemen watch the start along.
    out.place(Prop("sandbags", 1.8, 3.0), Prop("sandbags", -5.5, 7.5, 1),
              Prop("crate", 6.0, 6.5), Prop("crate", 7.05, 6.6), Prop("crate", -12.0, 13.0),
              Prop("barrel", -4.2, 10.8), Prop("barrel", -3.6, 11.4), Prop("barrel", 12.5, 19.5),
              Prop("fence", 17.0, 9.3, 1), Prop("fence", 17.0, 11.9, 1), Prop("fence", 17.0, 14.5, 1),
              Prop("container", 16.0, 31.0, 1), Prop("sandbags", 8.0, 40.0), Prop("crate", 4.0, 44.0))
    out.place(Prop("dunes", 0, 56.0, 2), Prop("town_row", 0, 72.0, 2))
    out.behind(west[0], 1)
    out.pair(east[0], 2.0)
    out.atop(bunker)
    out.resupply((-3.0, 16.0), (10.0, 30.0))
    return out


def fish_market():
    # Noon in the fish market: rows of stalls under their awnings on the quay, fish crates and
    # nets between them, lamp posts, and riflemen up on the market houses at the far end; the
    # harbour's water down the east side with the fishing boats drawn up on the quay.
    out = Layout(42, 54)
    out.walls_shown = False
    shore(out, "east")
    out.place(Prop("fish_crates", -2.2, 4.0), Prop("nets", 2.8, 5.5))
    stalls = [out.place(Prop("stall_red" if (i + j) % 2 else "stall_blue", x, z, 2))
              for j, z in enumerate((13.0, 22.0)) for i, x in enumerate((-13.0, -5.0, 3.0, 10.5))]
    west = out.place(Prop("market_house", -13.0, 38.0, 2))
    east = out.place(Prop("market_house", 8.0, 40.0, 2))
    out.place(Prop("fish_crates", -9.0, 9.0), Prop("nets", 7.0, 17.5, 1), Prop("fish_crates", -1.0, 28.5),
              Prop("lamp_post", -17.5, 17.5), Prop("lamp_post", 15.0, 26.0), Prop("lamp_post", -4.0, 31.5),
              Prop("fishing_boat", 17.5, 9.0, 1), Prop("bollard", 19.5, 22.0), Prop("bollard", 19.5, 30.0),
              Prop("fish_crates", 14.0, 33.0))
    out.place(Prop("town_row", 0, 54.0, 2), Prop("town_row", -29.0, 25.0, 1))
    out.behind(stalls[1])
    out.behind(stalls[6], 1.0, "Strafe")
    out.pair(stalls[4], 1.4)
    out.atop(west, -2)
    out.atop(east, 2)
    out.resupply((0.0, 17.5), (-8.5, 31.0))
    return out


def crane_yard():
    # Dusk on the container quay: stacks along it, the harbour crane standing across it on its
    # four legs with its boom out over the water, lamp posts, and the dead walking in.
    out = Layout(46, 60)
    out.walls_shown = False
    shore(out, "east")
    out.place(Prop("bollard", -2.0, 4.0), Prop("crate", -2.0, 5.0), Prop("crate", 3.0, 6.0), Prop("barrel", 3.8, 6.2))
    stacks = [out.place(Prop("container_stack", -14.0, 12.0, 1)), out.place(Prop("container", 13.0, 16.0, 1)),
              out.place(Prop("container", -5.0, 24.0)), out.place(Prop("container_stack", 8.0, 32.0)),
              out.place(Prop("container", -12.0, 40.0))]
    crane = out.place(Prop("crane", 2.0, 45.0, 2))
    out.place(Prop("lamp_post", -20.0, 20.0), Prop("lamp_post", 18.0, 38.0), Prop("lamp_post", -20.0, 46.0),
              Prop("bollard", 21.0, 10.0), Prop("bollard", 21.0, 26.0), Prop("crate", 16.0, 24.0),
              Prop("container_stack", -17.0, 52.0))
    gantry = out.platform("Gantry", 2.0, 52.5, 10, 3.0, 3)
    out.place(Prop("warehouse", -6.0, 66.0, 1, True), Prop("warehouse", 8.0, 66.0, 1, True), Prop("town_row", -32.0, 30.0, 1))
    out.behind(stacks[0], 0, "Cover", melee=True)
    out.behind(stacks[1], 0, "Strafe")
    out.pair(stacks[2], 1.6)
    out.behind(stacks[3], -1.5, "Cover", melee=True)
    out.behind(stacks[4], 1.0, "Cover", melee=True)
    out.behind(Piece("leg", crane.x - 4.5, crane.z - 4.0, 1.4, 9.0, 1.6), 0, "Strafe")
    out.atop(gantry, 3)
    out.resupply((-8.0, 17.0), (12.0, 40.0))
    return out


def warehouse_row():
    # Two rows of long warehouses with lanes between them, loading pallets at their doors.
    out = Layout(48, 62)
    out.walls_shown = False
    out.place(Prop("crate", -2.5, 4.5), Prop("crate", -1.5, 4.6), Prop("fish_crates", 3.0, 5.0))
    sheds = [out.place(Prop("warehouse", x, z, 2)) for z in (18.0, 40.0) for x in (-15.0, 0.0, 15.0)]
    pallets = [out.place(Prop(kind, x, z)) for kind, (x, z) in
               zip(("nets", "fish_crates", "nets", "fish_crates"), [(-7.5, 14), (7.5, 27), (-7.5, 33), (7.5, 48)])]
    out.place(Prop("lamp_post", -7.5, 22.0), Prop("lamp_post", 7.5, 36.0), Prop("barrel", 21.0, 28.0),
              Prop("barrel", 21.5, 28.7), Prop("container", -20.0, 29.0, 1), Prop("crate", 0.0, 29.0))
    out.place(Prop("town_row", 0, 64.0, 2), Prop("warehouse", -30.0, 20.0, 1, True), Prop("warehouse", 30.0, 30.0, 3, True),
              Prop("warehouse", -30.0, 44.0, 1, True), Prop("warehouse", 30.0, 12.0, 3, True))
    out.behind(pallets[0], 0, "Strafe")
    out.behind(sheds[0], 0)
    out.behind(sheds[2], -2)
    out.pair(pallets[1], 0.6)
    out.behind(pallets[2], 0)
    out.behind(sheds[4], 2, "Strafe")
    out.behind(pallets[3], 0)
    out.resupply((7.5, 20.0), (-7.5, 44.0))
    return out


def lighthouse_point():
    # Overcast on the headland: rocks up the point, a ring of sandbags, the keeper's house and
    # the lighthouse on its battery, the sea on both sides.
    out = Layout(50, 66)
    out.walls_shown = False
    shore(out, "west")
    out.place(Prop("sea", 25.0, 33.0, 1), Prop("beach", 25.0, 33.0, 1))
    out.floor = (-25.0, -300.0, 25.0, 300.0)
    out.place(Prop("breakwater", -3.0, 5.0), Prop("fish_crates", 4.0, 8.0))
    rocks = [out.place(Prop("breakwater", x, z, turn)) for x, z, turn in [(-14, 14, 0), (12, 17, 0), (-6, 24, 0), (16, 30, 1)]]
    bags = [out.place(Prop("sandbag_wall", x, 36.0, 2)) for x in (-10.0, 0.0, 10.0)]
    tower = out.place(Prop("lighthouse", 0.0, 52.0, 2))
    keeper = out.place(Prop("market_house", -15.0, 48.0, 3))
    out.place(Prop("lamp_post", 8.0, 44.0), Prop("barrel", 9.5, 46.0), Prop("crate", -6.0, 42.0),
              Prop("grass_bank", 0, 66.0, 2))
    out.behind(rocks[0])
    out.behind(rocks[1], 0, "Strafe")
    out.behind(rocks[2])
    out.behind(rocks[3])
    out.pair(bags[0], 1.2)
    out.pair(bags[2], 1.2)
    out.behind(keeper, 2, "Strafe")
    out.atop(tower)
    out.resupply((5.0, 20.0), (-3.0, 45.0))
    return out


def fields_beyond(out, north=True, trees=True, east=True):
    """Burnt fields beyond the edges of a level on the front, and a tree line past them."""
    half = out.width / 2
    if north:
        out.place(Prop("burnt_wheat", 0, out.depth + 4.0, 2, True))
    if trees:
        out.place(Prop("tree_line", 0, out.depth + 16.0, 2, True))
    out.place(Prop("burnt_wheat", -half - 7.0, out.depth / 2, 1, True))
    if east:
        out.place(Prop("burnt_wheat", half + 7.0, out.depth / 2, 3, True))


def scorched_trenches():
    # Overcast over the front line: two trench lines of sandbags across the burnt field with
    # duckboards behind them and wire before them, and a dugout at the back; burnt wheat to the
    # tree line all round.
    out = Layout(46, 56)
    out.walls_shown = False
    out.place(Prop("sandbag_wall", -2.5, 4.5), Prop("sandbag_wall", 3.5, 6.0))
    first = [out.line("sandbag_wall", xs, 16.0) for xs in ((-18, -14, -10, -6), (6, 10, 14, 18))]
    second = [out.line("sandbag_wall", xs, 30.0) for xs in ((-13.5, -9.5, -5.5, -1.5), (6.5, 10.5, 14.5))]
    for x in (-12.0, -4.0, 8.0, 16.0):
        out.place(Prop("duckboards", x, 17.6, 0, True), Prop("duckboards", x + 0.5, 31.6, 0, True))
    out.place(Prop("barbed_wire", -12.0, 11.5), Prop("barbed_wire", 12.0, 11.0), Prop("barbed_wire", 1.0, 24.5),
              Prop("barbed_wire", -16.0, 25.0), Prop("crate", 17.0, 38.0), Prop("barrel", -15.0, 41.0))
    dugout = out.place(Prop("dugout", 0.0, 40.0, 2))
    fields_beyond(out)
    out.pair(first[0], 3.0)
    out.behind(first[1], 2)
    out.pair(second[0], 2.5, "Strafe")
    out.behind(second[1], -3)
    out.behind(dugout, 0, "Strafe")
    out.resupply((0.0, 10.0), (-4.0, 24.0))
    return out


def pipeline_bridge():
    # A hazy afternoon on the road under the pipeline: the stalled convoy, the pipeline running
    # overhead on its pillars, the river alongside, and the ambush dug in on the far bank.
    out = Layout(42, 64)
    out.walls_shown = False
    shore(out, "east")
    out.place(Prop("jersey_barrier", -2.0, 4.0), Prop("jersey_barrier", 3.5, 5.5))
    trucks = [out.place(Prop("truck", x, z)) for x, z in [(-4, 14), (4, 22), (-4, 31)]]
    pillars = [out.place(Prop("pipe_pillar", x, z)) for z in (18.0, 34.0, 50.0) for x in (-12.0, 12.0)]
    for x in (-12.0, 12.0):
        out.place(Prop("pipe_span", x, 26.0), Prop("pipe_span", x, 42.0))
        out.place(Prop("pipe_span", x, 10.0, 0, True), Prop("pipe_span", x, 58.0, 0, True))
    west, east = out.place(Prop("cinder_bunker", -6.0, 54.0, 2)), out.place(Prop("cinder_bunker", 6.0, 54.0, 2))
    out.place(Prop("jersey_barrier", 8.0, 36.0), Prop("crate", -8.0, 24.0), Prop("barrel", 9.0, 13.0),
              Prop("barbed_wire", -15.0, 44.0, 1))
    fields_beyond(out, east=False)
    out.behind(trucks[0], 0, "Strafe")
    out.behind(trucks[1])
    out.behind(trucks[2])
    out.behind(pillars[2], 0, "Strafe")
    out.behind(pillars[3])
    out.atop(west)
    out.atop(east)
    out.behind(pillars[5], 0)
    out.resupply((8.0, 8.0), (-9.0, 27.0))
    return out


def refinery_gate():
    # Smoke over the refinery's gate: fuel tanks in front of it, the gate's wall with the road
    # through, the two towers the marksmen hold, and the plant's chimneys behind.
    out = Layout(48, 58)
    out.walls_shown = False
    out.place(Prop("jersey_barrier", -2.2, 4.0), Prop("crate", 2.8, 5.0), Prop("barrel", 3.7, 5.2))
    tanks = [out.place(Prop("fuel_tank", x, z)) for x, z in [(-12, 13), (11, 15), (-3, 22)]]
    gate_west = out.line("gate_wall", (-18.0, -10.0), 33.0)
    gate_east = out.line("gate_wall", (10.0, 18.0), 33.0)
    west, east = out.place(Prop("gate_tower", -6.0, 38.0, 2)), out.place(Prop("gate_tower", 6.0, 38.0, 2))
    out.place(Prop("pipe_rack", -14.0, 46.0), Prop("pipe_rack", 14.0, 48.0), Prop("jersey_barrier", 16.0, 24.0),
              Prop("lamp_post", -20.0, 28.0), Prop("lamp_post", 20.0, 28.0))
    out.place(Prop("chimney_skyline", 0, 80.0, 2, True))
    fields_beyond(out, north=False, trees=False)
    out.behind(tanks[0])
    out.behind(tanks[1])
    out.pair(tanks[2], 1.2)
    out.behind(gate_west, 3, "Strafe")
    out.behind(gate_east, -3)
    out.atop(west)
    out.atop(east)
    out.resupply((4.0, 10.0), (-6.0, 28.0))
    return out


def cracking_towers():
    # Dusk among the cracking towers on their plinths, pipe racks running between them, and the
    # control deck at the far corner.
    out = Layout(50, 62)
    out.walls_shown = False
    out.place(Prop("jersey_barrier", -2.5, 4.5), Prop("crate", 3.0, 6.0), Prop("barrel", 3.9, 6.3))
    towers = [out.place(Prop("cracking_tower", x, z)) for z in (14.0, 30.0, 46.0) for x in (-14.0, -2.0, 10.0)]
    racks = [out.place(Prop("pipe_rack", x, z)) for z in (22.0, 38.0) for x in (-8.0, 4.0)]
    deck = out.platform("Deck", 16, 54, 10, 3.0, 4)
    out.place(Prop("fuel_tank", -18.0, 54.0), Prop("lamp_post", 20.0, 20.0), Prop("lamp_post", -20.0, 36.0))
    out.place(Prop("chimney_skyline", 0, 84.0, 2, True), Prop("chimney_skyline", -50.0, 30.0, 1, True),
              Prop("chimney_skyline", 50.0, 30.0, 3, True))
    for i in (0, 2, 4, 6):
        out.behind(towers[i], 0, "Cover" if i % 4 == 0 else "Strafe")
    out.pair(racks[0], 1.6)
    out.behind(racks[3], 0)
    out.behind(towers[8], -0.8)
    out.atop(deck, 2)
    out.resupply((-8.0, 10.0), (4.0, 30.0))
    return out


def flare_stack():
    # Night at the flare stack: the stack burning in the middle of its bunded yard, blast walls
    # round it, bunkers behind, the plant's chimneys beyond.
    out = Layout(52, 64)
    out.walls_shown = False
    out.place(Prop("jersey_barrier", -2.5, 4.5), Prop("jersey_barrier", 4.0, 6.0))
    # The blast walls stand in a chevron, the outer two forward and the inner two back, so that
    # their soldiers are not one row along the walls' backs: whoever comes through a gap or round
    # an end meets the one or two beside it, not all four at once.
    blast = [out.place(Prop("blast_wall", x, z, 2)) for x, z in [(-16.0, 12.0), (-5.0, 19.0), (6.0, 19.0), (17.0, 12.0)]]
    stack = out.place(Prop("flare_stack", 0.0, 32.0))
    bunds = [out.place(Prop("bund_wall", x, z)) for z in (28.0, 40.0) for x in (-12.0, 12.0)]
    bunker_w = out.place(Prop("cinder_bunker", -14.0, 52.0, 2))
    bunker_e = out.place(Prop("cinder_bunker", 14.0, 52.0, 2))
    out.place(Prop("lamp_post", -22.0, 24.0), Prop("lamp_post", 22.0, 34.0), Prop("lamp_post", 0.0, 46.0),
              Prop("pipe_rack", 0.0, 56.0))
    # Cover between the blast walls and the bunds, to fight forward from.
    out.place(Prop("jersey_barrier", -13.0, 22.0), Prop("jersey_barrier", 12.0, 23.0), Prop("crate", 0.5, 24.5),
              Prop("crate", 0.9, 25.5), Prop("barrel", -19.5, 33.0), Prop("jersey_barrier", 19.0, 45.0, 1))
    out.place(Prop("chimney_skyline", 0, 88.0, 2, True), Prop("chimney_skyline", -52.0, 32.0, 1, True),
              Prop("chimney_skyline", 52.0, 32.0, 3, True))
    out.behind(blast[0])
    out.behind(blast[1], 0, "Strafe")
    out.behind(blast[2])
    out.behind(blast[3], 0, "Strafe")
    out.behind(stack)
    out.pair(bunds[1], 2.0)
    out.pair(bunds[2], 2.0)
    out.atop(bunker_w)
    out.atop(bunker_e)
    out.resupply((0.0, 10.0), (-6.0, 24.0))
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
    eye = (EYE[0], layout.height(EYE[0], EYE[2]) + EYE[1], EYE[2])
    for post in layout.posts:
        waist = (post.x, post.y + WAIST, post.z)
        hidden = layout.ground is not None and layout.ground.dips(eye, waist)
        if not hidden and not any(segment_hits(piece, eye, waist) for piece in layout.solids()):
            raise SystemExit(f"{title}: the enemy at ({post.x}, {post.y}, {post.z}) stands in the open in sight of the start")
        if abs(post.x) > layout.width / 2 - 1 or not 0 < post.z < layout.depth - 4:
            raise SystemExit(f"{title}: the enemy at ({post.x}, {post.z}) stands outside the level")
    for crate in layout.crates:
        (box,) = crate.solids()
        for other in layout.solids():
            if other.name != "ammo_crate" and abs(other.x - box.x) < (other.width + box.width) / 2 + 0.8 and \
                    abs(other.z - box.z) < (other.depth + box.depth) / 2 + 0.8 and other.y - box.y < 1.8:
                raise SystemExit(f"{title}: the ammunition at ({crate.x}, {crate.z}) has no room round it")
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
    layout = LAYOUTS[title]()
    return check(title, groundshapes.settle(layout, groundshapes.shape_for(title, layout)))
