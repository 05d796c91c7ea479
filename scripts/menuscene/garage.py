"""The garage: the showroom with the car on its stand and the orbiting camera, the car list,
the stat bars, the buy and unlock buttons and the colour choice (each car has its own paint
material, so painting one car leaves the others alone). Also writes the showroom's
car templates, data/prefabs/showroom/Car_N.json: the game's cars, held still on the stand."""

import json
import pathlib

from uikit import *  # noqa: F401,F403
from menuscene.common import CLICK, button, canvas, closer, menu
from menuscene.screens import message_popup

PREFABS = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "prefabs"
CARS = 18
FIRST_MONSTER_TRUCK = 10
# Coins: 500 to start, 250 to 500 a stunt level (three times that for a video), 2000 and more
# a login day. The first car is a few levels away; the monster trucks are the long goal.
PRICES = [0, 1500, 2500, 3500, 5000, 6500, 8000, 10000, 12000, 14000,
          20000, 22500, 25000, 27500, 30000, 35000, 40000, 50000]
if len(PRICES) != CARS or PRICES[0] != 0 or any(p <= 0 for p in PRICES[1:]):
    raise SystemExit("garage.py: PRICES needs one price per car, 0 for car 0 and more for the rest")
MATERIALS = PREFABS.parent / "materials.json"
# The colours the player can paint a car (red, blue, yellow, green, black, white); the alpha is
# how much the body reflects.
PAINTS = [[0.8, 0.08, 0.06, 0.4], [0.08, 0.25, 0.8, 0.4], [0.95, 0.75, 0.05, 0.4],
          [0.1, 0.6, 0.2, 0.4], [0.05, 0.05, 0.06, 0.4], [0.92, 0.92, 0.92, 0.4]]
STAND = (0, 0, 0)
SPAWN_HEIGHT = 0.95  # m above the stand's top: the wheels rest on it


def paint(material):
    for entry in json.loads(MATERIALS.read_text())["materials"]:
        if entry["name"] == material:
            return entry["color"]
    raise SystemExit(f"{MATERIALS}: no material {material}")


def car_look(car, field):
    prefab = json.loads((PREFABS / "cars" / f"Car_{car}.json").read_text())
    for component in prefab["object"]["components"]:
        if component["class"] == "CarLook" and field in component.get("fields", {}):
            return component["fields"][field]
    raise SystemExit(f"data/prefabs/cars/Car_{car}.json: no CarLook with a {field}")


def body_material(car):
    return car_look(car, "bodyMaterial")


def write_showroom_cars():
    out = PREFABS / "showroom"
    out.mkdir(exist_ok=True)
    for car in range(CARS):
        template = {"object": {"prefab": f"cars/Car_{car}", "name": "ShowroomCar", "components": [
            {"class": "Rigidbody", "fields": {"isKinematic": True}},
            # The paint reflects the showroom around it, one cube face a frame.
            {"class": "RealtimeCubemap", "fields": {"oneFacePerFrame": True}}]}}
        (out / f"Car_{car}.json").write_text(json.dumps(template, indent=2) + "\n")


def mesh(name, shape, size, material, position, shadows=True):
    return {"name": name, "position": list(position), "components": [
        {"class": "MeshRenderer", "fields": {"mesh": shape, "size": list(size),
                                             "sharedMaterial": material, "castShadows": shadows}}]}


def world():
    write_showroom_cars()
    stand = mesh("Stand", "Cylinder", (6.5, 0.3, 6.5), "Metal", (STAND[0], -0.15, STAND[2]))
    stand["components"].append({"class": "BoxCollider", "fields": {"size": [6.5, 0.3, 6.5]}})
    return [
        {"name": "ShowroomCamera", "tag": "MainCamera", "position": [0, 2, -7], "components": [
            {"class": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 600}},
            {"class": "RotateCamera", "fields": {
                "target": {"ref": "Showroom/Spawn"}, "distance": 9, "height": 2.4,
                "aimHeight": -1.1}}]},
        {"name": "Sun", "rotation": [50, 140, 0], "components": [
            {"class": "Light", "fields": {"intensity": 1.0, "shadows": True}}]},
        {"name": "Environment", "components": [{"class": "SceneEnvironment", "fields": {
            "skybox": "Sky_Day", "fog": True, "fogStartDistance": 60, "fogEndDistance": 400}}]},
        {"name": "Showroom", "children": [
            mesh("Floor", "Plane", (300, 1, 300), "Concrete", (0, -0.3, 0), False),
            stand,
            mesh("Rim", "Cylinder", (7, 0.12, 7), "Kerb", (STAND[0], -0.26, STAND[2])),
            {"name": "Spawn", "position": [STAND[0], SPAWN_HEIGHT, STAND[2]], "rotation": [0, 150, 0]},
        ]},
    ]


def thumbnail(car):
    tint = paint(body_material(car))[:3] + [1]
    path = f"Garage/CarList/Content/Car{car}"
    badge = node("Monster", [rect([1, 1], (-30, -14), (56, 22)), image(RED)],
                 [label("4x4", 16)], active=False)
    return node(f"Car{car}", [rect(size=(110, 96)), image(BAR),
                              {"class": "Button", "fields": {"onClick": [
                                  [canvas(path), "ItemSelectCar", "SelectCar"], CLICK]}},
                              {"class": "ItemSelectCar", "fields": {
                                  "imageSelected": canvas(path + "/Selected"),
                                  "imageLock": canvas(path + "/Lock"),
                                  "imageMonter": canvas(path + "/Monster")}}], [
        # The car's own body, drawn from its model by scripts/make-car-models.py.
        node("Icon", [rect(CENTER, (0, 6), (88, 88)),
                      image(tint, "Hud/Cars/" + car_look(car, "look"), False)]),
        label(str(car + 1), 18, WHITE, "Number", anchor=BOTTOM_LEFT, pos=(16, 14), size=(30, 24)),
        node("Lock", [rect(CENTER, (26, -20), (36, 36)), image(WHITE, "lock", False)]),
        node("Selected", [rect(stretch=True), image(GOLD, "frame", False)], active=False),
        badge,
    ])


def stat(name, caption, y):
    return node(name, [rect(TOP, (0, y), (300, 40))], [
        label(caption, 18, [0.8, 0.84, 0.9, 1], "Caption", anchor=[0, 0.5], pos=(60, 0),
              size=(120, 30)),
        node("Back", [rect([1, 0.5], (-85, 0), (160, 16)), image([1, 1, 1, 0.15])]),
        node("Fill", [rect([1, 0.5], (-85, 0), (160, 16)),
                      {"class": "Image", "fields": {"color": GOLD, "fillAmount": 0,
                                                    "fillMethod": "Horizontal"}}]),
    ])


def garage():
    strip = node("CarList", [rect(BOTTOM, (60, 75), (980, 110)), image([0, 0, 0, 0.35]),
                             {"class": "ScrollRect", "fields": {
                                 "content": canvas("Garage/CarList/Content"), "vertical": False}}], [
        node("Content", [rect([0, 0.5], (0, 0), (100, 110)),
                         {"class": "GridLayoutGroup", "fields": {
                             "cellSize": [110, 96, 0], "spacing": [10, 0, 0], "paddingLeft": 10,
                             "paddingTop": 7, "constraint": "FixedRowCount", "constraintCount": 1,
                             "fitContent": True}}],
             [thumbnail(car) for car in range(CARS)]),
    ])
    strip["children"][0]["components"][0]["fields"]["pivot"] = [0, 0.5, 0]
    swatches = [button(f"Paint{i}", (-125 + 50 * i, 0), (40, 40), colour[:3] + [1], "",
                       [menu("ChangeColor", i)], sprite="circle") for i, colour in enumerate(PAINTS)]
    return node("Garage", [rect(stretch=True)], [
        label("GARAGE", 44, GOLD, "Title", anchor=TOP, pos=(0, -50), size=(500, 60)),
        button("Previous", (70, -40), (90, 90), BAR, "", [menu("PreviousCar")], [0, 0.5],
               "circle", children=[node("Arrow", [rect(CENTER, (0, 0), (50, 50)),
                                                  image(WHITE, "arrow_left", False)])]),
        button("Next", (-70, -40), (90, 90), BAR, "", [menu("NextCar")], [1, 0.5], "circle",
               children=[node("Arrow", [rect(CENTER, (0, 0), (50, 50)),
                                        image(WHITE, "arrow_right", False)])]),
        node("Stats", [rect(TOP_RIGHT, (-190, -190), (320, 160)), image(BAR)], [
            stat("Speed", "SPEED", -30), stat("Acceleration", "ACCEL", -80),
            stat("Control", "CONTROL", -130)]),
        node("Colours", [rect(TOP_RIGHT, (-190, -310), (320, 60)), image(BAR)], swatches),
        button("PlayButton", (0, 205), (260, 80), GREEN, "SELECT", [menu("SelectCar")], BOTTOM,
               font=34, sound=None),
        button("BuyButton", (-150, 205), (260, 80), ORANGE, "", [menu("BuyVehicle")], BOTTOM,
               children=[node("Coin", [rect([0, 0.5], (40, 0), (44, 44)), image(WHITE, "coin", False)]),
                         label("0", 32, WHITE, "Price", anchor=CENTER, pos=(25, 0), size=(170, 60))]),
        button("WatchAdsButton", (150, 205), (260, 80), BLUE, "", [menu("WatchAdsUnlockCar")], BOTTOM,
               children=[node("Video", [rect([0, 0.5], (40, 0), (44, 44)), image(WHITE, "play", False)]),
                         label("0", 30, WHITE, "Count", anchor=CENTER, pos=(0, 0), size=(60, 50)),
                         label("/", 30, WHITE, "Slash", anchor=CENTER, pos=(35, 0), size=(20, 50)),
                         label("0", 30, WHITE, "Max", anchor=CENTER, pos=(70, 0), size=(60, 50))]),
        strip,
        node("Hand", [rect(BOTTOM, (0, 150), (70, 70)), image(WHITE, "pointer", False)],
             active=False),
    ], active=False)


def hud():
    return [garage()]


def popups():
    return [
        message_popup("NotEnoughCoins", "NOT ENOUGH COINS",
                      "Win levels or watch a video for 1000 coins.", [
                          button("VideoButton", (-120, -100), (220, 66), GREEN, "+1000 VIDEO",
                                 [menu("WatchAdsGet200Coin", 2), closer("NotEnoughCoins")], font=24),
                          button("OkButton", (120, -100), (200, 66), GREY, "OK",
                                 [closer("NotEnoughCoins")])], title_color=RED),
        message_popup("CarUnlocked", "CAR UNLOCKED!", "It is yours. Take it for a drive!", [
            button("OkButton", (0, -100), (200, 66), GREEN, "GREAT", [closer("CarUnlocked")])]),
    ]


FIELDS = {
    "MainMenuManager": {
        "MainMenuCar": canvas("Garage"),
        "CameraScript": {"ref": "ShowroomCamera"},
        "PlayerVehicles": [f"showroom/Car_{car}" for car in range(CARS)],
        "SpawnObject": {"ref": "Showroom/Spawn"},
        "CarUnlockingPoints": PRICES,
        "PlayBTN": canvas("Garage/PlayButton"),
        "BuyBTN": canvas("Garage/BuyButton"),
        "vehiclePrice": canvas("Garage/BuyButton/Price"),
        "ColorSelectionPanel": canvas("Garage/Colours"),
        "insufficeintCoinsPanel": canvas("NotEnoughCoins"),
        "buySuccessCoinsPanel": canvas("CarUnlocked"),
        "btnWatchAdsUnlockCar": canvas("Garage/WatchAdsButton"),
        "txtCurrentCountWatchAds": canvas("Garage/WatchAdsButton/Count"),
        "txtMaxCountWatchAds": canvas("Garage/WatchAdsButton/Max"),
        "imageFillSpeed": canvas("Garage/Stats/Speed/Fill"),
        "imageFillAcelerate": canvas("Garage/Stats/Acceleration/Fill"),
        "imageFillControl": canvas("Garage/Stats/Control/Fill"),
        "listCar": [canvas(f"Garage/CarList/Content/Car{car}") for car in range(CARS)],
        "CarsMAterial": [body_material(car) for car in range(CARS)],
        "Colors": PAINTS,
    },
    "UIManager": {
        "handUnlockCar": canvas("Garage/Hand"),
    },
}
