#!/usr/bin/env python3
"""Writes the stunt level's scene, data/scenes/Game.json: its world (sky, sun, camera, the
levels read from data/levels/stunt), the controller, the HUD, popups, tutorial and sounds.

The HUD is laid out on the 1280 x 720 reference canvas (y up; positions are offsets from each
element's anchor). Run from anywhere after a change; the file is committed and CI checks that
it is this script's output.
"""

import json
import pathlib

from levelhud import Level, world
from uikit import *  # noqa: F401,F403 (the builders and colours)
from menuscene.base import SKIES
from menuscene.garage import PRICES

SCENE = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes" / "Game.json"

LEVEL = Level("IngameManager")
MANAGER = LEVEL.manager
HUD_OBJECT = {"ref": "HUD"}
CLICK, BACK = LEVEL.click, LEVEL.back
button = LEVEL.button


TUTORIAL_STEPS = [  # name, text, anchor, centre and size of the highlight
    ("StepGas", "Hold the green GAS pedal to drive forward.", BOTTOM_RIGHT, (-110, 130),
     (190, 260)),
    ("StepBrake", "The red BRAKE pedal slows you down. Ease off before jumps and sharp bends.",
     BOTTOM_RIGHT, (-280, 105), (190, 210)),
    ("StepSteer", "Steer with the arrows. The pause menu switches to a wheel or to tilting.",
     BOTTOM_LEFT, (205, 115), (420, 220)),
    ("StepCamera", "The CAM button switches between a close and a far view.", TOP_RIGHT,
     (-144, -48), (112, 112)),
    ("StepReset", "Off the track? RESET puts you back at your last coin's checkpoint for a life.",
     TOP_RIGHT, (-236, -48), (112, 112)),
]
# The same steps at the keyboard and on a gamepad: the keys that also go on, and their hints.
TUTORIAL_KEYS = [
    ("Gas", "Keys: Up or W", "Pad: right trigger"),
    ("Brake", "Keys: Down or S, also to back up", "Pad: left trigger"),
    ("Left Right", "Keys: Left and Right, or A and D", "Pad: left stick"),
    ("Camera", "Key: C", "Pad: Y"),
    ("Reset", "Key: R", "Pad: X"),
]


def tutorial():
    steps = []
    for name, _, anchor, (x, y), (w, h) in TUTORIAL_STEPS:
        # Bottom controls get the pointer above them, top ones below, turned to point up.
        side = 1 if anchor[1] == 0 else -1
        pointer = node("Pointer", [rect(anchor, (x, y + side * (h / 2 + 50)), (60, 80)),
                                   image(GOLD, "pointer", False)])
        if side < 0:
            pointer["rotation"] = [0, 0, 180]
        steps.append(node(name, [rect(stretch=True)], [
            node("Ring", [rect(anchor, (x, y), (w, h)), image(GOLD, "ring", False)]), pointer,
        ], active=False))
    box = node("Box", [rect(CENTER, (0, 60), (760, 230)), image(PANEL)], [
        label("", 30, WHITE, "Text", anchor=CENTER, pos=(0, 45), size=(700, 110)),
        label("", 24, GOLD, "Hint", anchor=CENTER, pos=(0, -30), size=(700, 36)),
        button("NextButton", (-80, 36), (150, 56), GREEN, "NEXT",
               [[ref("Canvas/Tutorial"), "TutorialHandler", "next"]], anchor=[1, 0]),
    ])
    return node("Tutorial", [rect(stretch=True), image([0, 0, 0, 0.35]),
                             {"class": "TutorialHandler", "fields": {
                                 "textToShow": [step[1] for step in TUTORIAL_STEPS],
                                 "stepKeys": [keys[0] for keys in TUTORIAL_KEYS],
                                 "keyHints": [keys[1] for keys in TUTORIAL_KEYS],
                                 "padHints": [keys[2] for keys in TUTORIAL_KEYS],
                                 "objectsToShow": [ref("Canvas/Tutorial/" + n)
                                                   for n, *_ in TUTORIAL_STEPS],
                                 "textField": ref("Canvas/Tutorial/Box/Text"),
                                 "hintField": ref("Canvas/Tutorial/Box/Hint")}}],
                [box] + steps, active=False)


def canvas():
    c = "Canvas/"
    # The driving controls show once the intro is over.
    children = Level.lives_coins_timer() + LEVEL.driving_controls() + [
        button("SkipButton", (-120, 50), (200, 66), BAR, "SKIP >>",
               [[MANAGER, "IngameManager", "SkipBtn"]], BOTTOM_RIGHT),
        LEVEL.crack_overlay(),
        tutorial(),
        LEVEL.pause_panel(roomy_level=4),
        LEVEL.time_up_popup(),
        *LEVEL.lives_popups(HUD_OBJECT),
        LEVEL.fail_panel(),
        LEVEL.complete_popup(quick_next=True),
        node("ModeDialogue", [rect(BOTTOM, (0, 64), (620, 100)), image([0.18, 0.12, 0.05, 0.95])], [
            label("", 32, GOLD, "UnlockModeText", anchor=CENTER, pos=(-60, 0), size=(460, 90)),
            button("OkButton", (-70, 0), (110, 60), ORANGE, "OK",
                   [[MANAGER, "IngameManager", "DeactivatePanel", ref(c + "ModeDialogue")]],
                   [1, 0.5]),
        ], active=False),
        # Under the rating popup: a rating asked for at the same time comes first.
        LEVEL.car_unlock_notice(HUD_OBJECT),
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", CLICK, BACK),
    ] + LEVEL.coin_flights((221, -46)) + [LEVEL.loading_screen()]
    return node("Canvas", [{"class": "Canvas"}, rect()], children)


def reward_rate_canvas():
    return node("RewardRateCanvas", [{"class": "Canvas", "fields": {"sortingOrder": 5}}, rect(),
                                     image([0.07, 0.09, 0.15, 1])], [
        label("RATE US, GET A CAR!", 46, GOLD, "Title", anchor=TOP, pos=(0, -120),
              size=(1000, 70)),
        label("Give the game a rating and the blue sports car is yours.", 28, WHITE, "Message",
              anchor=CENTER, pos=(0, 60), size=(900, 80)),
        button("RateButton", (0, -60), (320, 84), GREEN, "RATE & GET IT",
               [[MANAGER, "IngameManager", "RewardLv1"], [MANAGER, "IngameManager", "CloseRewardRate"]],
               font=30),
        button("CloseButton", (0, -170), (220, 60), GREY, "NO THANKS",
               [[MANAGER, "IngameManager", "CloseRewardRate"]], sound=BACK),
    ], active=False)


CONTROLLER = {
    "carCamerascript": ref("CarCamera"),
    "PlayerVehicles": [f"stunt/Car_{i}" for i in range(18)],
    "Skyboxes": SKIES,
    "Rotateskybox": True,
    **LEVEL.shared_fields(),
    "tutoObjects": ref("Canvas/Tutorial"),
    "modeDialogue": ref("Canvas/ModeDialogue"),
    "textUnlockMode": ref("Canvas/ModeDialogue/UnlockModeText"),
    "carCamObj": ref("CarCamera"),
    "OptionalItems": [ref("Canvas/" + n) for n in
                      ("Pedals", "Steer", "PauseButton", "CameraButton", "ResetButton")],
    "SkipButton": ref("Canvas/SkipButton"),
    "buttonBot_QuickNext": ref("Canvas/CompletePopup/Body/ButtonBot1/QuickNextButton"),
    "TimeShow": ref("Canvas/TimerBox/TimeText"),
    "listSoundBG": ["music_race", "music_derby", "music_menu"],
    "canvasNormal": ref("Canvas"),
    "canvasRewardRate": ref("RewardRateCanvas"),
    "mainCam": ref("CarCamera"),
}

HUD = {
    **Level.hud_fields("Canvas/RunCoinsBox/RunCoinsText"),
    "carPrices": PRICES,
    "text_Lives": ref("Canvas/LivesBox/LivesText"),
    "popLives": ref("Canvas/LivesPopup"),
    "popLiveButton": ref("Canvas/LiveOffer"),
}


def scene():
    return {"objects": world((80, 420), (0, 40, -10), ("stuntLevels", "levels/stunt"),
                             {"maximumSpeed": 80, "nextWaypointPassRadius": 4}) + [
        {"name": "HUD", "components": [{"class": "UIGamePlay", "fields": HUD}]},
        {"name": "IngameManager", "components": [{"class": "IngameManager",
                                                  "fields": CONTROLLER}]},
        audio("music_race"), canvas(), reward_rate_canvas(),
        # The in-world ad service the levels' ad boards play through.
        node("AdService", [{"class": "InGameAdService"}, {"class": "AdSurfaceCameraControl"}]),
    ]}


def main():
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
