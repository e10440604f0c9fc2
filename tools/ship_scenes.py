#!/usr/bin/env python3
"""Writes the scenes of the ship levels: the turret ship with its HUD and camera
(assets/scenes/gameplay/Ship.json), level 2 (Gull Harbour, assets/scenes/levels/Level2.json) and
level 7 (Ferry Sound, Level7.json). Run it from anywhere after changing a layout; it replaces those
three files whole. docs/levels.md describes what they hold."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
import sys  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import guidance_arrow, ram_boat_body  # noqa: E402
from ship_models import ferry_hull, ship_levelcraft  # noqa: E402

def mr(mesh, color, emission=None, unlit=False):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        c = {"type": "MeshRenderer", "mesh": mesh, "materials": [{"color": color, "emission": emission}]}
    if unlit:
        c = {"type": "MeshRenderer", "mesh": mesh, "color": color, "shader": "Unlit/Color", "castShadows": False, "receiveShadows": False}
    return c
def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = pos
    if rot is not None: o["rotation"] = rot
    if scale is not None: o["scale"] = scale
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
def part(name, mesh, pos, scale, color, rot=None, collider=None, emission=None):
    comps = [mr(mesh, color, emission)]
    if collider == "box": comps.append({"type": "BoxCollider"})
    if collider == "sphere": comps.append({"type": "SphereCollider"})
    return obj(name, pos, rot, scale, comps)
def hudquad(name, pos, scale, color, children=None, comps=None, active=None):
    c = [mr("quad", color, unlit=True)] + (comps or [])
    return obj(name, pos, None, scale, c, children, active)
def label(text, size, pos=(0, 0, -0.05), color=(1, 1, 1, 1), name="Label"):
    return obj(name, list(pos), None, None, [{"type": "TextMesh", "text": text, "scale": size, "color": list(color)}])
def write(path, comment, objects):
    with open(path, "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")
def flame(name, pos, big=1.0, active=False):
    # A burning fire: flickering orange and red blobs with a plume of smoke.
    clip = {"name": "Flicker", "wrap": "loop", "length": 0.6,
            "scale": [[0, 1, 1, 1], [0.3, 1.15, 1.35, 1.15], [0.6, 1, 1, 1]]}
    return obj(name, pos, None, [big, big, big], [{"type": "Animation", "clips": [clip], "clip": "Flicker", "playAutomatically": True}], [
        part("Flame", "sphere", [0, 0.8, 0], [2.2, 2.6, 2.2], "#ff7a12", emission=[1.0, 0.45, 0.05, 1]),
        part("Core", "sphere", [0, 1.4, 0], [1.2, 2.0, 1.2], "#ffd23a", emission=[1.0, 0.8, 0.2, 1]),
        part("Smoke1", "sphere", [0.4, 4.0, 0.2], [3.2, 2.4, 3.2], "#3b3b3e"),
        part("Smoke2", "sphere", [1.2, 6.5, 0.8], [4.2, 3.0, 4.2], "#505055"),
    ], active=active)


# --- the turret ship and its HUD ----------------------------------------------------------------
GUN = "@ShipLevels/TurretShip/Turret/Gun:ShootFromMouse"
AIM = "@ShipLevels/ShipHud/ShipControls/TurretControls:toopcontrol"
BTN = [0.08, 0.16, 0.26, 0.7]

def hold(name, pos, text, keys, press=None, release=None, size=0.5):
    comps = [{"type": "HoldButton", "keys": keys}, {"type": "HudButtonRect", "origin": "@planoCamera", "size": [size, size]}]
    if press: comps[0]["onPress"] = press
    if release: comps[0]["onRelease"] = release
    return obj(name, pos, None, [1, 1, 1], comps, [
        hudquad("Face", [0, 0, 0], [size, size, 1], BTN), label(text, 0.12, (0, 0, -0.06))])

def click(name, pos, text, target, method, w, h, color=BTN, active=None, tsize=0.09):
    return obj(name, pos, None, [1, 1, 1], [
        {"type": "ToolkitButton", "onClick": [{"target": target, "method": method}]},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [w, h]}], [
        hudquad("Face", [0, 0, 0], [w, h, 1], color), label(text, tsize, (0, 0, -0.06))], active=active)

def aim(name, pos, text, keys, method):
    return hold(name, pos, text, keys,
                press=[{"target": GUN, "method": method}, {"target": AIM, "method": method}],
                release=[{"target": GUN, "method": "stop"}, {"target": AIM, "method": "stop"}], size=0.46)

# The lever: values 0..1 along a vertical track 0.55 high (group units), bands marked beside it.
LEVER_Y = (-0.36, 0.36)
def lever_y(v): return LEVER_Y[0] + (LEVER_Y[1] - LEVER_Y[0]) * v
marks = [(0.75, "FULL"), (0.62, "AHEAD"), (0.42, "SLOW"), (0.35, "STOP"), (0.2, "ASTERN"), (0.1, "")]
frame_children = [hudquad("Track", [0, 0, 0.02], [0.07, 0.74, 1], [0.05, 0.09, 0.16, 0.85]),
                  hudquad("Ahead", [0, lever_y(0.55), 0.01], [0.05, lever_y(0.75) - lever_y(0.35), 1], [0.2, 0.7, 0.35, 0.9]),
                  hudquad("Astern", [0, lever_y(0.225), 0.01], [0.05, lever_y(0.35) - lever_y(0.1), 1], [0.85, 0.35, 0.2, 0.9])]
for v, t in marks:
    if t:
        x = 0.14 if t == "STOP" else -0.1
        frame_children.append(label(t, 0.03, (x, lever_y(v), -0.02), name="Mark" + t.title()))
    frame_children.append(hudquad("Tick%02d" % int(v * 100), [0.0, lever_y(v), 0.0], [0.1, 0.006, 1], [1, 1, 1, 0.8]))

# Its side items keep to the screen's edges on a 4:3 or a wider screen (HudSideAnchor), as the
# main HUD's do.
SIDES = {"type": "HudSideAnchor", "camera": "@planoCamera"}
ship_controls = obj("ShipControls", [0, 0, 0], None, [0, 0, 0], [SIDES], [
    hold("Left", [-2.75, -1.35, 0], "<", ["A", "Left"]),
    hold("Right", [-2.1, -1.35, 0], ">", ["D", "Right"]),
    obj("LeverFrame", [2.75, -0.9, 0], None, [2, 2, 2], None, frame_children),
    obj("Lever", [2.75, -0.9, 0], None, [2, 2, 2], [
        {"type": "Slider", "direction": "BottomToTop", "minValue": 0, "maxValue": 1, "value": 0.35,
         "onValueChanged": [{"target": "@ShipLevels/ShipHud/ShipControls/Lever:shipconrols", "method": "Forwad"}],
         "handle": "@ShipLevels/ShipHud/ShipControls/Lever/Knob:Transform",
         "handleMin": [0, LEVER_Y[0], -0.03], "handleMax": [0, LEVER_Y[1], -0.03],
         "increaseKeys": ["W", "Up"], "decreaseKeys": ["S", "Down"],
         "keyStops": [0.1, 0.2, 0.35, 0.42, 0.62, 0.75]},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [0.2, 0.72]},
        {"type": "shipconrols", "slid": "@ShipLevels/ShipHud/ShipControls/Lever", "car": "@ShipLevels/TurretShip", "car1": "@Level2/RescueBoat"}], [
        hudquad("Knob", [0, lever_y(0.35), -0.03], [0.16, 0.055, 1], [1.0, 0.62, 0.12, 1], children=[
            hudquad("Grip", [0, 0, -0.01], [0.7, 0.25, 1], [0.2, 0.1, 0.02, 1])])]),
    click("TurretBtn", [2.75, 0.45, 0], "TURRET", "@ShipLevels/ShipHud:controlshift", "toop1", 0.62, 0.26, [0.55, 0.2, 0.12, 0.85]),
    click("ShipBtn", [2.75, 0.45, 0], "SHIP", "@ShipLevels/ShipHud:controlshift", "ship1", 0.62, 0.26, [0.1, 0.45, 0.6, 0.85], active=False),
    # Below the minimap, clear of it.
    obj("ShotCounter", [-2.8, -0.6, 0], None, None, [
        {"type": "TextMesh", "text": "15", "scale": 0.2, "color": [1, 1, 1, 1]},
        {"type": "remainshoot", "shoot": "@ShipLevels/ShipHud/ShipControls/ShotCounter:TextMesh"}], [
        label("SHELLS", 0.06, (0, 0.17, 0))], active=False),
    obj("TurretControls", [0, 0, 0], None, None, [{"type": "toopcontrol", "toopo": "@ShipLevels/TurretShip/Turret"}, SIDES], [
        aim("AimUp", [-2.42, -0.8, 0], "^", ["W", "Up"], "up"),
        aim("AimDown", [-2.42, -1.4, 0], "v", ["S", "Down"], "down"),
        aim("AimLeft", [-3.0, -1.4, 0], "<", ["A", "Left"], "left"),
        aim("AimRight", [-1.84, -1.4, 0], ">", ["D", "Right"], "right"),
        click("Fire", [2.45, -1.15, 0], "FIRE", GUN, "shoot", 0.7, 0.7, [0.75, 0.12, 0.1, 0.9], tsize=0.14),
        click("ZoomIn", [1.55, -0.75, 0], "+", GUN, "camerzoomin", 0.36, 0.36, tsize=0.14),
        click("ZoomOut", [1.55, -1.3, 0], "-", GUN, "camerzoomout", 0.36, 0.36, tsize=0.14),
        obj("Crosshair", [0, 0.1, 0.1], None, None, [{"type": "TextMesh", "text": "+", "scale": 0.25, "color": [1, 0.9, 0.3, 0.9]}]),
    ], active=False),
])

ship_hud = obj("ShipHud", [0, -2000.0, 0], None, None, [{
    "type": "controlshift", "truck": "@ShipLevels/TurretShip",
    "truckcontrol": ["@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right", "@ShipLevels/ShipHud/ShipControls/LeverFrame", "@ShipLevels/ShipHud/ShipControls/Lever"],
    "toopcontrol": "@ShipLevels/ShipHud/ShipControls/TurretControls", "too2": "@ShipLevels/TurretShip/CrewAnchor/Gunner",
    "canopoint": "@ShipLevels/TurretShip/Turret/GunnerSeat:Transform", "top1": "@ShipLevels/TurretShip/Model/Bridge/Helmsman",
    "cam": "@DrivoMainCamera", "cam1": "@ShipLevels/TurretShip/Turret/Gun/TurretCamera", "camer": "@ShipLevels/ShipCamera",
    "boat": "@ShipLevels/TurretShip/Model", "boatsaver": "@ShipLevels/TurretShip/Wake",
    "shipbtn": "@ShipLevels/ShipHud/ShipControls/ShipBtn", "toopbtn": "@ShipLevels/ShipHud/ShipControls/TurretBtn"}], [
    ship_controls,
    obj("Throttle", None, None, None, None, [
        obj("Gas", None, None, None, [{"type": "HoldButton"}]),
        obj("Brake", None, None, None, [{"type": "HoldButton"}])]),
    # Level 7's mission banner once; the objective line says it now ("Sink both hijacked
    # ferries"), so the object stays for the levels that show and hide it, with nothing to draw.
    obj("TargetBars", [0, 1.38, 0], None, None, None, [], active=False),
], active=False)

# --- the turret ship ---------------------------------------------------------------------------
FX = "@ShipLevels/TurretShip/Effects/"
# The shell glows and draws a tracer behind it, so its arc can be followed from the gun.
shell = obj("Shell", None, None, None, [
    {"type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0.05},
    {"type": "SphereCollider", "radius": 0.35},
    {"type": "LevelComplete", "Explosion": FX + "Explosion", "Splash": FX + "Splash",
     "HitMark": FX + "HitMark", "MissMark": FX + "MissMark"},
    {"type": "ShellTracer", "streak": FX + "Shell/Tracer"}], [
    part("Body", "sphere", [0, 0, 0], [0.6, 0.6, 0.9], "#ffd75a", emission=[1.0, 0.85, 0.4, 1]),
    obj("Tracer", None, None, [0, 0, 0], [mr("box", [1.0, 0.93, 0.6, 1], unlit=True)])], active=False)
# Where a shell falls into the water: a white column that rises and sinks back, with a ring.
splash = obj("Splash", None, None, None, [{"type": "Animation", "clips": [{"name": "Rise", "wrap": "clampForever", "length": 1.4, "scale": [[0, 0.6, 0.2, 0.6], [0.25, 1.3, 1.4, 1.3], [0.8, 1.6, 0.9, 1.6], [1.4, 1.8, 0, 1.8]]}], "clip": "Rise", "playAutomatically": True}], [
    part("Column", "cylinder", [0, 2.5, 0], [1.6, 2.5, 1.6], "#f4f8ff", emission=[0.55, 0.6, 0.65, 1]),
    part("Crown", "sphere", [0, 5.2, 0], [2.6, 1.4, 2.6], "#ffffff", emission=[0.6, 0.65, 0.7, 1]),
    part("Ring", "cylinder", [0, 0.05, 0], [5.0, 0.05, 5.0], "#e6f0fa")], active=False)
def shot_mark(name, text, color):
    return obj(name, None, None, None, [{"type": "TextMesh", "text": text, "scale": 1, "color": color}], active=False)
hit_mark = shot_mark("HitMark", "HIT", [1.0, 0.3, 0.15, 1])
miss_mark = shot_mark("MissMark", "MISS", [1.0, 1.0, 1.0, 1])
smoke = obj("MuzzleSmoke", None, None, None, [{"type": "Animation", "clips": [{"name": "Puff", "wrap": "clampForever", "length": 2.5, "scale": [[0, 0.5, 0.5, 0.5], [2.5, 4, 4, 4]], "position": [[0, 0, 0, 0], [2.5, 0, 2.5, 1.5]]}], "clip": "Puff", "playAutomatically": True}], [
    part("Puff", "sphere", [0, 0, 0], [1, 1, 1], "#c9c9c9")], active=False)
fire = obj("MuzzleFire", None, None, None, [{"type": "Animation", "clips": [{"name": "Burst", "wrap": "clampForever", "length": 0.35, "scale": [[0, 1.2, 1.2, 2.2], [0.35, 0, 0, 0]]}], "clip": "Burst", "playAutomatically": True}], [
    part("Burst", "sphere", [0, 0, 0.6], [1, 1, 1.6], "#ffb03a", emission=[1.0, 0.6, 0.1, 1])], active=False)
explosion = obj("Explosion", None, None, None, [{"type": "Animation", "clips": [{"name": "Blast", "wrap": "clampForever", "length": 1.6, "scale": [[0, 1, 1, 1], [0.3, 9, 9, 9], [1.6, 0, 0, 0]]}], "clip": "Blast", "playAutomatically": True}], [
    part("Fireball", "sphere", [0, 1, 0], [1, 1, 1], "#ff8a1a", emission=[1.0, 0.5, 0.05, 1]),
    part("Smoke", "sphere", [0, 2.2, 0], [0.8, 0.7, 0.8], "#444448")], active=False)

def person(name, pos, vest, active=None, rot=None):
    return obj(name, pos, rot, None, None, [
        part("Legs", "box", [0, 0.45, 0], [0.4, 0.9, 0.3], "#243042"),
        part("Torso", "box", [0, 1.2, 0], [0.55, 0.7, 0.35], vest),
        part("Head", "sphere", [0, 1.78, 0], [0.34, 0.36, 0.34], "#e0ac86"),
        part("Cap", "box", [0, 1.98, 0.04], [0.36, 0.1, 0.4], "#1b2b44")], active=active)

# The layer of the ship's upper works and crew: the gun's own camera leaves them out, so the
# bridge, the funnel and the men on deck never stand between the gun and what it aims at.
UPPERWORKS = 8
def on_layer(o, layer):
    o["layer"] = layer
    for c in o.get("children", []):
        on_layer(c, layer)
    return o

flash_clip = {"name": "Flash", "wrap": "clampForever", "length": 0.2, "scale": [[0, 0, 0, 0], [0.04, 1.8, 1.8, 1.8], [0.2, 0, 0, 0]]}
gun = obj("Gun", [0, 0.6, 0], None, None, [
    {"type": "AudioSource", "clip": "TurretShot", "playOnAwake": False, "volume": 0.8},
    {"type": "ShootFromMouse", "projectile": "@ShipLevels/TurretShip/Effects/Shell", "weapon": "@ShipLevels/TurretShip/Turret/Gun",
     "spawnProjectilePosition": "@ShipLevels/TurretShip/Turret/Gun/Muzzle:Transform", "projectileVelocity": 2500, "projectileLife": 6,
     "weaponLight": "@ShipLevels/TurretShip/Turret/Gun/Muzzle/MuzzleFlash",
     "smokeParticles": "@ShipLevels/TurretShip/Effects/MuzzleSmoke", "fireparticeld": "@ShipLevels/TurretShip/Effects/MuzzleFire"}], [
    part("Housing", "box", [0, 0.45, 0], [1.5, 0.9, 2.0], "#56606b"),
    part("Mantlet", "box", [0, 0.55, 1.05], [0.7, 0.55, 0.3], "#474f58"),
    part("Barrel", "cylinder", [0, 0.55, 2.6], [0.26, 1.5, 0.26], "#2f353b", rot=[90, 0, 0]),
    obj("Muzzle", [0, 0.55, 4.3], None, None, None, [
        obj("MuzzleFlash", None, None, [0, 0, 0], [{"type": "Animation", "clips": [flash_clip], "clip": "Flash", "playAutomatically": False}], [
            part("Glow", "sphere", [0, 0, 0.3], [0.9, 0.9, 1.4], "#ffd25a", emission=[1.0, 0.8, 0.3, 1])])]),
    obj("TurretCamera", [0, 1.6, -2.2], [6, 0, 0], None, [{"type": "Camera", "depth": -1, "fieldOfView": 60, "farClipPlane": 1200,
                                                          "cullingMask": ~(1 << UPPERWORKS)}], active=False, tag="MainCamera"),
])
turret = obj("Turret", [0, 1.35, 3.4], None, None, None, [
    part("Base", "cylinder", [0, 0.15, 0], [2.2, 0.3, 2.2], "#4a535d"), gun,
    obj("GunnerSeat", [0.9, 0.1, -1.6])])

model = obj("Model", None, None, None, None, [
    part("Hull", "box", [0, 0.1, -0.5], [5, 2.2, 15], "#34404f"),
    part("Bow", "box", [0, 0.1, 6.6], [3.6, 2.2, 3.6], "#34404f", rot=[0, 45, 0]),
    part("Boot", "box", [0, -0.6, 0.2], [5.04, 0.6, 17.4], "#8c2a22"),
    part("Deck", "box", [0, 1.25, 0], [4.8, 0.1, 15.6], "#7d6a52"),
    part("Rail", "box", [0, 1.6, 0], [5.0, 0.06, 15.8], "#c8ccd0"),
    on_layer(obj("Bridge", [0, 1.3, -3.6], None, None, None, [
        part("Block", "box", [0, 1.3, 0], [3.8, 2.6, 4.2], "#e9eef2"),
        part("Windows", "box", [0, 2.0, 2.12], [3.4, 0.6, 0.05], "#24384f"),
        part("Roof", "box", [0, 2.7, 0], [4.2, 0.14, 4.6], "#34404f"),
        part("Mast", "cylinder", [0, 4.2, -0.8], [0.14, 1.6, 0.14], "#c8ccd0"),
        part("Radar", "box", [0, 5.2, -0.8], [1.6, 0.12, 0.3], "#c8ccd0"),
        part("Flag", "box", [0.45, 5.6, -0.8], [0.8, 0.45, 0.02], "#1f6fd6"),
        person("Helmsman", [0.6, 0.0, 1.2], "#1f6fd6")]), UPPERWORKS),
    on_layer(part("Funnel", "cylinder", [0, 3.6, -6.2], [1.2, 1.2, 1.2], "#c23a2b"), UPPERWORKS),
    on_layer(part("FunnelTop", "cylinder", [0, 4.85, -6.2], [1.25, 0.15, 1.25], "#222222"), UPPERWORKS),
    part("Stern", "box", [0, 1.5, -7.4], [4.6, 0.5, 1.0], "#34404f")])

def craft_sounds(path):
    """The kit's engine loop, water rush and landing splash, as children of the craft."""
    refs = {"engineSound": f"@{path}/EngineSound:AudioSource", "waterSound": f"@{path}/WaterSound:AudioSource",
            "splashSound": f"@{path}/SplashSound:AudioSource"}
    kids = [obj("EngineSound", None, None, None, [{"type": "AudioSource", "clip": "Engine", "loop": True, "playOnAwake": False}]),
            obj("WaterSound", None, None, None, [{"type": "AudioSource", "clip": "WaterRush", "loop": True, "playOnAwake": False, "volume": 0}]),
            obj("SplashSound", None, None, None, [{"type": "AudioSource", "clip": "Splash", "loop": False, "playOnAwake": False}])]
    return refs, kids

ship_sound_refs, ship_sound_kids = craft_sounds("ShipLevels/TurretShip")

# The ship's ramming slots, by the slot table's indices: level 2's skiffs (bars 1, 2, vessels 0, 1)
# and level 10's pirate launches (bars 15..18, vessels 14..17). A level's levelcraft names its own
# win point.
ram_bars, ram_smoke, ram_vessels = [None] * 24, [None] * 24, [None] * 23
for t in range(2):
    ram_bars[1 + t] = "@Level2/Skiff%d/Bar:Image" % (t + 1); ram_smoke[1 + t] = "@Level2/Skiff%d/Smoke" % (t + 1)
    ram_vessels[t] = "@Level2/Skiff%d" % (t + 1)
for t in range(4):
    ram_bars[15 + t] = "@Level10/Launch%d/Bar:Image" % (t + 1); ram_smoke[15 + t] = "@Level10/Launch%d/Smoke" % (t + 1)
    ram_vessels[14 + t] = "@Level10/Launch%d" % (t + 1)

# The ship's checkpoint chain: 41 markers by index, each ship level filling its own (level 6: the
# harbour cut-scene at 8 and its markers 10..14; level 10: the markers 32..38 of its chain and the
# first life raft at 39). tools/level6_scene.py writes what level 6's name.
ship_stops = [None] * 41
for k, name in {8: "CutFrame/HarbourScene", 10: "Gate", 11: "BargeMarker", 12: "DepotMarker", 13: "CapeMarker", 14: "TankerMarker"}.items():
    ship_stops[k] = "@Level6/" + name
for k, name in enumerate(["Marker10", "Marker101", "Marker102", "Marker103", "Marker104", "Marker105", "Marker106", "Raft1"]):
    ship_stops[32 + k] = "@Level10/" + name
ship_chain = {"type": "GameWin", "fadeImg": "@Opening/FadeCanvas/FadeImage",
              "controls": ["@ShipLevels/ShipHud/ShipControls", "@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right", "@ShipLevels/ShipHud/ShipControls/Lever"],
              "map": "@HUD/Map", "timer": "@HUD/TimerText", "carcamer": "@DrivoMainCamera", "bar": "@HUD/HealthBar",
              "boat": "@ShipLevels/TurretShip/Model", "stops": ship_stops}
turret_ship = obj("TurretShip", [4.5, 0.2, 14], [0, 0, 0], None, [
    {"type": "Rigidbody", "mass": 60000, "drag": 0.05, "angularDrag": 2.0},
    {"type": "BoxCollider", "size": [5, 2.6, 17.4], "center": [0, 0.3, 0.2]},
    {"type": "Buoyancy", "waterDrag": 0.6, "waterAngularDrag": 3.0},
    {"type": "VehicleController", "enabled": False, **ship_sound_refs, "mode": 0, "topSpeed": 30, "reverseTopSpeed": 20,
     "acceleration": 2.5, "turnRate": 26, "lateralGrip": 2.5, "waterDrag": 0.25, "planingLift": 1,
     "gasButton": "@ShipLevels/ShipHud/Throttle/Gas", "brakeButton": "@ShipLevels/ShipHud/Throttle/Brake",
     "leftButton": "@ShipLevels/ShipHud/ShipControls/Left", "rightButton": "@ShipLevels/ShipHud/ShipControls/Right"},
    {"type": "MapIcon", "icon": "boat", "color": [1, 0.85, 0.2, 1], "size": 1.3},
    {"type": "gameover", "controls": ["@ShipLevels/ShipHud/ShipControls", "@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right"],
     "timer": "@HUD/TimerText", "cam1": "@DrivoMainCamera", "lives": ["@HUD/HealthBar/Fill", "@HUD/HealthBar"]},
    {"type": "enemyhealth", "player": "@ShipLevels/TurretShip", "winpoint": "@Level2/HarbourFlag",
     "barfilling": ram_bars, "fire": ram_smoke, "cars": ram_vessels},
    ship_chain,
    # Level 6's tow joint rides on the ship (tools/level6_scene.py writes what it names).
    {"type": "jointed", "player": "@ShipLevels/TurretShip", "plane": "@Level6/Barge", "plan1": "@Level6/TowedBarge",
     "coll": "@Level6/Hitch", "indicate": "@Level6/HitchSign", "map": "@HUD/Map", "mapioc": "@Level6/HarbourReturn",
     "cam1": "@ShipLevels/ShipCamera", "cam": "@DrivoMainCamera",
     "brake": "@ShipLevels/ShipHud/ShipControls/TurretBtn", "brake1": "@Level6/TowHud"}], [
    model, turret,
    on_layer(obj("CrewAnchor", [1881, -6.37 + 1.3, -474 - 1.0], None, None, None, [person("Gunner", [-1881, 6.37, 474], "#f07a1a")]), UPPERWORKS),
    on_layer(obj("Crew", [-1.2, 1.3, -1.2], None, None, None, [person("Diver", [0, 0, 0], "#f07a1a", rot=[0, 90, 0])], active=False), UPPERWORKS),
    obj("Wake", [0, 0.05, -10.5], None, [4.5, 1, 7], [mr("quad", [0.92, 0.96, 1.0, 0.55], unlit=True)], None, None),
    obj("Effects", None, None, None, None, [shell, smoke, fire, explosion, splash, hit_mark, miss_mark]),
] + ship_sound_kids, active=False)
# The wake lies flat on the water.
turret_ship["children"][4]["rotation"] = [90, 0, 0]

ship_camera = obj("ShipCamera", [4.5, 12, -12], [16, 0, 0], None, [
    {"type": "Camera", "depth": 1, "fieldOfView": 60, "farClipPlane": 1200},
    {"type": "FollowCamera", "target": "@ShipLevels/TurretShip:Transform", "distance": 26, "height": 10, "lookAtHeight": 3}], active=False)

write(ROOT + "/assets/scenes/gameplay/Ship.json",
      "The ship levels' craft and HUD: the turret ship, its follow camera, the throttle lever, the mode, aim and fire buttons and the shot counter. Off until a ship level's levelcraft shows them.",
      [obj("ShipLevels", None, None, None, None, [ship_hud, turret_ship, ship_camera])])


# --- the levels ---------------------------------------------------------------------------------

def levelcraft(kid=None, extra_show=(), hint="Your ship is waiting beside the boat", goal="Sink the target before the time runs out"):
    return ship_levelcraft(goal, hint, kid, extra_show)

def sea():
    # The sea surface as a trigger: the craft float on it by buoyancy, shells that reach it are gone.
    return obj("Sea", [0, -2.0, 250], None, None, [{"type": "BoxCollider", "isTrigger": True, "size": [2400, 4, 2400]}], tag="water")

def land(name, pos, scale, color="#5f8f4a", rot=None, mesh="box"):
    return obj(name, pos, rot, scale, [mr(mesh, color), {"type": "BoxCollider"} if mesh == "box" else {"type": "SphereCollider"}])

def rock(name, pos, scale, rot=0):
    # Rocks cost a life (the lives bar); three and the level is lost.
    return obj(name, pos, [0, rot, 0], scale, [mr("sphere", "#6f685e"), {"type": "SphereCollider"}], tag="Hadler")

def house(name, pos, w, d, h, wall, roof, rot=0):
    return obj(name, pos, [0, rot, 0], None, None, [
        part("Walls", "box", [0, h / 2, 0], [w, h, d], wall, collider="box"),
        part("Roof", "box", [0, h + 0.4, 0], [w + 0.6, 0.8, d + 0.6], roof)])

def waypoints(prefix, pts):
    return obj(prefix, None, None, None, None, [obj("P%d" % i, [x, 0.5, z]) for i, (x, z) in enumerate(pts)])

def vessel(name, tag, pos, yaw, route, model, speed, extra=(), fire_y=3.0, mapcolor=(0.9, 0.2, 0.15, 1)):
    comps = [{"type": "Rigidbody", "mass": 40000, "isKinematic": True, "useGravity": False},
             {"type": "BoxCollider", "size": model["size"], "center": [0, model["size"][1] / 2 - 1.0, 0]},
             {"type": "CarController", "maxSpeed": speed, "acceleration": 1.5, "turnRate": 14},
             {"type": "CarAIDriver", "waypoints": ["@%s/P%d" % (route, i) for i in range(model["n"])],
              "targetSpeed": speed, "cornerSpeed": speed * 0.7, "waypointRadius": 14},
             {"type": "MapIcon", "icon": "boat", "color": list(mapcolor), "size": 1.4}] + list(extra)
    return obj(name, pos, [0, yaw, 0], None, comps, model["children"] + [flame("Fire", [0, fire_y, 0], 1.4)], tag=tag)

def checkpoint(name, pos, yaw, trigger, active=False):
    m = {"prefab": "Checkpoint", "name": name, "position": pos, "rotation": [0, yaw, 0]}
    m["active"] = active
    m["children"] = [obj(trigger, [0, 1.5, 0], None, None, [{"type": "BoxCollider", "isTrigger": True, "size": [18, 8, 6]}], tag="MissionCollider")]
    return m


def skiff(name, tag, pos, yaw, route, n):
    # A pirate skiff to ram (the ramming slots of level 2): solid hull, a trigger a little larger
    # for the ram, its bar over it and the smoke it shows when badly hit.
    return obj(name, pos, [0, yaw, 0], None, ram_boat_body(
        700, [2.6, 1.3, 6.5], [3.8, 2.8, 8.0], 20, 4, 45, 12, ["@%s/P%d" % (route, i) for i in range(n)]) + [
        {"type": "MapIcon", "icon": "dot", "color": [0.9, 0.2, 0.15, 1]}], [
        part("Hull", "box", [0, 0.1, 0], [2.6, 1.0, 5.6], "#1c1d22"),
        part("Bow", "box", [0, 0.1, 2.9], [1.85, 1.0, 1.85], "#1c1d22", rot=[0, 45, 0]),
        part("Stripe", "box", [0, 0.5, 0], [2.65, 0.2, 5.65], "#a3161b"),
        part("Outboard", "box", [0, 0.6, -3.0], [0.6, 0.9, 0.5], "#444444"),
        part("Crewman", "box", [0, 1.1, -1.6], [0.5, 0.9, 0.35], "#a3161b"),
        obj("BarBack", [0, 4.2, 0], None, [4.3, 0.62, 1], [{"type": "Image", "color": [0.04, 0.05, 0.08, 0.85], "raycastTarget": False}]),
        obj("Bar", [0, 4.2, 0], None, [4.0, 0.42, 1], [{"type": "Image", "color": [0.92, 0.16, 0.1, 1], "raycastTarget": False}]),
        obj("Smoke", None, None, None, None, [
            part("Puff0", "sphere", [0.3, 2.4, -0.6], [1.4, 1.1, 1.4], "#2e2e33"),
            part("Puff1", "sphere", [-0.4, 3.4, -1.1], [1.9, 1.5, 1.9], "#404045"),
            part("Puff2", "sphere", [0.2, 4.6, -1.8], [2.4, 1.9, 2.4], "#55555a")], active=False)], tag=tag)

# ------------------------------------------------------------------------------------------------
# Level 2: Gull Harbour. Pirates who raided a fishing boat prowl outside the harbour.
pirate_model = {"size": [6, 4.5, 20], "n": 6, "children": [obj("Model", None, None, None, None, [
    part("Hull", "box", [0, 0.2, 0], [6, 2.6, 17], "#1c1d22"),
    part("Bow", "box", [0, 0.2, 8.4], [4.2, 2.6, 4.2], "#1c1d22", rot=[0, 45, 0]),
    part("Stripe", "box", [0, 1.2, 0], [6.05, 0.35, 17.05], "#a3161b"),
    part("Cabin", "box", [0, 2.6, -3.5], [4, 2.4, 5], "#2b2d33"),
    part("Gun", "cylinder", [0, 2.2, 4.5], [0.3, 1.6, 0.3], "#111111", rot=[80, 0, 0]),
    part("Mast", "cylinder", [0, 5.5, -3.5], [0.18, 2.6, 0.18], "#777777"),
    part("Flag", "box", [0.6, 7.6, -3.5], [1.2, 0.8, 0.03], "#000000"),
    part("Skull", "sphere", [0.6, 7.65, -3.52], [0.35, 0.35, 0.05], "#f0f0f0")])]}

harbour = [
    land("Quay", [0, 0.75, -24], [180, 3.0, 20], "#9a948a"),
    part("QuayEdge", "box", [0, 2.3, -14.1], [180, 0.12, 0.5], "#d9d4c8"),
    obj("Jetty", [-30, 0, 6], None, None, None, [
        part("Deck", "box", [0, 1.3, 0], [4, 0.3, 36], "#8a6a45", collider="box"),
        part("PostW", "box", [-1.8, 0.2, 0], [0.4, 2.2, 36], "#5b4630"),
        part("PostE", "box", [1.8, 0.2, 0], [0.4, 2.2, 36], "#5b4630")]),
    house("HouseA", [-60, 2.25, -28], 10, 8, 6, "#e8d9b0", "#b33a2a"),
    house("HouseB", [-44, 2.25, -30], 8, 8, 7, "#a9cbe0", "#3a5a8a"),
    house("HouseC", [-26, 2.25, -29], 12, 8, 5, "#f2f2ea", "#2f7a4a"),
    house("HouseD", [22, 2.25, -28], 9, 8, 8, "#f0c48a", "#8a3a2a"),
    house("HouseE", [40, 2.25, -30], 11, 9, 6, "#d6e6c8", "#5a4a3a"),
    house("Chapel", [62, 2.25, -34], 8, 12, 12, "#ffffff", "#4a4a5a"),
    part("Hill", "box", [0, -30, -150], [460, 80, 200], "#6f9a55"),
    land("HeadlandWest", [-230, -8, 260], [200, 40, 620]),
    land("HeadlandEast", [235, -8, 260], [200, 48, 620], "#7a8f5a"),
    part("BeachWest", "box", [-128, -0.6, 200], [60, 2, 560], "#d8c89a"),
    part("BeachEast", "box", [133, -0.6, 200], [60, 2, 560], "#d8c89a"),
    land("BreakwaterWest", [-70, 0.6, 70], [70, 3.2, 8], "#8c877d"),
    land("BreakwaterEast", [72, 0.6, 66], [70, 3.2, 8], "#8c877d"),
    obj("Lighthouse", [104, 0, 66], None, None, None, [
        part("Base", "box", [0, 1.2, 0], [5, 1.2, 5], "#8c877d", collider="box"),
        part("Tower", "cylinder", [0, 6, 0], [2.4, 5, 2.4], "#f4f4f4"),
        part("Band", "cylinder", [0, 7.5, 0], [2.45, 1, 2.45], "#c23a2b"),
        part("Lantern", "sphere", [0, 12, 0], [1.8, 1.8, 1.8], "#fff2a0", emission=[1, 0.9, 0.4, 1])]),
    rock("RockA", [60, -0.6, 150], [10, 5, 8], 20),
    rock("RockB", [-80, -0.8, 230], [12, 6, 10], 40),
    rock("RockC", [110, -0.8, 300], [9, 5, 9]),
    obj("Island", [20, 0, 430], None, None, None, [
        part("Beach", "sphere", [0, -3.2, 0], [80, 8, 64], "#d8c89a"),
        part("Hill", "sphere", [0, -4, 0], [62, 26, 50], "#5f8f4a"),
        obj("Shoreline", None, None, [74, 40, 60], [{"type": "SphereCollider"}])]),
]

# The raided fishing boat drifts by the eastern rocks with its fisherman in the water.
raided = obj("RaidedBoat", [96, 0, 128], [0, 30, 0], None, [{"type": "BoxCollider", "size": [2.4, 1.2, 7], "center": [0, 0, 0]}], [
    part("Hull", "box", [0, 0, 0], [2.4, 1.0, 7], "#e8e2cf", rot=[0, 0, 150]),
    part("Keel", "box", [0, 0.6, 0], [0.3, 0.3, 7], "#8a2a22", rot=[0, 0, 150]),
    part("Net", "box", [2.5, 0.05, -2], [3, 0.1, 3], "#5a7a6a")])
swim_clips = [{"name": "Idel", "wrap": "loop", "length": 2.0, "position": [[0, 0, 0, 0], [1, 0, 0.08, 0], [2, 0, 0, 0]]},
              {"name": "Swimming", "wrap": "loop", "length": 0.8, "rotation": [[0, 0, -8, 0], [0.4, 0, 8, 0], [0.8, 0, -8, 0]]}]
survivor = obj("Survivor", [90, -0.6, 136], None, None, [
    {"type": "Animation", "clips": swim_clips, "clip": "Idel", "playAutomatically": True},
    {"type": "NavAgent", "speed": 7, "stoppingDistance": 3, "radius": 1},
    {"type": "followcar", "enabled": False, "truck": "@Level2/RescueBoat", "car": "@Level2/Survivor"},
    {"type": "MapIcon", "icon": "dot", "color": [1, 0.6, 0.1, 1]}], [
    part("Head", "sphere", [0, 0.9, 0], [0.36, 0.38, 0.36], "#e0ac86"),
    part("Vest", "box", [0, 0.4, 0], [0.7, 0.6, 0.45], "#ff7a12"),
    part("Ring", "torus", [0, 0.45, 0], [1.3, 1.3, 1.3], "#ff3b1f", rot=[0, 0, 0])], active=False)

rescue_boat = obj("RescueBoat", [-24, 0.35, 30], [0, 0, 0], None, [
    {"type": "Rigidbody", "mass": 900, "drag": 0.05, "angularDrag": 1.5},
    {"type": "BoxCollider", "size": [2.2, 1.2, 6.0], "center": [0, 0.1, 0]},
    {"type": "Buoyancy", "waterDrag": 1.0, "waterAngularDrag": 2.0},
    {"type": "VehicleController", "mode": 0, "topSpeed": 25, "reverseTopSpeed": 15, "acceleration": 5, "turnRate": 60,
     "lateralGrip": 4, "waterDrag": 0.3, "planingLift": 3,
     "gasButton": "@ShipLevels/ShipHud/Throttle/Gas", "brakeButton": "@ShipLevels/ShipHud/Throttle/Brake",
     "leftButton": "@ShipLevels/ShipHud/ShipControls/Left", "rightButton": "@ShipLevels/ShipHud/ShipControls/Right"},
    {"type": "GameWin", "fadeImg": "@Opening/FadeCanvas/FadeImage",
     "controls": ["@ShipLevels/ShipHud/ShipControls", "@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right", "@ShipLevels/ShipHud/ShipControls/Lever"],
     "map": "@HUD/Map", "timer": "@HUD/TimerText", "man": "@Level2/Survivor", "carcamer": "@DrivoMainCamera",
     "bar": "@HUD/HealthBar", "boat": "@Level2/RescueBoat/Model", "stops": ["@Level2/Marker1", "@Level2/Marker2"]},
    {"type": "MapIcon", "icon": "boat", "color": [1, 0.85, 0.2, 1], "size": 1.2},
    {"type": "ArrowHandler", "arrow": "@Level2/RescueBoat/1"},
    {"type": "gameover", "controls": ["@ShipLevels/ShipHud/ShipControls", "@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right"],
     "timer": "@HUD/TimerText", "cam1": "@DrivoMainCamera", "lives": ["@HUD/HealthBar/Fill", "@HUD/HealthBar"]}], [
    obj("Model", None, None, None, [{"type": "Animation", "clips": [], "playAutomatically": False}], [
        part("Hull", "box", [0, 0.1, 0], [2.2, 0.9, 5.4], "#ff6a13"),
        part("Bow", "box", [0, 0.1, 2.8], [1.55, 0.9, 1.55], "#ff6a13", rot=[0, 45, 0]),
        part("Fender", "box", [0, 0.45, 0], [2.3, 0.25, 5.5], "#1b1b1b"),
        part("Console", "box", [0, 0.95, -0.4], [1.0, 0.8, 0.9], "#f4f4f4"),
        part("Light", "sphere", [0, 1.55, -0.4], [0.25, 0.25, 0.25], "#3a8cff", emission=[0.2, 0.5, 1, 1])]),
    obj("Skipper", [0, 0.5, -1.3], None, None, None, [
        part("Body", "box", [0, 0.5, 0], [0.5, 0.8, 0.35], "#ff6a13"),
        part("Head", "sphere", [0, 1.1, 0], [0.32, 0.34, 0.32], "#e0ac86")]),
    # The guidance arrow above the boat: it points at the survivor's marker ("Collider2").
    obj("1", [0, 2.6, 0], None, None, None, guidance_arrow("1", None)["children"])], active=False)

ending_boat_clip = {"name": "Launch", "wrap": "clampForever", "length": 4.0, "position": [[0, -24, 0.35, -8], [4, -24, 0.35, 24]]}
ending_cam_clip = {"name": "Pan", "wrap": "clampForever", "length": 4.0, "position": [[0, -2, 9, -18], [4, -8, 7, 2]]}
ending = obj("Ending", None, None, None, None, [
    obj("EndingCamera", [-2, 9, -18], [14, -40, 0], None, [
        {"type": "Camera", "depth": 4, "fieldOfView": 55, "farClipPlane": 1000},
        {"type": "Animation", "clips": [ending_cam_clip], "clip": "Pan", "playAutomatically": True}]),
    obj("LaunchingBoat", [-24, 0.35, -8], None, None, [{"type": "Animation", "clips": [ending_boat_clip], "clip": "Launch", "playAutomatically": True}], [
        part("Hull", "box", [0, 0.1, 0], [2.2, 0.9, 5.4], "#ff6a13"),
        part("Console", "box", [0, 0.95, -0.4], [1.0, 0.8, 0.9], "#f4f4f4")]),
    flame("DistantFire", [0, 1, 200], 3.0, active=True)], active=False)

level2 = obj("Level2", None, None, None, [levelcraft(goal="Shell the pirates, then take the rescue boat to the skipper")], [
    sea()] + harbour + [
    waypoints("PirateRoute", [(-50, 175), (-45, 250), (10, 290), (60, 255), (65, 190), (10, 160)]),
    vessel("Pirate", "Projectile", [10, 0.0, 160], -80, "Level2/PirateRoute", pirate_model, 13, fire_y=3.0),
    raided, survivor,
    checkpoint("Marker1", [84, 0, 146], 30, "Collider2"),
    checkpoint("Marker2", [-30, 0, 30], 0, "Collider21"),
    rescue_boat, ending,
    waypoints("SkiffRouteA", [(-40, 100), (-20, 135), (20, 130), (30, 100), (0, 85)]),
    waypoints("SkiffRouteB", [(60, 95), (40, 125), (5, 115), (15, 90), (45, 85)]),
    skiff("Skiff1", "enemy1", [-40, 0.4, 100], 30, "Level2/SkiffRouteA", 5),
    skiff("Skiff2", "enemy2", [60, 0.4, 95], -40, "Level2/SkiffRouteB", 5),
    # The signal flag on the eastern breakwater: hoisted as the level starts, lowered when both
    # skiffs are sunk (the win marker of the ramming slots).
    obj("HarbourFlag", [96, -14.9, 70], None, None, [
        {"type": "moveup", "camer": "@Level2/FlagCamera", "win": "@Level2/HarbourFlag/Mast",
         "car": ["@ShipLevels/TurretShip", None, "@Level2/Skiff1", "@Level2/Skiff2"] + [None] * 21}], [
        obj("Mast", [0, 14, 0], None, None, None, [
            part("Pole", "cylinder", [0, 5, 0], [0.3, 5, 0.3], "#e9eef2"),
            part("Flag", "box", [1.6, 9, 0], [3, 1.8, 0.05], "#d63a2f"),
            part("Cross", "box", [1.6, 9, -0.03], [3, 0.4, 0.05], "#ffffff")])]),
    obj("FlagCamera", [70, 8, 40], [8, 40, 0], None, [{"type": "Camera", "depth": 6, "fieldOfView": 55, "farClipPlane": 1200}], active=False),
    ])

write(ROOT + "/assets/scenes/levels/Level2.json",
      "Level 2, Gull Harbour: shell the pirate vessel from the turret ship, then take the rescue boat to the raided fishing boat's skipper and bring him to the jetty.",
      [level2])

# ------------------------------------------------------------------------------------------------
# Level 7: Ferry Sound. Two hijacked passenger ferries circle in the strait.
def ferry_model(stripe):
    return {"size": [7, 6, 24], "n": 6, "children": [obj("Model", None, None, None, None, ferry_hull(stripe))]}

def ferry(name, tag, pos, yaw, route, stripe):
    bar = obj("Bar", [0, 13, 0], None, [14, 1.5, 1], [{"type": "Image", "color": [0.92, 0.16, 0.1, 1], "raycastTarget": False}])
    back = obj("BarBack", [0, 13, 0], None, [14.8, 2.1, 1], [{"type": "Image", "color": [0.04, 0.05, 0.08, 0.85], "raycastTarget": False}])
    health = {"type": "shiphealth", "bar": "@Level7/%s/Bar:Image" % name, "playerbar": "@HUD/HealthBar",
              "enemybar": "@ShipLevels/ShipHud/TargetBars", "toop": "@ShipLevels/ShipHud/ShipControls/TurretControls",
              "controls": ["@ShipLevels/ShipHud/ShipControls/Left", "@ShipLevels/ShipHud/ShipControls/Right", "@ShipLevels/ShipHud/ShipControls/LeverFrame", "@ShipLevels/ShipHud/ShipControls/Lever"],
              "one": "@Level7/passangership1/Model", "two": "@Level7/passangership2/Model",
              "arr": ["@Level7/passangership1/BarBack", "@Level7/passangership2/BarBack"],
              "fires": ["@Level7/passangership1/Fire", "@Level7/passangership2/Fire"], "truck": "@ShipLevels/TurretShip"}
    v = vessel(name, tag, pos, yaw, route, ferry_model(stripe), 11, extra=[health], fire_y=4.0, mapcolor=(0.95, 0.3, 0.2, 1))
    v["children"] += [back, bar]
    return v

sound = [
    land("TerminalQuay", [-20, 0.75, -26], [200, 3.0, 24], "#9a948a"),
    obj("FerryPier", [-45, 0, 8], None, None, None, [
        part("Deck", "box", [0, 1.4, 0], [8, 0.4, 40], "#8c877d", collider="box"),
        part("Ramp", "box", [0, 2.2, 19], [6, 0.3, 4], "#56606b", rot=[-10, 0, 0])]),
    obj("Terminal", [-45, 2.25, -30], None, None, None, [
        part("Hall", "box", [0, 4, 0], [30, 8, 14], "#e9eef2", collider="box"),
        part("Glass", "box", [0, 4.5, 7.05], [26, 4, 0.1], "#5a8ab0"),
        part("Roof", "box", [0, 8.4, 0], [32, 0.8, 16], "#1f4e8c"),
        part("Sign", "box", [0, 10, 0], [10, 1.6, 0.3], "#ffd21f")]),
    obj("Kid", [-43, 1.6, 22], [0, 180, 0], None, None, [
        part("Legs", "box", [0, 0.3, 0], [0.3, 0.6, 0.2], "#2b4a8a"),
        part("Body", "box", [0, 0.8, 0], [0.4, 0.5, 0.25], "#ffd21f"),
        part("Head", "sphere", [0, 1.22, 0], [0.28, 0.3, 0.28], "#e0ac86"),
        part("Arm", "box", [0.3, 1.15, 0], [0.1, 0.5, 0.1], "#ffd21f", rot=[0, 0, -30])], active=False),
    part("Hill", "box", [0, -30, -150], [460, 80, 200], "#6f9a55"),
    land("ShoreWest", [-240, -8, 300], [200, 40, 700], "#5f8f4a"),
    land("ShoreEast", [250, -8, 300], [200, 44, 700], "#7a8f5a"),
    obj("IslandNorth", [-30, 0, 470], None, None, None, [
        part("Beach", "sphere", [0, -3.2, 0], [110, 8, 70], "#d8c89a"),
        part("Hill", "sphere", [0, -6, 0], [90, 40, 56], "#4f7f3a"),
        obj("Shoreline", None, None, [100, 40, 64], [{"type": "SphereCollider"}])]),
    obj("Islet", [95, 0, 150], None, None, None, [
        part("Rock", "sphere", [0, -1, 0], [26, 12, 22], "#6f685e"),
        part("Pines", "sphere", [0, 5, 0], [12, 10, 10], "#2f5f2a"),
        obj("Shoreline", None, None, [24, 12, 20], [{"type": "SphereCollider"}])]),
    obj("Lighthouse", [95, 5, 150], None, None, None, [
        part("Tower", "cylinder", [6, 6, 0], [2.0, 5, 2.0], "#f4f4f4"),
        part("Lantern", "sphere", [6, 11.5, 0], [1.6, 1.6, 1.6], "#fff2a0", emission=[1, 0.9, 0.4, 1])]),
    rock("RockA", [-70, -0.6, 120], [10, 5, 8], 20),
    rock("RockB", [40, -0.8, 330], [12, 6, 10], 40),
    {"prefab": "Buoy", "name": "BuoyA", "position": [-12, 0, 70]},
    {"prefab": "Buoy", "name": "BuoyB", "position": [22, 0, 70], "overrides": {"Float:MeshRenderer": {"color": "#2f9e44"}, "Top:MeshRenderer": {"color": "#2f9e44"}}},
]

level7 = obj("Level7", None, None, None, [levelcraft(kid="@Level7/Kid", goal="Sink both hijacked ferries before the time runs out", extra_show=["@ShipLevels/ShipHud/TargetBars"])], [
    sea()] + sound + [
    waypoints("RouteA", [(-70, 170), (-60, 240), (-10, 265), (25, 225), (10, 165), (-35, 150)]),
    waypoints("RouteB", [(20, 300), (70, 330), (120, 290), (110, 230), (60, 215), (15, 250)]),
    ferry("passangership1", "Projectile", [-35, 0.0, 150], -90, "Level7/RouteA", "#1f6fd6"),
    ferry("passangership2", "Projectile1", [15, 0.0, 250], 0, "Level7/RouteB", "#2f9e44"),
    # The guidance arrow points at the level group itself, whose origin is put in the middle of
    # the strait (LEVEL7_GOAL), between the two ferries' circuits.
    obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@Level7/Guidance/1"}],
        children=[guidance_arrow("1", "@ShipLevels/TurretShip:Transform", color="#ff9a1f", height=6.3, size=2.2)])])
LEVEL7_GOAL = (45, 0, 240)

write(ROOT + "/assets/scenes/levels/Level7.json",
      "Level 7, Ferry Sound: two hijacked passenger ferries circle in the strait; three shells sink one, two sunk win.",
      [level7])

import sys  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_dressing  # noqa: E402  (the moving scenery, kept in its own child group)
level_dressing.apply_all([2, 7])
import scenelib  # noqa: E402
scenelib.reorigin(ROOT + "/assets/scenes/levels/Level7.json", LEVEL7_GOAL)
