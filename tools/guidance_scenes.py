#!/usr/bin/env python3
"""Writes the scene files of levels 3 and 9 and the shared guidance HUD (assets/scenes/levels/Level3.json,
Level9.json, assets/scenes/gameplay/Guidance.json). Run it from anywhere after changing a layout."""
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
import json
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import guidance_arrow as arrow  # noqa: E402
def mr(mesh, color, emission=None, **kw):
    d={"type":"MeshRenderer","mesh":mesh}
    if emission: d["materials"]=[{"color":color,"emission":emission}]
    else: d["color"]=color
    d.update(kw); return d
def hudmr(mesh,color):
    return {"type":"MeshRenderer","mesh":mesh,"color":color,"shader":"Unlit/Color","castShadows":False,"receiveShadows":False}
def obj(name,pos=None,rot=None,scale=None,comps=None,children=None,tag=None,active=None):
    d={"name":name}
    if tag: d["tag"]=tag
    if active is not None: d["active"]=active
    if pos is not None: d["position"]=pos
    if rot is not None: d["rotation"]=rot
    if scale is not None: d["scale"]=scale
    if comps: d["components"]=comps
    if children: d["children"]=children
    return d
def box(name,pos,scale,color,rot=None,collider=True,children=None):
    c=[mr("box",color)]
    if collider: c.append({"type":"BoxCollider"})
    return obj(name,pos,rot,scale,c,children)
def rock(name,pos,scale,color="#6f6a63"):
    return obj(name,pos,None,scale,[mr("sphere",color),{"type":"SphereCollider"}])
def buoy(name,pos,color):
    return obj(name,pos,None,[1.2,1.6,1.2],[mr("cylinder",color)],[obj("Top",[0,0.7,0],None,[0.8,0.4,0.8],[mr("cone",color)])])
def trigger(name,pos,size,rot=None):
    return obj(name,pos,rot,None,[{"type":"BoxCollider","isTrigger":True,"size":size}],tag="MissionCollider")
def write(path,d):
    open(path,'w').write(json.dumps(d,indent=1)+'\n')
def mapicon(icon, color, size=1.0, turns=False):
    d = {"type": "MapIcon", "icon": icon, "color": color, "size": size}
    if turns: d["turns"] = True
    return d


hud = obj("GuidanceHud", [0, -2000.0, 0], children=[
    obj("ParkingBar", [0, 1.2, 0], active=False, children=[
        obj("Frame", [0, 0, 0.05], None, [3.2, 0.34, 1], [hudmr("quad", [0.05, 0.09, 0.16, 0.85])]),
        obj("Fill", [0, 0, 0], None, [3.05, 0.22, 1], [{"type": "ClippedSprite", "color": [1.0, 0.78, 0.16, 1], "clipRect": [0, 0, 0, 1]}]),
        # Above the bar, not below: under it the chase view puts the craft's mast and the level
        # arrow right behind the words.
        obj("Label", [0, 0.36, -0.05], None, None, [{"type": "TextMesh", "text": "PARKING - hold still", "scale": 0.28, "color": [1, 1, 1, 1]}]),
    ]),
    obj("tag1", [0, 0.62, -0.1], None, [0, 0, 0], [{"type": "TextMesh", "text": "Ram the rogue rider, then ride to the yellow ring", "scale": 0.34, "color": [1, 0.92, 0.35, 1]}]),
])
guidance = obj("Guidance", comps=[
    {"type": "tagScrript"},
], children=[
    obj("MapSystem", comps=[{"type": "MapSystem", "target": "@Opening/JetSki:Transform", "panel": "@HUD/Map",
                               "panelCamera": "@planoCamera:Camera", "height": 150, "rotateWithTarget": False}]),
    hud,
])
write(os.path.join(ROOT, 'assets/scenes/gameplay/Guidance.json'), {
    "comment": "Guidance shared by every level: the minimap's map system, the parking bar and the level-1 hint label on the HUD. Each level brings its own arrow and map icons.",
    "objects": [guidance]})


O = (95.0, 0.0, 14.0)  # the berth: the level group's origin is where the guidance arrow points
def L(x, y, z): return [round(x - O[0], 3), y, round(z - O[2], 3)]
SAND, STONE, WOOD, GRASS = "#d8c894", "#9a958c", "#8a6a48", "#5f8f4a"
ch = []
# The shore behind the start, the marina's walls and the headland.
ch.append(box("SouthQuay", L(40, 0.75, -26), [220, 3.0, 16], STONE))
ch.append(box("WestShore", L(-70, 1.0, 90), [30, 4.0, 260], SAND))
ch.append(box("Breakwater3", L(55, 0.6, 45), [8, 3.2, 150], STONE))
ch.append(obj("Lighthouse3", L(55, 0, 123), children=[
    obj("Tower", [0, 5, 0], None, [3, 10, 3], [mr("cylinder", "#f2f2f2"), {"type": "CapsuleCollider", "radius": 0.5, "height": 2}]),
    obj("Band", [0, 7, 0], None, [3.1, 1.2, 3.1], [mr("cylinder", "#d23c2c")]),
    obj("Lamp", [0, 10.6, 0], None, [1.6, 1.2, 1.6], [mr("sphere", "#fff3a0", emission=[0.8, 0.7, 0.2, 1])])]))
ch.append(box("EastWall", L(142, 0.6, 50), [8, 3.2, 160], STONE))
ch.append(box("BackPier", L(100, 0.9, 4), [64, 1.0, 6], WOOD))
# Channel north out of the harbour: red to port, green to starboard.
for k, z in enumerate(range(30, 160, 22)):
    ch.append(buoy("ChannelRed%d" % k, L(-12, 0.3, z), "#d23c2c"))
    ch.append(buoy("ChannelGreen%d" % k, L(12, 0.3, z), "#2f9e4a"))
ch.append(rock("Rock3a", L(-30, -0.6, 175), [10, 4, 8]))
ch.append(rock("Rock3b", L(30, -0.8, 205), [8, 3, 9]))
ch.append(rock("Rock3c", L(110, -0.8, 210), [12, 4, 10]))
ch.append(obj("Headland", L(-40, 0, 240), children=[
    box("Ground", [0, 1.0, 0], [50, 4.0, 40], SAND),
    obj("Grass", [0, 3.1, 0], None, [46, 0.4, 36], [mr("box", GRASS)])]))
# The channel gate: the first marker; passing it shows the berth's marker and the way in.
gate = obj("Gate3", L(0, 0, 160), children=[trigger("Collider3", [0, 1.5, 0], [22, 6, 3])])
gate["prefab"] = "Checkpoint"
gate["components"] = [mapicon("flag", [1, 0.85, 0.1, 1], 1.3)]
ch.append(gate)
# The slips: fingers either side of each berth, our berth in the middle, boats in the others.
for k, x in enumerate([77.5, 84.5, 91.5, 98.5, 105.5, 112.5]):
    ch.append(box("Finger%d" % k, L(x, 0.7, 14), [0.8, 0.8, 14], WOOD))
for k, (x, color) in enumerate([(81, "#ffffff"), (88, "#3a6fb5"), (102, "#e8e1d0"), (109, "#c9413a")]):
    ch.append(obj("Moored%d" % k, L(x, 0, 15), None, None, [{"type": "BoxCollider", "size": [2.6, 2, 7], "center": [0, 0.6, 0]}], [
        obj("Hull", [0, 0.5, 0], None, [2.6, 1.2, 7], [mr("box", color)]),
        obj("Cabin", [0, 1.5, -0.5], None, [1.8, 0.9, 2.6], [mr("box", "#d9d9d9")])]))
for k, z in enumerate(range(40, 120, 16)):
    ch.append(obj("WestMoored%d" % k, L(63, 0, z), None, None, [{"type": "BoxCollider", "size": [3, 2, 8], "center": [0, 0.6, 0]}], [
        obj("Hull", [0, 0.5, 0], None, [3, 1.2, 8], [mr("box", ["#ffffff", "#2d5d8f", "#e6d7b0"][k % 3])])]))
# Our berth: yellow lines on the water, a "P" board on the pier, the bobbing marker above it
# and the zone (its yaw sits so that heading into the slip, south, is the middle of the window).
berth = obj("Berth3", L(95, 0, 14), children=[
    obj("LineWest", [-3.2, 0.08, 0], None, [0.3, 0.05, 12], [mr("box", "#ffd21f", castShadows=False)]),
    obj("LineEast", [3.2, 0.08, 0], None, [0.3, 0.05, 12], [mr("box", "#ffd21f", castShadows=False)]),
    obj("Spot", [0, 0.06, 0], None, [3.6, 0.04, 3.6], [mr("cylinder", "#ffd21f", castShadows=False)]),
    obj("Board", [0, 3.2, -9.5], None, None, children=[
        obj("Post", [0, -1.2, 0], None, [0.3, 3, 0.3], [mr("box", "#4a4f57")]),
        obj("Sign", [0, 0.8, 0], None, [2.6, 2.0, 0.2], [mr("box", "#2460c8")]),
        obj("P", [0, 0.8, 0.12], [0, 180, 0], None, [{"type": "TextMesh", "text": "P", "scale": 1.4, "color": [1, 1, 1, 1]}])]),
])
ch.append(berth)
ch.append(obj("BerthMarker", L(95, 5, 14), children=[
    obj("Bob", comps=[{"type": "arrowmove"}], children=[
        obj("Cone", [0, 0, 0], [180, 0, 0], [1.6, 2.0, 1.6], [mr("cone", "#ffd21f", emission=[0.5, 0.4, 0.0, 1], castShadows=False)])])],
    comps=[mapicon("pin", [1, 0.85, 0.1, 1], 1.3)], active=False))
zone = obj("ParkingZone3", L(95, 0.3, 14), [0, 132.5, 0], comps=[{
    "type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar", "filling": "@Guidance/GuidanceHud/ParkingBar/Fill",
    "player": "@Opening/JetSki", "map": "@HUD/Map", "cambtn": None, "refers": None,
    "anim": ["@Level3/FinaleAnchor/Scene"], "points": ["@Level3/BerthMarker"],
    "controls": ["@HUD/Controls", "@HUD/Controls/Gas", "@HUD/Controls/Brake", "@HUD/Controls/Left"]}])
ch.append(zone)
ch.append(obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@Level3/Guidance/1"}], children=[arrow("1", "@Opening/JetSki:Transform")]))
# The completion scene: the parking goal sets its place, a position relative to this anchor.
anchor_pos = [-320.88, -78.183, -88.92]
cart_track = [[0, -14, 0.9, -6], [4, 1.5, 0.9, -6], [6, 1.5, 0.9, -6]]
finale = obj("FinaleAnchor", anchor_pos, children=[
    obj("Scene", active=False, children=[
        # Low enough that the chase camera at the berth shows its words below the banner ad.
        obj("Arch", [0, 0, 0], None, None, children=[
            obj("PoleA", [-4.5, 2, 0], None, [0.4, 4, 0.4], [mr("cylinder", "#ffffff")]),
            obj("PoleB", [4.5, 2, 0], None, [0.4, 4, 0.4], [mr("cylinder", "#ffffff")]),
            obj("Banner", [0, 3.8, 0], None, [9.4, 1.2, 0.2], [mr("box", "#2f9e4a", emission=[0.1, 0.3, 0.1, 1])]),
            obj("Text", [0, 3.8, 0.15], [0, 180, 0], None, [{"type": "TextMesh", "text": "WELL PARKED!", "scale": 0.9, "color": [1, 1, 1, 1]}])]),
        obj("Ice cream Cycle With Baby", [0, 0, 0], comps=[{"type": "Animation", "clip": "ride", "playAutomatically": True,
            "clips": [{"name": "ride", "wrap": "clampForever", "length": 6, "position": cart_track}]}], children=[
            obj("Cart", [0, 0.5, 0], None, [1.6, 1.0, 1.0], [mr("box", "#f7b2c8")]),
            obj("Wheel1", [-0.6, -0.1, 0.55], [90, 0, 0], [0.7, 0.1, 0.7], [mr("cylinder", "#333333")]),
            obj("Wheel2", [0.6, -0.1, 0.55], [90, 0, 0], [0.7, 0.1, 0.7], [mr("cylinder", "#333333")]),
            obj("Rider", [-0.9, 1.3, 0], None, [0.5, 1.2, 0.5], [mr("capsule", "#3a6fb5")]),
            obj("Baby", [0.3, 1.2, 0], None, [0.45, 0.45, 0.45], [mr("sphere", "#ffd9b3")]),
            obj("Cone", [0.5, 1.5, 0], None, [0.3, 0.5, 0.3], [mr("cone", "#ffe9a8")])]),
    ])])
ch.append(finale)
level = obj("Level3", list(O), children=ch)
write(os.path.join(ROOT, 'assets/scenes/levels/Level3.json'), {
    "comment": "Level 3: out through the buoyed channel and its gate, round the lighthouse into the marina, and park in the marked berth facing in. Activated by the level controller.",
    "objects": [level]})


SAND, STONE, WOOD, GRASS, REEF = "#d8c894", "#9a958c", "#8a6a48", "#5f8f4a", "#7d6b5a"
ch = []
ch.append(box("SouthQuay", [0, 0.75, -26], [200, 3.0, 16], STONE))
ch.append(box("WestShore", [-230, 1.0, 200], [40, 4.0, 500], SAND))
ch.append(obj("Palms", [-205, 0, 120], children=[
    obj("Trunk%d" % k, [0, 3, k * 40.0], None, [0.6, 6, 0.6], [mr("cylinder", WOOD)]) for k in range(4)]))
# The reef: low rocks in two rows with a gap, the swimmers waiting among them.
reef = [(-95, 150, 9), (-20, 150, 8), (-150, 210, 10), (-40, 225, 7), (-95, 300, 12), (-10, 305, 9),
        (-165, 300, 8), (30, 250, 9), (-120, 350, 7), (20, 350, 8)]
for k, (x, z, s) in enumerate(reef):
    ch.append(rock("Reef%d" % k, [x, -0.35, z], [s, 2.6, s * 0.8], REEF))
ch.append(obj("Sandbar", [-70, 0, 262], children=[box("Ground", [0, 0.2, 0], [30, 1.0, 14], SAND)]))

def swimmer(name, pos, active=True):
    clips = [{"name": "Idel", "wrap": "loop", "length": 2, "tracks": [{"path": "Body", "property": "position",
              "keys": [{"time": 0, "value": [0, -0.2, 0]}, {"time": 1, "value": [0, 0.05, 0]}, {"time": 2, "value": [0, -0.2, 0]}]}]},
             {"name": "Swimming", "wrap": "loop", "length": 0.8, "tracks": [{"path": "Body", "property": "rotation",
              "keys": [{"time": 0, "value": [80, 0, -12]}, {"time": 0.4, "value": [80, 0, 12]}, {"time": 0.8, "value": [80, 0, -12]}]}]}]
    return obj(name, pos, active=active, comps=[
        {"type": "NavAgent", "speed": 7, "angularSpeed": 240, "stoppingDistance": 1.8, "radius": 0.8},
        {"type": "Animation", "clips": clips, "clip": "Idel", "playAutomatically": True},
        {"type": "followcar", "enabled": False, "truck": "@Opening/JetSki", "car": "@Level9/" + name},
        mapicon("dot", [0.3, 1, 0.45, 1], 1.1)], children=[
        obj("Body", [0, -0.2, 0], None, None, children=[
            obj("Torso", [0, 0, 0], None, [0.5, 0.7, 0.35], [mr("capsule", "#f27a1a")]),
            obj("Head", [0, 0.55, 0], None, [0.32, 0.32, 0.32], [mr("sphere", "#e0b48a")]),
            obj("Ring", [0, 0.1, 0], [0, 0, 0], [1.3, 1.3, 1.3], [mr("torus", "#ff4040", castShadows=False)])])])

ch.append(swimmer("Swimmer1", [-60, 0, 185]))
ch.append(swimmer("Swimmer2", [-130, 0, 262], active=False))

def marker(name, pos, collider, extra=None, active=True, size=(12, 6, 12)):
    kids = [obj("Ring", [0, 4.5, 0], [90, 0, 0], [9, 9, 9], [mr("torus", "#ff8a1f", emission=[0.5, 0.25, 0, 1])]),
            obj("Bob", [0, 9, 0], comps=[{"type": "arrowmove"}], children=[
                obj("Cone", [0, 0, 0], [180, 0, 0], [1.4, 1.8, 1.4], [mr("cone", "#ffd21f", castShadows=False)])]),
            obj("Collider13", [0, 1, 0])]
    if collider: kids.append(trigger(collider, [0, 1.5, 0], list(size)))
    kids += extra or []
    return obj(name, pos, active=active, comps=[mapicon("flag", [1, 0.55, 0.1, 1], 1.3)], children=kids)

ch.append(marker("Marker28", [-60, 0, 180], "Collider9"))
ch.append(marker("Marker29", [-130, 0, 256], "Collider91", active=False))
ch.append(marker("Marker30", [-55, 0, 328], "Collider92", active=False, size=(24, 6, 4)))
# The rescue ship: reaching it (55 units) ends the level and hands the player to the ship.
goal = obj("Goal", [0, 0, 0], comps=[{"type": "echeckingdistanc", "player": "@Opening/JetSki", "ship": ["@Level9/RescueShip"],
                                       "fadeImg": "@Opening/FadeCanvas/FadeImage"}])
ch.append(marker("Marker31", [60, 0, 440], None, [goal], active=False))
ch.append(obj("RescueShip", [60, 0, 452], [0, 70, 0], None, [{"type": "BoxCollider", "size": [8, 4, 30], "center": [0, 1.5, 0]}], [
    obj("Hull", [0, 1.2, 0], None, [8, 3.4, 30], [mr("box", "#f0f0f0")]),
    obj("Stripe", [0, 2.2, 0], None, [8.1, 0.5, 30.1], [mr("box", "#d23c2c")]),
    obj("Bridge", [0, 4.6, -6], None, [6, 3.4, 7], [mr("box", "#ffffff")]),
    obj("Funnel", [0, 7.4, -8], None, [1.8, 3, 1.8], [mr("cylinder", "#d23c2c")]),
    obj("Cross", [0, 4.8, -2.4], None, [0.2, 1.6, 0.5], [mr("box", "#d23c2c")])]))
# Where the arrow points for the other control sets: the reef's gap, the ship, the harbour.
ch.append(obj("Collider14", [-55, 1, 328]))
ch.append(obj("Collider15", [60, 1, 452]))
ch.append(obj("Collider16", [0, 1, -10]))

def shark(name, pos, yaw):
    # A solid, kinematic body that swims at the jet ski; catching it ends the level.
    return obj(name, pos, [0, yaw, 0], None, [
        {"type": "attack", "Target": "@Opening/JetSki"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [1.6, 1.2, 4.5], "center": [0, 0, 0]},
        {"type": "Animation", "clips": [{"name": "Attack", "wrap": "once", "length": 0.6,
            "tracks": [{"path": "Fin", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.3, "value": [1.4, 1.6, 1.4]}, {"time": 0.6, "value": [1, 1, 1]}]}]}],
         "playAutomatically": False},
        mapicon("fish", [1, 0.25, 0.2, 1], 1.1, turns=True)], [
        obj("Back", [0, -0.2, 0], None, [1.4, 0.5, 4.2], [mr("sphere", "#5d6b78")]),
        obj("Fin", [0, 0.45, -0.2], [-20, 0, 0], [0.25, 1.3, 1.1], [mr("cone", "#4a5561")]),
        obj("Tail", [0, 0.2, -2.2], None, [0.2, 0.9, 0.6], [mr("box", "#4a5561")])])
ch.append(shark("Shark1", [-210, 0, 220], 80))
ch.append(shark("Shark2", [60, 0, 280], 250))
ch.append(shark("Shark3", [-140, 0, 420], 150))
ch.append(obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@Level9/Guidance/Arrow"}],
              children=[arrow("Arrow", "@Opening/JetSki:Transform", color="#ff9a1f")]))
level = obj("Level9", children=ch)
write(os.path.join(ROOT, 'assets/scenes/levels/Level9.json'), {
    "comment": "Level 9: two swimmers stranded on the reef; pick them up one after the other, lead them through the reef's gap and reach the rescue ship before the sharks reach you. Activated by the level controller.",
    "objects": [level]})

import sys  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_dressing  # noqa: E402  (the moving scenery, kept in its own child group)
level_dressing.apply_all([3, 9])
