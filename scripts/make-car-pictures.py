#!/usr/bin/env python3
"""Draws the garage cars' pictures under data/resources/ImageCar/ as Car_<number>.png.

Each picture is the side view of the car's body style in its paint colour, read from the car
templates (data/prefabs/cars/Car_<n>.json: look and body material) and data/materials.json.
The online derby shows the player's car with it. Run from anywhere after changing a car.
"""

import importlib.util
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
_spec = importlib.util.spec_from_file_location("hud", ROOT / "scripts" / "make-hud-sprites.py")
hud = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(hud)

GLASS = (40, 52, 70)
TYRE = (26, 26, 30)
RIM = (190, 194, 200)

# Side views by body style: shell outline, window outline, wheel centres and radius.
STYLES = {
    "Sedan": ([(0.05, 0.64), (0.07, 0.52), (0.28, 0.48), (0.4, 0.34), (0.7, 0.34),
               (0.82, 0.48), (0.95, 0.52), (0.96, 0.66), (0.05, 0.68)],
              [(0.31, 0.48), (0.42, 0.38), (0.68, 0.38), (0.78, 0.48)], (0.26, 0.74), 0.1),
    "Sport": ([(0.04, 0.66), (0.06, 0.56), (0.32, 0.5), (0.46, 0.4), (0.66, 0.4),
               (0.86, 0.52), (0.97, 0.56), (0.97, 0.68), (0.04, 0.7)],
              [(0.38, 0.5), (0.48, 0.43), (0.64, 0.43), (0.78, 0.51)], (0.24, 0.74), 0.1),
    "MonsterTruck": ([(0.08, 0.5), (0.1, 0.38), (0.36, 0.36), (0.42, 0.2), (0.74, 0.2),
                      (0.8, 0.36), (0.92, 0.38), (0.93, 0.54), (0.08, 0.56)],
                     [(0.45, 0.35), (0.5, 0.25), (0.71, 0.25), (0.76, 0.35)], (0.25, 0.72), 0.17),
    "Hatchback": ([(0.1, 0.64), (0.1, 0.4), (0.22, 0.34), (0.58, 0.34), (0.72, 0.48),
                   (0.9, 0.52), (0.91, 0.66), (0.1, 0.68)],
                  [(0.14, 0.46), (0.24, 0.38), (0.56, 0.38), (0.67, 0.48)], (0.26, 0.74), 0.1),
    "Pickup": ([(0.04, 0.62), (0.04, 0.46), (0.48, 0.46), (0.5, 0.3), (0.72, 0.3),
                (0.8, 0.44), (0.96, 0.48), (0.96, 0.64), (0.04, 0.66)],
               [(0.53, 0.44), (0.55, 0.34), (0.7, 0.34), (0.76, 0.44)], (0.22, 0.72), 0.12),
    "Muscle": ([(0.03, 0.64), (0.04, 0.52), (0.34, 0.5), (0.44, 0.38), (0.66, 0.38),
                (0.78, 0.5), (0.97, 0.53), (0.97, 0.66), (0.03, 0.68)],
               [(0.38, 0.5), (0.46, 0.42), (0.64, 0.42), (0.73, 0.5)], (0.23, 0.74), 0.11),
    "Supercar": ([(0.03, 0.68), (0.04, 0.58), (0.36, 0.5), (0.5, 0.42), (0.64, 0.43),
                  (0.97, 0.6), (0.97, 0.7), (0.03, 0.72)],
                 [(0.42, 0.5), (0.51, 0.45), (0.62, 0.45), (0.74, 0.52)], (0.24, 0.75), 0.1),
    "Estate": ([(0.04, 0.64), (0.04, 0.4), (0.62, 0.38), (0.74, 0.5), (0.96, 0.53),
                (0.96, 0.66), (0.04, 0.68)],
               [(0.08, 0.48), (0.1, 0.42), (0.6, 0.42), (0.69, 0.5)], (0.24, 0.74), 0.1),
}


def picture(style, paint):
    shell, window, (wx, wy), radius = STYLES[style]
    rear, front = (wx, wy), (1 - wx, wy)
    shapes = [(paint, hud.polygon(shell)), (GLASS, hud.polygon(window))]
    for cx, cy in (rear, front):
        shapes += [(TYRE, hud.disc(cx, cy, radius)), (RIM, hud.disc(cx, cy, radius * 0.45))]
    return shapes


def main():
    materials = {m["name"]: m for m in json.loads((ROOT / "data" / "materials.json").read_text())[
        "materials"]}
    out = ROOT / "data" / "resources" / "ImageCar"
    out.mkdir(parents=True, exist_ok=True)
    for template in sorted((ROOT / "data" / "prefabs" / "cars").glob("Car_*.json")):
        components = json.loads(template.read_text())["object"]["components"]
        look = next(c["fields"] for c in components if c["class"] == "CarLook")
        colour = materials[look["bodyMaterial"]]["color"]
        paint = tuple(round(255 * c) for c in colour[:3])
        (out / (template.stem + ".png")).write_bytes(
            hud.png(hud.paint(picture(look["look"], paint))))


if __name__ == "__main__":
    main()
