"""The coin counter with the coins that fly into it, the sky and the loading overlay."""

from uikit import *  # noqa: F401,F403
from menuscene.common import canvas

START_POINTS = [  # the coin flights' start points 1 to 4: left, centre, right, top bar
    (CENTER, (-360, 0)), (CENTER, (0, 0)), (CENTER, (360, 0)), (TOP_LEFT, (420, -46))]


def hud():
    return [
        node("CoinBox", [rect(TOP_LEFT, (150, -46), (230, 62)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (36, 0), (44, 44)), image(WHITE, "coin", False)]),
            node("TotalCoins", [rect([0, 0.5], (135, 0), (150, 56)), text("0", 34, GOLD),
                                {"class": "EffectUpScore"}]),
        ]),
        node("CoinStarts", [rect(stretch=True)],
             [point(f"Start{i + 1}", anchor, pos) for i, (anchor, pos) in enumerate(START_POINTS)]),
    ]


def popups():
    return [
        flying_coins("FlyingCoins"),
        node("LoadingPanel", [{"class": "Canvas", "fields": {"sortingOrder": 10}},
                              rect(stretch=True), loading_overlay()], active=False),
    ]


SKIES = ["Sky_Day", "Sky_Dusk", "Sky_Night", "Sky_Overcast", "Sky_Desert", "Sky_Snow", "Sky_Neon"]

FIELDS = {
    "UIManager": {
        "Skyboxes": SKIES,
        "Rotateskybox": True,
        "TotalCoins": canvas("CoinBox/TotalCoins"),
        # The counter itself pulses, so the pulse's second half brings it back to size.
        "posEndEffCoin": canvas("CoinBox/TotalCoins"),
        "effcoin": [canvas(f"FlyingCoins/Coin{i}") for i in range(1, 9)],
        **{f"posStartEffCoin{i}": canvas(f"CoinStarts/Start{i}") for i in range(1, 5)},
    },
}
