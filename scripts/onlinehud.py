"""The online derby's own scene pieces: the scoreboard and its card template, the matching
screen, the red screen-edge warning, the rank on the result screen and the safe zone.

Positions are offsets from each element's anchor on the 1280 x 720 reference canvas, y up.
`owner` below is the controller's object reference, as the scene script names it.
"""

import json
import pathlib

from uikit import *  # noqa: F401,F403 (the builders and colours)

ROOT = pathlib.Path(__file__).resolve().parent.parent
CARD_TEMPLATE = "online/ProfileCar"
CARD = (236, 40)
PLAYERS = 6  # the player and five opponents


def card(name="ProfileCar", active=True):
    """A scoreboard card: flag, name and the destroyed mark ("OUT") over them (its references are
    its own parts, as a template names them)."""
    return node(name, [rect(TOP_LEFT, (0, 0), CARD), image(BAR),
                       {"class": "ProfileCar", "fields": {
                           "textName": ref("Name"), "imageFlag": ref("Flag"),
                           "imageDestroy": ref("Destroyed")}}], [
        node("Flag", [rect([0, 0.5], (26, 0), (36, 26)), image(WHITE, "Flags/us_64", False)]),
        node("Name", [rect([0, 0.5], (136, 0), (176, 36)),
                      text("", 20, WHITE, align="MiddleLeft")]),
        node("Destroyed", [rect(stretch=True), image([0.55, 0.05, 0.05, 0.55], catches=False)],
             [label("OUT", 18, [1, 0.75, 0.7, 1], "Mark", anchor=[1, 0.5], pos=(-26, 0),
                    size=(48, 30))], active=False),
    ], active)


def write_card_template():
    """The card template the controller instantiates, as data/prefabs/online/ProfileCar.json."""
    path = ROOT / "data" / "prefabs" / (CARD_TEMPLATE + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"object": card()}, indent=1) + "\n")


def scoreboard():
    """Beside the play area, on the left: the cards in ranking order, one under the other."""
    return node("Scoreboard", [
        rect(TOP_LEFT, (128, -250), (CARD[0], CARD[1] * PLAYERS + 4 * (PLAYERS - 1))),
        {"class": "GridLayoutGroup", "fields": {
            "cellSize": [CARD[0], CARD[1], 0], "spacing": [0, 4, 0],
            "constraint": "FixedColumnCount", "constraintCount": 1}}])


def matching_screen(canvas="Canvas"):
    """Up from the start until every opponent has joined; lists who is in and how many."""
    path = f"{canvas}/MatchingScreen"
    slots = [card(f"Slot{i}", active=False) for i in range(PLAYERS)]
    for i, slot in enumerate(slots):
        slot["components"][0] = rect(TOP, (0, -20 - 48 * i), (320, 42))
        slot["components"][2]["fields"] = {
            "textName": ref(f"{path}/Players/Slot{i}/Name"),
            "imageFlag": ref(f"{path}/Players/Slot{i}/Flag"),
            "imageDestroy": ref(f"{path}/Players/Slot{i}/Destroyed")}
    return node("MatchingScreen", [
        rect(stretch=True), image([0.05, 0.06, 0.1, 0.96]),
        {"class": "MatchingScreen", "fields": {
            "scoreboard": ref(f"{canvas}/Scoreboard"),
            "slots": [ref(f"{path}/Players/Slot{i}") for i in range(PLAYERS)],
            "textCount": ref(f"{path}/Count")}}], [
        label("FINDING PLAYERS...", 44, GOLD, "Title", anchor=TOP, pos=(0, -90), size=(900, 60)),
        label("0 / 6", 30, WHITE, "Count", anchor=TOP, pos=(0, -150), size=(300, 44)),
        node("Players", [rect(TOP, (0, -360), (340, 300))], slots),
        label("Online derby: last car standing wins", 22, [0.8, 0.84, 0.9, 1], "Hint",
              anchor=BOTTOM, pos=(0, 60), size=(900, 36)),
    ])


def edge_warning():
    """Red bands along the screen's edges, shown while the player is outside the safe zone."""
    red = [0.9, 0.05, 0.05, 0.45]
    bands = [("Top", TOP, (0, -20), (1280, 40)), ("Bottom", BOTTOM, (0, 20), (1280, 40)),
             ("Left", [0, 0.5], (20, 0), (40, 720)), ("Right", [1, 0.5], (-20, 0), (40, 720))]
    return node("EffectWarning", [rect(stretch=True)], [
        node(name, [rect(anchor, pos, size), image(red, catches=False)])
        for name, anchor, pos, size in bands] + [
        label("GET BACK INTO THE SAFE ZONE!", 30, [1, 0.4, 0.35, 1], "Message", anchor=TOP,
              pos=(0, -130), size=(800, 44))], active=False)


def rank_box():
    """The player's rank, for the result popup's body."""
    return node("RankBox", [rect(TOP_LEFT, (115, -110), (170, 50)), image(BAR)], [
        label("RANK", 22, [0.8, 0.84, 0.9, 1], "RankLabel", anchor=[0, 0.5], pos=(45, 0),
              size=(90, 40)),
        label("6", 36, GOLD, "RankText", anchor=[1, 0.5], pos=(-35, 0), size=(60, 46)),
    ])


def safe_zone(centre, size):
    """The shrinking safe zone: a see-through wall whose inside is the trigger "WallDestroy".
    Its scale is its size, so that the warning box shrinks it across the ground."""
    return {"name": "BoxWarning", "tag": "WallDestroy", "position": list(centre),
            "scale": list(size), "active": False, "components": [
                {"class": "BoxCollider", "fields": {"size": [1, 1, 1], "isTrigger": True}},
                {"class": "MeshRenderer", "fields": {
                    "mesh": "Box", "size": [1, 1, 1], "sharedMaterial": "SafeZone",
                    "castShadows": False, "receiveShadows": False}},
                {"class": "BoxWarning"}]}
