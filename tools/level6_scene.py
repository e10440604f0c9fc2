#!/usr/bin/env python3
"""Writes level 6, Tanker Bay (assets/scenes/levels/Level6.json): the turret ship fetches a fuel
barge from its mooring, tows it to be filled (at the depot's berth, or back at the harbour's own
fuel pier) and brings it to the tanker that has run dry off the bay. Run it from anywhere after
changing the layout; it replaces the file whole. docs/levels.md describes the level.

The ship's own level-6 components (the chain `GameWin` and the tow joint `jointed`) sit on the
turret ship in gameplay/Ship.json (tools/ship_scenes.py) and name the objects written here."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import *  # noqa: E402,F403
import level_dressing  # noqa: E402
from ship_models import ship_levelcraft  # noqa: E402

# The level group sits on the tanker: the guidance arrow of level 6 points at the group.
T = (160.0, 0.0, 600.0)


def L(x, y, z):
    """A world position as a position inside the level group."""
    return [round(x - T[0], 3), y, round(z - T[2], 3)]


SHIP = "@ShipLevels/TurretShip"
CONTROLS = "@ShipLevels/ShipHud/ShipControls/"
STONE, SAND, GRASS, WOOD = "#9a948a", "#d8c89a", "#5f8f4a", "#8a6a45"
HUD_Y = -2000.0

# --- where things are (world x, z) ---------------------------------------------------------------
GATE = (0, 80)             # the harbour mouth: "Collider6" (its first pass) and the gate marker
RETURN = (0, 64)           # just inside the mouth: "Collider6" again, there once the barge is in tow
BARGE = (-100, 200)        # the fuel barge at its mooring, its bow to the east
HITCH = (-84, 200)         # off the barge's bow: the tow line is made fast here ("joint", "Collider61")
DEPOT_GATE = (12, 335)     # the depot's approach: "Collider62"
BERTH = (-40, 335)         # the depot's berth: the parking zone (the ship facing west)
CAPE = (60, 450)           # round the cape: "Collider63"
TANKER_YAW = 60
FUEL_PIER = (-100, 20)     # the harbour's own fuel pier (the cut-scene after the harbour fade)


def tanker_side():
    # The tanker's marker: beside its hull on the bay side, well inside the goal's 45 units.
    a = math.radians(TANKER_YAW)
    along, across = (math.sin(a), math.cos(a)), (math.cos(a), -math.sin(a))
    return (T[0] - 20 * along[0] + 24 * across[0], T[2] - 20 * along[1] + 24 * across[1])


def sea():
    # The sea as a trigger: the ship floats on it by buoyancy; shells that reach it are gone.
    return obj("Sea", L(0, -2.0, 250), comps=[{"type": "BoxCollider", "isTrigger": True, "size": [2400, 4, 2400]}], tag="water")


def land(name, x, y, z, scale, color=GRASS, children=None):
    return box(name, L(x, y, z), scale, color, children=children)


def hazard_rock(name, x, z, scale):
    # Rocks cost a life (the lives bar); three and the level is lost.
    return rock(name, L(x, -0.6, z), scale, tag="Hadler")


def beacon(color):
    return obj("Bob", [0, 9, 0], comps=[{"type": "arrowmove"}], children=[
        part("Cone", "cone", [0, 0, 0], [1.6, 2.0, 1.6], color, rot=[180, 0, 0], emission=[0.5, 0.4, 0.0, 1])])


def marker(name, x, z, trig, size, active=False, yaw=0, icon="flag", color=(1, 0.85, 0.1, 1), extra=None):
    """A marker of the chain: the yellow ring between its buoys, a bobbing cone, a map flag and
    its trigger (tag "MissionCollider")."""
    kids = [beacon("#ffd21f")]
    if trig:
        kids.append(trigger(trig, [0, 1.5, 0], size))
    kids += extra or []
    return {"prefab": "Checkpoint", "name": name, "position": L(x, 0, z), "rotation": [0, yaw, 0], "active": active,
            "components": [mapicon(icon, list(color), 1.3)], "children": kids}


def barge_model(fuel_flag=False):
    # Low and flat, so that in tow, right under the pulled-back camera, it does not hide the ship.
    kids = [part("Hull", "box", [0, 0.1, 0], [8, 1.6, 20], "#6d4c33"),
            part("Deck", "box", [0, 0.95, 0], [7.6, 0.1, 19.6], "#9a9a90"),
            part("TankFore", "box", [0, 1.4, 4.5], [5.6, 0.9, 7], "#e0b030"),
            part("TankAft", "box", [0, 1.4, -4.5], [5.6, 0.9, 7], "#e0b030"),
            part("Bitt", "cylinder", [0, 1.3, 9.4], [0.5, 0.4, 0.5], "#2b2b2b")]
    if fuel_flag:
        kids.append(obj("FuelFlag", [2.6, 1.0, -8], active=False, children=[
            part("Pole", "cylinder", [0, 2, 0], [0.14, 2, 0.14], "#dcdcdc"),
            part("Flag", "box", [0.7, 3.6, 0], [1.4, 0.9, 0.04], "#d22f27", emission=[0.5, 0.05, 0.02, 1])]))
    return kids


ch = [sea()]

# --- the harbour -------------------------------------------------------------------------------------
ch += [
    land("Quay", 0, 0.75, -24, [300, 3.0, 20], STONE),
    part("QuayEdge", "box", L(0, 2.3, -14.1), [300, 0.12, 0.5], "#d9d4c8"),
    part("Hill", "box", L(0, -30, -150), [560, 80, 200], "#6f9a55"),
    land("BreakwaterWest", -85, 0.6, 70, [110, 3.2, 8], STONE),
    land("BreakwaterEast", 85, 0.6, 70, [110, 3.2, 8], STONE),
    land("WallWest", -144, 0.6, 28, [8, 3.2, 92], STONE),
    land("WallEast", 144, 0.6, 28, [8, 3.2, 92], STONE),
    obj("Lighthouse", L(36, 0, 70), children=[
        part("Tower", "cylinder", [0, 6, 0], [2.4, 5, 2.4], "#f4f4f4"),
        part("Band", "cylinder", [0, 7.5, 0], [2.45, 1, 2.45], "#c23a2b"),
        part("Lantern", "sphere", [0, 12, 0], [1.8, 1.8, 1.8], "#fff2a0", emission=[1, 0.9, 0.4, 1])]),
    # The harbour's fuel pier in the west basin, with its tanks on the quay.
    obj("FuelPier", L(FUEL_PIER[0], 0, FUEL_PIER[1]), children=[
        part("Deck", "box", [0, 1.3, 0], [5, 0.3, 30], WOOD, collider="box"),
        part("TankA", "cylinder", [-12, 5, -42], [8, 5, 8], "#e9eef2"),
        part("TankB", "cylinder", [4, 5, -42], [8, 5, 8], "#e9eef2"),
        part("Stripe", "cylinder", [-12, 7, -42], [8.05, 0.6, 8.05], "#c9a227")]),
    obj("Sheds", L(60, 2.25, -28), children=[
        part("ShedA", "box", [0, 3, 0], [16, 6, 10], "#a9cbe0"),
        part("ShedB", "box", [22, 3, 0], [14, 6, 10], "#e8d9b0"),
        part("RoofA", "box", [0, 6.3, 0], [16.6, 0.6, 10.6], "#3a5a8a"),
        part("RoofB", "box", [22, 6.3, 0], [14.6, 0.6, 10.6], "#8a3a2a")]),
]
# The harbour ferry ("Model_Truck") crosses the west basin on its loop; the fade at the harbour
# mouth holds it still (made kinematic) so the tow can come in.
ferry_route = [(-40, 30), (-45, 55), (-75, 58), (-88, 45), (-80, 28), (-60, 22)]
ch.append(obj("FerryRoute", children=[obj("P%d" % i, L(x, 0.5, z)) for i, (x, z) in enumerate(ferry_route)]))
ch.append(obj("Model_Truck", L(-60, 0.4, 22), [0, 80, 0], None, [
    {"type": "Rigidbody", "mass": 6000, "drag": 0.05, "angularDrag": 2.0},
    {"type": "BoxCollider", "size": [4, 2, 12], "center": [0, 0.3, 0]},
    {"type": "Buoyancy", "waterDrag": 1.0, "waterAngularDrag": 2.0},
    {"type": "CarController", "maxSpeed": 12, "acceleration": 2, "turnRate": 30, "driveKinematic": False},
    {"type": "CarAIDriver", "waypoints": ["@Level6/FerryRoute/P%d" % i for i in range(len(ferry_route))],
     "targetSpeed": 12, "cornerSpeed": 8, "waypointRadius": 9},
    mapicon("boat", [0.75, 0.8, 0.9, 1], 1.0, turns=True)], [
    part("Hull", "box", [0, 0.3, 0], [4, 1.6, 12], "#f0efe9"),
    part("Stripe", "box", [0, 0.9, 0], [4.05, 0.3, 12.05], "#2f5f8f"),
    part("Cabin", "box", [0, 1.9, -1], [3.2, 1.8, 5], "#ffffff"),
    part("Funnel", "cylinder", [0, 3.4, -2.5], [0.8, 0.8, 0.8], "#2f5f8f")]))

# --- the bay ---------------------------------------------------------------------------------------
ch += [
    land("ShoreWest", -260, -8, 330, [160, 40, 700]),
    part("BeachWest", "box", L(-175, -0.6, 330), [20, 2, 700], SAND),
    land("ShoreEast", 330, -8, 300, [160, 44, 700], "#7a8f5a"),
    part("BeachEast", "box", L(245, -0.6, 300), [20, 2, 700], SAND),
    # The depot's island: fuel tanks, a pump house and the berth's pier on its south side.
    obj("DepotIsland", L(-75, 0, 378), children=[
        part("Ground", "box", [0, 1.0, 0], [90, 4, 50], SAND, collider="box"),
        part("Grass", "box", [0, 3.1, 4], [84, 0.4, 38], GRASS),
        part("TankA", "cylinder", [-25, 7, 8], [10, 4, 10], "#e9eef2"),
        part("TankB", "cylinder", [-8, 7, 10], [10, 4, 10], "#e9eef2"),
        part("TankBand", "cylinder", [-25, 9, 8], [10.05, 0.7, 10.05], "#d22f27"),
        part("PumpHouse", "box", [22, 5, 2], [8, 4, 6], "#f2f2ea"),
        part("PumpRoof", "box", [22, 7.3, 2], [8.6, 0.6, 6.6], "#d22f27")]),
    part("DepotPier", "box", L(-40, 1.2, 345.5), [44, 1, 9], WOOD, collider="box"),
    # The cape between the depot and the tanker, with its light.
    obj("Cape", L(-20, 0, 482), children=[
        part("Land", "box", [0, -8, 0], [80, 20, 60], "#6f8a52", collider="box"),
        part("Cliff", "sphere", [-10, 0, 8], [60, 14, 40], "#6f685e"),
        part("Light", "cylinder", [30, 6, -20], [1.6, 4, 1.6], "#f4f4f4"),
        part("Lamp", "sphere", [30, 10.5, -20], [1.4, 1.4, 1.4], "#fff2a0", emission=[1, 0.9, 0.4, 1])]),
    hazard_rock("RockBay", -10, 160, [10, 5, 8]),
    hazard_rock("RockMooring", -60, 280, [12, 6, 10]),
    hazard_rock("RockDepot", 100, 330, [9, 5, 9]),
    hazard_rock("RockCape", 110, 470, [12, 6, 10]),
]

# --- the chain ------------------------------------------------------------------------------------
# stops[10]: the harbour mouth. Its trigger "Collider6" goes with it.
ch.append(marker("Gate", GATE[0], GATE[1], "Collider6", [56, 10, 6], active=True))
# Inside the mouth, shown with the tow (the tow joint's `mapioc`): "Collider6" again. Coming
# back in with the barge before the depot's approach fires the fade of the harbour (the second
# rule of that name), which takes the barge to the harbour's own fuel pier.
ch.append(obj("HarbourReturn", L(RETURN[0], 0, RETURN[1]), active=False, children=[
    trigger("Collider6", [0, 1.5, 0], [56, 10, 6]),
    obj("FuelPierMark", [FUEL_PIER[0] - RETURN[0], 0, FUEL_PIER[1] + 12 - RETURN[1]],
        comps=[mapicon("pin", [0.3, 0.8, 1, 1], 1.1)])]))
# stops[11]: the barge's marker, off its bow. "Collider61" and the tow joint's "joint" zone
# share the spot: the tow line is made fast as the marker is passed.
ch.append(marker("BargeMarker", HITCH[0], HITCH[1], "Collider61", [16, 8, 16], yaw=90))
ch.append(trigger("Hitch", L(HITCH[0], 1.5, HITCH[1]), [16, 8, 16], tag="joint"))
ch.append(obj("HitchSign", L(HITCH[0], 7, HITCH[1] + 6), children=[
    obj("Text", [0, 0, 0], [0, 180, 0], None, [{"type": "TextMesh", "text": "TOW LINE", "scale": 1.2, "color": [1, 0.92, 0.35, 1]}])]))
# The barge at its mooring (`plane`) and the one on the tow line (`plan1`), which hangs back on
# its line behind the ship.
ch.append(obj("Barge", L(BARGE[0], 0.2, BARGE[1]), [0, 90, 0], None, [
    {"type": "BoxCollider", "size": [8, 3, 20], "center": [0, 0.6, 0]},
    mapicon("boat", [0.95, 0.7, 0.2, 1], 1.2, turns=True)], barge_model()))
ch.append(obj("TowedBarge", L(BARGE[0], 0.2, BARGE[1]), [0, 90, 0], None, [
    {"type": "FollowPosition", "target": SHIP + ":Transform", "trail": 23},
    mapicon("boat", [0.95, 0.7, 0.2, 1], 1.2, turns=True)],
    barge_model(fuel_flag=True) + [part("TowLine", "box", [0, 1.3, 16], [0.15, 0.15, 12], "#f4f4f4")], active=False))
# stops[12]: the depot's approach ("Collider62"); the berth is just beyond it.
ch.append(marker("DepotMarker", DEPOT_GATE[0], DEPOT_GATE[1], "Collider62", [26, 10, 8], yaw=90))
# stops[13]: round the cape ("Collider63"); stops[14]: beside the tanker ("Collider65").
ch.append(marker("CapeMarker", CAPE[0], CAPE[1], "Collider63", [30, 10, 8], yaw=30))
side = tanker_side()
ch.append(marker("TankerMarker", side[0], side[1], "Collider65", [20, 10, 20], yaw=TANKER_YAW + 90))

# --- the depot's berth: the parking goal ------------------------------------------------------------
# The ship parks alongside the pier facing west (yaw 270); the zone's yaw puts that heading in
# the middle of the [80, 185] window.
BERTH_YAW = 140
ch.append(obj("Berth", L(BERTH[0], 0, BERTH[1]), children=[
    obj("LineFore", [-10, 0.08, 0], None, [0.4, 0.05, 8], [mr("box", "#ffd21f", castShadows=False)]),
    obj("LineAft", [10, 0.08, 0], None, [0.4, 0.05, 8], [mr("box", "#ffd21f", castShadows=False)]),
    obj("Spot", [0, 0.06, 0], None, [4, 0.04, 4], [mr("cylinder", "#ffd21f", castShadows=False)]),
    obj("Board", [0, 5, 8.5], children=[
        part("Sign", "box", [0, 0, 0], [3.4, 2.2, 0.2], "#2460c8"),
        obj("P", [0, 0, -0.12], [0, 180, 0], None, [{"type": "TextMesh", "text": "P", "scale": 1.5, "color": [1, 1, 1, 1]}])])]))
fuelling_clip = {"name": "Swing", "wrap": "clampForever", "length": 2.0, "rotation": [[0, 0, 60, 0], [2, 0, 0, 0]]}
ch.append(obj("Fuelling", L(BERTH[0], 0, BERTH[1]), active=False, children=[
    # Looking at the ship and, 23 units astern of it, the barge under the depot's hose.
    obj("FuellingCamera", [42, 13, -26], [18, -49, 0], None, [{"type": "Camera", "depth": 4, "fieldOfView": 55, "farClipPlane": 1200}]),
    obj("HoseArm", [20, 4, 8], comps=[{"type": "Animation", "clips": [fuelling_clip], "clip": "Swing", "playAutomatically": True}], children=[
        part("Boom", "box", [0, 0, -6], [0.4, 0.4, 12], "#c9a227"),
        part("Hose", "cylinder", [0, -1.5, -12], [0.35, 1.5, 0.35], "#222222")]),
    obj("Banner", [12, 8, 8], None, None, [{"type": "TextMesh", "text": "FILLING THE BARGE", "scale": 1.3, "color": [1, 0.92, 0.35, 1]}])]))
ch.append(obj("DepotZone", L(BERTH[0], 0.3, BERTH[1]), [0, BERTH_YAW, 0], comps=[{
    "type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar", "filling": "@Guidance/GuidanceHud/ParkingBar/Fill",
    "player": SHIP, "map": "@HUD/Map", "cambtn": None, "refers": None,
    "anim": ["@Level6/Fuelling"],
    "points": ["@Level6/DepotZone", "@Level6/TankerGoal", "@Level6/TowedBarge/FuelFlag", "@Level6/HarbourReturn"],
    "controls": [CONTROLS + "Left", CONTROLS + "Right", CONTROLS + "LeverFrame", CONTROLS + "Lever"]}]))

# --- the tanker: the goal ---------------------------------------------------------------------------
ch.append(obj("Tanker", L(T[0], 0, T[2]), [0, TANKER_YAW, 0], None, [
    {"type": "Rigidbody", "mass": 200000, "isKinematic": True, "useGravity": False},
    {"type": "BoxCollider", "size": [14, 8, 80], "center": [0, 1.5, 0]},
    mapicon("boat", [1, 0.3, 0.2, 1], 2.0, turns=True)], [
    part("Hull", "box", [0, 1.0, 0], [14, 6, 76], "#8c2a22"),
    part("Bow", "box", [0, 1.0, 38], [9.9, 6, 9.9], "#8c2a22", rot=[0, 45, 0]),
    part("Topside", "box", [0, 4.2, 0], [14.1, 0.6, 76.1], "#2b2b2b"),
    part("Deck", "box", [0, 4.5, 0], [13.6, 0.1, 75], "#5a6b5a"),
    part("Pipes", "box", [0, 5.0, 4], [2, 0.8, 56], "#c9a227"),
    obj("Bridge", [0, 4.5, -32], children=[
        part("Block", "box", [0, 4, 0], [12, 8, 8], "#f2f2ea"),
        part("Windows", "box", [0, 6.5, 4.05], [10, 1.2, 0.1], "#24384f"),
        part("Funnel", "cylinder", [0, 10, -2.5], [2.2, 2.5, 2.2], "#2b2b2b")]),
    obj("DistressFlag", [0, 14, -30], children=[part("Flag", "box", [1.2, 0, 0], [2.4, 1.4, 0.05], "#ffd21f", emission=[0.6, 0.5, 0.0, 1])])]))
ch.append(obj("TankerGoal", [0, 0, 0], active=False, comps=[
    {"type": "echeckingdistanc", "player": SHIP, "ship": ["@Level6/Tanker"], "fadeImg": "@Opening/FadeCanvas/FadeImage"}]))

# --- the harbour's fade: the cut-scene at its fuel pier ---------------------------------------------
# The fade's relocation puts stops[8] at (462, -5, 386.2) facing 90 in its parent: this frame is
# placed so that spot is the harbour's fuel pier. Inside stops[8] (turned 90 degrees) a point at
# world offset (dx, dy, dz) from it lies at (-dz, dy + 5, dx).
SCENE_AT = (FUEL_PIER[0] + 7, FUEL_PIER[1])
frame = [SCENE_AT[0] - T[0] - 462, 0, SCENE_AT[1] - T[2] - 386.2]


def in_scene(dx, dy, dz):
    return [-dz, dy + 5, dx]


ch.append(obj("CutFrame", frame, children=[obj("HarbourScene", [0, 0, 0], active=False, children=[
    obj("HarbourCamera", in_scene(34, 10, 26), [14, 230 - 90, 0], None, [{"type": "Camera", "depth": 4, "fieldOfView": 55, "farClipPlane": 1200}]),
    obj("FilledBarge", in_scene(0, 0.2, 0), [0, -90, 0], None, None, barge_model()),  # along the pier
    obj("Lorry", in_scene(-8, 2.25, -32), [0, 0, 0], None, None, [
        part("Cab", "box", [0, 1.2, 4], [2.6, 2.4, 2.4], "#d22f27"),
        part("Tank", "cylinder", [0, 1.6, -1], [2.4, 3.4, 2.4], "#e9eef2", rot=[90, 0, 0])]),
    obj("Banner", in_scene(8, 5.5, 6), [0, 90, 0], None, [{"type": "TextMesh", "text": "FILLED AT THE HARBOUR", "scale": 1.3, "color": [1, 0.92, 0.35, 1]}])])]))

# --- HUD and guidance -------------------------------------------------------------------------------
# Shown by the tow joint (its `brake1`, at 0.8) where the turret's button was (its `brake`).
# Inside the view on a 4:3 screen too, and see-through, as it sits beside the view's middle.
ch.append(obj("TowHud", L(3.55, HUD_Y + 0.9, 0), None, [0, 0, 0], children=[
    obj("Back", [0, 0, 0.05], None, [2.3, 0.5, 1], [mr("quad", [0.05, 0.09, 0.16, 0.45], unlit=True)]),
    obj("Label", [0, 0, 0], None, None, [{"type": "TextMesh", "text": "BARGE IN TOW", "scale": 0.2, "color": [1, 0.85, 0.3, 1]}])]))
ch.append(obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@Level6/Guidance/1"}], children=[
    guidance_arrow("1", SHIP + ":Transform", height=6.3, size=2.0)]))

# The ship levels' hand-over and dive tutorial, then this level's task.
levelcraft = ship_levelcraft("Tow the fuel barge, have it filled, and bring it to the tanker")
level6 = obj("Level6", list(T), comps=[levelcraft], children=ch)
write(level_path(6), [level6],
      "Level 6, Tanker Bay: tow the fuel barge from its mooring, have it filled at the depot's berth (or the harbour's pier) and bring it to the tanker that has run dry.")
level_dressing.apply(6)
