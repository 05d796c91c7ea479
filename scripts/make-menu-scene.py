#!/usr/bin/env python3
"""Writes the menu scene, data/scenes/MainMenu.json, from the pieces in scripts/menuscene/.

The menu's controllers sit on the objects "Menu" (MainMenuManager, MenuController) and
"UIManager"; each piece adds its objects and the controllers' fields that point at them. Run
from anywhere after changing a piece; the file is committed.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from uikit import audio, node, rect  # noqa: E402
from menuscene import (base, daily, effects, garage, levels, popups, promo,  # noqa: E402
                       screens, showroom)

SCENE = pathlib.Path(__file__).resolve().parent.parent / "data" / "scenes" / "MainMenu.json"
PIECES = [daily, screens, garage, levels, base, popups, showroom, promo]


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
    SCENE.write_text(json.dumps({"objects": objects}, indent=1) + "\n")


if __name__ == "__main__":
    main()
