"""Cross-promotion on the title screen: the strip of promoted apps from the remote catalogue
(its icon template is written to data/prefabs/menu/MoreGameIcon.json), the promotion video
and the fixed more-games buttons. `decorate` puts them on the title screen once the whole
scene is put together; MoreGameManager and the PopMoreGame panels live on their own objects."""

import json
import pathlib

from uikit import *  # noqa: F401,F403
from menuscene.common import CLICK, canvas

PREFABS = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "prefabs" / "menu"
START = "StartPanel"
# The apps the video promotes, each with its clip under data/resources/Videos/ (made by
# scripts/make-promo-clips.sh).
VIDEO_APPS = [("io.tarvelo.offroad", "Videos/offroad"), ("io.tarvelo.parking", "Videos/parking"),
              ("io.tarvelo.drift", "Videos/drift")]
ICON = 84


def icon_template():
    """One icon of the strip; its references are paths from its own root."""
    return {"object": {
        "name": "MoreGameIcon",
        "components": [
            rect(size=(ICON, ICON)), image(WHITE, "Hud/icon_placeholder"),
            {"class": "Button", "fields": {"onClick": [
                [{"ref": "."}, "MoregameItem", "ClickMe"],
                [None, "MainMenuManager", "playButtonSound"]]}},
            {"class": "MoregameItem", "fields": {"_image": {"ref": "."}}}]}}


def write_templates():
    PREFABS.mkdir(exist_ok=True)
    (PREFABS / "MoreGameIcon.json").write_text(json.dumps(icon_template(), indent=1) + "\n")


def world():
    write_templates()
    return [node("MoreGameManager", [{"class": "MoreGameManager", "fields": {
        "itemMoregame": "menu/MoreGameIcon",
        "parentMoreGame": canvas(f"{START}/MoreGames/Icons")}}])]


def strip():
    return setanchors(node("MoreGames", [rect(BOTTOM_RIGHT, (-200, 75), (360, 130))], [
        label("MORE GAMES", 22, GOLD, "Caption", anchor=TOP, pos=(0, -14), size=(360, 28)),
        node("Icons", [rect(BOTTOM, (0, 50), (360, 100)),
                       {"class": "GridLayoutGroup", "fields": {
                           "cellSize": [ICON, ICON, 0], "spacing": [6, 0, 0], "paddingLeft": 0,
                           "paddingTop": 8, "constraint": "FixedRowCount",
                           "constraintCount": 1}}]),
    ]), (1280, 720))


def video():
    path = f"{START}/MoreGameVideo"
    return node("MoreGameVideo", [
        rect(BOTTOM_RIGHT, (-150, 230), (240, 135)), image(WHITE),
        {"class": "Button", "fields": {"onClick": [
            [canvas(path), "MoreGameVideo", "OnClickBt"], CLICK]}},
        {"class": "VideoPlayer", "fields": {"targetImage": canvas(path)}},
        {"class": "MoreGameVideo", "fields": {
            "packageName": [app for app, _ in VIDEO_APPS],
            "path": [clip for _, clip in VIDEO_APPS],
            "videoPLayer": canvas(path)}}],
        [node("Badge", [rect([0, 1], (30, -14), (56, 22)), image(ORANGE)],
              [label("AD", 16)])])


def fixed_button():
    path = f"{START}/MoreGameButton"
    return node("MoreGameButton", [
        rect(BOTTOM_RIGHT, (-150, 335), (240, 50)), image(BAR),
        {"class": "Button", "fields": {"onClick": [CLICK]}},
        {"class": "MoreGame", "fields": {"btn_mg": canvas(path)}}], [label("MORE FROM US", 22)])


def pop_more_game():
    """Four more-games panels, hidden when the group starts."""
    panels = []
    fields = {}
    for i in range(1, 5):
        path = f"PopMoreGame/MoreGame{i}"
        panels.append(node(f"MoreGame{i}", [rect(CENTER, (-330 + 220 * (i - 1), 0), (200, 200)),
                                            image(PANEL)], [
            node("Button", [rect(CENTER, (0, 0), (160, 160)), image(WHITE, "Hud/icon_placeholder"),
                            {"class": "Button", "fields": {"onClick": [CLICK]}}])]))
        fields[f"moreGame{i}"] = canvas(path)
        fields[f"btn_mg{i}"] = canvas(path + "/Button")
    return node("PopMoreGame", [rect(stretch=True), {"class": "PopMoreGame", "fields": fields}],
                panels)


def popups():
    return [pop_more_game()]


def decorate(objects, find):
    start = find(objects, "Canvas", START)
    start["children"] = start.get("children", []) + [strip(), video(), fixed_button()]
