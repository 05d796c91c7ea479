"""Shared pieces of the Blender scripts that author the game's model files (make-*-models.py).

Shapes are given in the game's frame (x right, y up, z forward, metres); every part is one
object with one material, named after the game material it is drawn with. The files carry no
texture coordinates: the game maps them as it maps its primitives (one repeat a metre).
"""
import math
import pathlib
import random

import bmesh
import bpy
from mathutils import Matrix, Vector


def to_blender(x, y, z):
    # The exporter turns Blender's Z-up into glTF's Y-up; the game reads glTF's x mirrored.
    return (-x, -z, y)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name):
    return bpy.data.materials.get(name) or bpy.data.materials.new(name)


def new_part(name, material_name, bm, smooth=False, bevel=0.0):
    """An object from a bmesh built in the game's frame."""
    for v in bm.verts:
        v.co = Vector(to_blender(*v.co))
    # The frame change is a mirror: turn the faces back outward.
    bmesh.ops.reverse_faces(bm, faces=bm.faces[:])
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    if bevel > 0:
        mod = obj.modifiers.new("round", "BEVEL")
        mod.width = bevel
        mod.segments = 2
        mod.limit_method = "ANGLE"
    obj.data.materials.append(material(material_name))
    for poly in obj.data.polygons:
        poly.use_smooth = smooth
    return obj


def place(bm, geom_verts, centre=(0, 0, 0), turn=(0, 0, 0)):
    """Turns (Euler degrees about x, y, z of the game's frame) and moves freshly made verts."""
    rot = (Matrix.Rotation(math.radians(turn[1]), 4, "Y") @
           Matrix.Rotation(math.radians(turn[0]), 4, "X") @
           Matrix.Rotation(math.radians(turn[2]), 4, "Z"))
    bmesh.ops.transform(bm, matrix=Matrix.Translation(centre) @ rot, verts=geom_verts)


def box(bm, size, centre=(0, 0, 0), top=(1.0, 1.0), top_shift=0.0, turn=(0, 0, 0)):
    """A box `size` (x, y, z), its top face scaled by `top` (x, z) and moved `top_shift`
    along z: leaning windscreens, tapering posts."""
    made = bmesh.ops.create_cube(bm, size=1.0)["verts"]
    for v in made:
        x, y, z = v.co.x * size[0], v.co.y * size[1], v.co.z * size[2]
        if v.co.y > 0:
            x *= top[0]
            z = z * top[1] + top_shift
        v.co = Vector((x, y, z))
    place(bm, made, centre, turn)
    return made


def cylinder(bm, bottom, top, height, centre=(0, 0, 0), segments=12, turn=(0, 0, 0)):
    """Upright (along y) with diameters `bottom` and `top`, centred on `centre`; a top of 0
    makes a cone."""
    made = bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments,
                                 radius1=bottom / 2, radius2=top / 2, depth=height)["verts"]
    # create_cone stands along z: stand it along y.
    bmesh.ops.rotate(bm, cent=(0, 0, 0), matrix=Matrix.Rotation(math.radians(-90), 3, "X"),
                     verts=made)
    place(bm, made, centre, turn)
    return made


def blob(bm, size, centre=(0, 0, 0), detail=2, rough=0.0, seed=0, flat_below=None):
    """A ball of diameters `size`, its surface pushed in and out by up to `rough` (a share of
    the radius); `flat_below` cuts it flat at that height of the ball (-1..1), for mounds."""
    made = bmesh.ops.create_icosphere(bm, subdivisions=detail, radius=0.5)["verts"]
    rnd = random.Random(seed)
    for v in made:
        bump = 1 + rough * (rnd.random() * 2 - 1)
        p = v.co * bump
        if flat_below is not None and p.y < flat_below * 0.5:
            p.y = flat_below * 0.5
        v.co = Vector((p.x * size[0], p.y * size[1], p.z * size[2]))
    place(bm, made, centre)
    return made


def part(name, material_name, *shapes, smooth=False, bevel=0.0):
    """One object of the given shapes, each a function filling a bmesh."""
    bm = bmesh.new()
    for shape in shapes:
        shape(bm)
    bmesh.ops.remove_doubles(bm, verts=bm.verts[:], dist=1e-5)
    return new_part(name, material_name, bm, smooth=smooth, bevel=bevel)


def triangles():
    """Triangles of every mesh in the scene once its modifiers are applied."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    count = 0
    for obj in bpy.context.scene.objects:
        if obj.type != "MESH":
            continue
        mesh = obj.evaluated_get(depsgraph).to_mesh()
        count += sum(len(p.vertices) - 2 for p in mesh.polygons)
        obj.evaluated_get(depsgraph).to_mesh_clear()
    return count


def export(path, budget):
    """Writes the scene as a glTF binary and says its size; more triangles than `budget` stop
    the script."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    count = triangles()
    if count > budget:
        raise SystemExit(f"{path}: {count} triangles, more than the {budget} allowed")
    bpy.ops.export_scene.gltf(filepath=str(path), export_format="GLB", export_apply=True,
                              export_yup=True, export_materials="EXPORT",
                              export_texcoords=False)
    print(f"{path}: {count} triangles")
    return count
