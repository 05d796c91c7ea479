#!/usr/bin/env python3
"""Writes data/levels/stunt/NN.json: twenty stunt tracks that grow harder.

Run from the repository root after changing the recipe; the files are committed. Tracks lie
below the world's origin: the intro camera aims along the position of a flight waypoint taken
as a direction, which then points ahead and down at the road. Each track is
drawn from a seeded random source, so the same recipe always gives the same tracks. Every level
must still be finished by the autopilot (tests/content/StuntLevelsTest.cpp checks that).
"""
import json
import math
import random

LEVELS = 20
SCENERY = ["meadow", "desert", "snow", "canyon", "night", "neon", "dusk"]
# Levels over still water and polished ice, whose ground mirrors the road and the sky.
MIRROR_SCENERY = {2: "lagoon", 9: "glacier"}
INTRO_LENGTH = 100  # m of road the intro flies over: two slow legs, then fast
# What stands on the ground below each scenery's road (data/prefabs/props/, make-props.py).
PROPS = {
    "meadow": ["Tree", "Tree", "Rock", "Flag", "Hill"],
    "desert": ["Cactus", "Cactus", "Rock", "Dune"],
    "snow": ["Pine", "Pine", "Rock", "SnowHill"],
    "canyon": ["Rock", "Rock", "Cactus", "Dune"],
    "night": ["Building", "LightPole", "Building"],
    "neon": ["Building", "LightPole", "Flag"],
    "dusk": ["Crane", "Building", "LightPole"],
    "lagoon": ["Tree", "Rock", "Flag"],
    "glacier": ["Pine", "Rock", "SnowHill"],
}


def level(number):
    rnd = random.Random(1000 + number)
    hard = (number - 1) / (LEVELS - 1)  # 0 on the first level, 1 on the last
    track = [{"width": round(10 - 3 * hard, 1)}, {"straight": 35}]
    length = 35.0
    height = 0.0
    segments = 4 + number // 2
    kinds = ["straight", "up", "down", "turn"]
    if number >= 2:
        kinds.append("jump")
    if number >= 3:
        kinds.append("sbend")
    if number >= 5:
        kinds.append("bridge")
    last = None
    for i in range(segments):
        if i % 2 == 0:
            track.append({"checkpoint": True})
            track.append({"coins": rnd.randint(2, 4), "spacing": 7})
            track.append({"straight": 30})
            length += 30
        kind = rnd.choice([k for k in kinds if k != last])
        if kind == "down" and height < 3:
            kind = "up"
        last = kind
        if kind == "straight":
            n = rnd.randint(20, 40)
            track.append({"straight": n})
            length += n
        elif kind == "up":
            rise = round(rnd.uniform(2.5, 4 + 2 * hard), 1)
            track += [{"ramp": 22, "rise": rise}, {"straight": 20}]
            height += rise
            length += 42
        elif kind == "down":
            rise = round(min(height, rnd.uniform(2.5, 4.5)), 1)
            track += [{"ramp": 22, "rise": -rise}, {"straight": 20}]
            height -= rise
            length += 42
        elif kind == "turn":
            angle = rnd.choice([-1, 1]) * rnd.randint(45, int(80 + 60 * hard))
            radius = int(40 - 14 * hard)
            track += [{"turn": angle}, {"straight": 25}]
            track[-2]["radius"] = radius
            length += abs(angle) / 180 * math.pi * radius + 25
        elif kind == "sbend":
            angle = rnd.randint(30, int(45 + 25 * hard))
            radius = int(34 - 10 * hard)
            first = rnd.choice([-1, 1]) * angle
            track += [{"turn": first, "radius": radius}, {"turn": -first, "radius": radius},
                      {"straight": 20}]
            length += 2 * angle / 180 * math.pi * radius + 20
        elif kind == "jump":
            gap = round(6 + 7 * hard + rnd.uniform(0, 2), 1)
            high = gap > 10
            if high:
                track.append({"cameraUp": True})
            track += [{"straight": 30}, {"ramp": 16, "rise": 2.5}, {"gap": gap, "rise": -1.5},
                      {"straight": 30}]
            if high:
                track.append({"cameraUp": False})
            height += 1.0
            length += 76 + gap
        elif kind == "bridge":
            width = track[0]["width"]
            track += [{"width": round(6.5 - 1.5 * hard, 1)}, {"straight": rnd.randint(30, 45)},
                      {"width": width}, {"straight": 15}]
            length += 60
    track += [{"straight": 30}, {"finish": True}]
    length += 30
    # Levels 1 to 3 run without a clock; after that a steady 12 m/s with a margin.
    timer = 120 if number <= 3 else int(math.ceil((length / 12 + 25) / 5) * 5)
    scenery = MIRROR_SCENERY.get(number, SCENERY[(number - 1) % len(SCENERY)])
    return {
        "number": number,
        "timer": timer,
        "scenery": scenery,
        "props": {"kinds": PROPS[scenery], "every": 14},
        "start": [0, -25, 0],
        "heading": 0,
        "track": track,
        # A short look over the opening stretch (well under 8 s), ending by itself.
        "intro": {"height": 14, "speed": 8, "every": 2, "length": INTRO_LENGTH},
    }


def main():
    for n in range(1, LEVELS + 1):
        with open(f"data/levels/stunt/{n:02d}.json", "w") as f:
            json.dump(level(n), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
