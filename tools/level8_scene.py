#!/usr/bin/env python3
"""Writes level 8, the cargo run (assets/scenes/levels/Level8.json and Level8Port.json), and the level's entries in the
jet ski's checkpoint chain (GameWin.stops in assets/scenes/gameplay/Opening.json). The ramming
slots and the win-marker mover of its four pirate boats are written by tools/combat_scenes.py
(RAM_LEVELS), which this runs too. Run it from anywhere after changing the layout.

The level is two roots. "Level8" is the level group the level controller shows: the pirate
boats, the boom across the cargo basin's mouth, the first berth and the stage-one guidance. The
first completion animation switches that group off, so the port itself, the second berth, the
chain to the terminal and the cargo truck sit in "Level8Port" (its own file, included by the Gameplay scene), which the group's `levelcraft`
switches on at the level's start (it stays off in every other level)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import SCENES, mr, obj, part, box, rock, trigger, mapicon, write, level_path, guidance_arrow  # noqa: E402
import combat_scenes  # noqa: E402
import level_dressing  # noqa: E402

G = "Level8"
P = "Level8Port"
STONE, QUAY, WOOD, SAND, GRASS = "#9a958c", "#a39f96", "#8a6a48", "#d8c894", "#5f8f4a"
YELLOW = [1, 0.85, 0.1, 1]

BERTH_A = (215.0, -3.0)  # the first berth, by the truck: the level group sits here (the stage-one arrow's target)
BERTH_B = (135.0, -3.0)  # the second berth, further west along the quay
MOUTH = (215.0, 100.0)   # the gap in the basin's mole that the boom closes
# Heading south into a slip is 180; the window of the parking goal is [80, 185] past the zone's
# yaw, so a zone yaw of 47.5 puts straight in at the window's middle (132.5).
ZONE_YAW = 47.5
# The chain from the basin's mouth along the coast to the container terminal.
CHAIN = [("Collider8", (215, 125), 0), ("Collider81", (310, 175), 60), ("Collider82", (405, 215), 70),
         ("Collider83", (490, 265), 50), ("Collider84", (555, 320), 40), ("Collider85", (595, 370), 35),
         ("Collider86", (625, 416), 30)]


def local(x, y, z):
    """A position inside the level group (whose origin is the first berth)."""
    return [round(x - BERTH_A[0], 3), y, round(z - BERTH_A[1], 3)]


def bob_marker(name, pos, color="#ffd21f", active=False, extra=None):
    """The bobbing cone over a berth, with a pin on the minimap."""
    return obj(name, pos, active=active, comps=[mapicon("pin", YELLOW, 1.3)], children=[
        obj("Bob", comps=[{"type": "arrowmove"}], children=[
            obj("Cone", [0, 0, 0], [180, 0, 0], [1.6, 2.0, 1.6],
                [mr("cone", color, emission=[0.5, 0.4, 0.0, 1], castShadows=False)])]),
    ] + (extra or []))


def slip(name, pos, sign):
    """Yellow lines and a spot on the water between two pier fingers, a numbered board on the quay."""
    return obj(name, pos, children=[
        box("FingerWest", [-4.2, 0.7, -3], [0.8, 0.8, 12], WOOD),
        box("FingerEast", [4.2, 0.7, -3], [0.8, 0.8, 12], WOOD),
        obj("LineWest", [-3.2, 0.08, -1], None, [0.3, 0.05, 10], [mr("box", "#ffd21f", castShadows=False)]),
        obj("LineEast", [3.2, 0.08, -1], None, [0.3, 0.05, 10], [mr("box", "#ffd21f", castShadows=False)]),
        obj("Spot", [0, 0.06, 0], None, [3.6, 0.04, 3.6], [mr("cylinder", "#ffd21f", castShadows=False)]),
        obj("Board", [0, 4.4, -9.5], None, None, children=[
            obj("Post", [0, -1.2, 0], None, [0.3, 3, 0.3], [mr("box", "#4a4f57")]),
            obj("Sign", [0, 0.8, 0], None, [2.6, 2.0, 0.2], [mr("box", "#2460c8")]),
            obj("Number", [0, 0.8, 0.12], [0, 180, 0], None,
                [{"type": "TextMesh", "text": sign, "scale": 1.2, "color": [1, 1, 1, 1]}])]),
    ])


def zone(name, pos, scene, points, active=None):
    return obj(name, pos, [0, ZONE_YAW, 0], active=active, comps=[{
        "type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar",
        "filling": "@Guidance/GuidanceHud/ParkingBar/Fill", "player": "@Opening/JetSki", "map": "@HUD/Map",
        "cambtn": None, "refers": None, "anim": [scene], "points": points,
        # The goal gives its controls back at scales 1, 1, 1.25 and 1.25: right for the pedals, but
        # the control group (shown at 2) would come back at half size and the steering buttons
        # (0.55) at twice theirs, so only the pedals are its to hide and show.
        "controls": ["@HUD/Controls/Gas", "@HUD/Controls/Brake", None, None]}])


def cargo_scene(name, pos, rest_y):
    """What the berth's completion shows: the quay crane lowers a container onto the truck's
    trailer (or the quay); the scene's coming on asks the level controller for its completion
    animation."""
    lower = {"name": "Lower", "wrap": "once", "length": 3.0,
             "position": [[0, 0, 9, 0], [2.5, 0, rest_y, 0], [3.0, 0, rest_y, 0]]}
    return obj(name, pos, [0, 90, 0], active=False, comps=[
        {"type": "callOnEnable", "calls": [{"target": "@GamePlay:GameController", "method": "ShowAnimation"}]}],
        children=[
            obj("Container", [0, 9, 0], comps=[{"type": "Animation", "clips": [lower], "clip": "Lower",
                                                 "playAutomatically": True}], children=[
                obj("Box", [0, 0, 0], None, [2.4, 2.4, 6], [mr("box", "#c2562f")]),
                obj("Ribs", [0, 0, 0], None, [2.45, 2.2, 5.6], [mr("box", "#a8441f")]),
                obj("Cable", [0, 3.5, 0], None, [0.1, 4.6, 0.1], [mr("cylinder", "#2b2b2b")])]),
        ])


def pirates():
    routes = [
        [(-70, 40), (-25, 40), (-25, 100), (-70, 100)],
        [(20, 120), (70, 120), (70, 180), (20, 180)],
        [(110, 140), (175, 140), (175, 200), (110, 200)],
        [(-85, 120), (-35, 120), (-35, 185), (-85, 185)],
    ]
    starts = [((-47, 40), 1), ((45, 120), 1), ((140, 200), 3), ((-60, 120), 1)]
    speeds = [22, 24, 24, 26]
    trims = ["#d22f27", "#f07a1a", "#8e44ad", "#1fb5c9"]
    out = []
    for i, pts in enumerate(routes):
        lp = [(round(x - BERTH_A[0], 3), round(z - BERTH_A[1], 3)) for x, z in pts]
        out.append(combat_scenes.route("Route%d" % (i + 1), lp))
    for i, pts in enumerate(routes):
        (sx, sz), wp = starts[i]
        lp = [(round(x - BERTH_A[0], 3), round(z - BERTH_A[1], 3)) for x, z in pts]
        out.append(combat_scenes.vessel(G, "Pirate%d" % (i + 1), "enemy%d" % (i + 1),
                                        (sx - BERTH_A[0], sz - BERTH_A[1]), "Route%d" % (i + 1), lp, wp,
                                        speeds[i], "#22252b", trims[i]))
    return out


def level_group():
    ch = pirates()
    ch += [
        # The win marker: the boom across the basin's mouth, up while the pirates are about.
        obj("WinPoint", local(MOUTH[0], -14.9, MOUTH[1]), children=[
            obj("Boom", [0, 14, 0], children=[
                part("Beam", "box", [0, 0, 0], [30, 1.2, 1.4], "#e8772e", collider="box"),
                part("Float0", "sphere", [-10, 0.7, 0], [1.3, 1.3, 1.3], "#f4f4f4"),
                part("Float1", "sphere", [-3.3, 0.7, 0], [1.3, 1.3, 1.3], "#f4f4f4"),
                part("Float2", "sphere", [3.3, 0.7, 0], [1.3, 1.3, 1.3], "#f4f4f4"),
                part("Float3", "sphere", [10, 0.7, 0], [1.3, 1.3, 1.3], "#f4f4f4")])]),
        obj("MarkerCamera", local(236, 4.5, 118), [9, round(combat_scenes.yaw_to((236, 118), MOUTH), 1), 0], comps=[
            {"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200, "rect": [0.755, 0.33, 0.235, 0.27]}]),
        # The first berth: park in it, facing the quay, once the boom is down.
        slip("BerthA", [0, 0, 0], "1"),
        bob_marker("BerthAMarker", [0, 5, 0], active=True),
        cargo_scene("Scene", local(215, 0, -19), 4.8),
        zone("ZoneA", [0, 0.3, 0], "@Level8/Scene",
             ["@Level8/ZoneA", "@Level8Port/ZoneB", "@Level8Port/BerthBMarker", "@Level8/BerthAMarker"]),
        # The stage-one arrow handler (the arrow itself is the port's, so there is one arrow "1").
        obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@Level8Port/Guidance/1"}]),
        # The port and its objects are a second root: shown at the start, kept past the first stage.
        obj("PortSwitch", comps=[{"type": "levelcraft", "craft": "@Opening/JetSki", "show": ["@Level8Port"]}]),
    ]
    return obj(G, [BERTH_A[0], 0, BERTH_A[1]], children=ch)


def truck():
    """The cargo truck on the quay by the first berth: held (kinematic) until the first berth's
    completion, then let go; it carries the arrow handler of the later stages."""
    return obj("Model_Truck", [215, 3.9, -19], [0, 90, 0], comps=[
        {"type": "Rigidbody", "mass": 6000, "isKinematic": True, "angularDrag": 4},
        {"type": "BoxCollider", "size": [2.6, 3.2, 11], "center": [0, 0, 0]},
        {"type": "ArrowHandler", "enabled": False, "arrow": "@Level8Port/Guidance/1"},
        mapicon("dot", [0.2, 0.6, 1, 1], 1.2)], children=[
        obj("Cab", [0, 0.1, 4.2], None, [2.5, 2.6, 2.4], [mr("box", "#2f6fb3")]),
        obj("Windscreen", [0, 0.6, 5.42], None, [2.2, 1.0, 0.06], [mr("box", "#9fc6e0")]),
        obj("Chassis", [0, -1.0, -0.5], None, [2.4, 0.5, 10.5], [mr("box", "#30343a")]),
        obj("Trailer", [0, -0.5, -1.4], None, [2.5, 0.4, 8], [mr("box", "#6d4c33")]),
        obj("WheelFront", [0, -1.3, 4.0], [0, 0, 90], [1.1, 1.3, 1.1], [mr("cylinder", "#161616")]),
        obj("WheelRear", [0, -1.3, -3.5], [0, 0, 90], [1.1, 1.3, 1.1], [mr("cylinder", "#161616")]),
    ])


def ice_cream_cycle():
    """The ice-cream tricycle with the baby in its basket: the completion animation rides it along
    the quay past the truck. Its clip moves it in its anchor's space, from the anchor westwards."""
    ride = {"name": "Ride", "wrap": "once", "length": 4.0,
            "position": [[0, 0, 0, 0], [4.0, 0, 0, 18]]}
    cycle = obj("Ice cream Cycle With Baby", comps=[
        {"type": "Animation", "clips": [ride], "clip": "Ride", "playAutomatically": False}], children=[
        obj("Cart", [0, 1.1, 0.5], None, [1.4, 1.0, 1.2], [mr("box", "#f4f4f4")]),
        obj("Awning", [0, 2.4, 0.5], None, [1.6, 0.12, 1.4], [mr("box", "#ff6fa8")]),
        obj("Cone", [0, 1.9, 0.5], [180, 0, 0], [0.5, 0.7, 0.5], [mr("cone", "#f2c27a")]),
        obj("Rider", [0, 1.5, -0.7], None, [0.5, 0.8, 0.4], [mr("capsule", "#2f9e44")]),
        obj("Head", [0, 2.3, -0.7], None, [0.35, 0.35, 0.35], [mr("sphere", "#e0ac86")]),
        obj("Baby", [0, 1.8, 0.9], None, [0.28, 0.28, 0.28], [mr("sphere", "#f0c8a0")]),
        obj("WheelL", [-0.7, 0.35, 0.5], [0, 0, 90], [0.7, 0.1, 0.7], [mr("cylinder", "#161616")]),
        obj("WheelR", [0.7, 0.35, 0.5], [0, 0, 90], [0.7, 0.1, 0.7], [mr("cylinder", "#161616")]),
        obj("WheelB", [0, 0.35, -0.9], [0, 0, 90], [0.7, 0.1, 0.7], [mr("cylinder", "#161616")]),
    ])
    return obj("IceCreamRound", [238, 2.25, -15], [0, -90, 0], children=[cycle])


def drivo_canvas():
    """The cargo banner under the timer, shown while the truck is on the move (the completion
    animation's resume switches its canvas on)."""
    return obj("DrivoCanvas", comps=[{"type": "Canvas", "enabled": False, "sortingOrder": 5}], children=[
        obj("Banner", comps=[
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -150], "sizeDelta": [520, 44]},
            {"type": "Image", "color": [0.05, 0.09, 0.16, 0.45], "raycastTarget": False}], children=[
            obj("Label", comps=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "CARGO LOADED - FOLLOW THE ARROW", "fontSize": 24,
                 "alignment": "MiddleCenter", "color": [1, 0.85, 0.25, 1]}])]),
    ])


def chain_marker(name, trig, pos, yaw, active=False):
    m = {"prefab": "Checkpoint", "name": name, "position": [pos[0], 0, pos[1]], "rotation": [0, yaw, 0],
         "components": [mapicon("flag", YELLOW, 1.3)],
         "children": [trigger(trig, [0, 1.5, 0], [18, 8, 4]),
                      # Where the arrow points once the second berth is done.
                      obj("Collider82", [0, 1, 0])]}
    if not active: m["active"] = False
    return m


def port():
    ch = [
        # The south quay, the basin's walls and its mole with the mouth.
        box("SouthQuay", [90, 0.75, -21], [520, 3.0, 18], QUAY),
        obj("QuayEdge", [90, 2.3, -12.2], None, [520, 0.12, 0.5], [mr("box", "#e0c341")]),
        box("WestPier", [84, 0.6, 44], [8, 3.2, 112], STONE),
        box("MoleWest", [141, 0.6, 100], [122, 3.2, 8], STONE),
        box("MoleEast", [281, 0.6, 100], [102, 3.2, 8], STONE),
        box("EastWall", [328, 0.6, 44], [8, 3.2, 112], STONE),
        obj("MouthRed", [198, 0, 100], children=[
            part("Tower", "box", [0, 3, 0], [3.2, 6, 3.2], "#f2f2f2", collider="box"),
            part("Band", "box", [0, 4.2, 0], [3.3, 1.0, 3.3], "#d22f27"),
            part("Lamp", "sphere", [0, 6.5, 0], [0.9, 0.9, 0.9], "#d22f27", emission=[0.8, 0.1, 0.05, 1])]),
        obj("MouthGreen", [232, 0, 100], children=[
            part("Tower", "box", [0, 3, 0], [3.2, 6, 3.2], "#f2f2f2", collider="box"),
            part("Band", "box", [0, 4.2, 0], [3.3, 1.0, 3.3], "#2f9e44"),
            part("Lamp", "sphere", [0, 6.5, 0], [0.9, 0.9, 0.9], "#2f9e44", emission=[0.1, 0.8, 0.2, 1])]),
        # The cargo quay's sheds, stacks and crane.
        obj("Shed0", [160, 5.5, -24], None, [30, 7, 10], [mr("box", "#7a8793")]),
        obj("Shed1", [290, 5.5, -24], None, [34, 7, 10], [mr("box", "#8c7a66")]),
        obj("StackRed", [250, 3.5, -20], None, [6, 2.4, 2.4], [mr("box", "#b33a2a")]),
        obj("StackBlue", [250, 5.9, -20], None, [6, 2.4, 2.4], [mr("box", "#2d5d8f")]),
        obj("StackGreen", [182, 3.5, -19], None, [6, 2.4, 2.4], [mr("box", "#2f7d5b")]),
        obj("Crane", [215, 2.25, -26], children=[
            obj("LegWest", [-4, 7, 0], None, [0.8, 14, 0.8], [mr("box", "#e0a526")]),
            obj("LegEast", [4, 7, 0], None, [0.8, 14, 0.8], [mr("box", "#e0a526")]),
            obj("Jib", [0, 14.2, 7], None, [1.2, 1.0, 22], [mr("box", "#e0a526")])]),
        # Barges moored in the basin: in the way, not on the berths' line.
        box("BargeEast", [285, 0.6, 52], [8, 2.2, 24], "#5b4a3a"),
        box("BargeWest", [118, 0.6, 62], [8, 2.2, 22], "#4a5a3a"),
        # The second berth, its marker, completion scene and zone (shown by the first berth).
        slip("BerthB", [BERTH_B[0], 0, BERTH_B[1]], "2"),
        bob_marker("BerthBMarker", [BERTH_B[0], 5, BERTH_B[1]], extra=[obj("Collider81", [0, -4, 0])]),
        cargo_scene("BerthBScene", [BERTH_B[0], 0, -19], 3.45),
        zone("ZoneB", [BERTH_B[0], 0.3, BERTH_B[1]], "@Level8Port/BerthBScene",
             ["@Level8Port/ZoneB", "@Level8Port/Marker21", "@Level8Port/Terminal/Lights",
              "@Level8Port/BerthBMarker"], active=False),
        truck(),
        ice_cream_cycle(),
        drivo_canvas(),
        obj("Guidance", children=[guidance_arrow("1", "@Opening/JetSki:Transform")]),
        # The outer bay: the west shore, rocks (a knock costs a life) and a sandbar by the shore
        # (running aground with a full lives bar loses the level).
        box("WestShore", [-165, 1.0, 140], [30, 4.0, 330], SAND),
        obj("WestGrass", [-178, 3.2, 140], None, [10, 0.4, 330], [mr("box", GRASS)]),
        rock("RockBay0", [-5, -0.5, 150], [9, 4, 8], tag="Hadler"),
        rock("RockBay1", [95, -0.5, 240], [10, 4, 9], tag="Hadler"),
        rock("RockCoast0", [370, -0.5, 160], [9, 4, 8], tag="Hadler"),
        rock("RockCoast1", [450, -0.6, 300], [10, 4, 9], tag="Hadler"),
        rock("RockCoast2", [600, -0.5, 320], [9, 4, 9], tag="Hadler"),
        box("Sandbar", [-125, -0.35, 30], [16, 1.2, 12], "#e3d29c", tag="terrain"),
        obj("SandbarSign", [-125, 1.8, 30], None, [0.2, 3.2, 0.2], [mr("box", "#c8ccd0")]),
        obj("SandbarBoard", [-125, 3.2, 30], None, [2.4, 1.0, 0.1], [mr("box", "#e0c341")]),
        # Islets the coastal run passes between, and the east shore with the container terminal.
        obj("IsletA", [380, -3, 265], None, [50, 10, 44], [mr("sphere", GRASS), {"type": "SphereCollider"}]),
        obj("IsletB", [475, -3, 170], None, [40, 9, 36], [mr("sphere", GRASS), {"type": "SphereCollider"}]),
        box("EastShore", [700, 1.0, 420], [60, 4.0, 260], SAND),
        obj("Terminal", [650, 0, 440], children=[
            box("Pier", [0, 0.9, 0], [12, 1.8, 70], QUAY),
            obj("Gantry", [0, 9, 0], None, [10, 1.2, 1.2], [mr("box", "#d0402a")]),
            obj("GantryLegN", [0, 4.5, 6], None, [1, 9, 1], [mr("box", "#d0402a")]),
            obj("GantryLegS", [0, 4.5, -6], None, [1, 9, 1], [mr("box", "#d0402a")]),
            obj("Ship", [-14, 0, 20], None, None, [{"type": "BoxCollider", "size": [10, 5, 40], "center": [0, 1.5, 0]}], [
                obj("Hull", [0, 1.5, 0], None, [10, 4, 40], [mr("box", "#2b3a4f")]),
                obj("Boxes", [0, 4.5, 2], None, [8, 2.4, 26], [mr("box", "#c2562f")]),
                obj("Bridge", [0, 6, -16], None, [8, 5, 5], [mr("box", "#f0f0f0")])]),
            # The terminal's lights come on when the second berth is done (its stage object).
            obj("Lights", [0, 11, 0], active=False, children=[
                obj("Lamp", [0, 0, 0], None, [1.2, 1.2, 1.2], [mr("sphere", "#ffe27a", emission=[0.9, 0.8, 0.3, 1])])]),
        ]),
        obj("Headland", [250, -6, 420], None, [260, 30, 120], [mr("sphere", GRASS)]),
    ]
    # The checkpoint chain to the terminal (the jet ski's stops[21..27]); each trigger sits in its
    # marker, so a marker passed is gone with its trigger and the next one shows.
    for k, (trig, pos, yaw) in enumerate(CHAIN):
        ch.append(chain_marker("Marker%d" % (21 + k), trig, pos, yaw))
    ch.append(alternates())
    return obj(P, active=False, children=ch)


def alternates():
    """The other finishes written for this level, kept out of reach 40 units under the water: each
    shares its one-shot flag with a step of the chain (docs/levels.md says which), so placed on
    the water they would either never fire or end the cargo run before it is run. Scenario files
    reach them by name."""
    return obj("Alternates", [0, -40, 0], children=[
        trigger("81complete", [215, 0, -6], [6, 6, 6]),
        trigger("Collider1", [135, 0, -6], [6, 6, 6]),
        trigger("Collider4", [405, 0, 215], [18, 8, 4]),
        trigger("Finish Line", [625, 0, 416], [18, 8, 4]),
    ])


def stops_in_opening():
    p = os.path.join(SCENES, "gameplay", "Opening.json")
    doc = json.load(open(p))

    def find(o, n):
        if o.get("name") == n: return o
        for c in o.get("children", []):
            r = find(c, n)
            if r: return r

    js = find(doc["objects"][0], "JetSki")
    gw = next(c for c in js["components"] if c["type"] == "GameWin")
    for k in range(len(CHAIN)):
        gw["stops"][21 + k] = "@%s/Marker%d" % (P, 21 + k)
    combat_scenes.write(p, doc)


def main():
    write(level_path(8), [level_group()],
          comment="Level 8: the cargo run. Ram the four pirate boats to sink the boom, park at the truck's "
                  "two berths, then run the chain along the coast to the terminal. The port itself is "
                  "Level8Port.json, shown by this group's levelcraft.")
    port_path = os.path.join(SCENES, "levels", "Level8Port.json")
    write(port_path, [port()],
          comment="Level 8's port: the quay, the truck, the second berth and the coastal chain. It stays "
                  "switched off in every level but 8, and outlasts the level group's first stage.")
    level_dressing.apply(8, port_path)
    combat_scenes.shared(combat_scenes.RAM_LEVELS)
    stops_in_opening()


if __name__ == "__main__":
    main()
