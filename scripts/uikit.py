"""Builders for scene objects of the 1280 x 720 UI canvas, shared by the scene scripts.

Positions are offsets from each element's anchor, y up. Objects are JSON-ready dicts in the
scene file's form: name, components [{class, fields}], children, active.
"""

PANEL = [0.09, 0.11, 0.17, 1]
BAR = [0.06, 0.07, 0.11, 0.72]
DIM = [0, 0, 0, 0.62]
ORANGE = [0.96, 0.55, 0.12, 1]
GREEN = [0.2, 0.68, 0.36, 1]
BLUE = [0.22, 0.46, 0.86, 1]
RED = [0.82, 0.26, 0.22, 1]
GREY = [0.36, 0.39, 0.46, 1]
GOLD = [1, 0.8, 0.2, 1]
WHITE = [1, 1, 1, 1]

CENTER, TOP, BOTTOM = [0.5, 0.5], [0.5, 1], [0.5, 0]
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = [0, 1], [1, 1], [0, 0], [1, 0]

def ref(path):
    return {"ref": path}


def rect(anchor=CENTER, pos=(0, 0), size=(100, 100), stretch=False):
    lo, hi = ([0, 0], [1, 1]) if stretch else (anchor, anchor)
    return {"class": "RectTransform", "fields": {
        "anchorMin": lo + [0], "anchorMax": hi + [0], "anchoredPosition": list(pos) + [0],
        "sizeDelta": [0, 0, 0] if stretch else list(size) + [0]}}


def setanchors(target, parent_size=(1280, 720)):
    """The anchor layout aid (BreloUiAnchor): turns the pixel offsets of `target` and of every
    element below it into anchors, so that each keeps its place and size as a fraction of its
    parent when the window's shape changes. `parent_size` is the parent's rectangle in canvas
    units (the whole canvas by default). Elements without a rectangle, and those whose parent
    has none, are left as they are. Returns `target`."""
    fields = next((c["fields"] for c in target.get("components", [])
                   if c["class"] == "RectTransform"), None)
    size = None
    if fields is not None and parent_size is not None:
        width, height = parent_size
        lo, hi = fields["anchorMin"], fields["anchorMax"]
        pos, delta = fields.get("anchoredPosition", [0, 0, 0]), fields.get("sizeDelta", [0, 0, 0])
        pivot = fields.get("pivot", [0.5, 0.5, 0])
        off_min = [pos[i] - delta[i] * pivot[i] for i in (0, 1)]
        off_max = [pos[i] + delta[i] * (1 - pivot[i]) for i in (0, 1)]
        size = ((hi[0] - lo[0]) * width + delta[0], (hi[1] - lo[1]) * height + delta[1])
        fields["anchorMin"] = [lo[0] + off_min[0] / width, lo[1] + off_min[1] / height, 0]
        fields["anchorMax"] = [hi[0] + off_max[0] / width, hi[1] + off_max[1] / height, 0]
        fields["anchoredPosition"] = [0, 0, 0]
        fields["sizeDelta"] = [0, 0, 0]
    for child in target.get("children", []):
        setanchors(child, size)
    return target


def image(color, sprite=None, catches=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite if "/" in sprite else "Hud/" + sprite
    if not catches:
        fields["raycastTarget"] = False
    return {"class": "Image", "fields": fields}


def text(value, size=28, color=WHITE, bold=True, align=None):
    fields = {"text": value, "fontSize": size, "color": color,
              "font": "Bold" if bold else "Regular", "outline": bold,
              "outlineColor": [0, 0, 0, 0.6]}
    if align:
        fields["alignment"] = align
    return {"class": "Text", "fields": fields}


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def label(value, font=28, color=WHITE, name="Label", **place):
    place = place or {"stretch": True}
    return node(name, [rect(**place), text(value, font, color)])


def button(name, pos, size, color, caption, calls, anchor=CENTER, sprite=None,
           children=(), font=26, sound=None, active=True):
    """A button whose clicks make `calls`, then play `sound` (a call too) when given."""
    parts = [label(caption, font)] if caption else []
    calls = list(calls) + ([sound] if sound else [])
    return node(name, [rect(anchor, pos, size), image(color, sprite),
                       {"class": "Button", "fields": {"onClick": calls}}],
                parts + list(children), active)


def point(name, anchor, pos):
    return node(name, [rect(anchor, pos, (10, 10))])


def popup(name, title, size, children, color=PANEL, title_color=GOLD, extra=(), active=False,
          opens=True):
    """A full-screen dim backdrop with a centred box; the box pops open on real time."""
    body = [rect(CENTER, (0, 0), size), image(color)]
    if opens:
        body += [{"class": "CanvasGroup"},
                 {"class": "Animator", "fields": {"controller": "Popup", "unscaledTime": True}}]
    heading = label(title, 40, title_color, "Title", anchor=TOP, pos=(0, -48),
                    size=(size[0] - 40, 60))
    return node(name, [rect(stretch=True), image(DIM)] + list(extra),
                [node("Body", body, [heading] + list(children))], active)


def closing_popup(name, title, size, children, parent="Canvas", **options):
    """A popup that the code closes with a shrinking animation (AnimationPopup on its body)."""
    closer = {"class": "AnimationPopup", "fields": {"content": ref(f"{parent}/{name}/Body"),
                                                    "timeHint": 0.25}}
    return popup(name, title, size, children, extra=[closer], opens=False, **options)


def loading_overlay():
    """The loading overlay's behaviour: its spinner turns an arc of the ring picture."""
    return {"class": "LoadingOverlay", "fields": {"spinnerSprite": "Hud/ring"}}


def flying_coins(name, count=8):
    """A group of hidden coins that reward effects fly to the coin counter."""
    return node(name, [rect(stretch=True)], [
        node(f"Coin{i}", [rect(CENTER, (0, 0), (48, 48)), image(WHITE, "coin", False),
                          {"class": "EffectCoin"}], active=False) for i in range(1, count + 1)])


def rate_popup(owner, cls, canvas, click, back):
    """The five-star rating popup under `canvas`; the stars and LATER call `cls` on `owner`."""
    stars = [button(f"Star{i}", (-200 + 100 * (i - 1), 0), (84, 84), WHITE, "",
                    [[owner, cls, "Rate_Star", i]], sprite="star_on", sound=click)
             for i in range(1, 6)]
    return closing_popup("RatePopup", "ENJOYING THE RIDE?", (640, 400), [
        node("Rate", [rect(stretch=True)], [
            label("Tap a star to rate the game", 26, WHITE, "Hint", anchor=CENTER, pos=(0, 80),
                  size=(560, 40)),
            node("Stars", [rect(CENTER, (0, -10), (520, 100))], stars),
            button("LaterButton", (0, -130), (200, 58), GREY, "LATER",
                   [[owner, cls, "HintPopRate", False]], sound=back),
        ]),
        node("RateSuccess", [rect(stretch=True)], [
            label("Thank you for rating!", 34, GOLD, "Thanks", anchor=CENTER, pos=(0, 0),
                  size=(560, 60))], active=False),
    ], parent=canvas)


def audio(music):
    """Music (looping, 0.8), the click and back sounds and the scene's coin sound (the
    SoundManager every coin pickup and coin flight plays), under an object "Audio"."""
    source = lambda name, clip, volume, loop=False: node(name, [{"class": "AudioSource", "fields": {
        "clip": clip, "volume": volume, "loop": loop, "playOnAwake": False}}])
    coins = {"class": "SoundManager", "fields": {"sourceCoin": ref("Audio/CoinSound")}}
    return node("Audio", [coins], [source("Music", music, 0.8, True),
                                   source("ClickSound", "click", 1), source("BackSound", "back", 1),
                                   source("CoinSound", "coin", 1)])


def control_choices(call, button, panel, roomy_level=4):
    """The steering schemes (buttons, wheel, tilt), the graphics quality and the sound switch of
    the settings panel whose body is `panel` (a path); `call(op)` makes the onClick entry of an
    operation and `button` the buttons. The quality's AUTO follows the memory rule of the scene's
    level controller: `roomy_level` with more than 1024 MB, else 2."""
    scheme = lambda name, x, caption, op: button(name, (x, 75), (150, 70), BLUE, caption,
                                                 [call(op)], font=22)
    sound = button("SoundButton", (0, -90), (220, 50), GREY, "", [call("ControlSound")], children=[
        label("SOUND ON", 24, WHITE, "SoundOn"), label("SOUND OFF", 24, [1, 1, 1, 0.6], "SoundOff")])
    sound["children"][1]["active"] = False
    row = f"{panel}/Quality"
    choices = [("Low", "LOW", 1), ("Medium", "MEDIUM", 2), ("High", "HIGH", 3), ("Auto", "AUTO", 0)]
    quality = node("Quality", [rect(CENTER, (0, -25), (560, 50)), {"class": "QualityButtons", "fields": {
        **{f"{name.lower()}IMG": ref(f"{row}/{name}") for name, _, _ in choices},
        "roomyLevel": roomy_level, "smallLevel": 2}}], [
        button(name, (-210 + 140 * i, 0), (130, 50), GREY, caption,
               [[ref(row), "QualityButtons", "ChooseQuality", choice]], font=22)
        for i, (name, caption, choice) in enumerate(choices)])
    heading = lambda text, name, y: label(text, 20, [0.8, 0.84, 0.9, 1], name, anchor=CENTER,
                                          pos=(0, y), size=(400, 24))
    return [
        heading("Steering", "SchemeTitle", 132),
        scheme("SchemeButtons", -170, "BUTTONS", "SetButtonControls"),
        scheme("SchemeWheel", 0, "WHEEL", "SetSteeringControls"),
        scheme("SchemeTilt", 170, "TILT", "SettiltControls"),
        heading("Graphics", "QualityTitle", 18),
        quality,
        sound,
    ]
