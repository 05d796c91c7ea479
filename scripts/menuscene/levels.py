"""The level grids: stunt and race grids built at run time from one button template each
(written here to data/prefabs/menu/), and the derby grid of template copies placed in the
scene and set up by the derby card."""

import json
import pathlib

from uikit import *  # noqa: F401,F403
from menuscene.common import BACK, button, canvas, menu

PREFABS = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "prefabs" / "menu"
STUNT_LEVELS = 20
DERBY_LEVELS = 8
CELL, SPACING, INSET = 200, 20, 10


def level_button(family):
    """The template of one grid cell; its references are paths from its own root."""
    rel = lambda path: {"ref": path}
    return {"object": {
        "name": "Level",
        "components": [
            rect(size=(CELL, CELL)), image(WHITE, "Hud/cell"),
            {"class": "Button", "fields": {"onClick": [
                [rel("."), "LevelMold", "ClickLevel"],
                [None, "MainMenuManager", "playButtonSound"]]}},
            {"class": "LevelMold", "fields": {
                "modeLevel": family, "txtLevel": rel("Number"), "imgLock": rel("Lock"),
                "imgWatchAds": rel("WatchAds"), "imgSelected": rel("Selected")}}],
        "children": [
            label("1", 72, WHITE, "Number"),
            node("Lock", [rect(CENTER, (0, 0), (90, 90)), image(WHITE, "lock", False)]),
            node("WatchAds", [rect(CENTER, (0, 0), (130, 130)), image(GREEN, "circle", False)], [
                node("Video", [rect(CENTER, (0, 14), (64, 64)), image(WHITE, "play", False)]),
                label("UNLOCK", 20, WHITE, "Caption", anchor=CENTER, pos=(0, -36), size=(120, 30))]),
            node("Selected", [rect(stretch=True), image(GOLD, "frame", False)], active=False),
        ]}}


def write_templates():
    PREFABS.mkdir(exist_ok=True)
    for name, family in (("StuntLevelButton", "StuntMode"), ("RaceLevelButton", "RaceMode"),
                         ("DerbyLevelButton", "DerbyMode")):
        (PREFABS / f"{name}.json").write_text(json.dumps(level_button(family), indent=1) + "\n")


def grid_panel(name, title_text, with_grid=True, extra=()):
    """A full-screen level screen; its scroll area spans the screen from the left edge."""
    children = [label(title_text, 44, GOLD, "Title", anchor=TOP, pos=(0, -110), size=(800, 60))]
    if with_grid:
        content = node("Grid", [
            {"class": "RectTransform", "fields": {
                "anchorMin": [0, 0.5, 0], "anchorMax": [0, 0.5, 0], "anchoredPosition": [0, 0, 0],
                "sizeDelta": [100, CELL + 20, 0], "pivot": [0, 0.5, 0]}},
            {"class": "GridLayoutGroup", "fields": {
                "cellSize": [CELL, CELL, 0], "spacing": [SPACING, 0, 0], "paddingLeft": INSET,
                "paddingTop": 10, "constraint": "FixedRowCount", "constraintCount": 1,
                "fitContent": True}}])
        children.append(node("Levels", [
            {"class": "RectTransform", "fields": {
                "anchorMin": [0, 0.5, 0], "anchorMax": [1, 0.5, 0], "anchoredPosition": [0, -20, 0],
                "sizeDelta": [0, CELL + 20, 0], "pivot": [0, 0.5, 0]}},
            {"class": "ScrollRect", "fields": {"content": canvas(f"{name}/Levels/Grid"),
                                               "vertical": False}}], [content]))
    return node(name, [rect(stretch=True), image([0, 0, 0, 0.35])], children + list(extra),
                active=False)


def derby_grid():
    """The derby arenas: template copies placed in the scene, set up each time the grid opens."""
    cells = [{"prefab": "menu/DerbyLevelButton", "name": f"Level{level}"}
             for level in range(1, DERBY_LEVELS + 1)]
    return node("Grid", [rect(CENTER, (0, -50), (4 * CELL + 3 * 50, 2 * CELL + 30)),
                         {"class": "GridLayoutGroup", "fields": {
                             "cellSize": [CELL, CELL, 0], "spacing": [50, 30, 0],
                             "constraint": "FixedColumnCount", "constraintCount": 4}}], cells)


def derby_setup():
    """The derby card's calls that give each arena button its number and state."""
    return [[canvas(f"DerbyLevels/Grid/Level{level}"), "LevelMold", "CallStart", level]
            for level in range(1, DERBY_LEVELS + 1)]


def hud():
    write_templates()
    back = lambda: button("BackButton", (100, 50), (160, 62), GREY, "< BACK",
                          [menu("BackSceneSelectMode")], BOTTOM_LEFT, sound=None)
    derby_back = button("BackButton", (100, 50), (160, 62), GREY, "< BACK",
                        [menu("DeactivatePanel", canvas("DerbyLevels")),
                         menu("ActivatePanel", canvas("ModeSelection"))], BOTTOM_LEFT, sound=BACK)
    try_derby = button("TryButton", (-140, 50), (240, 62), ORANGE, "TRY ARENA 4",
                       [menu("ClickPlayTrial", 2)], BOTTOM_RIGHT, font=22, sound=None)
    return [
        grid_panel("StuntLevels", "STUNT LEVELS", extra=[back()]),
        grid_panel("RaceLevels", "RACES", extra=[back()]),
        grid_panel("DerbyLevels", "DERBY ARENAS", with_grid=False,
                   extra=[derby_grid(), derby_back, try_derby]),
    ]


FIELDS = {
    "MainMenuManager": {
        "LevelSelectionPanel": canvas("StuntLevels"),
        "RaceLevelSelectionPanel": canvas("RaceLevels"),
        "DerbyLevelSelectionPanel": canvas("DerbyLevels"),
        "levelStuntsMold": "menu/StuntLevelButton",
        "levelRaceMold": "menu/RaceLevelButton",
        "levelStuntsParent": canvas("StuntLevels/Levels/Grid"),
        "levelRaceParent": canvas("RaceLevels/Levels/Grid"),
        "countLevelStunts": STUNT_LEVELS,
        # As many race buttons as there are race level files (the scene catalog counts them).
        "countLevelRace": {"levelCount": "levels/race"},
        "sprite_LevelLock": "Hud/cell_locked",
        "sprite_LevelUnlock": "Hud/cell",
    },
}
