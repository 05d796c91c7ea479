#!/usr/bin/env python3
"""Writes data/prefabs/props/*.json: the scenery the stunt levels scatter on the ground below
their tracks (trees, rocks, cacti, buildings, light poles, flags, cranes, mounds), each showing
its model file of data/models/props/ (authored by scripts/make-prop-models.py) standing on the
ground at the prop's origin. Decoration only: no colliders, since nothing drives down there.
Run from the repository root after a change; the files are committed. The levels name them by
file name (scripts/make-stunt-levels.py).
"""
import json
import pathlib

OUT = pathlib.Path("data/prefabs/props")

PROPS = ["Tree", "Pine", "Rock", "Cactus", "Building", "LightPole", "Flag", "Crane"]
# Ground, not things on it: a shadow on the ground below would only cost.
MOUNDS = ["Hill", "SnowHill", "Dune"]


def prefab(name, shadows):
    fields = {"model": f"models/props/{name}.glb"}
    if not shadows:
        fields["castShadows"] = False
    return {"object": {"name": name, "components": [{"class": "ModelLook", "fields": fields}]}}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for names, shadows in ((PROPS, True), (MOUNDS, False)):
        for name in names:
            with open(OUT / f"{name}.json", "w") as f:
                json.dump(prefab(name, shadows), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
