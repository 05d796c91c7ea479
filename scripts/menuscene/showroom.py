"""The showroom's polished stand top: a mirror under the car, so the car on show stands on its
own reflection."""

from menuscene.garage import STAND


def world():
    # A thin disc just over the stand's top (which is at y = 0), a little inside its rim.
    return [{"name": "StandMirror", "position": [STAND[0], 0.0, STAND[2]], "components": [
        {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [6.2, 0.02, 6.2],
                                             "sharedMaterial": "PolishedStand",
                                             "castShadows": False}},
        {"class": "MirrorReflection", "fields": {"m_TextureSize": 256}}]}]
