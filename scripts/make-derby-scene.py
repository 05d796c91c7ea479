#!/usr/bin/env python3
"""Writes the derby arena scenes, data/scenes/DerbyMode.json and DerbyModeTrial.json (the same
arena with the controller's `Trial` set), and the derby templates under data/prefabs/derby/
and data/prefabs/effects/: the player's eighteen cars, the five opponents (each its own
look), the floating health bar, the health pickup, the rocket and the smoke, fire and blast.

The HUD and popups are the level scenes' shared pieces (levelhud.py) plus the derby's own: the
cars-left and chances counters, the health bar, the rocket button with its count, the centre
message, the start popup and the rockets popup. Run from anywhere after a change; the files are
committed.
"""

import json
import pathlib

from levelhud import Level, world
from uikit import *  # noqa: F401,F403 (the builders and colours)

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"
CARS = 18
# Opponent i: the car it is built on, its paint, and the damage one ram of the player does to it.
OPPONENTS = [("Car_2", "CarBody_Red", 50), ("Car_5", "CarBody_Blue", 50),
             ("Car_12", "CarBody_Green", 34), ("Car_7", "CarBody_Orange", 50),
             ("Car_14", "CarBody_Purple", 34)]
FLOORS = ["ArenaFloor", "ArenaDirt", "ArenaSteel", "Concrete", "ArenaMud", "Sand"]
SKIES = ["Sky_Day", "Sky_Dusk", "Sky_Night", "Sky_Overcast", "Sky_Desert", "Sky_Snow", "Sky_Neon"]

LEVEL = Level("DerbyModeIGM")
HUD_OBJECT = {"ref": "HUD"}
button = LEVEL.button
call = LEVEL.call


def emitter(**fields):
    return {"class": "ParticleEmitter", "fields": fields}


EFFECTS = {
    "Smoke": [emitter(rate=14, lifetime=2.2, speed=1.2, spread=0.35, gravity=[0, 1.2, 0],
                      startSize=0.5, endSize=2.0, startColor=[0.55, 0.55, 0.55, 0.7],
                      endColor=[0.4, 0.4, 0.4, 0], blend="Alpha")],
    "Fire": [emitter(rate=36, lifetime=0.8, speed=1.8, spread=0.3, gravity=[0, 2, 0],
                     startSize=0.7, endSize=0.2, startColor=[1, 0.7, 0.2, 0.9],
                     endColor=[0.9, 0.15, 0, 0], blend="Additive")],
    "Blast": [emitter(rate=0, burst=60, duration=0.1, lifetime=1.0, speed=7, spread=1,
                      gravity=[0, -3, 0], startSize=0.8, endSize=2.5,
                      startColor=[1, 0.85, 0.4, 1], endColor=[0.6, 0.1, 0, 0],
                      blend="Additive")],
    "RocketTrail": [emitter(rate=60, lifetime=0.5, speed=0.5, spread=0.2, startSize=0.3,
                            endSize=0.9, startColor=[1, 0.8, 0.5, 0.8],
                            endColor=[0.5, 0.5, 0.5, 0], blend="Additive")],
    "RocketBlast": [emitter(rate=0, burst=40, duration=0.1, lifetime=0.7, speed=5, spread=1,
                            startSize=0.6, endSize=2.0, startColor=[1, 0.9, 0.5, 1],
                            endColor=[0.7, 0.2, 0, 0], blend="Additive")],
}
# The soot that rises from a fire and lingers after a blast.
SOOT = emitter(rate=10, lifetime=2.5, speed=1.5, spread=0.4, gravity=[0, 1, 0], startSize=0.8,
               endSize=2.6, startColor=[0.15, 0.15, 0.15, 0.6], endColor=[0.1, 0.1, 0.1, 0],
               blend="Alpha")


def effect_templates():
    out = {}
    for name, components in EFFECTS.items():
        o = {"name": name, "components": components}
        if name in ("Fire", "Blast"):
            o["children"] = [{"name": "Soot", "components": [SOOT]}]
        out[f"effects/{name}"] = o
    return out


def damage_looks(height):
    """The smoke, fire and blast of a car, hidden until its health calls for them."""
    return [{"prefab": f"effects/{n}", "name": n, "active": False, "position": [0, height, 1.2]}
            for n in ("Smoke", "Fire", "Blast")]


def player_car(n, script="PlayerDerbyScript", fields=None, extra=()):
    """Garage car n as the player's car of an arena; `script` is its behaviour, given `fields`
    besides the damage looks, and `extra` children."""
    return {"prefab": f"cars/Car_{n}", "name": "Player", "tag": "Player",
            "components": [
                {"class": script, "fields": {
                    "Smoke": {"ref": "Smoke"}, "fireSmoke": {"ref": "Fire"},
                    "SmokeBlast": {"ref": "Blast"}, **(fields or {})}},
                {"class": "PlayerCarInput"}, {"class": "EngineSound"}, {"class": "CarFeedback"}],
            # Opponents and hazards hurt the car through its body, named for it.
            "children": [{"name": "Body", "rename": "PlayerBody"},
                         {"name": "Cabin", "rename": "PlayerCabin"}] + damage_looks(0.6) +
            list(extra)}


def opponent(base, paint, damage, script="aiDerbyScript", extra=()):
    """An opponent on garage car `base`; `script` is its behaviour, `extra` more children."""
    return {"prefab": f"cars/{base}", "name": "opponent Car", "tag": "opponent",
            "components": [
                {"class": "CarLook", "fields": {"bodyMaterial": paint}},
                {"class": "AIDriver", "fields": {"derbyMode": True}},
                {"class": script, "fields": {
                    "DecreasingValue": damage, "Smoke": {"ref": "Smoke"},
                    "fireSmoke": {"ref": "Fire"}, "SmokeBlast": {"ref": "Blast"}}},
                # Its knocks crash and spark too, heard fainter the farther off they are.
                {"class": "CarFeedback"}],
            "children": [{"name": "Body", "rename": "opponentBody", "tag": "opponent"},
                         {"name": "Cabin", "rename": "opponentCabin", "tag": "opponent"}] +
            damage_looks(0.7) + list(extra)}


def health_bar():
    """An opponent's bar on the bars canvas, drawn where the camera sees the car's roof."""
    return {"name": "PositionPanel", "components": [
        rect(BOTTOM_LEFT, (0, 0), (90, 14)), image([0, 0, 0, 0.55]), {"class": "CanvasGroup"},
        {"class": "FollowTarget", "fields": {"distance": [0, -2.2, 0],
                                             "HealthImage": {"ref": "Fill"}}}],
        "children": [{"name": "Fill", "components": [
            rect(stretch=True), {"class": "Image", "fields": {
                "color": [0.95, 0.2, 0.15, 1], "fillMethod": "Horizontal",
                "raycastTarget": False}}]}]}


def health_pickup():
    cross = lambda name, size: {"name": name, "components": [
        {"class": "MeshRenderer", "fields": {"mesh": "Box", "size": size,
                                             "sharedMaterial": "HealthPickup"}}]}
    return {"name": "HealthPickup", "tag": "life", "components": [
        {"class": "SphereCollider", "fields": {"radius": 1.2, "isTrigger": True}}],
        "children": [cross("Upright", [0.35, 1.1, 0.35]), cross("Across", [1.1, 0.35, 0.35])]}


def rocket():
    return {"name": "Rocket", "components": [
        {"class": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"class": "BoxCollider", "fields": {"size": [0.5, 0.5, 1.4], "isTrigger": True}},
        {"class": "Rocket", "fields": {"rocket": {"ref": "Model"}, "explode": {"ref": "Explode"}}}],
        "children": [
            {"name": "Model", "children": [
                {"name": "Body", "components": [
                    {"class": "ModelLook", "fields": {"model": "models/props/Rocket.glb"}}]},
                {"prefab": "effects/RocketTrail", "name": "Trail", "position": [0, 0, -0.7],
                 "rotation": [-90, 0, 0]}]},
            {"prefab": "effects/RocketBlast", "name": "Explode", "active": False}]}


def templates():
    out = effect_templates()
    for n in range(CARS):
        out[f"derby/Car_{n}"] = player_car(n)
    for i, (base, paint, damage) in enumerate(OPPONENTS):
        out[f"derby/Opponent_{i}"] = opponent(base, paint, damage)
    out["derby/HealthBar"] = health_bar()
    out["derby/HealthPickup"] = health_pickup()
    out["derby/Rocket"] = rocket()
    return out


def counter(name, pos, icon, value, text_name, color=WHITE):
    return node(name, [rect(TOP_LEFT, pos, (150, 62)), image(BAR)], [
        node("Icon", [rect([0, 0.5], (36, 0), (44, 44)), image(WHITE, icon, False)]),
        node(text_name, [rect([0, 0.5], (100, 0), (80, 56)), text(value, 34, color)]),
    ])


def hud_bar():
    return [
        counter("CarsLeftBox", (100, -46), "car", "0", "CarsLeftText"),
        counter("ChancesBox", (260, -46), "heart", "2", "ChancesLeftText"),
        node("RunCoinsBox", [rect(TOP_LEFT, (430, -46), (170, 62)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (36, 0), (44, 44)), image(WHITE, "coin", False)]),
            node("RunCoinsText", [rect([0, 0.5], (110, 0), (110, 56)), text("00", 34, GOLD),
                                  {"class": "EffectUpScore"}]),
        ]),
        node("TimerBox", [rect(TOP, (0, -46), (240, 66)), image(BAR)], [
            label("--:--", 36, WHITE, "TimeText"),
        ]),
        node("HealthBar", [rect(TOP_LEFT, (180, -104), (300, 26)), image(BAR)], [
            node("Fill", [rect(stretch=True), {"class": "Image", "fields": {
                "color": [0, 1, 0, 1], "fillMethod": "Horizontal", "raycastTarget": False}}]),
            label("HEALTH", 18, WHITE, "Label"),
        ]),
        label("", 72, GOLD, "StartRaceText", anchor=CENTER, pos=(0, 120), size=(900, 110)),
    ]


def controls(level=LEVEL):
    button, call = level.button, level.call
    buttons = [
        level.round_button("PauseButton", (-52, -48), "II",
                           ["PauseButton", ref("Canvas/PausePanel")], 28),
        level.round_button("CameraButton", (-144, -48), "CAM", ["camAngleChange"]),
        button("RocketButton", (-110, 300), (120, 120), ORANGE, "", [call("ClickButtonRocket")],
               BOTTOM_RIGHT, "circle", children=[
                   label("ROCKET", 20, WHITE, "Caption", anchor=CENTER, pos=(0, 14),
                         size=(110, 30)),
                   label("1", 30, WHITE, "Count", anchor=CENTER, pos=(0, -20), size=(80, 40))]),
    ]
    shown = level.pedals_and_steering() + buttons
    # Shown by the controller at " START ".
    for control in shown:
        control["active"] = False
    return shown


def start_popup(level=LEVEL, title="DEMOLITION DERBY",
                goal="Wreck every opponent before the time runs out."):
    """In front of the countdown: start, or start with two more rockets for a video."""
    button, call = level.button, level.call
    return popup("StartPopup", title, (620, 420), [
        label(goal, 26, WHITE, "Goal",
              anchor=CENTER, pos=(0, 80), size=(560, 60)),
        button("RocketsButton", (0, -10), (420, 80), GREEN, "+2 ROCKETS  (VIDEO)",
               [call("WatchAdsGetRocket")], font=26),
        button("StartButton", (0, -115), (260, 70), ORANGE, "START",
               [call("DeactivatePanel", ref("Canvas/StartPopup")), call("startTheRace")],
               font=30),
    ], active=True)


def rockets_popup(level=LEVEL):
    button, call = level.button, level.call
    return popup("RocketsPopup", "NO ROCKETS LEFT", (560, 360), [
        label("Watch a video for two more rockets.", 26, WHITE, "Offer", anchor=CENTER,
              pos=(0, 50), size=(500, 60)),
        button("RocketsButton", (0, -30), (360, 74), GREEN, "+2 ROCKETS  (VIDEO)",
               [call("WatchAdsGetRocketPopup")]),
        button("CloseButton", (0, -120), (200, 56), GREY, "CLOSE",
               [call("DeactivatePanel", ref("Canvas/RocketsPopup"))], sound=level.back),
    ])


def canvas():
    children = hud_bar() + controls() + [
        LEVEL.crack_overlay(),
        start_popup(),
        rockets_popup(),
        LEVEL.pause_panel(),
        LEVEL.time_up_popup(),
        LEVEL.fail_panel("Your car is wrecked."),
        LEVEL.complete_popup("ARENA CLEARED!"),
        # Under the rating popup: a rating asked for at the same time comes first.
        LEVEL.car_unlock_notice(HUD_OBJECT),
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", LEVEL.click, LEVEL.back),
    ] + LEVEL.coin_flights((381, -46)) + [LEVEL.loading_screen()]
    return node("Canvas", [{"class": "Canvas"}, rect()], children)


def arena_fields(level):
    """The arena controller's scene fields that both derby controllers share."""
    return {
        **level.shared_fields(),
        "carCamerascript": ref("CarCamera"),
        "Skyboxes": SKIES,
        "Rotateskybox": True,
        "PlayerVehicles": [f"derby/Car_{n}" for n in range(CARS)],
        "OpponentPlayers": [f"derby/Opponent_{i}" for i in range(len(OPPONENTS))],
        "position": "derby/HealthBar",
        "positionCanvas": ref("BarsCanvas"),
        "btnRocket": ref("Canvas/RocketButton"),
        "OptionalItems": [ref("Canvas/" + n) for n in
                          ("Pedals", "Steer", "PauseButton", "CameraButton", "RocketButton")],
        "StartRaceText": ref("Canvas/StartRaceText"),
        "TimeShow": ref("Canvas/TimerBox/TimeText"),
        "CarsLeftText": ref("Canvas/CarsLeftBox/CarsLeftText"),
        "ChancesLeftText": ref("Canvas/ChancesBox/ChancesLeftText"),
        "HealthImage": ref("Canvas/HealthBar/Fill"),
        "CrackPanel": ref("Canvas/CrackOverlay"),
        "healthobject": "derby/HealthPickup",
        "rocket": "derby/Rocket",
        "enviornmentMaterial": FLOORS,
        "textNumberRocket": ref("Canvas/RocketButton/Count"),
        "popRocket": ref("Canvas/RocketsPopup"),
        "startingPopup": ref("Canvas/StartPopup"),
    }


def controller(trial):
    fields = {**arena_fields(LEVEL), "SoundBG1": "music_derby", "SoundBG2": "music_race",
              "useTimer": True, "Trial": trial}
    return node("DerbyModeIGM", [{"class": "DerbyModeIGM", "fields": fields}])


def scene(trial):
    return {"objects": world((80, 420), (0, 30, -40), ("derbyLevels", "levels/derby"),
                             {"maximumSpeed": 70, "nextWaypointPassRadius": 4,
                              "derbyMode": True}) + [
        node("HUD", [{"class": "UIGamePlay", "fields": Level.hud_fields(
            "Canvas/RunCoinsBox/RunCoinsText")}]),
        controller(trial),
        audio("music_derby"),
        node("BarsCanvas", [{"class": "Canvas", "fields": {"sortingOrder": -1}}, rect()]),
        canvas(),
    ]}


def main():
    for name, template in templates().items():
        path = DATA / "prefabs" / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps({"object": template}, indent=1) + "\n")
    for name, trial in (("DerbyMode", False), ("DerbyModeTrial", True)):
        (DATA / "scenes" / f"{name}.json").write_text(json.dumps(scene(trial), indent=1) + "\n")


if __name__ == "__main__":
    main()
