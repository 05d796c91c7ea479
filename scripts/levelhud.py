"""The in-level HUD and popups that every mode's level scene shares, for a level controller
class `cls` on the scene object of the same name: the pause panel, the time-up style countdown
popups, the fail panel, the complete popup with its two button rows, the pedals and steering,
the corner buttons, the pickup coin flight and the loading overlay.
"""

import functools

import uikit
from uikit import *  # noqa: F401,F403 (the builders and colours)


class Level:
    """Builders bound to one controller class."""

    def __init__(self, cls):
        self.cls = cls
        self.manager = {"ref": cls}
        self.click = [self.manager, cls, "playButtonSound"]
        self.back = [self.manager, cls, "playButtonBackSound"]
        self.button = functools.partial(uikit.button, sound=self.click)

    def call(self, op, *args):
        return [self.manager, self.cls, op, *args]

    # C and R click the camera and reset buttons, so the keys act only while the buttons do.
    SHORTCUTS = {"CameraButton": "Camera", "ResetButton": "Reset"}

    def round_button(self, name, pos, caption, call, font=20):
        control = self.button(name, pos, (78, 78), BAR, caption, [self.call(*call)], TOP_RIGHT,
                              "circle", font=font)
        if name in self.SHORTCUTS:
            control["components"].append({"class": "KeyShortcut",
                                          "fields": {"key": self.SHORTCUTS[name]}})
        return control

    def pedals_and_steering(self):
        # Both groups step aside while the keyboard or a gamepad drives.
        pedals = node("Pedals", [rect(stretch=True), {"class": "TouchControls"}], [
            node("Gas", [rect(BOTTOM_RIGHT, (-110, 130), (130, 200)),
                         image([0.2, 0.68, 0.36, 0.85]),
                         {"class": "HoldButton", "fields": {"key": "Gas"}}],
                 [label("GAS", 26)]),
            node("Brake", [rect(BOTTOM_RIGHT, (-280, 105), (130, 150)),
                           image([0.82, 0.26, 0.22, 0.85]),
                           {"class": "HoldButton", "fields": {"key": "Brake"}}],
                 [label("BRAKE", 24)]),
        ])
        steer = node("Steer", [rect(stretch=True), {"class": "TouchControls"},
                               {"class": "ControlScheme", "fields": {
                                   "arrows": ref("Canvas/Steer/Arrows"),
                                   "wheel": ref("Canvas/Steer/Wheel")}}], [
            node("Arrows", [rect(stretch=True)], [
                node("Left", [rect(BOTTOM_LEFT, (110, 115), (150, 150)),
                              image([1, 1, 1, 0.8], "arrow_left"),
                              {"class": "HoldButton", "fields": {"key": "Left"}}]),
                node("Right", [rect(BOTTOM_LEFT, (300, 115), (150, 150)),
                               image([1, 1, 1, 0.8], "arrow_right"),
                               {"class": "HoldButton", "fields": {"key": "Right"}}]),
            ]),
            node("Wheel", [rect(BOTTOM_LEFT, (190, 160), (250, 250)),
                           image([1, 1, 1, 0.85], "wheel"),
                           {"class": "SteeringWheel"}], active=False),
        ])
        return [pedals, steer]

    def driving_controls(self):
        """The pedals, the steering and the pause, camera and reset buttons, hidden until the
        controller lets the player drive."""
        controls = self.pedals_and_steering() + [
            self.round_button("PauseButton", (-52, -48), "II",
                              ["PauseButton", ref("Canvas/PausePanel")], 28),
            self.round_button("CameraButton", (-144, -48), "CAM", ["camAngleChange"]),
            self.round_button("ResetButton", (-236, -48), "RESET", ["ResetCar"], 16),
        ]
        for control in controls:
            control["active"] = False
        return controls

    def pause_panel(self, roomy_level=5):
        """`roomy_level`: the graphics level the controller picks on a roomy device (the stunt
        levels 4, the other modes 5)."""
        return popup("PausePanel", "PAUSED", (620, 500), control_choices(
            self.call, self.button, "Canvas/PausePanel/Body", roomy_level) + [
            self.button("RestartButton", (-200, -185), (170, 66), ORANGE, "RESTART",
                        [self.call("RestartLevel")]),
            self.button("ResumeButton", (0, -185), (190, 66), GREEN, "RESUME",
                        [self.call("ResumeButton", ref("Canvas/PausePanel"))]),
            self.button("MenuButton", (200, -185), (170, 66), GREY, "MENU",
                        [self.call("modeSelectionClick")], sound=self.back),
        ])

    def countdown_popup(self, name, title, offer, offer_call, give_up_calls):
        return popup(name, title, (560, 400), [
            self.button("OfferButton", (0, 40), (380, 84), GREEN, offer, [offer_call], font=28),
            label("5", 44, GOLD, "Countdown", anchor=CENTER, pos=(0, -55), size=(120, 60)),
            self.button("GiveUpButton", (0, -140), (240, 62), GREY, "GIVE UP", give_up_calls,
                        sound=self.back),
        ], extra=[{"class": "TimeFinished", "fields": {
            "btnCancel": ref(f"Canvas/{name}/Body/GiveUpButton"),
            "txtCountDown": ref(f"Canvas/{name}/Body/Countdown")}}])

    @staticmethod
    def lives_coins_timer():
        """The top bar of the modes with lives: lives, the run's coins, the clock."""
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

    def lives_popups(self, hud):
        """Out of lives: six more for a video (counting down), and the offer when it is gone."""
        return [
            self.countdown_popup("LivesPopup", "OUT OF LIVES", "+6 LIVES  (VIDEO)",
                                 [hud, "UIGamePlay", "ExtraLifeBTN"],
                                 [[hud, "UIGamePlay", "LevelFail"]]),
            popup("LiveOffer", "NO LIVES LEFT", (560, 360), [
                label("Watch a video for six more lives.", 26, WHITE, "Offer", anchor=CENTER,
                      pos=(0, 40), size=(500, 60)),
                self.button("ExtraLivesButton", (0, -40), (320, 74), GREEN, "+6 LIVES  (VIDEO)",
                            [[hud, "UIGamePlay", "ExtraLifeBTN"]]),
                self.button("CloseButton", (0, -125), (200, 56), GREY, "CLOSE",
                            [[hud, "UIGamePlay", "HintPopupGetLive"]], sound=self.back),
            ]),
        ]

    def time_up_popup(self, offer="+60 s  (VIDEO)"):
        """Time's up: sixty seconds more (for a video where `offer` says so), or give up into
        the fail panel."""
        return self.countdown_popup(
            "TimeUpPopup", "TIME'S UP!", offer, self.call("ExtraTimeBTN"),
            [self.call("LevelFail"), self.call("DeactivatePanel", ref("Canvas/TimeUpPopup")),
             self.call("ActivatePanel", ref("Canvas/FailPanel"))])

    def fail_panel(self, message="Better luck next time!"):
        return popup("FailPanel", "LEVEL FAILED", (560, 340), [
            label(message, 28, WHITE, "Message", anchor=CENTER, pos=(0, 30), size=(500, 50)),
            self.button("RetryButton", (-120, -90), (200, 70), ORANGE, "RETRY",
                        [self.call("RestartLevel")]),
            self.button("MenuButton", (120, -90), (200, 70), GREY, "MENU",
                        [self.call("modeSelectionClick")], sound=self.back),
        ], title_color=RED)

    def complete_popup(self, title="LEVEL COMPLETE!", quick_next=False, count_up=False):
        """The reward popup; `count_up` counts the rewards up from 0 as it opens."""

        def counted(reward):
            if count_up:
                reward["components"].append({"class": "EffectUpScore"})
            return reward

        row1 = [
            self.button("CollectButton", (-190, 0), (190, 74), GREEN, "COLLECT",
                        [self.call("CollectReward")]),
            self.button("X3Button", (10, 0), (190, 74), ORANGE, "x3  AD",
                        [self.call("WatchAdsX2Reward")], children=[
                            node("AdTimer", [rect([1, 1], (-6, -6), (34, 34)),
                                             image(WHITE, "ring", False)],
                                 [label("3", 18, WHITE, "AdCountdown")], active=False)]),
        ]
        if quick_next:
            row1.append(self.button("QuickNextButton", (200, 0), (170, 74), BLUE, "NEXT >>",
                                    [self.call("QuickNextLevel")], active=False))
        row2 = node("ButtonBot2", [rect(CENTER, (0, -120), (600, 90))], [
            self.button("ReplayButton", (-190, 0), (180, 74), ORANGE, "REPLAY",
                        [self.call("RestartLevel")]),
            self.button("NextButton", (0, 0), (180, 74), GREEN, "NEXT", [self.call("NextLevel")]),
            self.button("MenuButton", (190, 0), (180, 74), GREY, "MENU",
                        [self.call("modeSelectionClick")], sound=self.back),
        ], active=False)
        return popup("CompletePopup", title, (680, 480), [
            node("Balance", [rect(TOP, (0, -110), (240, 50)), image(BAR)], [
                node("Icon", [rect([0, 0.5], (30, 0), (36, 36)), image(WHITE, "coin", False)]),
                node("BalanceText", [rect([0, 0.5], (135, 0), (170, 46)), text("0", 30, GOLD),
                                     {"class": "EffectUpScore"}]),
            ]),
            label("Reward", 24, [0.8, 0.84, 0.9, 1], "RewardLabel", anchor=CENTER,
                  pos=(-140, 50), size=(240, 34)),
            counted(label("0", 48, GOLD, "RewardText", anchor=CENTER, pos=(-140, 5),
                          size=(240, 60))),
            label("With a video", 24, [0.8, 0.84, 0.9, 1], "RewardX3Label", anchor=CENTER,
                  pos=(140, 50), size=(240, 34)),
            counted(label("0", 48, ORANGE, "RewardX3Text", anchor=CENTER, pos=(140, 5),
                          size=(240, 60))),
            node("ButtonBot1", [rect(CENTER, (0, -120), (600, 90))], row1), row2,
        ], extra=[{"class": "MissionComplete", "fields": {
            "btnCancel": ref("Canvas/CompletePopup/Body/ButtonBot1/CollectButton"),
            "imageTime": ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button/AdTimer"),
            "txtCountDown":
                ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button/AdTimer/AdCountdown")}}])

    @staticmethod
    def coin_flights(counter):
        """The pickup coin's flight to the run's coin counter at `counter` (a top-left offset),
        and the reward coins."""
        return [
            node("PickupCoin", [rect(CENTER, (0, -40), (64, 64)), image(WHITE, "coin", False)],
                 active=False),
            node("PickupPath", [rect(stretch=True)], [
                point("From", CENTER, (0, -40)), point("Via", CENTER, (-220, 150)),
                point("To", TOP_LEFT, counter)]),
            flying_coins("RewardCoins"),
        ]

    @staticmethod
    def loading_screen():
        return node("LoadingScreen", [{"class": "Canvas", "fields": {"sortingOrder": 10}},
                                      rect(stretch=True), loading_overlay()],
                    active=False)

    @staticmethod
    def crack_overlay():
        return node("CrackOverlay", [rect(stretch=True), image([1, 1, 1, 0.8], "crack", False)],
                    active=False)

    def shared_fields(self):
        """The level core's fields that point at the pieces above, and at the level shelf
        (the scene's "Levels") that the controller builds its level from."""
        return {
            "levelShelf": ref("Levels"),
            "loadingScreen": ref("Canvas/LoadingScreen"),
            "MissionCompletePanel": ref("Canvas/CompletePopup"),
            "MissionFailPanel": ref("Canvas/FailPanel"),
            "timeFinishedPanel": ref("Canvas/TimeUpPopup"),
            "NextBTN": ref("Canvas/CompletePopup/Body/ButtonBot2/NextButton"),
            "currentPoints": ref("Canvas/CompletePopup/Body/RewardText"),
            "TotalPoints": ref("Canvas/CompletePopup/Body/Balance/BalanceText"),
            "txtPointsX3": ref("Canvas/CompletePopup/Body/RewardX3Text"),
            "buttonBot1": ref("Canvas/CompletePopup/Body/ButtonBot1"),
            "buttonBot2": ref("Canvas/CompletePopup/Body/ButtonBot2"),
            "BackGroundMusic": ref("Audio/Music"),
            "ButtonClickSound": ref("Audio/ClickSound"),
            "ButtonBackSound": ref("Audio/BackSound"),
            "ButtonsControlIMG": ref("Canvas/PausePanel/Body/SchemeButtons"),
            "SteeringControlsIMG": ref("Canvas/PausePanel/Body/SchemeWheel"),
            "TiltControlsIMG": ref("Canvas/PausePanel/Body/SchemeTilt"),
            "ImgSoundOn": ref("Canvas/PausePanel/Body/SoundButton/SoundOn"),
            "ImgSoundOff": ref("Canvas/PausePanel/Body/SoundButton/SoundOff"),
        }

    @staticmethod
    def hud_fields(counter_text):
        """The HUD's (UIGamePlay's) fields shared by every level scene."""
        return {
            "effCrack": ref("Canvas/CrackOverlay"),
            "posStartEffCoin": [ref("Canvas/CompletePopup/Body/ButtonBot1/CollectButton"),
                                ref("Canvas/CompletePopup/Body/ButtonBot1/X3Button")],
            "effcoin": [ref(f"Canvas/RewardCoins/Coin{i}") for i in range(1, 9)],
            "TotalCoins": ref("Canvas/CompletePopup/Body/Balance/BalanceText"),
            "coinAnimUI": ref("Canvas/PickupCoin"),
            "posStartAnimCoin": ref("Canvas/PickupPath/From"),
            "posMidAnimCoin": ref("Canvas/PickupPath/Via"),
            "posEndAnimCoin": ref("Canvas/PickupPath/To"),
            "textPointsGamePlay": ref(counter_text),
            "popRate": ref("Canvas/RatePopup"),
            "starOn": "Hud/star_on",
            "starOff": "Hud/star_off",
            "_Star": [ref(f"Canvas/RatePopup/Body/Rate/Stars/Star{i}") for i in range(1, 6)],
            "Rate": ref("Canvas/RatePopup/Body/Rate"),
            "Rate_success": ref("Canvas/RatePopup/Body/RateSuccess"),
            "popNotiUnlockCar": ref("Canvas/CarUnlockNotice"),
            "controll_gas": ref("Canvas/Pedals/Gas"),
            "controll_brake": ref("Canvas/Pedals/Brake"),
            "controll_left": ref("Canvas/Steer/Arrows/Left"),
            "controll_right": ref("Canvas/Steer/Arrows/Right"),
        }

    def car_unlock_notice(self, hud):
        return popup("CarUnlockNotice", "NEW CAR IN REACH!", (560, 340), [
            label("You have the coins for a new car: buy it in the garage.", 26, WHITE,
                  "Message", anchor=CENTER, pos=(0, 30), size=(500, 80)),
            self.button("GarageButton", (-120, -90), (200, 70), GREEN, "GARAGE",
                        [[hud, "UIGamePlay", "HintPopNotiUnlockCar"]]),
            self.button("OkButton", (120, -90), (200, 70), GREY, "OK",
                        [[hud, "UIGamePlay", "ClickButtonOkOldCar"]], sound=self.back),
        ])


def world(fog, camera, levels, autopilot):
    """The objects every level scene opens with: the sky and its fog (start and end, m), the
    sun, the car camera (at `camera` until the level puts it behind the car), the levels (the
    scene key and the folder they are read from) and the autopilot's plan (its fields)."""
    start, end = fog
    key, folder = levels
    return [
        {"name": "Environment", "components": [{"class": "SceneEnvironment", "fields": {
            "skybox": "Sky_Day", "fog": True, "fogStartDistance": start, "fogEndDistance": end}}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [
            {"class": "Light", "fields": {"shadows": True}}]},
        {"name": "CarCamera", "tag": "MainCamera", "position": list(camera), "components": [
            {"class": "Camera"},
            {"class": "CarCamera", "fields": {"distance": 2.8, "height": 1.6, "offsetBack": 3.5,
                                              "lookHeight": 1.0}},
            {"class": "AudioListener"}]},
        {"name": "Levels", key: folder},
        {"name": "Autopilot", "components": [{"class": "AutopilotPlan", "fields": autopilot}]},
    ]
