#!/usr/bin/env python3
"""Writes the stunt level's HUD, popups, tutorial and sounds into data/scenes/Game.json.

The scene's other objects (environment, camera, levels, controller) are kept; the objects
this script owns are replaced, and the controller's and the HUD's fields are pointed at them.
Everything is laid out on the 1280 x 720 reference canvas (y up; positions are offsets from
each element's anchor). Run from anywhere after changing the layout; the file is committed.
"""

import functools
import json
import pathlib

import uikit
from uikit import *  # noqa: F401,F403 (the builders and colours)

SCENE = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes" / "Game.json"
OWNED = {"Audio", "Canvas", "RewardRateCanvas"}

MANAGER = {"ref": "IngameManager"}
HUD_OBJECT = {"ref": "HUD"}
CLICK = [MANAGER, "IngameManager", "playButtonSound"]
BACK = [MANAGER, "IngameManager", "playButtonBackSound"]
button = functools.partial(uikit.button, sound=CLICK)


def round_button(name, pos, caption, call, font=20):
    return button(name, pos, (78, 78), BAR, caption, [[MANAGER, "IngameManager"] + call], TOP_RIGHT,
                  "circle", font=font)


def hud_bar():
    return [
        node("LivesBox", [rect(TOP_LEFT, (100, -46), (150, 62)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (36, 0), (44, 44)), image(WHITE, "heart", False)]),
            label("5", 34, WHITE, "LivesText", anchor=[0, 0.5], pos=(100, 0), size=(80, 56)),
        ]),
        node("RunCoinsBox", [rect(TOP_LEFT, (270, -46), (170, 62)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (36, 0), (44, 44)), image(WHITE, "coin", False)]),
            node("RunCoinsText", [rect([0, 0.5], (110, 0), (110, 56)), text("00", 34, GOLD),
                                  {"class": "EffectUpScore"}]),
        ]),
        node("TimerBox", [rect(TOP, (0, -46), (240, 66)), image(BAR)], [
            label("--:--", 36, WHITE, "TimeText"),
        ]),
    ]


def controls():
    # Both groups step aside while the keyboard or a gamepad drives.
    pedals = node("Pedals", [rect(stretch=True), {"class": "TouchControls"}], [
        node("Gas", [rect(BOTTOM_RIGHT, (-110, 130), (130, 200)), image([0.2, 0.68, 0.36, 0.85]),
                     {"class": "HoldButton", "fields": {"key": "Gas"}}],
             [label("GAS", 26)]),
        node("Brake", [rect(BOTTOM_RIGHT, (-280, 105), (130, 150)), image([0.82, 0.26, 0.22, 0.85]),
                       {"class": "HoldButton", "fields": {"key": "Brake"}}],
             [label("BRAKE", 24)]),
    ])
    steer = node("Steer", [rect(stretch=True), {"class": "TouchControls"},
                           {"class": "ControlScheme", "fields": {
                               "arrows": ref("Canvas/Steer/Arrows"),
                               "wheel": ref("Canvas/Steer/Wheel")}}], [
        node("Arrows", [rect(stretch=True)], [
            node("Left", [rect(BOTTOM_LEFT, (110, 115), (150, 150)), image([1, 1, 1, 0.8], "arrow_left"),
                          {"class": "HoldButton", "fields": {"key": "Left"}}]),
            node("Right", [rect(BOTTOM_LEFT, (300, 115), (150, 150)),
                           image([1, 1, 1, 0.8], "arrow_right"),
                           {"class": "HoldButton", "fields": {"key": "Right"}}]),
        ]),
        node("Wheel", [rect(BOTTOM_LEFT, (190, 160), (250, 250)), image([1, 1, 1, 0.85], "wheel"),
                       {"class": "SteeringWheel"}], active=False),
    ])
    buttons = [
        round_button("PauseButton", (-52, -48), "II", ["PauseButton", ref("Canvas/PausePanel")], 28),
        round_button("CameraButton", (-144, -48), "CAM", ["camAngleChange"]),
        round_button("ResetButton", (-236, -48), "RESET", ["ResetCar"], 16),
    ]
    # Shown by the controller once the intro is over.
    for control in [pedals, steer] + buttons:
        control["active"] = False
    return [pedals, steer] + buttons


def pause_panel():
    return popup("PausePanel", "PAUSED", (620, 500), control_choices(
        lambda op: [MANAGER, "IngameManager", op], button) + [
        button("RestartButton", (-200, -190), (170, 66), ORANGE, "RESTART",
               [[MANAGER, "IngameManager", "RestartLevel"]]),
        button("ResumeButton", (0, -190), (190, 66), GREEN, "RESUME",
               [[MANAGER, "IngameManager", "ResumeButton", ref("Canvas/PausePanel")]]),
        button("MenuButton", (200, -190), (170, 66), GREY, "MENU",
               [[MANAGER, "IngameManager", "modeSelectionClick"]], sound=BACK),
    ])


def countdown_popup(name, title, offer, offer_call, give_up_calls):
    return popup(name, title, (560, 400), [
        button("OfferButton", (0, 40), (380, 84), GREEN, offer, [offer_call], font=28),
        label("5", 44, GOLD, "Countdown", anchor=CENTER, pos=(0, -55), size=(120, 60)),
        button("GiveUpButton", (0, -140), (240, 62), GREY, "GIVE UP", give_up_calls, sound=BACK),
    ], extra=[{"class": "TimeFinished", "fields": {
        "btnCancel": ref(f"Canvas/{name}/Body/GiveUpButton"),
        "txtCountDown": ref(f"Canvas/{name}/Body/Countdown")}}])


def complete_popup():
    row1 = node("ButtonBot1", [rect(CENTER, (0, -120), (600, 90))], [
        button("CollectButton", (-190, 0), (190, 74), GREEN, "COLLECT",
               [[MANAGER, "IngameManager", "CollectReward"]]),
        button("X3Button", (10, 0), (190, 74), ORANGE, "x3  AD",
               [[MANAGER, "IngameManager", "WatchAdsX2Reward"]], children=[
                   node("AdTimer", [rect([1, 1], (-6, -6), (34, 34)), image(WHITE, "ring", False)],
                        [label("3", 18, WHITE, "AdCountdown")], active=False)]),
        button("QuickNextButton", (200, 0), (170, 74), BLUE, "NEXT >>",
               [[MANAGER, "IngameManager", "QuickNextLevel"]], active=False),
    ])
    row2 = node("ButtonBot2", [rect(CENTER, (0, -120), (600, 90))], [
        button("ReplayButton", (-190, 0), (180, 74), ORANGE, "REPLAY",
               [[MANAGER, "IngameManager", "RestartLevel"]]),
        button("NextButton", (0, 0), (180, 74), GREEN, "NEXT",
               [[MANAGER, "IngameManager", "NextLevel"]]),
        button("MenuButton", (190, 0), (180, 74), GREY, "MENU",
               [[MANAGER, "IngameManager", "modeSelectionClick"]], sound=BACK),
    ], active=False)
    return popup("CompletePopup", "LEVEL COMPLETE!", (680, 480), [
        node("Balance", [rect(TOP, (0, -110), (240, 50)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (30, 0), (36, 36)), image(WHITE, "coin", False)]),
            node("BalanceText", [rect([0, 0.5], (135, 0), (170, 46)), text("0", 30, GOLD),
                                 {"class": "EffectUpScore"}]),
        ]),
        label("Reward", 24, [0.8, 0.84, 0.9, 1], "RewardLabel", anchor=CENTER, pos=(-140, 50),
              size=(240, 34)),
        label("0", 48, GOLD, "RewardText", anchor=CENTER, pos=(-140, 5), size=(240, 60)),
        label("With a video", 24, [0.8, 0.84, 0.9, 1], "RewardX3Label", anchor=CENTER,
              pos=(140, 50), size=(240, 34)),
        label("0", 48, ORANGE, "RewardX3Text", anchor=CENTER, pos=(140, 5), size=(240, 60)),
        row1, row2,
    ], extra=[{"class": "MissionComplete", "fields": {
        "btnCancel": ref("Canvas/CompletePopup/Body/ButtonBot1/CollectButton"),
        "imageTime": ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button/AdTimer"),
        "txtCountDown": ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button/AdTimer/AdCountdown")}}])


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


def coin_flights():
    return [
        node("PickupCoin", [rect(CENTER, (0, -40), (64, 64)), image(WHITE, "coin", False)],
             active=False),
        node("PickupPath", [rect(stretch=True)], [
            point("From", CENTER, (0, -40)), point("Via", CENTER, (-220, 150)),
            point("To", TOP_LEFT, (221, -46))]),
        flying_coins("RewardCoins"),
    ]


def canvas():
    c = "Canvas/"
    children = hud_bar() + controls() + [
        button("SkipButton", (-120, 50), (200, 66), BAR, "SKIP >>",
               [[MANAGER, "IngameManager", "SkipBtn"]], BOTTOM_RIGHT),
        node("CrackOverlay", [rect(stretch=True), image([1, 1, 1, 0.8], "crack", False)],
             active=False),
        tutorial(),
        pause_panel(),
        countdown_popup("TimeUpPopup", "TIME'S UP!", "+60 s  (VIDEO)",
                        [MANAGER, "IngameManager", "ExtraTimeBTN"],
                        [[MANAGER, "IngameManager", "LevelFail"],
                         [MANAGER, "IngameManager", "DeactivatePanel", ref(c + "TimeUpPopup")],
                         [MANAGER, "IngameManager", "ActivatePanel", ref(c + "FailPanel")]]),
        countdown_popup("LivesPopup", "OUT OF LIVES", "+6 LIVES  (VIDEO)",
                        [HUD_OBJECT, "UIGamePlay", "ExtraLifeBTN"], [[HUD_OBJECT, "UIGamePlay", "LevelFail"]]),
        popup("LiveOffer", "NO LIVES LEFT", (560, 360), [
            label("Watch a video for six more lives.", 26, WHITE, "Offer", anchor=CENTER,
                  pos=(0, 40), size=(500, 60)),
            button("ExtraLivesButton", (0, -40), (320, 74), GREEN, "+6 LIVES  (VIDEO)",
                   [[HUD_OBJECT, "UIGamePlay", "ExtraLifeBTN"]]),
            button("CloseButton", (0, -125), (200, 56), GREY, "CLOSE",
                   [[HUD_OBJECT, "UIGamePlay", "HintPopupGetLive"]], sound=BACK),
        ]),
        popup("FailPanel", "LEVEL FAILED", (560, 340), [
            label("Better luck next time!", 28, WHITE, "Message", anchor=CENTER, pos=(0, 30),
                  size=(500, 50)),
            button("RetryButton", (-120, -90), (200, 70), ORANGE, "RETRY",
                   [[MANAGER, "IngameManager", "RestartLevel"]]),
            button("MenuButton", (120, -90), (200, 70), GREY, "MENU",
                   [[MANAGER, "IngameManager", "modeSelectionClick"]], sound=BACK),
        ], title_color=RED),
        complete_popup(),
        node("ModeDialogue", [rect(BOTTOM, (0, 64), (620, 100)), image([0.18, 0.12, 0.05, 0.95])], [
            label("", 32, GOLD, "UnlockModeText", anchor=CENTER, pos=(-60, 0), size=(460, 90)),
            button("OkButton", (-70, 0), (110, 60), ORANGE, "OK",
                   [[MANAGER, "IngameManager", "DeactivatePanel", ref(c + "ModeDialogue")]],
                   [1, 0.5]),
        ], active=False),
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", CLICK, BACK),
        popup("CarUnlockNotice", "NEW CAR UNLOCKED!", (560, 340), [
            label("A new car waits for you in the garage.", 26, WHITE, "Message", anchor=CENTER,
                  pos=(0, 30), size=(500, 60)),
            button("GarageButton", (-120, -90), (200, 70), GREEN, "GARAGE",
                   [[HUD_OBJECT, "UIGamePlay", "HintPopNotiUnlockCar"]]),
            button("OkButton", (120, -90), (200, 70), GREY, "OK",
                   [[HUD_OBJECT, "UIGamePlay", "ClickButtonOkOldCar"]], sound=BACK),
        ]),
    ] + coin_flights() + [
        node("LoadingScreen", [{"class": "Canvas", "fields": {"sortingOrder": 10}},
                               rect(stretch=True), {"class": "LoadingOverlay"}], active=False),
    ]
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
    "loadingScreen": ref("Canvas/LoadingScreen"),
    "tutoObjects": ref("Canvas/Tutorial"),
    "modeDialogue": ref("Canvas/ModeDialogue"),
    "textUnlockMode": ref("Canvas/ModeDialogue/UnlockModeText"),
    "carCamObj": ref("CarCamera"),
    "OptionalItems": [ref("Canvas/" + n) for n in
                      ("Pedals", "Steer", "PauseButton", "CameraButton", "ResetButton")],
    "MissionCompletePanel": ref("Canvas/CompletePopup"),
    "MissionFailPanel": ref("Canvas/FailPanel"),
    "timeFinishedPanel": ref("Canvas/TimeUpPopup"),
    "NextBTN": ref("Canvas/CompletePopup/Body/ButtonBot2/NextButton"),
    "SkipButton": ref("Canvas/SkipButton"),
    "currentPoints": ref("Canvas/CompletePopup/Body/RewardText"),
    "TotalPoints": ref("Canvas/CompletePopup/Body/Balance/BalanceText"),
    "txtPointsX3": ref("Canvas/CompletePopup/Body/RewardX3Text"),
    "buttonBot1": ref("Canvas/CompletePopup/Body/ButtonBot1"),
    "buttonBot_QuickNext": ref("Canvas/CompletePopup/Body/ButtonBot1/QuickNextButton"),
    "buttonBot2": ref("Canvas/CompletePopup/Body/ButtonBot2"),
    "TimeShow": ref("Canvas/TimerBox/TimeText"),
    "BackGroundMusic": ref("Audio/Music"),
    "ButtonClickSound": ref("Audio/ClickSound"),
    "ButtonBackSound": ref("Audio/BackSound"),
    "listSoundBG": ["music_race", "music_derby", "music_menu"],
    "canvasNormal": ref("Canvas"),
    "canvasRewardRate": ref("RewardRateCanvas"),
    "mainCam": ref("CarCamera"),
    "ButtonsControlIMG": ref("Canvas/PausePanel/Body/SchemeButtons"),
    "SteeringControlsIMG": ref("Canvas/PausePanel/Body/SchemeWheel"),
    "TiltControlsIMG": ref("Canvas/PausePanel/Body/SchemeTilt"),
    "ImgSoundOn": ref("Canvas/PausePanel/Body/SoundButton/SoundOn"),
    "ImgSoundOff": ref("Canvas/PausePanel/Body/SoundButton/SoundOff"),
}

HUD = {
    "effCrack": ref("Canvas/CrackOverlay"),
    "posStartEffCoin": [ref("Canvas/CompletePopup/Body/ButtonBot1/CollectButton"),
                        ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button")],
    "effcoin": [ref(f"Canvas/RewardCoins/Coin{i}") for i in range(1, 9)],
    "TotalCoins": ref("Canvas/CompletePopup/Body/Balance/BalanceText"),
    "coinAnimUI": ref("Canvas/PickupCoin"),
    "posStartAnimCoin": ref("Canvas/PickupPath/From"),
    "posMidAnimCoin": ref("Canvas/PickupPath/Via"),
    "posEndAnimCoin": ref("Canvas/PickupPath/To"),
    "textPointsGamePlay": ref("Canvas/RunCoinsBox/RunCoinsText"),
    "popRate": ref("Canvas/RatePopup"),
    "starOn": "Hud/star_on",
    "starOff": "Hud/star_off",
    "_Star": [ref(f"Canvas/RatePopup/Body/Rate/Stars/Star{i}") for i in range(1, 6)],
    "Rate": ref("Canvas/RatePopup/Body/Rate"),
    "Rate_success": ref("Canvas/RatePopup/Body/RateSuccess"),
    "popNotiUnlockCar": ref("Canvas/CarUnlockNotice"),
    "text_Lives": ref("Canvas/LivesBox/LivesText"),
    "popLives": ref("Canvas/LivesPopup"),
    "popLiveButton": ref("Canvas/LiveOffer"),
    "controll_gas": ref("Canvas/Pedals/Gas"),
    "controll_brake": ref("Canvas/Pedals/Brake"),
    "controll_left": ref("Canvas/Steer/Arrows/Left"),
    "controll_right": ref("Canvas/Steer/Arrows/Right"),
}


def component(objects, name, cls):
    for o in objects:
        if o["name"] == name:
            for c in o["components"]:
                if c["class"] == cls:
                    return c.setdefault("fields", {})
    raise SystemExit(f"{SCENE}: no {cls} on an object named {name}")


def main():
    scene = json.loads(SCENE.read_text())
    objects = [o for o in scene["objects"] if o["name"] not in OWNED]
    component(objects, "IngameManager", "IngameManager").update(CONTROLLER)
    component(objects, "HUD", "UIGamePlay").update(HUD)
    scene["objects"] = objects + [audio("music_race"), canvas(), reward_rate_canvas()]
    SCENE.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
