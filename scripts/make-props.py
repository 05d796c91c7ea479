#!/usr/bin/env python3
"""Writes data/prefabs/props/*.json: the scenery the stunt levels scatter on the ground below
their tracks (trees, rocks, cacti, buildings, light poles, flags, cranes), built from the
game's primitives around a base on the ground at the prop's origin. Decoration only: no
colliders, since nothing drives down there. Run from the repository root after a change; the
files are committed. The levels name them by file name (scripts/make-stunt-levels.py).
"""
import json
import pathlib

OUT = pathlib.Path("data/prefabs/props")


def part(name, mesh, size, at, material, shadows=True):
    return {"name": name, "position": list(at),
            "components": [{"class": "MeshRenderer", "fields": {
                "mesh": mesh, "size": list(size), "sharedMaterial": material,
                "castShadows": shadows}}]}


PROPS = {
    "Tree": [part("Trunk", "Cylinder", (0.7, 4, 0.7), (0, 2, 0), "Bark"),
             part("Crown", "Sphere", (4.6, 4.2, 4.6), (0, 5.6, 0), "Leaves"),
             part("Top", "Sphere", (3, 2.6, 3), (0.4, 7.6, -0.3), "Leaves")],
    "Pine": [part("Trunk", "Cylinder", (0.5, 3, 0.5), (0, 1.5, 0), "Bark"),
             part("Low", "Cylinder", (4.4, 1.8, 4.4), (0, 3.6, 0), "Needles", True),
             part("Middle", "Cylinder", (3.2, 1.8, 3.2), (0, 5.2, 0), "Needles"),
             part("High", "Cylinder", (1.8, 1.8, 1.8), (0, 6.8, 0), "Needles"),
             part("Snowcap", "Sphere", (1.2, 0.8, 1.2), (0, 7.9, 0), "Snow")],
    "Rock": [part("Boulder", "Sphere", (3.4, 2.2, 2.8), (0, 0.7, 0), "Rock"),
             part("Stone", "Sphere", (1.6, 1.1, 1.4), (1.9, 0.3, 0.8), "Rock")],
    "Cactus": [part("Stem", "Cylinder", (0.8, 5, 0.8), (0, 2.5, 0), "Cactus"),
               part("ArmBaseL", "Box", (1.1, 0.45, 0.45), (-0.7, 2.2, 0), "Cactus"),
               part("ArmL", "Cylinder", (0.5, 1.8, 0.5), (-1.2, 3.0, 0), "Cactus"),
               part("ArmBaseR", "Box", (1.1, 0.45, 0.45), (0.7, 2.9, 0), "Cactus"),
               part("ArmR", "Cylinder", (0.5, 1.6, 0.5), (1.2, 3.6, 0), "Cactus")],
    "Building": [part("Block", "Box", (10, 13, 9), (0, 6.5, 0), "Building"),
                 part("Windows1", "Box", (10.1, 0.9, 9.1), (0, 4, 0), "Window", False),
                 part("Windows2", "Box", (10.1, 0.9, 9.1), (0, 7.5, 0), "Window", False),
                 part("Windows3", "Box", (10.1, 0.9, 9.1), (0, 11, 0), "Window", False),
                 part("Roof", "Box", (6, 1.2, 5), (1, 13.6, 1), "Metal")],
    "LightPole": [part("Pole", "Cylinder", (0.35, 10, 0.35), (0, 5, 0), "Metal"),
                  part("Arm", "Box", (2.2, 0.2, 0.25), (1, 9.9, 0), "Metal"),
                  part("Lamp", "Box", (1.2, 0.3, 0.7), (1.8, 9.7, 0), "Lamp", False)],
    "Flag": [part("Pole", "Cylinder", (0.18, 8, 0.18), (0, 4, 0), "Metal"),
             part("Cloth", "Box", (2.6, 1.5, 0.06), (1.35, 7.1, 0), "FlagCloth")],
    # Low rolling ground, well below any road: half a flattened ball.
    "Hill": [part("Mound", "Sphere", (70, 22, 56), (0, 0, 0), "Grass", False)],
    "SnowHill": [part("Mound", "Sphere", (70, 26, 60), (0, 0, 0), "Snow", False)],
    "Dune": [part("Mound", "Sphere", (80, 14, 40), (0, 0, 0), "Sand", False)],
    "Crane": [part("Mast", "Box", (1.4, 15, 1.4), (0, 7.5, 0), "CraneSteel"),
              part("Jib", "Box", (16, 1, 1), (4.5, 15.4, 0), "CraneSteel"),
              part("Cab", "Box", (2, 1.6, 1.8), (0, 14.2, 1.5), "Building"),
              part("Weight", "Box", (2.4, 1.8, 1.8), (-2.8, 14.6, 0), "Concrete"),
              part("Cable", "Box", (0.08, 7, 0.08), (10, 11.8, 0), "Metal", False),
              part("Hook", "Box", (0.6, 0.6, 0.6), (10, 8.2, 0), "CraneSteel")],
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, parts in PROPS.items():
        with open(OUT / f"{name}.json", "w") as f:
            json.dump({"object": {"name": name, "children": parts}}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
