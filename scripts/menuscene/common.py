"""Names every piece of the menu scene shares: the controllers and their sounds."""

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
