#!/usr/bin/env python3
"""Writes data/levels/derby/NN.json: the eight derby arenas of the derby grid, arena 0 first.

Run from the repository root after changing a recipe; the files are committed. Every arena is
a floor centred on the origin, walled or open, with its ramps, blocks and "destructor" hazards
kept off the opponents' routes (rings round the centre), so that the opponents circle and the
player can always reach them. The autopilot must still win every arena in its time limit
(tests/scenarios/derby/autopilot/arena_N.scn check that).
"""
import json
import math
import re

# index: name, floor (w, d), floor material, wall height (0: open), opponents, time limit,
# opponent top speed, health delay, centre piece, corner piece, hazards
ARENAS = [
    ("Dust Bowl", (60, 60), "ArenaDirt", 2.5, 3, 150, 45, 5, "block", "ramp", 0),
    ("Harbour Deck", (72, 52), "ArenaSteel", 0, 3, 160, 45, 5, "containers", "ramp", 0),
    ("Quarry", (70, 70), "ArenaDirt", 3, 4, 180, 48, 5, "ramps", "block", 2),
    ("Rooftop", (56, 56), "Concrete", 0, 4, 180, 48, 5, "block", "hazard", 4),
    ("Junkyard", (80, 60), "ArenaMud", 2.5, 4, 200, 50, 5, "containers", "block", 2),
    ("Colosseum", (70, 70), "ArenaFloor", 3.5, 5, 240, 50, 5, "ramps", "ramp", 0),
    ("Island", (64, 64), "Sand", 0, 5, 240, 52, 5, "block", "ramp", 4),
    ("Steel Pit", (76, 76), "ArenaSteel", 3, 5, 240, 55, 5, "ramps", "hazard", 4),
]


def ring(radius, count, start=0.0, sx=1.0, sz=1.0):
    return [[round(math.sin(start + 2 * math.pi * i / count) * radius * sx, 2),
             round(math.cos(start + 2 * math.pi * i / count) * radius * sz, 2)]
            for i in range(count)]


def heading_to_centre(x, z):
    return round(math.degrees(math.atan2(-x, -z)), 1)


def arena(index, recipe):
    name, (w, d), material, walls, opponents, timer, speed, delay, centre, corner, hazards = recipe
    hw, hd = w / 2, d / 2
    sx, sz = hw / max(hw, hd), hd / max(hw, hd)
    small = min(hw, hd)
    ramps, blocks, danger = [], [], []
    if centre == "block":
        blocks.append([0, 0, 45, 5, 1.5, 5])
    elif centre == "containers":
        blocks += [[-3.5, 0, 0, 2.5, 2.6, 6], [3.5, 0, 0, 2.5, 2.6, 6]]
    elif centre == "ramps":
        ramps += [[0, 4, 0, 7, 5, 1.2], [0, -4, 180, 7, 5, 1.2]]
    cx, cz = hw - 6, hd - 6
    for i, (x, z) in enumerate([(cx, cz), (-cx, cz), (-cx, -cz), (cx, -cz)]):
        if corner == "ramp":
            # Facing the wall, or the drop on an open floor: a way to leave the arena fast.
            ramps.append([x, z, round(math.degrees(math.atan2(x, z)), 1), 6, 4, 1.0])
        elif corner == "block":
            blocks.append([x, z, 30 * i, 3, 1.8, 3])
        else:
            danger.append([x, z, 45, 2.5, 1.2, 2.5])
    # Along the edges, between the corners: a car pushed out there gets hurt.
    for i in range(hazards):
        angle = i * math.pi / 2
        danger.append([round(math.sin(angle) * (hw - 3), 2), round(math.cos(angle) * (hd - 3), 2),
                       round(math.degrees(angle), 1), 4, 1, 1.2])
    # Rings between the centre piece and the corners, one per opponent, alternate ways round.
    routes = []
    for i in range(opponents):
        radius = small * (0.42 + 0.1 * (i % 3))
        points = ring(radius, 10, start=i * 0.9, sx=sx, sz=sz)
        routes.append(points if i % 2 == 0 else points[::-1])
    spawns = [[0, round(-hd * 0.72, 2), 0]]
    for i in range(opponents):
        x, z = routes[i][0]
        spawns.append([x, z, heading_to_centre(x, z)])
    health = ring(small * 0.3, 6, start=math.pi / 6, sx=sx, sz=sz)
    # Pickups lie off the opponents' rings: an opponent that drives through one hands the
    # chase on, and slows down.
    coins = [{"coins": 4, "places": ring(small * 0.76, 6, start=0.3, sx=sx, sz=sz)},
             {"coins": 2, "places": ring(small * 0.22, 3, start=1.0, sx=sx, sz=sz)}]
    rockets = {"pickups": 1 + index // 4,
               "places": ring(small * 0.74, 4, start=math.pi / 4, sx=sx, sz=sz)}
    return {
        "index": index,
        "name": name,
        "timer": timer,
        "opponents": opponents,
        "aiSpeed": speed,
        "passRadius": 5,
        "healthDelay": delay,
        "floor": {"size": [w, d], "material": material},
        "walls": walls,
        "ramps": ramps,
        "obstacles": blocks,
        "hazards": danger,
        "spawns": spawns,
        "health": health,
        "coins": coins,
        "rockets": rockets,
        "routes": routes,
    }


def main():
    for i, recipe in enumerate(ARENAS):
        with open(f"data/levels/derby/{i:02d}.json", "w") as f:
            text = json.dumps(arena(i, recipe), indent=1)
            # Number lists (points, sizes) on one line each.
            text = re.sub(r"\[[-0-9.,\s]*\]", lambda m: re.sub(r"\s+", " ", m.group(0))
                          .replace("[ ", "[").replace(" ]", "]"), text)
            f.write(text + "\n")


if __name__ == "__main__":
    main()
