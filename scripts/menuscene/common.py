"""Names every piece of the menu scene shares: the controllers and their sounds."""

from uikit import button as plain_button
from uikit import ref

MENU = ref("Menu")
UI = ref("UIManager")
CLICK = [MENU, "MainMenuManager", "playButtonSound"]
BACK = [MENU, "MainMenuManager", "playButtonBackSound"]


def menu(op, *args):
    """A call to the menu controller, for a button's onClick list."""
    return [MENU, "MainMenuManager", op, *args]


def ui(op, *args):
    """A call to the menu's UI manager."""
    return [UI, "UIManager", op, *args]


def canvas(path):
    return ref("Canvas/" + path)


def button(*args, sound=CLICK, **kwargs):
    """A menu button: clicks play the click sound unless told otherwise."""
    return plain_button(*args, sound=sound, **kwargs)


def closer(popup):
    """A call that closes a popup with its shrinking animation."""
    return [canvas(popup), "AnimationPopup", "HintBrisk"]
