#!/usr/bin/env python3
"""Writes the online derby: data/scenes/DerbyModeOnline.json and its templates under
data/prefabs/online/ (the player's 18 cars, the five opponents, the floating bar with a name
and the scoreboard card).

The match is the derby arena scene (make-derby-scene.py: arenas, HUD, popups, the health
pickup and rocket templates) with the online pieces of onlinehud.py: the matching screen, the
scoreboard, the red screen-edge warning, the rank on the result screen and the shrinking safe
zone over arena 5. Run from anywhere after a change; the files are committed.
"""

import copy
import importlib.util
import json
import pathlib

import onlinehud
from levelhud import Level
from uikit import *  # noqa: F401,F403 (the builders and colours)

ROOT = pathlib.Path(__file__).resolve().parent.parent
_spec = importlib.util.spec_from_file_location("derbyscene", ROOT / "scripts" / "make-derby-scene.py")
derby = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(derby)

SCENE = ROOT / "data" / "scenes" / "DerbyModeOnline.json"
CLS = "DerbyModeOnlineManager"
LEVEL = Level(CLS)
HUD_OBJECT = {"ref": "HUD"}
ARENA = 5
RAM_DAMAGE = 10
ZONE = (76, 10, 76)  # the safe zone at first: over all of arena 5's 70 x 70 floor, walls and all


def player_car(n):
    """The derby player car with the point above it that a launched rocket climbs to."""
    return derby.player_car(n, "PlayerDerbyOnlineScript", {"posRocketUp": ref("RocketUp")},
                            [{"name": "RocketUp", "position": [0, 4, -1]}])


def opponent(base, paint):
    """The derby opponent with one collider nested deeper ("opponent3") for the rockets; a ram
    costs it the standard 10 (two rocket hits of 20 a rocket)."""
    roof = {"name": "opponentRoofRack", "position": [0, 0.3, 0], "tag": "opponent3",
            "components": [{"class": "BoxCollider", "fields": {"size": [1.2, 0.1, 1.4]}}]}
    car = derby.opponent(base, paint, RAM_DAMAGE, "AIDerbyOnlineScript")
    cabin = next(c for c in car["children"] if c["name"] == "Cabin")
    cabin["children"] = [roof]
    return car


def health_bar():
    """The derby's floating bar with the opponent's name over it."""
    bar = copy.deepcopy(derby.health_bar())
    follow = next(c for c in bar["components"] if c["class"] == "FollowTarget")
    follow["fields"]["nameCar"] = ref("Name")
    bar["children"].append(label("", 18, WHITE, "Name", anchor=TOP, pos=(0, 16), size=(180, 22)))
    return bar


def templates():
    out = {f"online/Car_{n}": player_car(n) for n in range(derby.CARS)}
    for i, (base, paint, _) in enumerate(derby.OPPONENTS):
        out[f"online/Opponent_{i}"] = opponent(base, paint)
    out["online/HealthBar"] = health_bar()
    return out


def complete_popup():
    popup_ = LEVEL.complete_popup("MATCH OVER")
    popup_["children"][0]["children"].append(onlinehud.rank_box())
    return popup_


def canvas():
    children = derby.hud_bar() + [
        onlinehud.scoreboard(),
        node("CarPicture", [rect(TOP_RIGHT, (-110, -150), (128, 128)),
                            image(WHITE, "ImageCar/Car_0", False)]),
        onlinehud.edge_warning(),
    ] + derby.controls(LEVEL) + [
        LEVEL.crack_overlay(),
        derby.start_popup(LEVEL, "ONLINE DERBY", "Last car standing wins. Stay in the safe zone!"),
        derby.rockets_popup(LEVEL),
        LEVEL.pause_panel(),
        LEVEL.time_up_popup(),
        LEVEL.fail_panel("Your car is wrecked."),
        complete_popup(),
        # Under the rating popup: a rating asked for at the same time comes first.
        LEVEL.car_unlock_notice(HUD_OBJECT),
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", LEVEL.click, LEVEL.back),
    ] + LEVEL.coin_flights((381, -46)) + [onlinehud.matching_screen(), LEVEL.loading_screen()]
    return node("Canvas", [{"class": "Canvas"}, rect()], children)


def controller():
    body = "Canvas/CompletePopup/Body/"
    fields = {
        **derby.arena_fields(LEVEL),
        "PlayerVehicles": [f"online/Car_{n}" for n in range(derby.CARS)],
        "OpponentPlayers": [f"online/Opponent_{i}" for i in range(len(derby.OPPONENTS))],
        "position": "online/HealthBar",
        "listSoundBG": ["music_derby", "music_race"],
        "useTimer": True,
        "WarningSound": ref("Audio/WarningSound"),
        "loading1": ref("Canvas/MatchingScreen"),
        "imageCarPlayer": ref("Canvas/CarPicture"),
        "profileCarFrefab": onlinehud.CARD_TEMPLATE,
        "profileCarParentGamePlay": ref("Canvas/Scoreboard"),
        "boxWarning": ref("BoxWarning"),
        "effectWarning": ref("Canvas/EffectWarning"),
        "textRankPlayerComplete": ref(body + "RankBox/RankText"),
    }
    return node(CLS, [{"class": CLS, "fields": fields}])


def scene():
    sounds = audio("music_derby")
    sounds["children"].append(node("WarningSound", [{"class": "AudioSource", "fields": {
        "clip": "warning", "volume": 1, "playOnAwake": False}}]))
    objects = derby.scene(False)["objects"]
    replaced = {"DerbyModeIGM": controller(), "Audio": sounds, "Canvas": canvas()}
    objects = [replaced.get(o["name"], o) for o in objects]
    objects.insert(4, onlinehud.safe_zone((0, ZONE[1] / 2, 0), ZONE))
    return {"objects": objects}


def main():
    for name, template in templates().items():
        path = ROOT / "data" / "prefabs" / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps({"object": template}, indent=1) + "\n")
    onlinehud.write_card_template()
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
