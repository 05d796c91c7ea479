"""The menu's small effects, added to objects the other pieces build: a light sweep across the
title's PLAY button and the daily reward's CLAIM button, flames running along the loading
bar and a wheel spinning beside it. `decorate` runs once the whole scene is put together."""

from uikit import image, node, rect, ref, text
from menuscene.daily import LOGIN


def find(objects, *names):
    """The first object named names[-1] inside one named names[-2] ... inside names[0], each
    found at any depth below the one before."""
    found = None
    for name in names:
        found = _search(objects, name)
        if found is None:
            raise SystemExit(f"effects.py: no object {name} in the menu scene ({'/'.join(names)})")
        objects = found.get("children", [])
    return found


def _search(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        below = _search(o.get("children", []), name)
        if below is not None:
            return below
    return None


def shine(button):
    button["components"].append({"class": "Shining", "fields": {"width": 0.25, "shiningTime": 1}})


def decorate(objects):
    shine(find(objects, "Canvas", "StartPanel", "PlayButton"))
    shine(find(objects, "Canvas", LOGIN, "ClaimButton"))
    # The loading panel's own bar: a track, and the flames that fill it as the scene loads.
    panel = find(objects, "Canvas", "LoadingPanel")
    panel["components"].append(image([0.05, 0.06, 0.09, 1]))
    fill = node("Fill", [rect([0, 0.5], (260, 0), (520, 22)),
                         {"class": "Image", "fields": {"color": [1, 1, 1, 1],
                                                       "sprite": "Hud/flames",
                                                       "fillMethod": "Horizontal"}},
                         {"class": "FireLoading", "fields": {"speed": 0.004}}])
    panel["children"] = panel.get("children", []) + [
        node("Label", [rect([0.5, 0.5], (0, 20), (600, 60)), text("Loading...", 36)]),
        node("Bar", [rect([0.5, 0.5], (0, -50), (520, 22)), image([1, 1, 1, 0.15])], [fill]),
        node("Spinner", [rect([1, 0], (-80, 80), (64, 64)), image([1, 1, 1, 0.9], "Hud/wheel"),
                         {"class": "UIrotate", "fields": {"RotationSpeed": -240}}]),
    ]
    for c in panel["components"]:
        if c["class"] == "LoadingOverlay":
            c.setdefault("fields", {})["progressBar"] = ref("Canvas/LoadingPanel/Bar/Fill")
