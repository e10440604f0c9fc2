#!/usr/bin/env python3
"""Writes the diver's level 13 (assets/scenes/levels/Level13.json): Slick Harbour, where a wrecked
tanker's oil burns in patches. The diver jumps off the boat and swims with the on-screen stick up
the west basin through the burning patches, round the breakwater's head and down the east basin
to the dive station, taking the time pickups on the way and outswimming the barracudas, and
parks at the station's ladder. Run it from anywhere after changing the layout; it replaces the
file. docs/levels.md describes the level."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import mr, obj, part, box, rock, trigger, mapicon, write, level_path  # noqa: E402
import level_dressing  # noqa: E402

L = "Level13"
SWIM = L + "/Swim"
DIVER = SWIM + "/Swimmer"
HUD = L + "/SwimHud"
CONTROLS = HUD + "/SwimControls"
STICK = CONTROLS + "/Stick"
KNOB = STICK + "/PixelSpace/Knob"
BANNER = HUD + "/Banner"

SAND, STONE, GRASS, WOOD = "#d8c894", "#8f8a80", "#5f8f4a", "#8a6a48"
OIL = "#1c1a18"

# The diver's way, for the docs and the autopilot (src/app/autoplay/Level13.cpp keeps the same
# points): up the west basin, round the breakwater's head, down the east basin into the station.
SPOT = (70.0, 18.5)     # the parking spot inside the station's floats
SPOT_YAW = 47.5         # heading south (180) sits in the middle of the window [80, 185] after it
FIRES = [  # (x, z, radius) of the burning patches
    (-1, 26, 3.5), (16, 38, 4), (-20, 44, 4), (-2, 56, 4), (20, 66, 4), (-30, 72, 5),
    (2, 84, 4), (-12, 96, 4), (22, 100, 3.5),
    (-25, 140, 5), (8, 152, 4), (55, 162, 4),
    (52, 96, 4), (85, 80, 4), (60, 62, 3.5), (80, 45, 3.5), (48, 35, 4),
]
PICKUPS = [("t1", (9, 70)), ("t2", (14, 124)), ("t3", (90, 100))]
BARRACUDAS = [  # name, start, what sends it after the diver
    ("Barracuda1", (-42, 30), "finding"),
    ("Barracuda2", (96, 150), "finding"),
    ("Barracuda3", (62, 182), "destinagtion"),
]


def hudquad(name, pos, scale, color, rot=None, comps=None, children=None, active=None, mesh="quad"):
    return obj(name, pos, rot, scale, [mr(mesh, color, unlit=True)] + (comps or []), children, active)


def label(text, size, pos=(0, 0, -0.05), color=(1, 1, 1, 1), name="Label"):
    return obj(name, list(pos), None, None, [{"type": "TextMesh", "text": text, "scale": size, "color": list(color)}])


# --- the place ------------------------------------------------------------------------------

def shores():
    return [
        box("Quay", [20, 0.75, -26], [200, 3.0, 16], STONE),
        part("QuayEdge", "box", [20, 2.3, -18.2], [200, 0.12, 0.5], "#e0c341"),
        box("WestShore", [-62, 1.0, 80], [24, 4.0, 240], SAND),
        part("WestGrass", "box", [-66, 3.1, 80], [16, 0.4, 236], GRASS),
        box("EastShore", [122, 1.0, 80], [24, 4.0, 240], SAND),
        part("EastGrass", "box", [126, 3.1, 80], [16, 0.4, 236], GRASS),
        box("NorthShore", [30, 1.0, 205], [210, 4.0, 24], SAND),
        part("NorthHill", "sphere", [30, -4, 232], [240, 30, 50], "#567f3c"),
        # The breakwater between the two basins; its head is the way round.
        box("Breakwater", [32, 0.8, 51], [6, 3.2, 138], STONE),
        obj("Beacon", [32, 0, 117], children=[
            obj("Tower", [0, 4, 0], None, [2.4, 8, 2.4], [mr("cylinder", "#f2f2f2"), {"type": "CapsuleCollider", "radius": 0.5, "height": 2}]),
            part("Band", "cylinder", [0, 6, 0], [2.5, 1.0, 2.5], "#2f9e4a"),
            part("Lamp", "sphere", [0, 8.6, 0], [1.4, 1.0, 1.4], "#b6ffb0", emission=[0.3, 0.9, 0.3, 1])]),
        rock("RockWest", [-42, -0.6, 110], [8, 3, 7]),
        rock("RockNorth", [60, -0.7, 178], [7, 3, 6]),
        rock("RockEast", [100, -0.6, 60], [7, 3, 8]),
    ]


def tanker():
    # The wreck the oil came from: aground on the north shore, listing, burning amidships.
    return obj("Tanker", [-8, 0, 176], [0, 74, -8], None, [{"type": "BoxCollider", "size": [9, 6, 44], "center": [0, 1, 0]}], [
        part("Hull", "box", [0, 0.5, 0], [9, 5, 44], "#3a2a24"),
        part("Boot", "box", [0, -1.6, 0], [9.1, 1.2, 44.1], "#8c2a22"),
        part("Deck", "box", [0, 3.05, 0], [8.6, 0.1, 43], "#5b5146"),
        part("Bridge", "box", [0, 5.5, -17], [7.5, 5, 6], "#e9eef2"),
        part("Funnel", "cylinder", [0, 9.2, -19], [1.8, 2.4, 1.8], "#222222"),
        flame("DeckFire", [0, 3.2, 4], 1.8),
        flame("BowFire", [0, 3.2, 15], 1.2)])


def flame(name, pos, big=1.0):
    clip = {"name": "Flicker", "wrap": "loop", "length": 0.6,
            "scale": [[0, big, big, big], [0.3, big * 1.12, big * 1.4, big * 1.12], [0.6, big, big, big]]}
    return obj(name, pos, None, [big, big, big], [{"type": "Animation", "clips": [clip], "clip": "Flicker", "playAutomatically": True}], [
        part("Flame", "cone", [0, 1.2, 0], [2.4, 2.6, 2.4], "#ff7a12", emission=[1.0, 0.45, 0.05, 1]),
        part("Core", "cone", [0, 1.1, 0], [1.3, 1.8, 1.3], "#ffd23a", emission=[1.0, 0.8, 0.2, 1]),
        part("Smoke1", "sphere", [0.3, 3.6, 0.2], [2.6, 1.8, 2.6], "#3b3b3e"),
        part("Smoke2", "sphere", [0.9, 5.4, 0.6], [3.4, 2.4, 3.4], "#505055")])


def fire(k, x, z, r):
    # A burning patch of oil: touching it sets the diver alight (`fires` on the diver).
    flames = [flame("Flames%d" % i, [round(r * 0.45 * math.cos(a), 2), 0, round(r * 0.45 * math.sin(a), 2)], 0.7 + 0.1 * i)
              for i, a in enumerate([0.3 + k, 2.4 + k, 4.4 + k])]
    return obj("Fire%d" % (k + 1), [x, 0, z], None, None, [
        {"type": "BoxCollider", "isTrigger": True, "size": [2 * r, 3, 2 * r]},
        mapicon("dot", [1, 0.45, 0.1, 1], 0.9)], [
        obj("Oil", [0, 0.04, 0], None, [2 * r + 1.2, 0.04, 2 * r + 1.2], [mr("cylinder", OIL, castShadows=False)])] + flames,
        tag="fire")


def pickup(name, x, z):
    # A time pickup: a green clock over a float; swimming through it adds seconds, it is back 20 s later.
    return obj(name, [x, 0, z], None, None, [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 3, 2.8]},
        mapicon("clock", [0.3, 1, 0.45, 1], 1.0)], [
        part("Float", "cylinder", [0, 0.1, 0], [1.4, 0.25, 1.4], "#f2f2f2"),
        obj("Spin", [0, 1.7, 0], comps=[{"type": "Rotate", "rotationsPerSecond": 0.4}], children=[
            part("Face", "cylinder", [0, 0, 0], [1.6, 0.18, 1.6], "#3cff6e", rot=[90, 0, 0], emission=[0.15, 0.7, 0.25, 1]),
            part("Dial", "cylinder", [0, 0, 0], [1.3, 0.2, 1.3], "#f8fff8", rot=[90, 0, 0]),
            part("HandLong", "box", [0, 0.25, 0], [0.1, 0.55, 0.24], "#1b2b22"),
            part("HandShort", "box", [0.18, 0, 0], [0.4, 0.1, 0.24], "#1b2b22")])],
        tag="timer1")


def station():
    x, z = SPOT
    yellow = "#ffd21f"
    kids = [
        part("FloatSouth", "box", [0, 0.15, -3.9], [9, 0.7, 1.6], "#e8e1d0", collider="box"),
        part("FloatWest", "box", [-4.0, 0.15, 1.1], [1.4, 0.7, 8.4], "#e8e1d0", collider="box"),
        part("FloatEast", "box", [4.0, 0.15, 1.1], [1.4, 0.7, 8.4], "#e8e1d0", collider="box"),
        part("Deck", "box", [0, 0.52, -3.9], [9, 0.06, 1.6], WOOD),
        obj("Ladder", [0, 0, -3.05], children=[
            part("RailL", "cylinder", [-0.6, 0.5, 0], [0.1, 0.9, 0.1], "#c8ccd0"),
            part("RailR", "cylinder", [0.6, 0.5, 0], [0.1, 0.9, 0.1], "#c8ccd0")] + [
            part("Rung%d" % i, "box", [0, -0.2 + 0.4 * i, 0], [1.2, 0.06, 0.08], "#c8ccd0") for i in range(4)]),
        obj("Hut", [2.2, 0.55, -3.9], children=[
            part("Walls", "box", [0, 0.9, 0], [2.6, 1.8, 1.3], "#2460c8"),
            part("Roof", "box", [0, 1.9, 0], [3.0, 0.2, 1.6], "#f2f2f2")]),
        obj("Sign", [-1.6, 2.6, -3.9], children=[
            part("Post", "box", [0, -1.0, 0], [0.2, 2.0, 0.2], "#4a4f57"),
            part("Board", "box", [0, 0.5, 0], [4.6, 1.2, 0.12], "#2460c8"),
            obj("Text", [0, 0.5, 0.08], [0, 180, 0], None, [{"type": "TextMesh", "text": "DIVE STATION", "scale": 0.55, "color": [1, 1, 1, 1]}])]),
        obj("DiveFlag", [-4.0, 0.5, -3.9], children=[
            part("Mast", "cylinder", [0, 2.5, 0], [0.12, 2.5, 0.12], "#dcdcdc"),
            obj("Cloth", [0, 4.4, 0], comps=[{"type": "BarrelEffect"}], children=[
                part("Red", "box", [0.8, 0, 0], [1.6, 1.1, 0.04], "#d63a2f"),
                part("Stripe", "box", [0.8, 0, -0.03], [1.9, 0.22, 0.04], "#ffffff", rot=[0, 0, -34])])]),
        # The spot: a yellow ring on the water, the bobbing cone over it.
        part("SpotRing", "torus", [0, 0.05, 0], [3.6, 1.0, 3.6], yellow, emission=[0.5, 0.4, 0.0, 1]),
        obj("Marker", [0, 5, 0], children=[obj("Bob", comps=[{"type": "arrowmove"}], children=[
            part("Cone", "cone", [0, 0, 0], [1.6, 2.0, 1.6], yellow, rot=[180, 0, 0], emission=[0.5, 0.4, 0.0, 1])])]),
        # The barracudas do not follow into the station's netted water: one that swims in is gone.
        obj("Net", [0, 0, 3.5], None, None, [{"type": "BoxCollider", "isTrigger": True, "size": [30, 4, 30]}, {"type": "active"}], [
            part("Float%d" % i, "sphere", [round(-15 + 3 * i, 1), 0.05, 15], [0.5, 0.4, 0.5], "#f2c12e") for i in range(11)
            if abs(-15 + 3 * i) > 5] + [
            part("SideW%d" % i, "sphere", [-15, 0.05, round(15 - 3 * i, 1)], [0.5, 0.4, 0.5], "#f2c12e") for i in range(1, 9)] + [
            part("SideE%d" % i, "sphere", [15, 0.05, round(15 - 3 * i, 1)], [0.5, 0.4, 0.5], "#f2c12e") for i in range(1, 9)]),
    ]
    zone = obj("DiveSpot", [x, -0.35, z], [0, SPOT_YAW, 0], comps=[{
        "type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar", "filling": "@Guidance/GuidanceHud/ParkingBar/Fill",
        "player": "@" + DIVER, "map": "@HUD/Map", "cambtn": None, "refers": None,
        "controls": ["@" + CONTROLS, "@" + STICK, "@" + KNOB, "@" + BANNER]}])
    return [obj("DiveStation", [x, 0, z], comps=[mapicon("pin", [1, 0.85, 0.1, 1], 1.4)], children=kids), zone]


# --- the diver and the barracudas -------------------------------------------------------------

def stroke(path, a, b, length=0.9):
    return {"path": path, "property": "rotation", "keys": [
        {"time": 0, "value": a}, {"time": length / 2, "value": b}, {"time": length, "value": a}]}


def swimmer():
    swim = {"name": "Swim", "wrap": "loop", "length": 0.9, "tracks": [
        stroke("Body/ArmL", [-60, 0, 0], [60, 0, 0]), stroke("Body/ArmR", [60, 0, 0], [-60, 0, 0]),
        stroke("Body/Fins", [-12, 0, 0], [12, 0, 0], 0.45), stroke("Body", [0, 0, -6], [0, 0, 6])]}
    controls4 = ["@" + CONTROLS, "@" + STICK, "@" + KNOB, "@" + BANNER]
    # Drawn larger than life and riding high, so the diver reads on the water from the camera.
    body = obj("Body", [0, 0.3, 0], None, [1.5, 1.5, 1.5], children=[
        part("Torso", "capsule", [0, 0, 0], [0.42, 0.5, 0.32], "#1d2430", rot=[90, 0, 0]),
        part("Vest", "box", [0, 0.12, 0.05], [0.48, 0.2, 0.6], "#f07a1a"),
        part("Tank", "cylinder", [0, 0.3, -0.1], [0.22, 0.32, 0.22], "#f2c12e", rot=[90, 0, 0]),
        part("Head", "sphere", [0, 0.12, 0.68], [0.26, 0.26, 0.28], "#e0ac86"),
        part("Cap", "sphere", [0, 0.2, 0.66], [0.27, 0.14, 0.28], "#ff3b2f"),
        part("Mask", "box", [0, 0.14, 0.8], [0.22, 0.08, 0.06], "#30c0e0"),
        obj("ArmL", [-0.26, 0.02, 0.4], children=[part("Arm", "capsule", [0, 0, 0.3], [0.12, 0.3, 0.12], "#1d2430", rot=[90, 0, 0])]),
        obj("ArmR", [0.26, 0.02, 0.4], children=[part("Arm", "capsule", [0, 0, 0.3], [0.12, 0.3, 0.12], "#1d2430", rot=[90, 0, 0])]),
        obj("Fins", [0, -0.02, -0.75], children=[part("Fin", "box", [0, 0, -0.25], [0.5, 0.04, 0.5], "#f2c12e")])])
    burning = obj("Burning", [0, 0, 0], active=False, children=[flame("Flames", [0, -0.2, 0], 0.7)])
    smoke = obj("Smoke", [0, 0, 0], active=False, children=[
        part("Puff%d" % i, "sphere", [0.2 * i, 1.0 + 0.9 * i, 0], [1.2 + 0.4 * i, 0.9 + 0.3 * i, 1.2 + 0.4 * i], "#3b3b3e") for i in range(3)])
    return obj("Swimmer", [0.4, -0.35, 0.5], [0, 0, 0], None, [
        {"type": "Rigidbody", "mass": 70, "useGravity": True, "drag": 0, "angularDrag": 5, "constraints": 112},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.6, "center": [0, 0, 0]},
        {"type": "SwimmerController", "enabled": False, "joystick": "@%s:Joystick" % STICK,
         "cameraPivot": "@%s/SwimCamera:Transform" % SWIM, "swimSpeed": 4, "turnSpeed": 300},
        {"type": "Animation", "clips": [swim], "clip": "Swim", "playAutomatically": True},
        {"type": "gameover", "controls": controls4[:3], "timer": "@HUD/TimerText", "cam1": "@DrivoMainCamera",
         "lives": ["@HUD/HealthBar/Fill", "@HUD/HealthBar"]},
        {"type": "fires", "fir": ["@%s/Burning" % DIVER, "@%s/Smoke" % DIVER], "controls": controls4, "timer": "@HUD/TimerText"},
        {"type": "timerincrease", "timers": ["@%s/%s" % (L, n) for n, _ in PICKUPS], "sound": "@%s/PickupSound" % DIVER},
        {"type": "destinagtion", "car": "@%s/Barracuda3" % SWIM, "player": "@" + DIVER}], [
        body, burning, smoke,
        obj("PickupSound", comps=[{"type": "AudioSource", "clip": "pickup", "playOnAwake": False}])], tag="Player")


def barracuda(name, start, chaser):
    # A kinematic fish that the navigation agent swims after the diver. Only its jaws bite
    # ("Hadler": a third of the lives bar, at most one a 4 s); its body is what the net sends away.
    x, z = start
    comps = [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [0.7, 0.7, 2.2], "center": [0, 0, -0.1]},
        {"type": "NavAgent", "speed": 2.4, "angularSpeed": 160, "acceleration": 5, "stoppingDistance": 1.0,
         "radius": 0.8, "lookAhead": 5},
        {"type": "Animation", "clips": [{"name": "Wag", "wrap": "loop", "length": 0.7, "tracks": [
            stroke("Tail", [0, -22, 0], [0, 22, 0], 0.7)]}], "clip": "Wag", "playAutomatically": True},
        mapicon("fish", [1, 0.25, 0.2, 1], 1.1, turns=True)]
    if chaser == "finding":
        comps.append({"type": "finding", "target": "@" + DIVER})
    yaw = math.degrees(math.atan2(-x, -z))
    return obj(name, [x, -0.4, z], [0, round(yaw, 1), 0], None, comps, [
        part("Back", "sphere", [0, 0, 0], [0.6, 0.55, 2.4], "#aab4bd"),
        part("Belly", "sphere", [0, -0.1, 0.1], [0.5, 0.4, 2.0], "#e6eaee"),
        part("Fin", "cone", [0, 0.45, -0.2], [0.15, 0.6, 0.5], "#5d6b78", rot=[-20, 0, 0]),
        obj("Tail", [0, 0, -1.2], children=[part("Fork", "box", [0, 0, -0.25], [0.08, 0.7, 0.5], "#5d6b78")]),
        obj("Jaws", [0, 0, 1.3], None, None, [{"type": "BoxCollider", "size": [0.55, 0.55, 0.6]}], [
            part("Snout", "cone", [0, 0, 0.05], [0.4, 0.5, 0.4], "#3b434c", rot=[90, 0, 0]),
            part("Teeth", "box", [0, -0.12, 0.1], [0.3, 0.04, 0.3], "#ffffff")], tag="Hadler"),
    ], tag="kelpo")


# --- the swimming HUD ----------------------------------------------------------------------------

def swim_hud():
    # The stick: the HUD group is shown at scale 2 when the dive ends; the knob lives in a frame
    # of one unit a pixel, since the stick moves it by its radius in pixels.
    stick = obj("Stick", [-2.4, -1.0, 0], None, [1, 1, 1], [
        {"type": "Joystick", "radius": 60, "knob": "@%s:Transform" % KNOB, "dragSound": "@%s:AudioSource" % STICK},
        {"type": "AudioSource", "clip": "Swimming", "loop": True, "playOnAwake": False, "volume": 0.6},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [1.2, 1.2]}], [
        hudquad("Rim", [0, 0, 0.03], [1.08, 0.02, 1.08], [0.85, 0.9, 0.95, 1], rot=[90, 0, 0], mesh="cylinder"),
        hudquad("Pad", [0, 0, 0.02], [1.0, 0.02, 1.0], [0.08, 0.14, 0.24, 1], rot=[90, 0, 0], mesh="cylinder"),
        obj("PixelSpace", [0, 0, -0.05], None, [0.005, 0.005, 1], None, [
            obj("Knob", [0, 0, 0], None, [1, 1, 1], None, [
                hudquad("Cap", [0, 0, 0], [68, 68, 1], [1.0, 0.62, 0.12, 1], mesh="sphere")])]),
        label("SWIM", 0.07, (0, -0.66, -0.05))])
    banner = obj("Banner", [0, -3.2, 0], None, None, None, [
        hudquad("Back", [0, 0, 0.05], [4.6, 0.36, 1], [0.05, 0.09, 0.16, 0.85]),
        label("SWIM TO THE DIVE STATION - KEEP CLEAR OF THE FIRES", 0.13, (0, 0, 0), color=(1, 0.85, 0.3, 1))], active=False)
    return obj("SwimHud", [0, -2000.0, 0], children=[obj("SwimControls", [0, 0, 0], None, [0, 0, 0], [{"type": "HudSideAnchor", "camera": "@planoCamera"}], [stick]), banner])


def level13():
    ch = [{"type": "levelcraft", "craft": "@" + DIVER, "crew": "@" + SWIM,
           "hide": ["@Opening/JetSki", "@HUD/Controls", "@HUD/BusSpeed"],
           "diveControls": ["@" + CONTROLS, "@" + STICK, "@" + KNOB, "@" + BANNER],
           "levelControls": ["@" + CONTROLS, "@" + STICK, "@" + KNOB],
           "cameras": ["@DrivoMainCamera", "@%s/SwimCamera" % SWIM], "hint": "The dive station lies past the burning oil",
           "tutorial": ["HOW TO SWIM",
                        "Drag the stick the way you want to swim|{gas}, {brake}, {left} and {right} swim that way|Swim with the left stick",
                        "Keep clear of the burning oil and the barracudas",
                        "Park at the dive station's ladder, facing it"]}]
    kids = shores() + [tanker()]
    kids += [fire(k, x, z, r) for k, (x, z, r) in enumerate(FIRES)]
    kids += [pickup(n, x, z) for n, (x, z) in PICKUPS]
    kids += station()
    # The swimming view: behind and above the diver, turning after it slowly; the stick and the
    # keys swim the way they point on the screen (up: away from the camera).
    camera = obj("SwimCamera", [0.4, 6.2, -7.5], [30, 0, 0], None, [
        {"type": "Camera", "depth": 1, "fieldOfView": 60, "farClipPlane": 900},
        {"type": "FollowCamera", "target": "@%s:Transform" % DIVER, "distance": 8, "height": 5.5,
         "rotationDamping": 1.5, "heightDamping": 4, "lookAtHeight": 1.2}])
    kids.append(obj("Swim", active=False, children=[swimmer(), camera] + [barracuda(*b) for b in BARRACUDAS]))
    kids.append(swim_hud())
    return obj(L, None, None, None, ch, kids)


write(level_path(13), [level13()],
      "Level 13, Slick Harbour: the diver swims through the burning oil to the dive station, taking the time "
      "pickups and outswimming the barracudas, and parks at its ladder. Activated by the level controller.")
level_dressing.apply(13)
