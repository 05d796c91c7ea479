"""The side popups: the sky popup with its button, the five-star rating popup that outlives the
menu, the privacy dialogue, and the figure that dances beside the showroom's stand."""

import json
import pathlib

from uikit import *  # noqa: F401,F403
from menuscene.base import SKIES
from menuscene.common import BACK, CLICK, canvas, menu, ui

MATERIALS = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "materials.json"
FREE_SKIES = 2  # skies 0 and 1 need no video
# Tile centres in the sky popup's body: four on top, three below.
TILE_SIZE = (220, 190)
TILES = [(-375, 60), (-125, 60), (125, 60), (375, 60), (-250, -160), (0, -160), (250, -160)]


def sky_colours():
    """Top, horizon and ground colours of each sky, from the sky materials themselves."""
    materials = {m["name"]: m for m in json.loads(MATERIALS.read_text())["materials"]}
    colours = []
    for sky in SKIES:
        if sky not in materials:
            raise SystemExit(f"{MATERIALS}: no material {sky} for the sky popup")
        c = materials[sky]["colors"]
        colours.append([c[k][:3] + [1] for k in ("_TopColor", "_HorizonColor", "_GroundColor")])
    return colours


def sky_tile(number, colours):
    sky = SKIES[number]
    top, horizon, ground = colours
    picture = node("Picture", [rect(TOP, (0, -70), (200, 120)), image(top)], [
        node("Horizon", [rect(BOTTOM, (0, 35), (200, 30)), image(horizon, catches=False)]),
        node("Ground", [rect(BOTTOM, (0, 10), (200, 20)), image(ground, catches=False)]),
    ])
    name = label(sky[len("Sky_"):].upper(), 22, WHITE, "Name", anchor=BOTTOM, pos=(0, 48),
                 size=(200, 30))
    children = [node("Frame", [rect(CENTER, (0, 0), (TILE_SIZE[0] + 14, TILE_SIZE[1] + 14)),
                               image(GOLD, "frame", False)], active=False), picture, name]
    if number < FREE_SKIES:
        children.append(label("FREE", 20, [0.8, 0.84, 0.9, 1], "Free", anchor=BOTTOM,
                              pos=(0, 18), size=(200, 28)))
    else:
        children += [
            button("WatchAd", (0, 20), (150, 36), GREEN, "UNLOCK",
                   [[canvas("PopSkybox"), "PopSkybox", "WatchAdsGetSkybox", number]], BOTTOM,
                   font=20, sound=CLICK, children=[
                       node("Video", [rect([0, 0.5], (18, 0), (24, 24)),
                                      image(WHITE, "play", False)])]),
            node("Owned", [rect(BOTTOM, (0, 20), (150, 36)), image(BLUE)], [
                node("Check", [rect([0, 0.5], (20, 0), (24, 24)), image(WHITE, "check", False)]),
                label("OWNED", 20)], active=False),
        ]
    x, y = TILES[number]
    return node(sky, [rect(CENTER, (x, y), TILE_SIZE), image(BAR)], children)


def sky_path(number, part):
    return canvas(f"PopSkybox/Body/Skies/{SKIES[number]}/{part}")


def per_sky(part):
    """A list indexed by sky number, empty for the free skies."""
    return [None if n < FREE_SKIES else sky_path(n, part) for n in range(len(SKIES))]


def sky_popup():
    if len(SKIES) > len(TILES):
        raise SystemExit("popups.py: more skies than tiles in the sky popup")
    pop = closing_popup("PopSkybox", "SKIES", (1040, 620), [
        label("Unlocked skies join the random pick each time a screen or a track starts.", 22,
              [0.8, 0.84, 0.9, 1], "Hint", anchor=TOP, pos=(0, -96), size=(960, 30)),
        node("Skies", [rect(CENTER, (0, -20), (1000, 460))],
             [sky_tile(n, c) for n, c in enumerate(sky_colours())]),
        button("CloseButton", (-40, -40), (60, 60), GREY, "X", [ui("HidePopSkybox")], TOP_RIGHT,
               sound=BACK),
    ])
    pop["components"].append({"class": "PopSkybox", "fields": {
        "btnAds": per_sky("WatchAd"), "imgClaim": per_sky("Owned"),
        "imgSkyboxClaim": per_sky("Frame")}})
    return pop


def privacy_dialogue():
    calls = lambda op: [[canvas("PrivacyPolicy"), "PrivacyPolicy", op]]
    dialogue = popup("PrivacyPolicy", "YOUR PRIVACY", (700, 420), [
        label("Tarvelo keeps your progress on this device. To pay for the game it shows ads and "
              "sends anonymous play and ad figures to its services.", 24, WHITE, "Message",
              anchor=CENTER, pos=(0, 40), size=(620, 130)),
        button("AcceptButton", (-210, -120), (190, 66), GREEN, "ACCEPT", calls("yesClicked"),
               font=24, sound=CLICK),
        button("DeclineButton", (0, -120), (190, 66), GREY, "DECLINE", calls("noClicked"),
               font=24, sound=BACK),
        button("ReadButton", (210, -120), (190, 66), BLUE, "READ POLICY",
               calls("showPrivacyClicked"), font=22, sound=CLICK),
    ])
    dialogue["components"].append({"class": "PrivacyPolicy", "fields": {
        "privacyPolicyDialogue": canvas("PrivacyPolicy")}})
    return dialogue


def rate_game():
    """Its own canvas at the root: it survives scene loads, so it must not take the menu's
    canvas along."""
    stars = [button(f"Star{i}", (-200 + 100 * (i - 1), -10), (84, 84), WHITE, "",
                    [[ref("RateGame"), "RateGame", "ButtonStar", i]], sprite="star_off")
             for i in range(1, 6)]
    main = popup("Main", "RATE TARVELO", (640, 360), [
        label("How many stars would you give the game?", 26, WHITE, "Hint", anchor=CENTER,
              pos=(0, 70), size=(580, 40)),
        node("Stars", [rect(CENTER, (0, -40), (520, 100))], stars),
        button("LaterButton", (0, -130), (200, 58), GREY, "LATER",
               [[ref("RateGame"), "RateGame", "OpenPopUp", False]]),
    ])
    return node("RateGame", [{"class": "Canvas", "fields": {"sortingOrder": 5, "fitInside": True}}, rect(),
                             {"class": "RateGame", "fields": {
                                 "star": [ref(f"RateGame/Main/Body/Stars/Star{i}")
                                          for i in range(1, 6)],
                                 "starGold": "Hud/star_on", "starFail": "Hud/star_off",
                                 "main": ref("RateGame/Main")}}], [main])


def part(name, shape, size, material, position):
    return {"name": name, "position": list(position), "components": [
        {"class": "MeshRenderer", "fields": {"mesh": shape, "size": list(size),
                                             "sharedMaterial": material}}]}


def figure():
    """A driver in a race suit and helmet, about 1.7 m tall, feet at the figure's origin."""
    body = [
        part("LegLeft", "Box", (0.2, 0.8, 0.22), "CarBody_Black", (-0.13, 0.4, 0)),
        part("LegRight", "Box", (0.2, 0.8, 0.22), "CarBody_Black", (0.13, 0.4, 0)),
        part("BootLeft", "Box", (0.22, 0.12, 0.32), "Tyre", (-0.13, 0.06, 0.05)),
        part("BootRight", "Box", (0.22, 0.12, 0.32), "Tyre", (0.13, 0.06, 0.05)),
        part("Torso", "Box", (0.52, 0.62, 0.3), "CarBody_Red", (0, 1.1, 0)),
        part("Stripe", "Box", (0.12, 0.62, 0.31), "CarBody_White", (0, 1.1, 0)),
        part("ArmLeft", "Box", (0.14, 0.6, 0.16), "CarBody_Red", (-0.34, 1.08, 0)),
        part("ArmRight", "Box", (0.14, 0.6, 0.16), "CarBody_Red", (0.34, 1.08, 0)),
        part("Helmet", "Sphere", (0.34, 0.36, 0.36), "CarBody_Yellow", (0, 1.57, 0)),
        part("Visor", "Box", (0.26, 0.1, 0.06), "CarGlass", (0, 1.58, 0.16)),
    ]
    dancer = {"name": "Figure", "components": [
        {"class": "Animator", "fields": {"controller": "Character"}},
        {"class": "CharacterControll", "fields": {
            "listAnim": ["Hello1", "Hello2", "Dancing1", "Dancing2", "Dancing3", "Dancing4"]}},
    ], "children": body}
    # On the floor outside the circle the showroom's camera flies round the stand: it is seen
    # only beyond the car, never between the camera and the car or the garage's buttons.
    return {"name": "Character", "position": [9, -0.3, 9], "rotation": [0, 200, 0],
            "children": [dancer]}


def world():
    return [figure(), rate_game()]


def hud():
    return [
        button("SkyButton", (-236, -48), (78, 78), BAR, "", [ui("ShowPopSkybox")], TOP_RIGHT,
               "circle", sound=CLICK, children=[label("SKY", 22)]),
        button("RateButton", (-144, -48), (78, 78), BAR, "",
               [[ref("RateGame"), "RateGame", "OpenPopUp", True]],
               TOP_RIGHT, "circle", sound=CLICK, children=[
                   node("Icon", [rect(CENTER, (0, 0), (48, 48)), image(WHITE, "star_on", False)])]),
        button("PrivacyButton", (100, 106), (140, 34), [0, 0, 0, 0.3], "", [
            menu("ActivatePanel", canvas("PrivacyPolicy"))], BOTTOM_LEFT, sound=CLICK,
               children=[label("Privacy", 20, [0.85, 0.88, 0.95, 1])]),
    ]


def popups():
    return [sky_popup(), privacy_dialogue()]


FIELDS = {
    "UIManager": {"popSkybox": canvas("PopSkybox")},
}
