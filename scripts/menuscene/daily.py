"""The daily rewards: the column of the login, missions and big-bonus buttons under the coin
box, the seven-day login calendar and the daily-missions popup."""

from uikit import *  # noqa: F401,F403
from menuscene.common import BACK, CLICK, canvas, menu, ui

LOGIN, MISSIONS = "Login7Day", "DailyMissions"
# What each day's tile shows; the coin days also hold the point their coins fly from.
DAYS = ["2000", "CAR", "3000", "5000", "7000", "10000", "CAR"]
COIN_STARTS = {1: "posCoin1", 3: "posCoin2", 4: "posCoin4", 5: "posCoin5", 6: "posCoin6"}
# Goal, goal count: the video mission first, then the wins.
GOALS = [("Watch a video", 1), ("Win 1 game", 1), ("Win 3 games", 3), ("Win 5 games", 5)]
SOFT = [0.8, 0.84, 0.9, 1]
COLUMN_X, BUTTON = 71, 72  # the column lines up with the coin box's left edge


def side_button(name, y, icon, caption, calls, children=()):
    return button(name, (COLUMN_X, y), (BUTTON, BUTTON), BAR, "", calls, TOP_LEFT, "circle",
                  sound=CLICK, children=[
                      node("Icon", [rect(CENTER, (0, 6), (44, 44)), image(WHITE, icon, False)]),
                      label(caption, 14, WHITE, "Caption", anchor=BOTTOM, pos=(0, 10),
                            size=(BUTTON, 18)),
                  ] + list(children))


def column():
    badge = node("Notice", [rect(TOP_RIGHT, (-6, -6), (28, 28)), image(RED, "circle", False)],
                 [label("0", 18, WHITE, "Count")], active=False)
    countdown = node("CountDown", [rect(BOTTOM, (0, -16), (100, 26)), image(BAR, catches=False),
                                   text("2:00", 18, GOLD)])
    bonus = side_button("BigBonusButton", -282, "gift", "BONUS", [ui("WatchAdsBigBonus")],
                        [countdown])
    bonus["components"].append({"class": "Animator", "fields": {"controller": "BigBonus"}})
    return [
        side_button("Login7DayButton", -122, "calendar", "DAILY", [menu("ShowPopLogin7D")]),
        side_button("DailyMissionButton", -202, "target", "MISSIONS", [ui("ShowDailyMission")],
                    [badge]),
        bonus,
    ]


def tile(day):
    """Child 0 is today's highlight; child 2 ("Reward") holds the claimed tick as its child 2."""
    reward = DAYS[day - 1]
    car = reward == "CAR"
    parts = [
        node("Today", [rect(stretch=True), image(GOLD, "frame", False)], active=False),
        label(f"DAY {day}", 22, WHITE, "Title", anchor=TOP, pos=(0, -22), size=(120, 30)),
        node("Reward", [rect(stretch=True)], [
            node("Icon", [rect(CENTER, (0, 6), (72 if car else 60, 60)),
                          image(GOLD if car else WHITE, "car" if car else "coin", False)]),
            label(reward, 26, GOLD, "Amount", anchor=BOTTOM, pos=(0, 28), size=(120, 34)),
            node("Claimed", [rect(stretch=True), image([0, 0, 0, 0.55], "cell", False)], [
                node("Tick", [rect(CENTER, (0, 0), (76, 76)), image(WHITE, "done", False)])],
                 active=False),
        ]),
    ]
    if day in COIN_STARTS:
        parts.append(point("CoinStart", CENTER, (0, 6)))
    return node(f"Day{day}", [rect(CENTER, (-396 + 132 * (day - 1), 10), (124, 190)),
                              image(WHITE, "cell")], parts)


def login_popup():
    me = canvas(LOGIN)
    popup = closing_popup(LOGIN, "DAILY REWARD", (1000, 560), [
        label("Come back every day for a bigger reward.", 24, SOFT, "Hint", anchor=TOP,
              pos=(0, -100), size=(900, 34)),
        node("Days", [rect(stretch=True)], [tile(day) for day in range(1, 8)]),
        button("ClaimButton", (-150, 70), (240, 70), GREEN, "CLAIM",
               [[me, "UILogin7Day", "ButtonClaim", 1]], BOTTOM, font=30, sound=CLICK),
        button("X3Button", (150, 70), (240, 70), ORANGE, "x3  VIDEO",
               [[me, "UILogin7Day", "ButtonClaimX2Ads"]], BOTTOM, font=28, sound=CLICK,
               children=[node("Video", [rect([1, 1], (-6, -6), (26, 26)),
                                        image(WHITE, "play", False)])]),
        button("CloseButton", (-40, -40), (60, 60), GREY, "X",
               [[me, "AnimationPopup", "HintBrisk"]], TOP_RIGHT, sound=BACK),
    ])
    body = f"{LOGIN}/Body"
    popup["components"].append({"class": "UILogin7Day", "fields": {
        "listUIReward": [canvas(f"{body}/Days/Day{day}") for day in range(1, 8)],
        "btnActiveClaim": canvas(f"{body}/ClaimButton"),
        "btnActiveClaimX2": canvas(f"{body}/X3Button"),
        **{field: canvas(f"{body}/Days/Day{day}/CoinStart") for day, field in COIN_STARTS.items()},
    }})
    return popup


def row(n):
    goal, count = GOALS[n]
    me = canvas(MISSIONS)
    return node(f"Mission{n}", [rect(TOP, (0, -128 - 90 * n), (760, 78)), image(BAR)], [
        node("Status", [rect([0, 0.5], (42, 0), (50, 50)), image(WHITE, "pending", False)]),
        node("Goal", [rect([0, 0.5], (235, 13), (340, 30)),
                      text(goal, 24, WHITE, align="MiddleLeft")]),
        node("Back", [rect([0, 0.5], (195, -16), (260, 14)), image([1, 1, 1, 0.15])]),
        node("Fill", [rect([0, 0.5], (195, -16), (260, 14)),
                      {"class": "Image", "fields": {"color": GOLD, "fillAmount": 0,
                                                    "fillMethod": "Horizontal"}}]),
        node("Count", [rect([0, 0.5], (370, -16), (50, 26)),
                       text("0", 20, WHITE, align="MiddleRight")]),
        node("Max", [rect([0, 0.5], (415, -16), (40, 26)),
                     text(f"/{count}", 20, SOFT, align="MiddleLeft")]),
        node("Coin", [rect([1, 0.5], (-270, 0), (36, 36)), image(WHITE, "coin", False)]),
        node("Reward", [rect([1, 0.5], (-210, 0), (80, 34)),
                        text("0", 26, GOLD, align="MiddleLeft")]),
        button("CollectButton", (-85, 0), (140, 56), GREEN, "COLLECT",
               [[me, "DailyMission", "CollectMission", n]], [1, 0.5], font=22, sound=CLICK),
    ])


def missions_popup():
    me = canvas(MISSIONS)
    popup = closing_popup(MISSIONS, "DAILY MISSIONS", (820, 560), [row(n) for n in range(4)] + [
        button("CloseButton", (0, 50), (200, 60), GREY, "CLOSE",
               [[me, "DailyMission", "Close"], [me, "AnimationPopup", "HintBrisk"]], BOTTOM,
               sound=BACK),
    ])
    rows = [f"{MISSIONS}/Body/Mission{n}" for n in range(4)]
    popup["components"].append({"class": "DailyMission", "fields": {
        "popSuccess": "Hud/done",
        "mission": [canvas(r) for r in rows],
        "btnCollectAds": canvas(rows[0] + "/CollectButton"),
        "btnCollectWin": [canvas(r + "/CollectButton") for r in rows[1:]],
        "txtCountAds": canvas(rows[0] + "/Count"),
        "txtCountWin": [canvas(r + "/Count") for r in rows[1:]],
        "txtReaward": [canvas(r + "/Reward") for r in rows],
        "popMissAds": canvas(rows[0] + "/Status"),
        "popMissWin": [canvas(r + "/Status") for r in rows[1:]],
        "maxCountAds": GOALS[0][1],
        "maxCountWin": [count for _, count in GOALS[1:]],
        "listFillImage": [canvas(r + "/Fill") for r in rows],
    }})
    return popup


def hud():
    return column()


def popups():
    return [login_popup(), missions_popup()]


FIELDS = {
    "MainMenuManager": {
        "uiLogin7Day": canvas(LOGIN),
        "button7Day": canvas("Login7DayButton"),
    },
    "UIManager": {
        "mission": [canvas(f"{MISSIONS}/Body/Mission{n}") for n in range(4)],
        "noticeDailyMission": canvas("DailyMissionButton/Notice"),
        "txtNoticeDailyMission": canvas("DailyMissionButton/Notice/Count"),
        "txtCountDownBigBonus": canvas("BigBonusButton/CountDown"),
        "animBigBonus": canvas("BigBonusButton"),
        "btnBigBonus": canvas("BigBonusButton"),
        "popDailyMission": canvas(MISSIONS),
    },
}
