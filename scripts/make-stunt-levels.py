#!/usr/bin/env python3
"""Writes data/levels/stunt/NN.json: twenty stunt tracks that grow harder.

Run from the repository root after changing the recipe; the files are committed. Tracks lie
below the world's origin: the intro camera aims along the position of a flight waypoint taken
as a direction, which then points ahead and down at the road. Each track is
drawn from a seeded random source, so the same recipe always gives the same tracks. Every level
must still be finished by the autopilot (tests/content/StuntLevelsTest.cpp and
tests/scenarios/stunt/autopilot_every_level.scn check that).

The difficulty rule, with `hard` running from 0 on level 1 to 1 on level 20:
- length: 3 stretches on level 1 (about 250 m), one more every second level (about 1.5 km on
  level 20), each after a checkpoint with its coins;
- width: 10 m on level 1 down to 7 m; narrow bridges from 6 m down to 4.5 m;
- the kit opens up level by level: ramps and flat bends from 1, jumps from 2, S-bends from 3,
  banked bends from 4, narrow bridges from 5, half-pipes from 6, spirals from 7, and the
  scenery's own terrain (cliffs, lakes or hills) from 2;
- gaps grow from 6 m to 15 m, and there are more of them: at least one jump every fifth
  stretch from level 2 and almost every second stretch by level 20; spirals: one from level 7,
  two from level 14, of two turns from level 12; bends get tighter (radius 40 m down to 26 m);
- time: levels 1 to 3 run without a clock; from level 4 the limit is the road at 11 m/s plus
  30 s on level 4, tightening to 15 m/s plus 10 s on level 20, rounded up to 5 s.
"""
import json
import math
import random

LEVELS = 20
SCENERY = ["meadow", "desert", "snow", "canyon", "night", "neon", "dusk"]
# Levels over still water and polished ice, whose ground mirrors the road and the sky.
MIRROR_SCENERY = {2: "lagoon", 9: "glacier"}
PIECES = {"straight", "ramp", "gap", "turn", "bank", "spiral", "halfpipe", "bridge", "cliff",
          "water", "hills"}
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


# What the road passes on its own ground, by scenery: a rock wall beside it, a lake or a hill
# under it.
TERRAIN = {"meadow": "hills", "desert": "cliff", "canyon": "cliff", "snow": "hills",
           "night": "water", "neon": "cliff", "dusk": "water", "lagoon": "water",
           "glacier": "cliff"}
SPIRAL_RISE = 8.5  # m a spiral climbs or falls a turn: room for the car under the turn above
CLEARANCE = 6      # m of height between two stretches of road that cross


def stretch(kind, rnd, hard, number, state):
    """The pieces of one stretch of `kind` and their length in metres."""
    width = state["width"]
    if kind == "straight":
        n = rnd.randint(20, 40)
        return [{"straight": n}], n
    if kind == "up":
        rise = round(rnd.uniform(2.5, 4 + 2 * hard), 1)
        state["height"] += rise
        return [{"ramp": 22, "rise": rise}, {"straight": 20}], 42
    if kind == "down":
        rise = round(min(state["height"], rnd.uniform(2.5, 4.5)), 1)
        state["height"] -= rise
        return [{"ramp": 22, "rise": -rise}, {"straight": 20}], 42
    if kind in ("turn", "bank"):
        angle = rnd.choice([-1, 1]) * rnd.randint(45, int(80 + 60 * hard))
        radius = int(40 - 14 * hard)
        turn = {"turn": angle, "radius": radius}
        if kind == "bank":
            turn["bank"] = round(8 + 8 * hard)
        return [turn, {"straight": 25}], abs(angle) / 180 * math.pi * radius + 25
    if kind == "sbend":
        angle = rnd.randint(30, int(45 + 25 * hard))
        radius = int(34 - 10 * hard)
        first = rnd.choice([-1, 1]) * angle
        return ([{"turn": first, "radius": radius}, {"turn": -first, "radius": radius},
                 {"straight": 20}], 2 * angle / 180 * math.pi * radius + 20)
    if kind == "jump":
        gap = round(6 + 7 * hard + rnd.uniform(0, 2), 1)
        pieces = [{"straight": 30}, {"ramp": 16, "rise": 2.5}, {"gap": gap, "rise": -1.5},
                  {"straight": 30}]
        if gap > 10:
            pieces = [{"cameraUp": True}] + pieces + [{"cameraUp": False}]
        state["height"] += 1.0
        return pieces, 76 + gap
    if kind == "bridge":
        n = rnd.randint(30, 45)
        return [{"bridge": n, "width": round(6 - 1.5 * hard, 1)}, {"straight": 15}], n + 15
    if kind == "halfpipe":
        n = rnd.randint(30, 50)
        return [{"halfpipe": n, "radius": 4}, {"straight": 15}], n + 15
    if kind == "spiral":
        turns = 2 if number >= 12 else 1
        radius = int(28 - 4 * hard)
        rise = SPIRAL_RISE * turns
        if state["height"] >= rise and rnd.random() < 0.5:
            rise = -rise
        state["height"] += rise
        side = rnd.choice([-1, 1])
        # A straight after it to gather the car coming out of the helix.
        return ([{"straight": 15}, {"spiral": side * 360 * turns, "radius": radius,
                                    "rise": rise, "bank": 10}, {"straight": 30}],
                45 + 2 * math.pi * radius * turns)
    terrain = TERRAIN[state["scenery"]]
    n = rnd.randint(40, 60)
    if terrain == "cliff":
        piece = {"cliff": n, "side": rnd.choice(["left", "right", "both"]), "height": 12}
    else:
        piece = {terrain: n}
    return [piece, {"straight": 10}], n + 10


def centre_line(track, width):
    """Points along the road's middle, as the level builder lays it: (x, y, z, reach), where
    `reach` is how far the road and its walls stand out to either side."""
    x = y = z = heading = 0.0
    points = []

    def move(length, rise, walls=0.0):
        nonlocal x, y, z
        steps = max(1, int(math.ceil(length / 4)))
        for _ in range(steps):
            x += math.sin(math.radians(heading)) * length / steps
            z += math.cos(math.radians(heading)) * length / steps
            y += rise / steps
            points.append((x, y, z, width / 2 + walls))

    def bend(angle, radius, rise=0.0):
        nonlocal heading
        steps = max(1, int(math.ceil(abs(angle) / 10)))
        step = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(step)) / 2)
        for _ in range(steps):
            heading += step / 2
            move(chord, rise / steps)
            heading += step / 2

    for piece in track:
        if "width" in piece and len(piece) == 1:
            width = piece["width"]
        elif "straight" in piece:
            move(piece["straight"], 0)
        elif "ramp" in piece:
            move(piece["ramp"], piece["rise"])
        elif "gap" in piece:
            move(piece["gap"], piece["rise"])
        elif "turn" in piece:
            bend(piece["turn"], piece["radius"])
        elif "spiral" in piece:
            bend(piece["spiral"], piece["radius"], piece["rise"])
        elif "bridge" in piece:
            move(piece["bridge"], 0)
        elif "halfpipe" in piece:
            move(piece["halfpipe"], 0, piece["radius"] + 0.5)
        elif "cliff" in piece:
            move(piece["cliff"], 0, 7)
        else:
            for key in ("water", "hills"):
                if key in piece:
                    move(piece[key], 0)
    return points


def crosses_itself(track, width):
    """True when two stretches of road more than 60 m apart along it come within a car's
    height of each other, one over or through the other (a half-pipe's or a cliff's walls
    count as road), or side by side closer than 3 m."""
    points = centre_line(track, width)
    for i, (x, y, z, reach) in enumerate(points):
        for (x2, y2, z2, reach2) in points[i + 15:]:
            if (math.hypot(x - x2, z - z2) < reach + reach2 + 3 and
                    abs(y - y2) < CLEARANCE):
                return True
    return False


OPENS = ((2, "jump"), (2, "terrain"), (3, "sbend"), (4, "bank"), (5, "bridge"), (6, "halfpipe"))


def kinds_for(number):
    kinds = ["straight", "up", "down", "turn"]
    for first, kind in OPENS:
        if number >= first:
            kinds.append(kind)
    return kinds


def draw(number, attempt, scenery):
    rnd = random.Random(1000 + number + 7777 * attempt)
    hard = (number - 1) / (LEVELS - 1)  # 0 on the first level, 1 on the last
    state = {"width": round(10 - 3 * hard, 1), "height": 0.0, "scenery": scenery}
    track = [{"width": state["width"]}, {"straight": 35}]
    length = 35.0
    segments = 3 + (number - 1) // 2
    # The stretches that must come up: jumps (more of them later), spirals, the scenery.
    must = []
    if number >= 2:
        must += ["jump"] * max(1, round(segments * (0.2 + 0.25 * hard)))
        must.append("terrain")
    if number >= 7:
        must += ["spiral"] * (2 if number >= 14 else 1)
    # The piece a level opens shows up in it.
    must += [kind for first, kind in OPENS if first == number and kind not in must]
    must = must[:segments]
    plan = must + [None] * (segments - len(must))
    rnd.shuffle(plan)
    last = None
    for i in range(segments):
        if i % 2 == 0:
            track.append({"checkpoint": True})
            track.append({"coins": rnd.randint(2, 4), "spacing": 7})
            track.append({"straight": 30})
            length += 30
        kind = plan[i] or rnd.choice([k for k in kinds_for(number) if k != last])
        if kind == "down" and state["height"] < 3:
            kind = "up"
        last = kind
        pieces, metres = stretch(kind, rnd, hard, number, state)
        track += pieces
        length += metres
    track += [{"straight": 30}, {"finish": True}]
    length += 30
    return track, length, hard


def level(number):
    scenery = MIRROR_SCENERY.get(number, SCENERY[(number - 1) % len(SCENERY)])
    for attempt in range(200):
        track, length, hard = draw(number, attempt, scenery)
        if not crosses_itself(track + [{"straight": 30}], track[0]["width"]):
            break
    else:
        raise SystemExit(f"level {number}: every draw crosses itself")
    speed, slack = 11 + 4 * hard, 30 - 20 * hard
    timer = 120 if number <= 3 else int(math.ceil((length / speed + slack) / 5) * 5)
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
    }, round(length)


AUTOPILOT_TEST = """# Written by scripts/make-stunt-levels.py. The autopilot finishes every stunt level within its
# time limit (levels 1 to 3 have none: it gets {free} s there).
store set tutoshow int 1
ads interstitial nofill
"""
AUTOPILOT_LEVEL = """
store set CurrentLevel int {n}
load Game
frames 2
expect IngameManager.currentLevel == {n}
call IngameManager.SkipBtn
autopilot on
run {run}
expect IngameManager.GameFinished == true
"""


def main():
    test = AUTOPILOT_TEST.format(free=60)
    for n in range(1, LEVELS + 1):
        data, length = level(n)
        test += AUTOPILOT_LEVEL.format(n=n, run=data["timer"] if n > 3 else 60)
        if n > 3:
            test += "expect IngameManager.timer > 0\n"
        with open(f"data/levels/stunt/{n:02d}.json", "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        used = sorted({k for p in data["track"] for k in p} & PIECES)
        print(f"level {n:2}: {length:5} m, {data['timer']:3} s, {' '.join(used)}")
    with open("tests/scenarios/stunt/autopilot_every_level.scn", "w") as f:
        f.write(test)


if __name__ == "__main__":
    main()
