#!/usr/bin/env python3
"""Writes data/levels/race/NN.json (twenty race courses) and the race car templates under
data/prefabs/race/ (the player's cars and the five opponents).

Courses lie on the ground: odd levels are one-lap circuits (rectangles and hexagons, whose
opposite sides have equal lengths so the lap closes on the start grid), even levels are
point-to-point courses of alternating bends. Features are drawn from a seeded random source,
so the same recipe always gives the same courses: hills, bridges over water, jumps, lakeside
stretches that can be left into the water, shortcuts across bends, coins for their
checkpoints and raised-camera zones. The opponents get faster with the level; the autopilot
must still win every level: the script also writes tests/scenarios/race/autopilot/NN.scn, one
per level, so CI runs them side by side.

Run from the repository root after changing the recipe; the files are committed.
"""
import json
import math
import random

LEVELS = 20
CARS = 18
SCENERY = ["meadow", "desert", "snow", "city", "canyon", "night", "neon", "dusk"]
OPPONENTS = [  # car model, paint
    ("Car_3", "CarBody_Red"), ("Car_7", "CarBody_Blue"), ("Car_1", "CarBody_Yellow"),
    ("Car_11", "CarBody_Green"), ("Car_5", "CarBody_Purple"),
]
LANES = [2.8, -2.2, 2.0, -1.6, 1.2]  # opponent i's lane, m right of the centre line
WIDTH = 12
APPROACH = 50  # m of straight before a circuit's line


def straight(n):
    return [{"straight": n}], n


def hill(rnd, hard):
    rise = round(rnd.uniform(1.5, 2.5 + 2 * hard), 1)
    return [{"ramp": 20, "rise": rise}, {"straight": 10}, {"ramp": 20, "rise": -rise}], 50


def bridge(rnd, hard):
    span = rnd.randint(25, 35)
    narrow = round(9 - 2 * hard, 1)
    return [{"ramp": 15, "rise": 2.5}, {"cameraUp": True}, {"deadly": span, "side": "both"},
            {"width": narrow}, {"straight": span}, {"width": WIDTH}, {"cameraUp": False},
            {"ramp": 15, "rise": -2.5}], 30 + span


def jump(rnd, hard):
    gap = round(5 + 4 * hard + rnd.uniform(0, 1), 1)
    return [{"ramp": 12, "rise": 1.5}, {"gap": gap, "rise": -1.5}, {"straight": 15}], 27 + gap


def lakeside(rnd, hard):
    n = rnd.randint(30, 45)
    return [{"deadly": n, "side": rnd.choice(["left", "right"])}, {"straight": n}], n


def coins(rnd):
    return [{"checkpoint": True}, {"coins": rnd.randint(2, 4), "spacing": 8}], 0


def side(rnd, hard, number, length):
    """Pieces for one side of a circuit (or a leg of a course), `length` m long in all."""
    kinds = [hill, lakeside]
    if number >= 3:
        kinds.append(jump)
    if number >= 5:
        kinds.append(bridge)
    pieces, used = [], 0
    lead = rnd.randint(18, 25)
    block, n = straight(lead)
    pieces += block
    used += n
    block, _ = coins(rnd)
    pieces += block
    while True:
        feature = rnd.choice(kinds)
        block, n = feature(rnd, hard)
        if used + n + 15 > length:
            break
        pieces += block
        used += n
        gap = rnd.randint(10, 20)
        if used + gap > length:
            break
        pieces.append({"straight": gap})
        used += gap
    if length - used > 0:
        pieces.append({"straight": length - used})
    return pieces


def circuit(rnd, number, hard):
    radius = rnd.randint(22, 30)
    track = [{"width": WIDTH}]
    if number % 4 == 1:  # a rectangle
        a = rnd.randint(140, 180) + number * 4
        b = rnd.randint(90, 130) + number * 3
        sides = [a, b, a, b]
    else:  # a hexagon
        sides = [rnd.randint(90, 120) + number * 3] * 6
    turn = 360 / len(sides)
    length = 0
    for i, n in enumerate(sides):
        # The first side is split: its last stretch is the straight through the line and over
        # the grid that ends the lap.
        track += side(rnd, hard, number, n - APPROACH if i == 0 else n)
        if i % 2 == 1 and number >= 4:
            track.append({"shortcut": True})
        track.append({"turn": turn, "radius": radius})
        length += n + turn / 180 * math.pi * radius
    track += [{"straight": APPROACH}, {"finish": True}]
    return track, length


def course(rnd, number, hard):
    track = [{"width": WIDTH}]
    length = 0
    sign = rnd.choice([-1, 1])
    for leg in range(4 + number // 5):
        n = rnd.randint(90, 130)
        track += side(rnd, hard, number, n)
        angle = sign * rnd.randint(35, int(55 + 25 * hard))
        radius = rnd.randint(24, 34)
        if leg % 2 == 1 and number >= 4:
            track.append({"shortcut": True})
        track.append({"turn": angle, "radius": radius})
        sign = -sign
        length += n + abs(angle) / 180 * math.pi * radius
    track += [{"checkpoint": True}, {"coins": 3, "spacing": 8}, {"straight": 40}, {"finish": True}]
    return track, length + 40


def level(number):
    rnd = random.Random(5000 + number)
    hard = (number - 1) / (LEVELS - 1)
    if number % 2:
        track, length = circuit(rnd, number, hard)
    else:
        track, length = course(rnd, number, hard)
    count = 3 if number <= 6 else 4 if number <= 13 else 5
    base = 38 + 1.3 * (number - 1)
    opponents = [{"speed": round(base + (5 - i) * 1.5, 1), "lane": LANES[i]} for i in range(count)]
    # A steady 10 m/s with a margin for the start lights and a slip.
    timer = int(math.ceil((length / 10 + 30) / 5) * 5)
    return {
        "number": number,
        "timer": timer,
        "scenery": SCENERY[(number - 1) % len(SCENERY)],
        "circuit": bool(number % 2),
        "start": [0, 0, 0],
        "heading": 0,
        "grid": count + 1 + (count + 1) % 2,
        "opponents": opponents,
        "track": track,
    }


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


AUTOPILOT_TEST = """# Written by scripts/make-race-levels.py. The autopilot wins race level {n}: it crosses the
# line first, inside the level's time limit of {timer} s.
ads interstitial nofill
store set CurrentLevel int {n}
load SecondMode
frames 2
expect RaceModeIGM.currentLevel == {n}
expect RaceModeIGM.AICar.count == {cars}
autopilot on
run {timer}
expect RaceModeIGM.GameFinished == true
expect RaceModeIGM.timer > 0
expect active Canvas/CompletePopup
expect inactive Canvas/FailPanel
"""


def main():
    for n in range(1, LEVELS + 1):
        data = level(n)
        write(f"data/levels/race/{n:02d}.json", data)
        with open(f"tests/scenarios/race/autopilot/{n:02d}.scn", "w") as f:
            f.write(AUTOPILOT_TEST.format(n=n, timer=data["timer"], cars=len(data["opponents"])))
    for car in range(CARS):
        write(f"data/prefabs/race/Car_{car}.json", {"object": {
            "prefab": f"cars/Car_{car}", "name": "Player", "tag": "Player",
            "components": [{"class": "PlayerRaceScript"}, {"class": "PlayerCarInput"},
                           {"class": "EngineSound"}, {"class": "CarFeedback"}]}})
    for i, (model, paint) in enumerate(OPPONENTS, 1):
        write(f"data/prefabs/race/Opponent_{i}.json", {"object": {
            "prefab": f"cars/{model}", "name": f"Opponent{i}", "tag": "opponent",
            "components": [{"class": "CarLook", "fields": {"bodyMaterial": paint}},
                           {"class": "AIDriver"},
                           {"class": "AiData", "fields": {"carMaterials": [paint]}}]}})


if __name__ == "__main__":
    main()
