#!/usr/bin/env python3
"""Writes the online derby: data/scenes/DerbyModeOnline.json and its templates under
data/prefabs/online/ (the player's 18 cars, the five opponents, the floating bar with a name,
the health pickup, the rocket and the scoreboard card).

The match plays arena 5 of data/levels/derby/. Everything on the 1280 x 720 reference canvas
(y up; positions are offsets from each element's anchor). Run from anywhere after a change;
the files are committed.
"""

import functools
import json
import pathlib

import onlinehud
import uikit
from uikit import *  # noqa: F401,F403 (the builders and colours)

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / "data" / "scenes" / "DerbyModeOnline.json"
PREFABS = ROOT / "data" / "prefabs" / "online"
CLS = "DerbyModeOnlineManager"
MANAGER = {"ref": CLS}
HUD_OBJECT = {"ref": "HUD"}
CLICK = [MANAGER, CLS, "playButtonSound"]
BACK = [MANAGER, CLS, "playButtonBackSound"]
CARS = 18
OPPONENT_LOOKS = [5, 9, 12, 2, 14]  # garage cars the five opponents are built on
ARENAS = 8
ARENA = 5
ZONE = (62, 8, 62)  # the safe zone's width, height and depth over arena 5's 70 x 70 floor
button = functools.partial(uikit.button, sound=CLICK)


def call(op, *args):
    return [MANAGER, CLS, op] + list(args)


def write(name, obj):
    PREFABS.mkdir(parents=True, exist_ok=True)
    (PREFABS / (name + ".json")).write_text(json.dumps({"object": obj}, indent=1) + "\n")


def effects():
    """Grey smoke, fire and the wreck's blast, hidden until the damage look shows them."""
    def emitter(name, colours, rate, size, blend="Alpha", burst=0, duration=0):
        return {"name": name, "position": [0, 0.6, 0.9], "rotation": [-90, 0, 0], "active": False,
                "components": [{"class": "ParticleEmitter", "fields": {
                    "rate": rate, "burst": burst, "duration": duration, "lifetime": 1.4,
                    "speed": 1.6, "spread": 0.25, "gravity": [0, 1.5, 0], "startSize": size[0],
                    "endSize": size[1], "startColor": colours[0], "endColor": colours[1],
                    "blend": blend}}]}
    return [
        emitter("Smoke", ([0.45, 0.45, 0.48, 0.7], [0.3, 0.3, 0.32, 0]), 18, (0.4, 1.6)),
        emitter("Fire", ([1, 0.55, 0.1, 0.9], [0.6, 0.1, 0.05, 0]), 30, (0.5, 1.1), "Additive"),
        emitter("Blast", ([1, 0.7, 0.2, 1], [0.4, 0.35, 0.3, 0]), 0, (1.2, 3.5), "Additive",
                burst=60, duration=0.2),
    ]


EFFECT_FIELDS = {"Smoke": ref("Smoke"), "fireSmoke": ref("Fire"), "SmokeBlast": ref("Blast")}


def player_car(n):
    """Garage car n as the player's car of the match: body and colliders named "Player", a
    point above it for the rockets' climb, the damage look."""
    return {"prefab": f"cars/Car_{n}", "name": "Player", "tag": "Player", "components": [
        {"class": "PlayerDerbyOnlineScript",
         "fields": dict(EFFECT_FIELDS, posRocketUp=ref("RocketUp"))},
        {"class": "PlayerCarInput"}, {"class": "EngineSound"}],
        "children": [{"name": "Body", "rename": "Player Body"},
                     {"name": "Cabin", "rename": "Player Cabin"},
                     {"name": "RocketUp", "position": [0, 4, -1], "components": []}] + effects()}


def opponent(i, look):
    """Opponent i: a garage car driven by an AI driver, its colliders tagged "opponent" and
    named so, with one collider nested deeper ("opponent3") for the rockets to find."""
    return {"prefab": f"cars/Car_{look}", "name": f"Opponent{i}", "tag": "opponent", "components": [
        {"class": "AIDriver", "fields": {"derbyMode": True}},
        {"class": "AIDerbyOnlineScript", "fields": EFFECT_FIELDS}],
        "children": [
            {"name": "Body", "rename": "opponent Body", "tag": "opponent"},
            {"name": "Cabin", "rename": "opponent Cabin", "tag": "opponent", "children": [
                {"name": "opponent RoofRack", "position": [0, 0.3, 0], "tag": "opponent3",
                 "components": [{"class": "BoxCollider", "fields": {"size": [1.2, 0.1, 1.4]}}]}]},
        ] + effects()}


def health_bar():
    """An opponent's floating bar with its name, placed over the car on the screen."""
    return node("HealthBar", [rect(BOTTOM_LEFT, (0, 0), (130, 40)), {"class": "CanvasGroup"},
                              {"class": "FollowTarget", "fields": {
                                  "distance": [0, -2.4, 0], "HealthImage": ref("Bar/Fill"),
                                  "nameCar": ref("Name")}}], [
        label("", 18, WHITE, "Name", anchor=TOP, pos=(0, -10), size=(160, 22)),
        node("Bar", [rect(BOTTOM, (0, 8), (110, 12)), image([0, 0, 0, 0.6], catches=False)], [
            node("Fill", [rect(stretch=True), image([0.2, 0.85, 0.3, 1], catches=False)])]),
    ])


def health_pickup():
    return {"name": "HealthPickup", "tag": "life", "components": [
        {"class": "BoxCollider", "fields": {"size": [1.6, 1.6, 1.6], "isTrigger": True}},
        {"class": "MeshRenderer", "fields": {"mesh": "Box", "size": [1, 1, 1],
                                             "sharedMaterial": "HealthPickup"}}]}


def rocket():
    return {"name": "Rocket", "components": [
        {"class": "Rigidbody", "fields": {"isKinematic": True}},
        {"class": "BoxCollider", "fields": {"size": [0.5, 0.5, 1.4], "isTrigger": True}},
        {"class": "Rocket", "fields": {"rocket": ref("Model"), "explode": ref("Explosion")}}],
        "children": [
            {"name": "Model", "components": [{"class": "MeshRenderer", "fields": {
                "mesh": "Box", "size": [0.3, 0.3, 1.2], "sharedMaterial": "RocketBody"}}]},
            dict(effects()[2], name="Explosion", position=[0, 0, 0])]}


def write_templates():
    for n in range(CARS):
        write(f"Car_{n}", player_car(n))
    for i, look in enumerate(OPPONENT_LOOKS):
        write(f"Opponent{i}", opponent(i, look))
    write("HealthBar", health_bar())
    write("HealthPickup", health_pickup())
    write("Rocket", rocket())
    onlinehud.write_card_template()


def hud_top():
    return [
        node("TimerBox", [rect(TOP, (0, -46), (240, 66)), image(BAR)], [
            label("04:00", 36, WHITE, "TimeText")]),
        node("CarsLeftBox", [rect(TOP_RIGHT, (-360, -46), (170, 62)), image(BAR)], [
            label("CARS", 18, [0.8, 0.84, 0.9, 1], "Caption", anchor=[0, 0.5], pos=(40, 0),
                  size=(70, 40)),
            label("5", 34, GOLD, "CarsLeftText", anchor=[1, 0.5], pos=(-40, 0), size=(70, 50))]),
        node("PlayerBox", [rect(TOP_LEFT, (190, -60), (360, 96)), image(BAR)], [
            node("CarPicture", [rect([0, 0.5], (70, 0), (128, 128)),
                                image(WHITE, "ImageCar/Car_0", False)]),
            node("HealthBack", [rect([0, 0.5], (250, 12), (190, 22)),
                                image([0, 0, 0, 0.6], catches=False)], [
                node("HealthFill", [rect(stretch=True), image([0.2, 0.85, 0.3, 1], catches=False)])]),
            label("CHANCES", 16, [0.8, 0.84, 0.9, 1], "ChancesCaption", anchor=[0, 0.5],
                  pos=(200, -22), size=(100, 26)),
            label("2", 24, WHITE, "ChancesLeftText", anchor=[0, 0.5], pos=(290, -22),
                  size=(60, 30))]),
        label("", 34, WHITE, "StartRaceText", anchor=CENTER, pos=(0, 150), size=(900, 60)),
    ]


def controls():
    pedals = node("Pedals", [rect(stretch=True)], [
        node("Gas", [rect(BOTTOM_RIGHT, (-110, 130), (130, 200)), image([0.2, 0.68, 0.36, 0.85]),
                     {"class": "HoldButton", "fields": {"key": "Gas"}}], [label("GAS", 26)]),
        node("Brake", [rect(BOTTOM_RIGHT, (-280, 105), (130, 150)), image([0.82, 0.26, 0.22, 0.85]),
                       {"class": "HoldButton", "fields": {"key": "Brake"}}], [label("BRAKE", 24)]),
    ])
    steer = node("Steer", [rect(stretch=True), {"class": "ControlScheme", "fields": {
        "arrows": ref("Canvas/Steer/Arrows"), "wheel": ref("Canvas/Steer/Wheel")}}], [
        node("Arrows", [rect(stretch=True)], [
            node("Left", [rect(BOTTOM_LEFT, (110, 115), (150, 150)),
                          image([1, 1, 1, 0.8], "arrow_left"),
                          {"class": "HoldButton", "fields": {"key": "Left"}}]),
            node("Right", [rect(BOTTOM_LEFT, (300, 115), (150, 150)),
                           image([1, 1, 1, 0.8], "arrow_right"),
                           {"class": "HoldButton", "fields": {"key": "Right"}}])]),
        node("Wheel", [rect(BOTTOM_LEFT, (190, 160), (250, 250)), image([1, 1, 1, 0.85], "wheel"),
                       {"class": "SteeringWheel"}], active=False),
    ])
    rocket_button = button("RocketButton", (-170, 300), (120, 120), ORANGE, "", [call(
        "ClickButtonRocket")], BOTTOM_RIGHT, "circle", children=[
        label("ROCKET", 18, WHITE, "Caption", anchor=CENTER, pos=(0, 14), size=(110, 30)),
        label("1", 30, WHITE, "RocketCount", anchor=CENTER, pos=(0, -18), size=(80, 36))])
    round_buttons = [
        button("PauseButton", (-52, -48), (78, 78), BAR, "II",
               [call("PauseButton", ref("Canvas/PausePanel"))], TOP_RIGHT, "circle", font=28),
        button("CameraButton", (-144, -48), (78, 78), BAR, "CAM", [call("camAngleChange")],
               TOP_RIGHT, "circle", font=20),
    ]
    for control in [pedals, steer, rocket_button] + round_buttons:
        control["active"] = False
    return [pedals, steer, rocket_button] + round_buttons


def popups():
    c = "Canvas/"
    start = popup("StartPopup", "ONLINE DERBY", (620, 400), [
        label("Last car standing wins. Stay inside the safe zone!", 24, WHITE, "Hint",
              anchor=CENTER, pos=(0, 60), size=(560, 60)),
        button("StartButton", (-140, -80), (220, 74), GREEN, "START",
               [call("DeactivatePanel", ref(c + "StartPopup")), call("startTheRace")]),
        button("RocketsAdButton", (140, -80), (240, 74), ORANGE, "+2 ROCKETS  AD",
               [call("WatchAdsGetRocket")], font=22),
    ])
    rockets = popup("RocketsPopup", "NO ROCKETS", (560, 340), [
        label("Watch a video for two more rockets.", 24, WHITE, "Offer", anchor=CENTER,
              pos=(0, 40), size=(500, 50)),
        button("RocketsAdButton", (-110, -80), (220, 70), ORANGE, "+2  AD",
               [call("WatchAdsGetRocketPopup")]),
        button("CloseButton", (110, -80), (200, 70), GREY, "CLOSE",
               [call("DeactivatePanel", ref(c + "RocketsPopup"))], sound=BACK),
    ])
    pause = popup("PausePanel", "PAUSED", (620, 500), control_choices(call, button) + [
        button("RestartButton", (-200, -190), (170, 66), ORANGE, "RESTART", [call("RestartLevel")]),
        button("ResumeButton", (0, -190), (190, 66), GREEN, "RESUME",
               [call("ResumeButton", ref(c + "PausePanel"))]),
        button("MenuButton", (200, -190), (170, 66), GREY, "MENU", [call("modeSelectionClick")],
               sound=BACK),
    ])
    fail = popup("FailPanel", "DESTROYED", (560, 300), [
        button("MenuButton", (0, -60), (200, 70), GREY, "MENU", [call("modeSelectionClick")],
               sound=BACK)], title_color=RED)
    return [start, rockets, pause, fail, complete_popup()]


def complete_popup():
    body = "Canvas/CompletePopup/Body/"
    row1 = node("ButtonBot1", [rect(CENTER, (0, -150), (600, 90))], [
        button("CollectButton", (-110, 0), (200, 74), GREEN, "COLLECT", [call("CollectReward")]),
        button("X3Button", (110, 0), (200, 74), ORANGE, "x3  AD", [call("WatchAdsX2Reward")],
               children=[node("AdTimer", [rect([1, 1], (-6, -6), (34, 34)),
                                          image(WHITE, "ring", False)],
                              [label("3", 18, WHITE, "AdCountdown")], active=False)]),
    ])
    row2 = node("ButtonBot2", [rect(CENTER, (0, -150), (600, 90))], [
        button("ReplayButton", (-190, 0), (180, 74), ORANGE, "PLAY AGAIN", [call("RestartLevel")],
               font=22),
        button("NextButton", (0, 0), (180, 74), GREEN, "NEXT", [call("NextLevel")]),
        button("MenuButton", (190, 0), (180, 74), GREY, "MENU", [call("modeSelectionClick")],
               sound=BACK),
    ], active=False)
    return popup("CompletePopup", "MATCH OVER", (680, 520), [
        onlinehud.rank_box(),
        node("Balance", [rect(TOP, (0, -240), (240, 50)), image(BAR)], [
            node("Icon", [rect([0, 0.5], (30, 0), (36, 36)), image(WHITE, "coin", False)]),
            node("BalanceText", [rect([0, 0.5], (135, 0), (170, 46)), text("0", 30, GOLD),
                                 {"class": "EffectUpScore"}])]),
        label("Reward", 24, [0.8, 0.84, 0.9, 1], "RewardLabel", anchor=CENTER, pos=(-140, 5),
              size=(240, 34)),
        label("0", 44, GOLD, "RewardText", anchor=CENTER, pos=(-140, -40), size=(240, 56)),
        label("With a video", 24, [0.8, 0.84, 0.9, 1], "RewardX3Label", anchor=CENTER,
              pos=(140, 5), size=(240, 34)),
        label("0", 44, ORANGE, "RewardX3Text", anchor=CENTER, pos=(140, -40), size=(240, 56)),
        row1, row2,
    ], extra=[{"class": "MissionComplete", "fields": {
        "btnCancel": ref(body + "ButtonBot1/CollectButton"),
        "imageTime": ref(body + "ButtonBot1/X3Button/AdTimer"),
        "txtCountDown": ref(body + "ButtonBot1/X3Button/AdTimer/AdCountdown")}}])


def canvas():
    children = [node("Bars", [rect(stretch=True)])] + hud_top() + [
        onlinehud.scoreboard(), node("CrackOverlay", [rect(stretch=True),
                                                      image([1, 1, 1, 0.8], "crack", False)],
                                     active=False),
        onlinehud.edge_warning()] + controls() + popups() + [
        rate_popup(HUD_OBJECT, "UIGamePlay", "Canvas", CLICK, BACK),
        node("PickupCoin", [rect(CENTER, (0, -40), (64, 64)), image(WHITE, "coin", False)],
             active=False),
        node("PickupPath", [rect(stretch=True)], [
            point("From", CENTER, (0, -40)), point("Via", CENTER, (-220, 150)),
            point("To", TOP_RIGHT, (-275, -46))]),
        flying_coins("RewardCoins"),
        onlinehud.matching_screen(),
        node("LoadingScreen", [{"class": "Canvas", "fields": {"sortingOrder": 10}},
                               rect(stretch=True), {"class": "LoadingOverlay"}], active=False),
    ]
    return node("Canvas", [{"class": "Canvas"}, rect()], children)


def controller():
    c = "Canvas/"
    body = c + "CompletePopup/Body/"
    pause = c + "PausePanel/Body/"
    return {
        "carCamerascript": ref("CarCamera"),
        "Skyboxes": ["Sky_Day", "Sky_Dusk", "Sky_Night"],
        "Rotateskybox": True,
        "LevlesScript": [ref(f"Arenas/Arena{i}") for i in range(ARENAS)],
        "PlayerVehicles": [f"online/Car_{n}" for n in range(CARS)],
        "OpponentPlayers": [f"online/Opponent{i}" for i in range(len(OPPONENT_LOOKS))],
        "position": "online/HealthBar",
        "positionCanvas": ref(c + "Bars"),
        "healthobject": "online/HealthPickup",
        "rocket": "online/Rocket",
        "enviornmentMeshRenderer": [ref(f"Arenas/Arena{i}/Surface") for i in range(ARENAS)],
        "enviornmentMaterial": ["ArenaFloor", "ArenaDirt", "ArenaSteel"],
        "loadingScreen": ref(c + "LoadingScreen"),
        "OptionalItems": [ref(c + n) for n in ("Pedals", "Steer", "PauseButton", "CameraButton",
                                                "RocketButton")],
        "btnRocket": ref(c + "RocketButton"),
        "textNumberRocket": ref(c + "RocketButton/RocketCount"),
        "MissionCompletePanel": ref(c + "CompletePopup"),
        "MissionFailPanel": ref(c + "FailPanel"),
        "NextBTN": ref(body + "ButtonBot2/NextButton"),
        "currentPoints": ref(body + "RewardText"),
        "TotalPoints": ref(body + "Balance/BalanceText"),
        "txtPointsX3": ref(body + "RewardX3Text"),
        "buttonBot1": ref(body + "ButtonBot1"),
        "buttonBot2": ref(body + "ButtonBot2"),
        "StartRaceText": ref(c + "StartRaceText"),
        "TimeShow": ref(c + "TimerBox/TimeText"),
        "CarsLeftText": ref(c + "CarsLeftBox/CarsLeftText"),
        "ChancesLeftText": ref(c + "PlayerBox/ChancesLeftText"),
        "HealthImage": ref(c + "PlayerBox/HealthBack/HealthFill"),
        "CrackPanel": ref(c + "CrackOverlay"),
        "popRocket": ref(c + "RocketsPopup"),
        "startingPopup": ref(c + "StartPopup"),
        "BackGroundMusic": ref("Audio/Music"),
        "ButtonClickSound": ref("Audio/ClickSound"),
        "ButtonBackSound": ref("Audio/BackSound"),
        "listSoundBG": ["music_derby", "music_race"],
        "ButtonsControlIMG": ref(pause + "SchemeButtons"),
        "SteeringControlsIMG": ref(pause + "SchemeWheel"),
        "TiltControlsIMG": ref(pause + "SchemeTilt"),
        "ImgSoundOn": ref(pause + "SoundButton/SoundOn"),
        "ImgSoundOff": ref(pause + "SoundButton/SoundOff"),
        "WarningSound": ref("Audio/WarningSound"),
        "loading1": ref(c + "MatchingScreen"),
        "imageCarPlayer": ref(c + "PlayerBox/CarPicture"),
        "profileCarFrefab": onlinehud.CARD_TEMPLATE,
        "profileCarParentGamePlay": ref(c + "Scoreboard"),
        "boxWarning": ref("BoxWarning"),
        "effectWarning": ref(c + "EffectWarning"),
        "textRankPlayerComplete": ref(body + "RankBox/RankText"),
        "useTimer": True,
    }


def hud():
    body = "Canvas/CompletePopup/Body/"
    return {
        "effCrack": ref("Canvas/CrackOverlay"),
        "posStartEffCoin": [ref(body + "ButtonBot1/CollectButton"),
                            ref(body + "ButtonBot1/X3Button")],
        "effcoin": [ref(f"Canvas/RewardCoins/Coin{i}") for i in range(1, 9)],
        "TotalCoins": ref(body + "Balance/BalanceText"),
        "coinAnimUI": ref("Canvas/PickupCoin"),
        "posStartAnimCoin": ref("Canvas/PickupPath/From"),
        "posMidAnimCoin": ref("Canvas/PickupPath/Via"),
        "posEndAnimCoin": ref("Canvas/PickupPath/To"),
        "popRate": ref("Canvas/RatePopup"),
        "starOn": "Hud/star_on",
        "starOff": "Hud/star_off",
        "_Star": [ref(f"Canvas/RatePopup/Body/Rate/Stars/Star{i}") for i in range(1, 6)],
        "Rate": ref("Canvas/RatePopup/Body/Rate"),
        "Rate_success": ref("Canvas/RatePopup/Body/RateSuccess"),
        "controll_gas": ref("Canvas/Pedals/Gas"),
        "controll_brake": ref("Canvas/Pedals/Brake"),
        "controll_left": ref("Canvas/Steer/Arrows/Left"),
        "controll_right": ref("Canvas/Steer/Arrows/Right"),
    }


def scene():
    sounds = audio("music_derby")
    sounds["children"].append(node("WarningSound", [{"class": "AudioSource", "fields": {
        "clip": "warning", "volume": 1, "playOnAwake": False}}]))
    return {"objects": [
        {"name": "Environment", "components": [{"class": "SceneEnvironment", "fields": {
            "skybox": "Sky_Night", "fog": True, "fogStartDistance": 80, "fogEndDistance": 300}}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [
            {"class": "Light", "fields": {"shadows": True}}]},
        {"name": "CarCamera", "tag": "MainCamera", "position": [0, 30, -40], "components": [
            {"class": "Camera"}, {"class": "CarCamera", "fields": {
                "distance": 2.8, "height": 1.6, "offsetBack": 3.5, "lookHeight": 1.0}},
            {"class": "AudioListener"}]},
        {"name": "Arenas", "derbyLevels": "levels/derby"},
        onlinehud.safe_zone((0, ZONE[1] / 2, 0), ZONE),
        {"name": "Autopilot", "components": [{"class": "AutopilotPlan", "fields": {
            "maximumSpeed": 60, "nextWaypointPassRadius": 5, "derbyMode": True}}]},
        {"name": "HUD", "components": [{"class": "UIGamePlay", "fields": hud()}]},
        {"name": CLS, "components": [{"class": CLS, "fields": controller()}]},
        sounds, canvas(),
    ]}


def main():
    write_templates()
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
