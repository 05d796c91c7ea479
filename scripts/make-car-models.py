"""Writes data/models/cars/*.glb, car bodies with rounded panels, one mesh per part, and
data/models/cars/Wheel.glb and MonsterWheel.glb, the wheels every look stretches to its size,
and data/resources/Hud/Cars/<look>.png, the garage's picture of every look in
data/carlooks.json with its wheels, drawn white where the paint goes so that
the garage can tint it with the car's colour.

Authoring only, never needed to build or test; the files are committed. Run from the
repository root:

    blender -b --factory-startup --python scripts/make-car-models.py

(Debian's blender and python3-numpy; the glTF exporter needs numpy.) Each part's material is
named after the game's material it is drawn with ("body" is the car's own paint); the parts sit
around the car's origin as the car's colliders and wheels expect (data/carlooks.json), facing
forward. Shapes are given in the game's frame (x right, y up, z forward).
"""
import json
import pathlib
import sys

import bpy

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from modelkit import box, cylinder, export, part, place, reset, to_blender  # noqa: E402

OUT = pathlib.Path("data/models/cars")
ICONS = pathlib.Path("data/resources/Hud/Cars")
LOOKS = pathlib.Path("data/carlooks.json")
# How each game material shows in a garage picture: paint white (tinted later), the rest dark.
ICON_COLOURS = {"body": (1, 1, 1), "CarGlass": (0.12, 0.15, 0.2), "CarTrim": (0.1, 0.1, 0.11),
                "Metal": (0.55, 0.56, 0.6), "HeadLight": (1, 0.95, 0.8),
                "TailLight": (0.9, 0.1, 0.1), "Tyre": (0.06, 0.06, 0.07), "Rim": (0.7, 0.7, 0.74)}


def panel(name, material, size, centre, top=(1.0, 1.0), top_shift=0.0, bevel=0.04):
    """A rounded box: see modelkit.box."""
    return part(name, material, lambda bm: box(bm, size, centre, top, top_shift), bevel=bevel)


def lights(front_z, rear_z, y, half_width):
    for side, x in (("L", -half_width), ("R", half_width)):
        panel("HeadLight" + side, "HeadLight", (0.3, 0.12, 0.06), (x, y, front_z), bevel=0.01)
        panel("TailLight" + side, "TailLight", (0.28, 0.1, 0.06), (x, y, rear_z), bevel=0.01)


def hatchback():
    panel("Body", "body", (1.56, 0.5, 3.8), (0, -0.22, 0.05), bevel=0.08)
    panel("Hood", "body", (1.5, 0.14, 1.0), (0, 0.08, 1.35), top=(0.96, 0.9), top_shift=-0.05)
    panel("Cabin", "CarGlass", (1.4, 0.52, 2.1), (0, 0.34, -0.35), top=(0.9, 0.72),
          top_shift=-0.12)
    panel("Roof", "body", (1.28, 0.07, 1.5), (0, 0.63, -0.48), bevel=0.03)
    panel("Bumper", "CarTrim", (1.6, 0.2, 0.2), (0, -0.4, 1.98))
    panel("RearBumper", "CarTrim", (1.6, 0.2, 0.2), (0, -0.4, -1.88))
    lights(1.96, -1.86, -0.1, 0.52)


def pickup():
    panel("Body", "body", (1.7, 0.6, 4.5), (0, -0.15, 0), bevel=0.07)
    panel("Hood", "body", (1.66, 0.2, 1.3), (0, 0.22, 1.45), top=(0.97, 0.94))
    panel("Cabin", "CarGlass", (1.5, 0.62, 1.45), (0, 0.46, 0.15), top=(0.92, 0.8),
          top_shift=-0.06)
    panel("Roof", "body", (1.44, 0.08, 1.15), (0, 0.8, 0.08), bevel=0.03)
    # The open bed: a floor and three low walls behind the cab.
    panel("BedFloor", "CarTrim", (1.5, 0.06, 1.7), (0, 0.17, -1.3), bevel=0.0)
    panel("BedLeft", "body", (0.1, 0.3, 1.8), (-0.8, 0.3, -1.3), bevel=0.02)
    panel("BedRight", "body", (0.1, 0.3, 1.8), (0.8, 0.3, -1.3), bevel=0.02)
    panel("Tailgate", "body", (1.7, 0.3, 0.1), (0, 0.3, -2.2), bevel=0.02)
    panel("Bumper", "Metal", (1.76, 0.22, 0.22), (0, -0.42, 2.28))
    panel("RearBumper", "Metal", (1.76, 0.22, 0.22), (0, -0.42, -2.28))
    lights(2.26, -2.26, 0.05, 0.58)


def muscle():
    panel("Body", "body", (1.78, 0.5, 4.6), (0, -0.25, 0), bevel=0.06)
    panel("Hood", "body", (1.7, 0.14, 1.8), (0, 0.05, 1.3), top=(0.98, 0.95))
    panel("Scoop", "CarTrim", (0.5, 0.12, 0.7), (0, 0.17, 1.2), top=(0.8, 0.6), top_shift=-0.1)
    panel("Cabin", "CarGlass", (1.44, 0.42, 1.7), (0, 0.26, -0.45), top=(0.88, 0.62),
          top_shift=-0.16)
    panel("Roof", "body", (1.26, 0.06, 1.0), (0, 0.48, -0.6), bevel=0.03)
    panel("Spoiler", "CarTrim", (1.6, 0.05, 0.3), (0, 0.2, -2.2), bevel=0.01)
    panel("Bumper", "Metal", (1.82, 0.16, 0.16), (0, -0.42, 2.32))
    panel("RearBumper", "Metal", (1.82, 0.16, 0.16), (0, -0.42, -2.32))
    lights(2.31, -2.31, -0.12, 0.62)


def supercar():
    panel("Body", "body", (1.84, 0.42, 4.4), (0, -0.32, 0), top=(0.96, 0.96), bevel=0.08)
    panel("Nose", "body", (1.78, 0.14, 1.3), (0, -0.06, 1.45), top=(0.9, 0.6), top_shift=-0.35)
    panel("Cabin", "CarGlass", (1.36, 0.34, 1.7), (0, 0.05, -0.25), top=(0.82, 0.5),
          top_shift=-0.2)
    panel("Intake", "CarTrim", (0.12, 0.22, 0.9), (-0.9, -0.2, -0.6), bevel=0.01)
    panel("IntakeR", "CarTrim", (0.12, 0.22, 0.9), (0.9, -0.2, -0.6), bevel=0.01)
    panel("Wing", "CarTrim", (1.7, 0.05, 0.34), (0, 0.12, -2.05), bevel=0.01)
    panel("Diffuser", "CarTrim", (1.6, 0.12, 0.2), (0, -0.46, -2.18))
    lights(2.1, -2.18, -0.18, 0.64)


def estate():
    panel("Body", "body", (1.6, 0.52, 4.5), (0, -0.2, 0), bevel=0.07)
    panel("Hood", "body", (1.54, 0.12, 1.1), (0, 0.1, 1.6), top=(0.97, 0.9), top_shift=-0.04)
    panel("Cabin", "CarGlass", (1.42, 0.5, 2.9), (0, 0.33, -0.45), top=(0.92, 0.86),
          top_shift=-0.1)
    panel("Roof", "body", (1.3, 0.07, 2.5), (0, 0.6, -0.55), bevel=0.03)
    panel("RoofBarL", "Metal", (0.05, 0.05, 2.2), (-0.55, 0.67, -0.55), bevel=0.0)
    panel("RoofBarR", "Metal", (0.05, 0.05, 2.2), (0.55, 0.67, -0.55), bevel=0.0)
    panel("Bumper", "CarTrim", (1.64, 0.2, 0.2), (0, -0.38, 2.28))
    panel("RearBumper", "CarTrim", (1.64, 0.2, 0.2), (0, -0.38, -2.28))
    lights(2.26, -2.26, -0.05, 0.54)


def sedan():
    panel("Body", "body", (1.56, 0.5, 4.1), (0, -0.22, 0), bevel=0.08)
    panel("Hood", "body", (1.48, 0.12, 1.2), (0, 0.09, 1.4), top=(0.97, 0.9), top_shift=-0.04)
    panel("Trunk", "body", (1.48, 0.1, 0.8), (0, 0.08, -1.6), top=(0.97, 0.9), top_shift=0.03)
    panel("Cabin", "CarGlass", (1.4, 0.46, 2.0), (0, 0.37, -0.2), top=(0.88, 0.66),
          top_shift=-0.05)
    panel("Roof", "body", (1.22, 0.07, 1.3), (0, 0.62, -0.25), bevel=0.03)
    panel("Grille", "CarTrim", (0.9, 0.14, 0.05), (0, -0.14, 2.06), bevel=0.01)
    for side, x in (("L", -0.8), ("R", 0.8)):
        panel("Mirror" + side, "body", (0.16, 0.1, 0.14), (x, 0.22, 0.75), bevel=0.02)
    panel("Bumper", "CarTrim", (1.6, 0.2, 0.2), (0, -0.4, 2.06))
    panel("RearBumper", "CarTrim", (1.6, 0.2, 0.2), (0, -0.4, -2.06))
    lights(2.05, -2.05, -0.08, 0.54)


def sport():
    panel("Body", "body", (1.7, 0.42, 4.3), (0, -0.31, 0), top=(0.97, 0.97), bevel=0.08)
    panel("Nose", "body", (1.64, 0.16, 1.4), (0, -0.02, 1.4), top=(0.92, 0.7), top_shift=-0.3)
    panel("Cabin", "CarGlass", (1.3, 0.36, 1.7), (0, 0.08, -0.35), top=(0.84, 0.56),
          top_shift=-0.12)
    panel("Roof", "body", (1.1, 0.05, 0.9), (0, 0.27, -0.45), bevel=0.02)
    panel("Spoiler", "CarTrim", (1.6, 0.05, 0.36), (0, 0.3, -1.95), bevel=0.01)
    for side, x in (("L", -0.55), ("R", 0.55)):
        panel("SpoilerLeg" + side, "CarTrim", (0.06, 0.34, 0.16), (x, 0.1, -1.95), bevel=0.0)
        panel("Skirt" + side, "CarTrim", (0.06, 0.12, 2.4), (x * 1.58, -0.46, 0), bevel=0.01)
    panel("Bumper", "CarTrim", (1.7, 0.16, 0.16), (0, -0.46, 2.15))
    panel("Diffuser", "CarTrim", (1.5, 0.12, 0.2), (0, -0.44, -2.15))
    lights(2.13, -2.15, -0.22, 0.6)


def monster_truck():
    panel("Chassis", "CarTrim", (1.5, 0.3, 3.6), (0, -1.0, 0), bevel=0.02)
    for name, z in (("AxleFront", 1.55), ("AxleRear", -1.55)):
        part(name, "Metal",
             lambda bm, z=z: cylinder(bm, 0.16, 0.16, 2.2, (0, -1.1, z), segments=8,
                                      turn=(0, 0, 90)))
        for x in (-0.5, 0.5):
            # Tall springs between the axle and the body: the lift a monster truck shows.
            part("Shock", "Metal",
                 lambda bm, x=x, z=z: cylinder(bm, 0.14, 0.14, 0.8, (x, -0.7, z), segments=6))
    panel("Body", "body", (2.0, 0.62, 4.0), (0, -0.4, 0), bevel=0.1)
    panel("Hood", "body", (1.9, 0.14, 1.3), (0, -0.02, 1.3), top=(0.96, 0.9), top_shift=-0.05)
    panel("Cabin", "CarGlass", (1.76, 0.6, 1.7), (0, 0.2, -0.3), top=(0.92, 0.8),
          top_shift=-0.08)
    panel("Roof", "body", (1.66, 0.08, 1.45), (0, 0.53, -0.35), bevel=0.03)
    panel("LightBar", "CarTrim", (1.2, 0.1, 0.14), (0, 0.63, 0.25), bevel=0.01)
    for side, x in (("L", -0.45), ("R", 0.45)):
        panel("RoofLamp" + side, "HeadLight", (0.22, 0.14, 0.06), (x, 0.63, 0.33), bevel=0.01)
        part("Exhaust" + side, "Metal",
             lambda bm, x=x: cylinder(bm, 0.12, 0.1, 1.2, (x * 2.1, 0.4, -0.9), segments=8))
    panel("RollBar", "Metal", (1.9, 0.12, 0.12), (0, 0.65, -1.3), bevel=0.02)
    panel("Bumper", "Metal", (2.1, 0.26, 0.26), (0, -0.65, 2.1))
    panel("RearBumper", "Metal", (2.1, 0.26, 0.26), (0, -0.65, -2.1))
    lights(2.01, -2.01, -0.3, 0.7)


RECIPES = {"Hatchback": hatchback, "Pickup": pickup, "Muscle": muscle, "Supercar": supercar,
           "Estate": estate, "Sedan": sedan, "Sport": sport, "MonsterTruck": monster_truck}
BODY_BUDGET = 3000  # triangles of a car body: the game renders in software


def road_wheel(prefix, centre, width, diameter):
    """A tyre with a rim and spokes turning about x, `width` wide and `diameter` across."""
    x, y, z = centre

    def scaled(bm, made):
        for v in made:
            v.co.x *= width
            v.co.y *= diameter
            v.co.z *= diameter
            v.co += type(v.co)((x, y, z))

    def shape(fn):
        return lambda bm: scaled(bm, fn(bm))

    part(prefix + "Tyre", "Tyre",
         shape(lambda bm: cylinder(bm, 1, 1, 0.86, segments=20, turn=(0, 0, 90))),
         shape(lambda bm: cylinder(bm, 0.9, 0.9, 1.0, segments=20, turn=(0, 0, 90))))
    part(prefix + "Rim", "Rim",
         shape(lambda bm: cylinder(bm, 0.62, 0.62, 1.04, segments=14, turn=(0, 0, 90))))
    part(prefix + "Spokes", "Metal",
         *[shape(lambda bm, a=a: box(bm, (1.08, 0.54, 0.08), turn=(a, 0, 0)))
           for a in (0, 60, 120)])


def monster_wheel(prefix, centre, width, diameter):
    """A road wheel with deep tread blocks round it."""
    x, y, z = centre
    road_wheel(prefix, centre, width, diameter * 0.9)

    def treads(bm):
        for i in range(12):
            a = i * 30
            made = box(bm, (0.9, 0.08, 0.16), (0, 0.47, 0))
            for v in made:
                v.co.x *= width
                v.co.y *= diameter
                v.co.z *= diameter
            place(bm, made, (x, y, z), (a, 0, 0))

    part(prefix + "Tread", "Tyre", treads)


WHEELS = {"Wheel": road_wheel, "MonsterWheel": monster_wheel}
WHEEL_BUDGET = 400


def wheels(look):
    make = WHEELS[pathlib.Path(look["wheel"]["model"]).stem]
    d, w = look["wheel"]["diameter"], look["wheel"]["width"]
    for name, position in look["wheels"].items():
        make(name, position, w, d)


def icon(name, look):
    for mat in bpy.data.materials:
        colour = ICON_COLOURS.get(mat.name, (0.5, 0.5, 0.5))
        mat.diffuse_color = (*colour, 1)
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "MATERIAL"
    scene.display.shading.show_shadows = False
    scene.render.resolution_x = scene.render.resolution_y = 128
    scene.render.film_transparent = True
    camera = bpy.data.cameras.new("Icon")
    camera.type = "ORTHO"
    camera.ortho_scale = 6.2 if name == "MonsterTruck" else 5.4
    eye = bpy.data.objects.new("Icon", camera)
    scene.collection.objects.link(eye)
    # From the left, a little ahead and above: the side and a glimpse of the nose show.
    eye.location = to_blender(-10, 2.6, 3.6)
    direction = -eye.location.normalized()
    eye.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()
    scene.camera = eye
    ICONS.mkdir(parents=True, exist_ok=True)
    scene.render.filepath = str(ICONS / f"{name}.png")
    bpy.ops.render.render(write_still=True)


def build(name, look):
    reset()
    RECIPES[name]()
    export(OUT / f"{name}.glb", BODY_BUDGET)
    wheels(look)
    icon(name, look)


reset()
for wheel, make in WHEELS.items():
    # One metre across and one wide: each look stretches it to its own size.
    reset()
    make("", (0, 0, 0), 1, 1)
    export(OUT / f"{wheel}.glb", WHEEL_BUDGET)
for entry in json.loads(LOOKS.read_text())["looks"]:
    if entry["name"] not in RECIPES:
        raise SystemExit(f"{LOOKS}: look {entry['name']} has no recipe in this script")
    build(entry["name"], entry)
