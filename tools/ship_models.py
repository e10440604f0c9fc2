"""Vessel models the ship levels' generators share (built on scenelib)."""
from scenelib import part
from ship_tutorial import SHIP_TUTORIAL


def ferry_hull(stripe):
    """A passenger ferry's hull, decks and funnel in the line's stripe colour (24 long, 7 wide)."""
    return [
        part("Hull", "box", [0, 0.3, 0], [7, 3, 21], "#f4f6f8"),
        part("Bow", "box", [0, 0.3, 10.3], [4.9, 3, 4.9], "#f4f6f8", rot=[0, 45, 0]),
        part("Stripe", "box", [0, 1.3, 0], [7.05, 0.45, 21.05], stripe),
        part("DeckA", "box", [0, 3.1, -1], [6.2, 2.4, 15], "#e9eef2"),
        part("Windows", "box", [0, 3.3, -1], [6.3, 0.6, 14.6], "#24384f"),
        part("DeckB", "box", [0, 5.0, -2], [5, 1.4, 9], "#ffffff"),
        part("Funnel", "cylinder", [0, 7, -4], [1.3, 1.4, 1.3], stripe),
        part("Flag", "box", [0.5, 8.6, 3], [1.0, 0.6, 0.03], "#000000"),
    ]


def ship_levelcraft(goal, hint="Your ship is waiting beside the boat", kid=None, extra_show=(), **extra):
    """The `levelcraft` of a ship level: the dive hands over to the turret ship and its HUD, and
    the tutorial ends with the level's `goal`; `extra` adds fields (a ramming level's winpoint)."""
    ship, controls = "@ShipLevels/TurretShip", "@ShipLevels/ShipHud/ShipControls"
    c = {"type": "levelcraft", "craft": ship, "crew": ship + "/Crew",
         "hide": ["@Opening/JetSki", "@HUD/Controls"],
         "show": ["@ShipLevels/ShipHud", ship, "@ShipLevels/ShipCamera"] + list(extra_show),
         "diveControls": [controls, controls + "/Left", controls + "/Right", controls + "/ShotCounter"],
         "levelControls": [controls, controls + "/Left", controls + "/Right"],
         "cameras": ["@DrivoMainCamera", "@ShipLevels/ShipCamera"],
         "hint": hint, "tutorial": SHIP_TUTORIAL + [goal]}
    if kid: c["kid"] = kid
    c.update(extra)
    return c
