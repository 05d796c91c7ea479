#!/usr/bin/env python3
"""Writes the menu scene, data/scenes/MainMenu.json, from the pieces in scripts/menuscene/.

The menu's controllers sit on the objects "Menu" (MainMenuManager, MenuController) and
"UIManager"; each piece adds its objects and the controllers' fields that point at them. Run
from anywhere after changing a piece; the file is committed.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from templates import dumps, factor  # noqa: E402
from uikit import audio, node, rect  # noqa: E402
from menuscene import (base, daily, effects, garage, levels, popups, promo,  # noqa: E402
                       screens, showroom)
from menuscene.base import SKIES  # noqa: E402
from menuscene.popups import FREE_SKIES  # noqa: E402

SCENE = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes" / "MainMenu.json"
PIECES = [daily, screens, garage, levels, base, popups, showroom, promo]
# Repeated items placed from one template each: the template, the items' parent, and which of
# its children are the items.
REPEATED = [
    ("menu/GarageCar", "Canvas/Garage/CarList/Content", lambda name: name.startswith("Car")),
    ("menu/LoginDay", "Canvas/Login7Day/Body/Days", lambda name: name.startswith("Day")),
    ("menu/MissionRow", "Canvas/DailyMissions/Body", lambda name: name.startswith("Mission")),
    ("menu/FreeSkyTile", "Canvas/PopSkybox/Body/Skies", lambda name: name in SKIES[:FREE_SKIES]),
    ("menu/SkyTile", "Canvas/PopSkybox/Body/Skies", lambda name: name in SKIES[FREE_SKIES:]),
]


def gather(kind):
    return [o for piece in PIECES for o in getattr(piece, kind, lambda: [])()]


def fields(cls):
    merged = {}
    for piece in PIECES:
        for name, value in getattr(piece, "FIELDS", {}).get(cls, {}).items():
            if name in merged:
                raise SystemExit(f"{piece.__name__}: {cls}.{name} is set by another piece too")
            merged[name] = value
    return merged


def controller(name, *classes):
    return node(name, [{"class": cls, "fields": fields(cls)} for cls in classes])


def place_repeated(objects):
    for template, parent, chosen in REPEATED:
        found = objects
        for name in parent.split("/"):
            found = next((o for o in found if o["name"] == name), None)
            if found is None:
                raise SystemExit(f"make-menu-scene.py: no {parent} for template {template}")
            holder, found = found, found.get("children", [])
        items = [o for o in found if chosen(o["name"])]
        entries = iter(factor(template, items, parent))
        holder["children"] = [next(entries) if chosen(o["name"]) else o for o in found]


def main():
    # Laid out across the full 1280 width, so a narrower window shows it smaller, not cut off.
    canvas = node("Canvas", [{"class": "Canvas", "fields": {"fitInside": True}}, rect()],
                  gather("hud") + gather("popups"))
    objects = [
        controller("Menu", "MainMenuManager", "MenuController"),
        controller("UIManager", "UIManager"),
        audio("music_menu"),
    ] + gather("world") + [canvas]
    effects.decorate(objects)
    promo.decorate(objects, effects.find)
    place_repeated(objects)
    SCENE.write_text(dumps({"objects": objects}))


if __name__ == "__main__":
    main()
