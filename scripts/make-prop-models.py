"""Writes data/models/props/*.glb, the scenery the levels scatter below their roads (trees,
rocks, cacti, buildings, light poles, flags, cranes and the mounds of the ground), each
standing on the ground at its origin. The prefabs of data/prefabs/props/ show them
(scripts/make-props.py); the ad board's frame is shown by data/prefabs/world/AdBoard.json,
the derby's rocket by data/prefabs/derby/Rocket.json (scripts/make-derby-scene.py).

Authoring only, never needed to build or test; the files are committed. Run from the
repository root:

    blender -b --factory-startup --python scripts/make-prop-models.py

(Debian's blender and python3-numpy.) Each part's material is a game material of
data/materials.json.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from modelkit import blob, box, cylinder, export, part, reset  # noqa: E402

OUT = pathlib.Path("data/models/props")
BUDGET = 800  # triangles a prop may have: the game renders in software


def tree():
    part("Trunk", "Bark",
         lambda bm: cylinder(bm, 0.8, 0.45, 4.4, (0, 2.2, 0), segments=8),
         lambda bm: cylinder(bm, 0.3, 0.12, 1.8, (0.7, 3.6, 0), segments=6, turn=(0, 0, -50)))
    part("Crown", "Leaves",
         lambda bm: blob(bm, (4.6, 3.8, 4.6), (0, 5.6, 0), detail=3, rough=0.12, seed=1),
         lambda bm: blob(bm, (3.0, 2.6, 3.0), (0.5, 7.4, -0.3), detail=2, rough=0.15, seed=2),
         lambda bm: blob(bm, (2.6, 2.2, 2.6), (1.6, 4.9, 0.8), detail=2, rough=0.15, seed=3),
         smooth=True)


def pine():
    part("Trunk", "Bark", lambda bm: cylinder(bm, 0.55, 0.3, 3.2, (0, 1.6, 0), segments=8))
    tiers = [(4.6, 2.4, 3.4), (3.6, 2.2, 4.9), (2.6, 2.0, 6.3), (1.6, 1.8, 7.6)]
    part("Needles", "Needles",
         *[lambda bm, d=d, h=h, y=y: cylinder(bm, d, 0, h, (0, y, 0), segments=12)
           for d, h, y in tiers])
    part("Snowcap", "Snow", lambda bm: cylinder(bm, 0.9, 0, 0.7, (0, 8.35, 0), segments=12))


def rock():
    part("Boulder", "Rock",
         lambda bm: blob(bm, (3.6, 2.6, 3.0), (0, 0.8, 0), detail=3, rough=0.18, seed=4,
                         flat_below=-0.45),
         lambda bm: blob(bm, (1.7, 1.2, 1.5), (2.0, 0.35, 0.9), detail=2, rough=0.2, seed=5,
                         flat_below=-0.3))


def cactus():
    def arm(bm, side, low, high):
        x = side * 0.95
        cylinder(bm, 0.42, 0.42, 1.0, (side * 0.55, low, 0), segments=10, turn=(0, 0, 90))
        cylinder(bm, 0.46, 0.38, high, (x, low + high / 2, 0), segments=10)
        blob(bm, (0.38, 0.3, 0.38), (x, low + high, 0), detail=2)

    part("Stem", "Cactus",
         lambda bm: cylinder(bm, 0.85, 0.7, 5.0, (0, 2.5, 0), segments=12),
         lambda bm: blob(bm, (0.7, 0.5, 0.7), (0, 5.0, 0), detail=2),
         lambda bm: arm(bm, -1, 2.1, 1.7),
         lambda bm: arm(bm, 1, 2.8, 1.4),
         smooth=True)


def building():
    floors = 4
    part("Block", "Building", lambda bm: box(bm, (10, 13, 9), (0, 6.5, 0)), bevel=0.15)
    part("Windows", "Window",
         *[lambda bm, f=f: box(bm, (10.12, 1.0, 9.12), (0, 2.6 + f * 3.0, 0))
           for f in range(floors)])
    # Pillars between the window bands, so that the bands read as windows, not stripes.
    part("Pillars", "Building",
         *[lambda bm, x=x: box(bm, (0.5, 11.0, 9.3), (x, 7.0, 0)) for x in (-2.5, 0, 2.5)],
         *[lambda bm, z=z: box(bm, (10.3, 11.0, 0.5), (0, 7.0, z)) for z in (-2.2, 0, 2.2)])
    part("Door", "Window", lambda bm: box(bm, (2.0, 2.4, 0.2), (0, 1.2, 4.55)))
    part("Roof", "Metal",
         lambda bm: box(bm, (10.4, 0.4, 9.4), (0, 13.2, 0)),
         lambda bm: box(bm, (4, 1.4, 3), (1.5, 14.1, 1)),
         lambda bm: cylinder(bm, 1.6, 1.6, 1.8, (-2.5, 14.3, -2), segments=10))


def light_pole():
    part("Pole", "Metal",
         lambda bm: cylinder(bm, 0.7, 0.55, 0.5, (0, 0.25, 0), segments=8),
         lambda bm: cylinder(bm, 0.34, 0.18, 9.8, (0, 5.4, 0), segments=8),
         lambda bm: cylinder(bm, 0.16, 0.12, 2.4, (1.05, 9.95, 0), segments=6,
                             turn=(0, 0, -80)))
    part("Head", "Metal", lambda bm: box(bm, (1.3, 0.28, 0.7), (2.2, 10.1, 0), top=(0.8, 0.8)),
         bevel=0.05)
    part("Lamp", "Lamp", lambda bm: box(bm, (1.1, 0.08, 0.55), (2.2, 9.94, 0)))


def flag():
    def cloth(bm):
        # A waving sheet hanging from the pole's top: a front and a back a little apart.
        columns, rows, length, height = 8, 3, 2.8, 1.6
        for side in (1, -1):
            grid = []
            for c in range(columns + 1):
                u = c / columns
                wave = 0.22 * math.sin(u * math.pi * 2.2) * u + side * 0.015
                grid.append([bm.verts.new((0.1 + u * length, 7.6 - r / rows * height, wave))
                             for r in range(rows + 1)])
            for c in range(columns):
                for r in range(rows):
                    quad = (grid[c][r], grid[c][r + 1], grid[c + 1][r + 1], grid[c + 1][r])
                    bm.faces.new(quad if side > 0 else quad[::-1])

    part("Pole", "Metal",
         lambda bm: cylinder(bm, 0.2, 0.14, 8.2, (0, 4.1, 0), segments=8),
         lambda bm: blob(bm, (0.3, 0.3, 0.3), (0, 8.3, 0), detail=1))
    part("Cloth", "FlagCloth", cloth)


def crane():
    mast, jib = 15.0, 17.0

    def lattice(bm, length, width, along):
        """Four chords and zig-zag braces, along y (a mast) or x (a jib)."""
        half = width / 2
        step = width * 1.6
        braces = int(length / step)
        for sx in (-1, 1):
            for sz in (-1, 1):
                if along == "y":
                    box(bm, (0.14, length, 0.14), (sx * half, length / 2, sz * half))
                else:
                    box(bm, (length, 0.14, 0.14), (length / 2 - 4, mast + sx * half, sz * half))
        for i in range(braces):
            tilt = 45 if i % 2 else -45
            centre = (i + 0.5) * step
            size = (0.08, step * 1.4, 0.08)
            for side in (-1, 1):
                if along == "y":
                    box(bm, size, (side * half, centre, 0), turn=(tilt, 0, 0))
                else:
                    box(bm, size, (centre - 4, mast, side * half), turn=(0, 0, 90 + tilt))

    part("Mast", "CraneSteel", lambda bm: lattice(bm, mast, 1.4, "y"))
    part("Jib", "CraneSteel", lambda bm: lattice(bm, jib, 1.0, "x"),
         lambda bm: box(bm, (0.6, 0.6, 0.6), (10, 8.2, 0)))
    part("Cab", "Building", lambda bm: box(bm, (2, 1.6, 1.8), (0, mast - 1.0, 1.6)), bevel=0.08)
    part("Weight", "Concrete", lambda bm: box(bm, (2.4, 1.8, 1.8), (-3.2, mast - 0.2, 0)),
         bevel=0.06)
    part("Base", "Concrete", lambda bm: box(bm, (3.2, 0.8, 3.2), (0, 0.4, 0)))
    part("Cable", "Metal", lambda bm: box(bm, (0.06, 6.4, 0.06), (10, 11.7, 0)))


def ad_board():
    """The frame of the in-world ad board (data/prefabs/world/AdBoard.json), whose own screen
    (8 x 4 m, its middle 6 m up, its face toward -z) sits inside it: a footing and a tapered
    post, a back panel, a border standing proud of the screen, struts, a service ledge and two
    lamps leaning over the top."""
    part("Footing", "Concrete", lambda bm: box(bm, (1.2, 0.3, 1.2), (0, 0.15, 0)), bevel=0.04)
    part("Post", "Metal",
         lambda bm: box(bm, (0.5, 3.8, 0.5), (0, 2.2, 0.35), top=(0.7, 0.7)),
         lambda bm: box(bm, (0.12, 3.0, 0.12), (-1.6, 5.0, 0.35), turn=(0, 0, -38)),
         lambda bm: box(bm, (0.12, 3.0, 0.12), (1.6, 5.0, 0.35), turn=(0, 0, 38)),
         lambda bm: box(bm, (8.4, 4.4, 0.2), (0, 6, 0.1)))
    part("Border", "CarTrim",
         lambda bm: box(bm, (8.4, 0.2, 0.36), (0, 8.1, -0.08)),
         lambda bm: box(bm, (8.4, 0.2, 0.36), (0, 3.9, -0.08)),
         lambda bm: box(bm, (0.2, 4.0, 0.36), (-4.1, 6, -0.08)),
         lambda bm: box(bm, (0.2, 4.0, 0.36), (4.1, 6, -0.08)))
    part("Ledge", "Metal",
         lambda bm: box(bm, (8.0, 0.08, 0.7), (0, 3.7, -0.5)),
         *[lambda bm, x=x: box(bm, (0.06, 0.8, 0.06), (x, 4.1, -0.82)) for x in (-3.9, 0, 3.9)],
         lambda bm: box(bm, (8.0, 0.06, 0.06), (0, 4.5, -0.82)))
    part("LampArms", "Metal",
         *[lambda bm, x=x: box(bm, (0.08, 0.08, 1.2), (x, 8.5, -0.5)) for x in (-2.2, 2.2)])
    part("Lamps", "Lamp",
         *[lambda bm, x=x: box(bm, (0.6, 0.16, 0.3), (x, 8.42, -1.1)) for x in (-2.2, 2.2)])


def rocket():
    """The derby's rocket, flying toward +z with its middle at the origin: a hull with a red
    nose, four fins and a nozzle at the tail."""
    along = (90, 0, 0)
    part("Hull", "RocketBody",
         lambda bm: cylinder(bm, 0.3, 0.3, 0.9, (0, 0, 0), segments=10, turn=along))
    part("Nose", "TailLight",
         lambda bm: cylinder(bm, 0.3, 0, 0.4, (0, 0, 0.65), segments=10, turn=along))
    part("Fins", "TailLight",
         *[lambda bm, x=x, y=y: box(bm, (0.03 + abs(x) * 0.6, 0.03 + abs(y) * 0.6, 0.3),
                                    (x, y, -0.32))
           for x, y in ((0, 0.22), (0, -0.22), (0.22, 0), (-0.22, 0))])
    part("Nozzle", "Metal",
         lambda bm: cylinder(bm, 0.28, 0.2, 0.12, (0, 0, -0.51), segments=10, turn=along))


def mound(material_name, size, seed):
    def make():
        part("Mound", material_name,
             lambda bm: blob(bm, size, (0, 0, 0), detail=3, rough=0.08, seed=seed,
                             flat_below=-0.05),
             smooth=True)
    return make


PROPS = {"Tree": tree, "Pine": pine, "Rock": rock, "Cactus": cactus, "Building": building,
         "LightPole": light_pole, "Flag": flag, "Crane": crane, "AdBoard": ad_board,
         "Rocket": rocket,
         # Low rolling ground, well below any road: flattened halves of a ball.
         "Hill": mound("Grass", (70, 22, 56), 6), "SnowHill": mound("Snow", (70, 26, 60), 7),
         "Dune": mound("Sand", (80, 14, 40), 8)}

if __name__ == "__main__":
    for name, make in PROPS.items():
        reset()
        make()
        export(OUT / f"{name}.glb", BUDGET)
