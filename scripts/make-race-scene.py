#!/usr/bin/env python3
"""Writes the race scenes, data/scenes/SecondMode.json and SecondModeTrial.json (the same race
with the controller's `Trial` set).

The HUD and popups are the level scenes' shared pieces (levelhud.py) plus the race's own start
lights; the rewards count up from 0 and extra time needs no video. Run from anywhere after a
change; the files are committed.
"""

import json
import pathlib

from levelhud import Level, world
from uikit import *  # noqa: F401,F403 (the builders and colours)
from menuscene.base import SKIES

SCENES = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes"

LEVEL = Level("RaceModeIGM")
HUD_OBJECT = {"ref": "HUD"}


def start_lights():
    """The start-light panel: four lights, sliding down from the top when shown."""
    lights = [node(f"Light{i}", [rect(CENTER, (-150 + 100 * i, 0), (80, 80)),
                                 image(WHITE, "light_off", False)]) for i in range(4)]
    return node("LightsPanel", [rect(TOP, (0, 200), (440, 120)), image(BAR),
                                {"class": "Animator", "fields": {"controller": "StartLights"}}],
                lights, active=False)


def canvas():
    children = Level.lives_coins_timer() + LEVEL.driving_controls() + [
        start_lights(),
        LEVEL.crack_overlay(),
        LEVEL.pause_panel(),
        LEVEL.time_up_popup("+60 s"),
        *LEVEL.lives_popups(HUD_OBJECT),
        LEVEL.fail_panel(),
        LEVEL.complete_popup(count_up=True),
        # Under the rating popup: a rating asked for at the same time comes first.
        LEVEL.car_unlock_notice(HUD_OBJECT),
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", LEVEL.click, LEVEL.back),
    ] + LEVEL.coin_flights((221, -46)) + [LEVEL.loading_screen()]
    return node("Canvas", [{"class": "Canvas"}, rect()], children)


CONTROLLER = {
    **LEVEL.shared_fields(),
    "OptionalItems": [ref("Canvas/" + n) for n in
                      ("Pedals", "Steer", "PauseButton", "CameraButton", "ResetButton")],
    "TimeShow": ref("Canvas/TimerBox/TimeText"),
    "listSoundBG": ["music_race", "music_derby", "music_menu"],
    "carCamerascript": ref("CarCamera"),
    "PlayerVehicles": [f"race/Car_{i}" for i in range(18)],
    "OpponentPlayers": [f"race/Opponent_{i}" for i in range(1, 6)],
    "Skyboxes": SKIES,
    "Rotateskybox": True,
    # The clock runs from the start: the lights are part of the race.
    "useTimer": True,
    "controlButtons": ref("Canvas/Steer"),
    "Lights": [ref(f"Canvas/LightsPanel/Light{i}") for i in range(4)],
    "RedLight": "Hud/light_red",
    "GreenLight": "Hud/light_green",
    "LightsPanel": ref("Canvas/LightsPanel"),
}

HUD = {
    **Level.hud_fields("Canvas/RunCoinsBox/RunCoinsText"),
    "text_Lives": ref("Canvas/LivesBox/LivesText"),
    "popLives": ref("Canvas/LivesPopup"),
    "popLiveButton": ref("Canvas/LiveOffer"),
}


def scene(trial):
    """The whole race scene; `trial` makes it the try-once race."""
    return {"objects": world((120, 520), (0, 8, -20), ("raceLevels", "levels/race"),
                             {"maximumSpeed": 88, "nextWaypointPassRadius": 5}) + [
        {"name": "SeeThrough", "components": [
            {"class": "BoxCollider", "fields": {"size": [3, 2.5, 6], "isTrigger": True}},
            {"class": "OpponentFollow"}]},
        {"name": "HUD", "components": [{"class": "UIGamePlay", "fields": HUD}]},
        {"name": "RaceModeIGM", "components": [{"class": "RaceModeIGM",
                                                "fields": {**CONTROLLER, "Trial": trial}}]},
        audio("music_race"), canvas(),
    ]}


def main():
    for name, trial in (("SecondMode", False), ("SecondModeTrial", True)):
        (SCENES / f"{name}.json").write_text(json.dumps(scene(trial), indent=1) + "\n")


if __name__ == "__main__":
    main()
