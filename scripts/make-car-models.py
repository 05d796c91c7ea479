"""Writes data/models/cars/*.glb, car bodies with rounded panels, one mesh per part, and
data/resources/Hud/Cars/<look>.png, the garage's picture of every look in data/carlooks.json
(modelled or built from primitives) with its wheels, drawn white where the paint goes so that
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
import math
import pathlib

import bmesh
import bpy

OUT = pathlib.Path("data/models/cars")
ICONS = pathlib.Path("data/resources/Hud/Cars")
LOOKS = pathlib.Path("data/carlooks.json")
# How each game material shows in a garage picture: paint white (tinted later), the rest dark.
ICON_COLOURS = {"body": (1, 1, 1), "CarGlass": (0.12, 0.15, 0.2), "CarTrim": (0.1, 0.1, 0.11),
                "Metal": (0.55, 0.56, 0.6), "HeadLight": (1, 0.95, 0.8),
                "TailLight": (0.9, 0.1, 0.1), "Tyre": (0.06, 0.06, 0.07), "Rim": (0.7, 0.7, 0.74)}


def to_blender(x, y, z):
    # The exporter turns Blender's Z-up into glTF's Y-up; the game reads glTF's x mirrored.
    return (-x, -z, y)


def panel(name, material, size, centre, top=(1.0, 1.0), top_shift=0.0, bevel=0.04):
    """A box `size` (x, y, z) at `centre`, its top face scaled by `top` (x, z) and moved
    `top_shift` along z: windscreens and tails lean."""
    sx, sy, sz = size
    cx, cy, cz = centre
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    for v in bm.verts:
        x, y, z = v.co.x * sx, v.co.z * sy, v.co.y * sz  # cube's own axes to the game's frame
        if v.co.z > 0:
            x *= top[0]
            z = z * top[1] + top_shift
        v.co = to_blender(cx + x, cy + y, cz + z)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    if bevel > 0:
        mod = obj.modifiers.new("round", "BEVEL")
        mod.width = bevel
        mod.segments = 2
        mod.limit_method = "ANGLE"
    mat = bpy.data.materials.get(material) or bpy.data.materials.new(material)
    obj.data.materials.append(mat)
    for poly in obj.data.polygons:
        poly.use_smooth = False
    return obj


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


RECIPES = {"Hatchback": hatchback, "Pickup": pickup, "Muscle": muscle, "Supercar": supercar,
           "Estate": estate}


def primitive(part):
    """A part of a look built from the game's primitives (Box, Wedge, Cylinder)."""
    sx, sy, sz = part.get("size", [1, 1, 1])
    x, y, z = part.get("position", [0, 0, 0])
    shape = part.get("mesh", "Box")
    turn = part.get("rotation", [0, 0, 0])
    if shape == "Wedge":
        # Rising toward +z (toward -z once turned round), its bottom at y.
        rise = -1 if turn[1] == 180 else 1
        obj = panel(part["name"], part["material"], (sx, sy, sz), (x, y + sy / 2, z),
                    top=(1, 0.02), top_shift=rise * sz / 2, bevel=0)
    elif shape == "Cylinder":
        length = sy if turn[2] == 0 else sx
        obj = panel(part["name"], part["material"], (length, sx, sx), (x, y, z), bevel=0)
    else:
        obj = panel(part["name"], part["material"], (sx, sy, sz), (x, y, z), bevel=0.02)
    return obj


def wheels(look):
    d, w = look["wheel"]["diameter"], look["wheel"]["width"]
    for name, (x, y, z) in look["wheels"].items():
        for part, material, size in (("Tyre", "Tyre", d), ("Rim", "Rim", d * 0.62)):
            bpy.ops.mesh.primitive_cylinder_add(vertices=24, radius=size / 2,
                                                depth=w + (0.02 if part == "Rim" else 0),
                                                location=to_blender(x, y, z),
                                                rotation=(0, math.radians(90), 0))
            obj = bpy.context.active_object
            obj.name = name + part
            mat = bpy.data.materials.get(material) or bpy.data.materials.new(material)
            obj.data.materials.append(mat)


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
    bpy.ops.wm.read_factory_settings(use_empty=True)
    if name in RECIPES:
        RECIPES[name]()
        OUT.mkdir(parents=True, exist_ok=True)
        bpy.ops.export_scene.gltf(filepath=str(OUT / f"{name}.glb"), export_format="GLB",
                                  export_apply=True, export_yup=True, export_materials="EXPORT")
    else:
        for part in look["parts"]:
            primitive(part)
    wheels(look)
    icon(name, look)


for entry in json.loads(LOOKS.read_text())["looks"]:
    if "model" in entry and entry["name"] not in RECIPES:
        raise SystemExit(f"{LOOKS}: look {entry['name']} names a model this script does not make")
    build(entry["name"], entry)
