"""Writes data/models/cars/*.glb: car bodies with rounded panels, one mesh per part.

Authoring only, never needed to build or test; the files are committed. Run from the
repository root:

    blender -b --factory-startup --python scripts/make-car-models.py

(Debian's blender and python3-numpy; the glTF exporter needs numpy.) Each part's material is
named after the game's material it is drawn with ("body" is the car's own paint); the parts sit
around the car's origin as the car's colliders and wheels expect (data/carlooks.json), facing
forward. Shapes are given in the game's frame (x right, y up, z forward).
"""
import pathlib

import bmesh
import bpy

OUT = pathlib.Path("data/models/cars")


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


def export(name, build):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    build()
    OUT.mkdir(parents=True, exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=str(OUT / f"{name}.glb"), export_format="GLB",
                              export_apply=True, export_yup=True, export_materials="EXPORT")


for look, recipe in (("Hatchback", hatchback), ("Pickup", pickup), ("Muscle", muscle),
                     ("Supercar", supercar), ("Estate", estate)):
    export(look, recipe)
