"""Writes the fixed-shape pieces the level builders place, as model files:
data/models/track/ (the finish arch's posts and banner, scripts' and src/content/TrackPen's)
and data/models/arena/ (the derby arenas' walls, ramps, obstacles and "destructor" hazards,
src/content/DerbyArenaData's).

Authoring only, never needed to build or test; the files are committed. Run from the
repository root:

    blender -b --factory-startup --python scripts/make-track-models.py

(Debian's blender and python3-numpy.) Pieces whose size comes from the level are one unit
each way, centred on their origin like the game's Box, and stretched to size by the builder;
the others are in metres. Each part's material is a game material of data/materials.json.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from modelkit import box, cylinder, export, part, reset  # noqa: E402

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


PIECES = {"track/FinishPost": finish_post, "track/FinishBanner": finish_banner,
          "arena/Wall": wall, "arena/Ramp": ramp, "arena/Block": block,
          "arena/Destructor": destructor}

if __name__ == "__main__":
    for name, make in PIECES.items():
        reset()
        make()
        export(pathlib.Path("data/models") / f"{name}.glb", BUDGET)
