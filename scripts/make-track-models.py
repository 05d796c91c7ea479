"""Writes the fixed-shape pieces the level builders place, as model files:
data/models/track/ (the finish arch's posts and banner, scripts' and src/content/TrackPen's)
and data/models/arena/ (the derby arenas' walls, ramps, obstacles, "destructor" hazards and
rocket pickups, src/content/DerbyArenaData's; the Sandbox's long walls, ramp frames, floor
paint, ground, stands and trees, data/scenes/Sandbox.json's).

Authoring only, never needed to build or test; the files are committed. Run from the
repository root:

    blender -b --factory-startup --python scripts/make-track-models.py

(Debian's blender and python3-numpy.) Pieces whose size comes from the level are one unit
each way, centred on their origin like the game's Box, and stretched to size by the builder;
the others are in metres. Each part's material is a game material of data/materials.json.
"""
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from modelkit import blob, box, cylinder, export, part, reset  # noqa: E402

BUDGET = 800  # triangles a piece may have: the game renders in software


def finish_post():
    """5 m high on the ground at its origin: a footing, a square column and a lamp cap."""
    part("Footing", "Concrete", lambda bm: box(bm, (0.9, 0.3, 0.9), (0, 0.15, 0)), bevel=0.04)
    part("Column", "Metal", lambda bm: box(bm, (0.5, 4.5, 0.5), (0, 2.55, 0), top=(0.8, 0.8)),
         bevel=0.03)
    part("Cap", "Checker", lambda bm: box(bm, (0.6, 0.3, 0.6), (0, 4.95, 0)), bevel=0.03)


def finish_banner():
    """A chequered board framed above and below; one unit wide, stretched across the road."""
    part("Board", "Checker", lambda bm: box(bm, (1, 0.7, 0.2)))
    part("Frame", "Metal",
         lambda bm: box(bm, (1, 0.1, 0.3), (0, 0.4, 0)),
         lambda bm: box(bm, (1, 0.1, 0.3), (0, -0.4, 0)))


def wall():
    """A concrete wall with a steel rail on top and a striped kerb at its foot."""
    part("Wall", "Wall", lambda bm: box(bm, (1, 0.78, 0.9), (0, -0.01, 0)))
    part("Rail", "Metal", lambda bm: box(bm, (1, 0.12, 1), (0, 0.44, 0)))
    part("Kerb", "Kerb", lambda bm: box(bm, (1, 0.1, 1), (0, -0.45, 0)))


def ramp():
    """A plank driven along z, with raised edges so it reads as a ramp."""
    part("Deck", "Ramp", lambda bm: box(bm, (0.92, 1, 1)))
    part("Edges", "Metal",
         lambda bm: box(bm, (0.04, 1.3, 1), (-0.48, 0.15, 0)),
         lambda bm: box(bm, (0.04, 1.3, 1), (0.48, 0.15, 0)))


def block():
    """A cast concrete block with a chamfered top and two steel bands."""
    part("Block", "Concrete", lambda bm: box(bm, (1, 1, 1), top=(0.88, 0.88)))
    part("Bands", "Metal",
         lambda bm: box(bm, (0.97, 0.06, 0.97), (0, 0.2, 0)),
         lambda bm: box(bm, (0.995, 0.06, 0.995), (0, -0.3, 0)))


def destructor():
    """A hazard-striped block with steel spikes on top."""
    part("Block", "Hazard", lambda bm: box(bm, (1, 0.7, 1), (0, -0.15, 0)))
    spikes = [(x * 0.3, z * 0.3) for x in (-1, 0, 1) for z in (-1, 0, 1)]
    part("Spikes", "Metal",
         *[lambda bm, x=x, z=z: cylinder(bm, 0.16, 0, 0.3, (x, 0.35, z), segments=6)
           for x, z in spikes])


def rocket_crate():
    """The derby's rocket pickup, centred on its origin: an orange crate 0.9 m each way with
    steel bands, a rocket lying on its lid."""
    part("Crate", "RocketPickup", lambda bm: box(bm, (0.9, 0.9, 0.9), top=(0.9, 0.9)),
         bevel=0.03)
    part("Bands", "Metal",
         *[lambda bm, y=y: box(bm, (0.93, 0.07, 0.93), (0, y, 0)) for y in (-0.28, 0.22)])
    along = (90, 0, 0)
    part("LidRocket", "RocketBody",
         lambda bm: cylinder(bm, 0.16, 0.16, 0.5, (0, 0.53, -0.05), segments=8, turn=along))
    part("LidRocketNose", "TailLight",
         lambda bm: cylinder(bm, 0.16, 0, 0.2, (0, 0.53, 0.3), segments=8, turn=along))


SANDBOX_WALL = 200  # m of a Sandbox wall, and between its pillars
SANDBOX_BAY = 10


def sandbox_wall():
    """A Sandbox wall in metres, centred like its 3 m high, 1 m thick collider: the derby
    wall's red panels between concrete pillars, a steel rail on top and a striped kerb at its
    foot."""
    half = SANDBOX_WALL / 2
    part("Panels", "Wall", lambda bm: box(bm, (SANDBOX_WALL, 2.5, 0.8), (0, 0.05, 0)))
    part("Pillars", "Concrete",
         *[lambda bm, x=x: box(bm, (1.2, 2.5, 0.96), (x, 0.05, 0))
           for x in range(-int(half), int(half) + 1, SANDBOX_BAY)])
    part("Rail", "Metal", lambda bm: box(bm, (SANDBOX_WALL, 0.2, 1), (0, 1.4, 0)))
    part("Kerb", "Kerb", lambda bm: box(bm, (SANDBOX_WALL, 0.3, 1), (0, -1.35, 0)))


# The Sandbox's ramps: planks 10 m long and 0.4 m thick, tilted 12 degrees, their middle
# 0.84 m up, so that the low end of the top meets the floor.
PLANK_LENGTH, PLANK_THICKNESS, PLANK_TILT, PLANK_MIDDLE = 10, 0.4, 12, 0.84


def ramp_frame():
    """The steel trestle under a Sandbox ramp: legs from the floor up to the plank's
    underside, beams across below it and rails along the floor. It stands on the floor below
    the plank's middle, the plank rising toward +z; one unit wide, stretched to the plank."""
    tilt = math.radians(PLANK_TILT)

    def underside(along):
        """Where the plank's underside is `along` metres from its middle: (z, height)."""
        down = -PLANK_THICKNESS / 2
        return (along * math.cos(tilt) - down * math.sin(tilt),
                PLANK_MIDDLE + down * math.cos(tilt) + along * math.sin(tilt))

    legs = [underside(a) for a in (-1.5, 1.0, 3.0, 4.7)]

    def leg(bm, z, height, side):
        box(bm, (0.04, height, 0.2), (side * 0.42, height / 2, z))

    def beam(bm, z, height):
        box(bm, (0.88, 0.14, 0.18), (0, height - 0.1, z))

    first, last = legs[0][0], legs[-1][0]
    part("Frame", "Metal",
         *[lambda bm, z=z, h=h, s=s: leg(bm, z, h, s) for z, h in legs for s in (-1, 1)],
         *[lambda bm, z=z, h=h: beam(bm, z, h) for z, h in legs],
         *[lambda bm, s=s: box(bm, (0.05, 0.12, last - first + 0.2),
                               (s * 0.42, 0.06, (first + last) / 2)) for s in (-1, 1)])


def flat_strip(bm, points, width, height=0.012):
    """A painted line `width` wide along the closed path `points` ((x, z) pairs), just above
    the floor, facing up."""
    count = len(points)
    rows = []
    for i, (x, z) in enumerate(points):
        px, pz = points[i - 1]
        nx, nz = points[(i + 1) % count]
        dx, dz = nx - px, nz - pz
        length = math.hypot(dx, dz)
        ox, oz = -dz / length * width / 2, dx / length * width / 2
        rows.append((bm.verts.new((x - ox, height, z - oz)),
                     bm.verts.new((x + ox, height, z + oz))))
    for i in range(count):
        (a, b), (c, d) = rows[i], rows[(i + 1) % count]
        bm.faces.new((a, b, d, c))


def flat_ring(bm, inner, outer, height=0.0):
    """The ground between two squares around the middle, `inner` and `outer` m out each way,
    facing up."""
    corners = ((1, 1), (1, -1), (-1, -1), (-1, 1))
    for i, (sx, sz) in enumerate(corners):
        nx, nz = corners[(i + 1) % 4]
        quad = [(sx * inner, sz * inner), (sx * outer, sz * outer), (nx * outer, nz * outer),
                (nx * inner, nz * inner)]
        (ax, az), (bx, bz), _, (dx, dz) = quad
        # Wound so that the face's normal, by the right hand in the game's frame, points up.
        if (bz - az) * (dx - ax) - (bx - ax) * (dz - az) < 0:
            quad.reverse()
        bm.faces.new([bm.verts.new((x, height, z)) for x, z in quad])


def rounded_square(half, radius, steps=10):
    """A square's outline `half` m from the middle each way, its corners rounded."""
    points = []
    inner = half - radius
    # Round the corners in turn, clockwise seen from above, from the one at +x, +z.
    for corner, (sx, sz) in enumerate(((1, 1), (1, -1), (-1, -1), (-1, 1))):
        for i in range(steps + 1):
            angle = math.radians(corner * 90 + 90 * i / steps)
            points.append((sx * inner + radius * math.sin(angle),
                           sz * inner + radius * math.cos(angle)))
    return points


def sandbox_paint():
    """The lines on the Sandbox's floor: the edges of the lane its route loop follows (a
    rounded square 38 m out), and the chequered start line before the player's car."""
    part("Lines", "LinePaint",
         lambda bm: flat_strip(bm, rounded_square(44, 16), 0.35),
         lambda bm: flat_strip(bm, rounded_square(32, 4), 0.35))
    part("StartLine", "Checker", lambda bm: box(bm, (12, 0.02, 1.5), (-38, 0.01, -8)))


def sandbox_ground():
    """The grass around the Sandbox, from under its walls out past the fog: a square ring,
    so that none of it is drawn under the floor."""
    part("Grass", "Grass", lambda bm: flat_ring(bm, 100.5, 700, -0.02))


def treeline():
    """A band of trees behind one side of the Sandbox, 114 to 150 m out along +z and from
    -114 to 150 m along x, so that four of it, each turned a quarter from the last, ring the
    arena without meeting. Few faces a tree: they stand far off, in the fog."""
    rnd = random.Random(19)
    spots = []
    while len(spots) < 22:
        x, z = rnd.uniform(-110, 146), rnd.uniform(117, 147)
        if all(math.hypot(x - a, z - b) > 9 for a, b, _ in spots):
            spots.append((x, z, rnd.random() < 0.4))
    broad = [(x, z) for x, z, leafy in spots if leafy]
    pines = [(x, z) for x, z, leafy in spots if not leafy]
    part("Trunks", "Bark",
         *[lambda bm, x=x, z=z: cylinder(bm, 0.7, 0.4, 4.0, (x, 2.0, z), segments=5)
           for x, z in broad + pines])
    part("Crowns", "Leaves",
         *[lambda bm, x=x, z=z, i=i: blob(bm, (5.0, 4.2, 5.0), (x, 5.6, z), detail=1, rough=0.15,
                                          seed=i) for i, (x, z) in enumerate(broad)])
    part("Needles", "Needles",
         *[lambda bm, x=x, z=z, d=d, y=y: cylinder(bm, d, 0, 3.4, (x, y, z), segments=6)
           for x, z in pines for d, y in ((4.4, 4.2), (3.0, 6.4))])


def stand():
    """A grandstand 30 m long in metres, on the ground at its origin and facing +z: concrete
    tiers with a row of seats each, a back wall and a steel roof on posts."""
    tiers, rise, depth, length = 6, 0.6, 1.1, 30
    part("Tiers", "Concrete",
         *[lambda bm, i=i: box(bm, (length, rise * (i + 1), depth),
                               (0, rise * (i + 1) / 2, -i * depth)) for i in range(tiers)],
         lambda bm: box(bm, (length, rise * tiers + 2.6, 0.3),
                        (0, (rise * tiers + 2.6) / 2, -tiers * depth + 0.15 - depth / 2)))
    part("Seats", "Wall",
         *[lambda bm, i=i: box(bm, (length - 1, 0.3, 0.45),
                               (0, rise * (i + 1) + 0.15, -i * depth - 0.2)) for i in range(tiers)])
    top = rise * tiers + 2.6
    part("Posts", "Metal",
         *[lambda bm, x=x: cylinder(bm, 0.3, 0.25, top, (x, top / 2, 0.6), segments=6)
           for x in (-length / 2 + 1, 0, length / 2 - 1)])
    part("Roof", "Metal",
         lambda bm: box(bm, (length + 1, 0.25, tiers * depth + 1.4),
                        (0, top + 0.1, -(tiers - 1) * depth / 2 + 0.2), top_shift=0))


PIECES = {"track/FinishPost": finish_post, "track/FinishBanner": finish_banner,
          "arena/Wall": wall, "arena/Ramp": ramp, "arena/Block": block,
          "arena/Destructor": destructor, "arena/RocketCrate": rocket_crate,
          "arena/SandboxWall": sandbox_wall,
          "arena/RampFrame": ramp_frame, "arena/SandboxPaint": sandbox_paint,
          "arena/SandboxGround": sandbox_ground, "arena/Stand": stand,
          "arena/Treeline": treeline}

if __name__ == "__main__":
    for name, make in PIECES.items():
        reset()
        make()
        export(pathlib.Path("data/models") / f"{name}.glb", BUDGET)
