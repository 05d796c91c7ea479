"""The pieces of the menu scene; scripts/make-menu-scene.py puts them together.

Each module may define:
  world()   -> 3D objects of the scene (the showroom, the stand, figures)
  hud()     -> objects on the canvas, drawn under every popup
  popups()  -> objects on the canvas, drawn above the hud
  FIELDS    -> {class name: {field: value}} for the menu's controllers ("MainMenuManager" on
               the object "Menu", "UIManager" on the object "UIManager")
Canvas objects live under "Canvas/"; refs name them by that path.
"""
