"""The title screen, the mode choice and the menu's own popups: settings, quit, first run,
no network, the locked racing mode, the rating popup and the new-car notice."""

from uikit import *  # noqa: F401,F403
from menuscene.common import BACK, CLICK, UI, button, canvas, closer, menu, ui
from menuscene.levels import derby_setup


def title():
    return [
        node("StartPanel", [rect(stretch=True)], [
            # Both above the car on its stand.
            label("TARVELO", 110, GOLD, "Title", anchor=TOP, pos=(0, -125), size=(900, 140)),
            label("stunts  -  races  -  derby", 30, WHITE, "Subtitle", anchor=TOP,
                  pos=(0, -198), size=(900, 44)),
            button("PlayButton", (0, 120), (300, 96), GREEN, "PLAY",
                   [menu("ClickButtonPlayStarPanel")], BOTTOM, font=44),
        ]),
        button("QuitButton", (100, 50), (160, 62), GREY, "QUIT", [menu("ShowPopExit")],
               BOTTOM_LEFT, sound=None),
        button("BackButton", (100, 50), (160, 62), GREY, "< BACK", [menu("BackScene")],
               BOTTOM_LEFT, sound=None, active=False),
        button("SettingsButton", (-52, -48), (78, 78), BAR, "", [ui("ShowPopSetting")], TOP_RIGHT,
               "circle", children=[node("Icon", [rect(CENTER, (0, 0), (48, 48)),
                                                 image(WHITE, "gear", False)])]),
        button("CoinsAdButton", (330, -46), (120, 56), ORANGE, "+1000", [menu("WatchAdsGet1000Coin", 4)],
               TOP_LEFT, font=22, children=[node("Video", [rect([1, 1], (-4, -4), (24, 24)),
                                                         image(WHITE, "play", False)])]),
    ]


# The cards stand right of the daily, missions and bonus buttons down the left edge.
MODES = [  # name, caption, what it offers, x, calls
    ("Stunts", "STUNTS", "Ramps, jumps and a clock", -342, [menu("SelectMode", 2)]),
    ("Racing", "RACING", "Beat the computer cars", -77, [menu("SelectMode", 3)]),
    ("Derby", "DERBY", "Ram them, rocket them", 188,
     [menu("ActivatePanel", canvas("DerbyLevels")), menu("DeactivatePanel", canvas("ModeSelection"))]
     + derby_setup() + [menu("SelectMode", 1)]),
    ("Online", "ONLINE", "Derby against five players", 453, [menu("SelectMode", 5)]),
]


def mode_selection():
    cards = []
    for name, caption, blurb, x, calls in MODES:
        children = [label(blurb, 20, [0.85, 0.88, 0.95, 1], "Blurb", anchor=BOTTOM, pos=(0, 50),
                          size=(220, 60))]
        if name == "Racing":
            # Covers the card while racing is locked and offers the ways to open it.
            children.append(node("Lock", [rect(stretch=True), image([0, 0, 0, 0.6]),
                                          {"class": "Button", "fields": {"onClick": [
                                              menu("ActivatePanel", canvas("PopUnlockMode")), CLICK]}}],
                                 [node("Icon", [rect(CENTER, (0, 10), (90, 90)), image(WHITE, "lock", False)])]))
        cards.append(button(name, (x, -20), (245, 330), [BLUE, ORANGE, RED, GREEN][len(cards)],
                            "", calls, sound=None, children=[label(caption, 38, WHITE, "Caption", anchor=TOP,
                                                       pos=(0, -60), size=(235, 60))] + children))
    return node("ModeSelection", [rect(stretch=True), image([0, 0, 0, 0.35]), {"class": "ModesLocksHandler", "fields": {
        "modeRaceLock": canvas("ModeSelection/Racing/Lock")}}], [
        label("CHOOSE A MODE", 46, GOLD, "Title", anchor=TOP, pos=(0, -120), size=(800, 60)),
    ] + cards, active=False)


def settings():
    return closing_popup("Settings", "SETTINGS", (620, 460), control_choices(
            menu, button, "Canvas/Settings/Body") + [
        button("CloseButton", (0, -170), (200, 56), GREY, "CLOSE", [closer("Settings")], sound=BACK),
    ])


def message_popup(name, title_text, message, buttons, size=(600, 360), title_color=GOLD):
    return closing_popup(name, title_text, size, [
        label(message, 26, WHITE, "Message", anchor=CENTER, pos=(0, 40), size=(size[0] - 60, 110)),
    ] + buttons, title_color=title_color)


def above_loading(popup):
    """The no-network popup shows over the loading overlay (a canvas of its own, order 10)."""
    popup["components"].insert(0, {"class": "Canvas", "fields": {"sortingOrder": 11,
                                                                 "fitInside": True}})
    return popup


def popups():
    return [
        settings(),
        message_popup("PopUnlockMode", "RACING IS LOCKED",
                      "Unlock stunt level 4 to open racing for good - or open it now.", [
                          button("WatchButton", (-190, -90), (180, 70), GREEN, "VIDEO",
                                 [menu("WatchAdsUnlockRacingMode")], font=24),
                          button("TryButton", (0, -90), (180, 70), ORANGE, "TRY ONCE",
                                 [menu("ClickPlayTrial", 1)], font=24, sound=None),
                          button("StuntsButton", (190, -90), (180, 70), BLUE, "STUNTS",
                                 [menu("MoveStuntMode")], font=24, sound=None),
                          button("CloseButton", (250, 130), (60, 60), GREY, "X",
                                 [closer("PopUnlockMode")], sound=BACK),
                      ], size=(660, 380)),
        above_loading(message_popup("NoInternet", "NO CONNECTION",
                                    "Online derby needs a network connection.", [
                                        button("OkButton", (0, -100), (200, 66), GREY, "OK",
                                               [ui("ClosePopInternet")], sound=BACK)])),
        message_popup("ThanksGiving", "WELCOME TO TARVELO!",
                      "Here are 500 coins to start. Win levels, log in every day and buy new cars "
                      "in the garage.", [
                          button("OkButton", (0, -110), (220, 70), GREEN, "LET'S DRIVE",
                                 [closer("ThanksGiving"), menu("EnableCameraScript")])],
                      size=(680, 400)),
        message_popup("ExitPanel", "LEAVING ALREADY?", "The track will wait for you.", [
            button("YesButton", (-120, -100), (200, 66), RED, "QUIT", [menu("ExitYesClick")],
                   sound=None),
            button("NoButton", (120, -100), (200, 66), GREEN, "STAY",
                   [menu("ExitNoClick"), closer("ExitPanel")], sound=BACK)]),
        rate_popup(UI, "UIManager", "Canvas", CLICK, BACK),
        message_popup("CarUnlockNotice", "NEW CAR UNLOCKED!", "A new car waits for you in the garage.", [
            button("GarageButton", (0, -100), (240, 70), GREEN, "SHOW ME",
                   [ui("HintPopNotiUnlockCar")])]),
    ]


FIELDS = {
    "MainMenuManager": {
        "startPanel": canvas("StartPanel"),
        "btnQuit": canvas("QuitButton"),
        "btnBackStart": canvas("BackButton"),
        "modeSelection": canvas("ModeSelection"),
        "PopUnlockMode": canvas("PopUnlockMode"),
        "LoadingPanel": canvas("LoadingPanel"),
        "ExitPanel": canvas("ExitPanel"),
        "thanksGiving": canvas("ThanksGiving"),
        "BackGroundMusic": {"ref": "Audio/Music"},
        "ButtonClickSound": {"ref": "Audio/ClickSound"},
        "ButtonBackSound": {"ref": "Audio/BackSound"},
        "listSoundBG": ["music_menu"],
        "ButtonsControlIMG": canvas("Settings/Body/SchemeButtons"),
        "SteeringControlsIMG": canvas("Settings/Body/SchemeWheel"),
        "TiltControlsIMG": canvas("Settings/Body/SchemeTilt"),
        "ImgSoundOn": canvas("Settings/Body/SoundButton/SoundOn"),
        "ImgSoundOff": canvas("Settings/Body/SoundButton/SoundOff"),
    },
    "UIManager": {
        "popSetting": canvas("Settings"),
        "popInternet": canvas("NoInternet"),
        "popRate": canvas("RatePopup"),
        "starOn": "Hud/star_on",
        "starOff": "Hud/star_off",
        "_Star": [canvas(f"RatePopup/Body/Rate/Stars/Star{i}") for i in range(1, 6)],
        "Rate": canvas("RatePopup/Body/Rate"),
        "Rate_success": canvas("RatePopup/Body/RateSuccess"),
        "popNotiUnlockCar": canvas("CarUnlockNotice"),
    },
}


def hud():
    return title() + [mode_selection()]
