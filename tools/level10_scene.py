#!/usr/bin/env python3
"""Writes level 10, Cape Haven, the finale (assets/scenes/levels/Level10.json): the turret ship
rams the four pirate launches that hold the home harbour (their sinking lowers the boom across its
mouth), follows the buoyed chain round Gull Isle to the ferry grounds, shells the two hijacked
ferries (which opens the terminal's booms), takes the survivors off three life rafts and brings
them into the ferry terminal. Run it from anywhere after changing the layout; it replaces the
file whole. docs/levels.md describes the level; the ship and its components are in
tools/ship_scenes.py (gameplay/Ship.json)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import mr, obj, part, trigger, mapicon, write, level_path, guidance_arrow, ram_boat_body  # noqa: E402
import level_dressing  # noqa: E402
from ship_models import ferry_hull, ship_levelcraft  # noqa: E402

L = "Level10"
SHIP = "@ShipLevels/TurretShip"
CONTROLS = "@ShipLevels/ShipHud/ShipControls/"
GRASS, SAND, STONE, ROCK = "#5f8f4a", "#d8c89a", "#8c877d", "#6f685e"


def land(name, pos, scale, color=GRASS, mesh="box", tag=None):
    coll = {"type": "BoxCollider"} if mesh == "box" else {"type": "SphereCollider"}
    return obj(name, pos, None, scale, [mr(mesh, color), coll], tag=tag)


def rock(name, pos, scale):
    # A knock on a rock costs a third of the lives bar; three and the level is lost.
    return obj(name, pos, None, scale, [mr("sphere", ROCK), {"type": "SphereCollider"}], tag="Hadler")


def waypoints(name, pts):
    return obj(name, None, None, None, None, [obj("P%d" % i, [x, 0.5, z]) for i, (x, z) in enumerate(pts)])


def loop(cx, cz, rx, rz, n=6, phase=0):
    return [(round(cx + rx * math.sin(phase + 2 * math.pi * k / n), 1), round(cz + rz * math.cos(phase + 2 * math.pi * k / n), 1))
            for k in range(n)]


def yaw_to(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360, 1)


def bar(y, width):
    return [obj("BarBack", [0, y, 0], None, [width + 0.4, 0.7, 1], [{"type": "Image", "color": [0.04, 0.05, 0.08, 0.85], "raycastTarget": False}]),
            obj("Bar", [0, y, 0], None, [width, 0.46, 1], [{"type": "Image", "color": [0.92, 0.16, 0.1, 1], "raycastTarget": False}])]


def flame(name, pos, big=1.0, active=False):
    clip = {"name": "Flicker", "wrap": "loop", "length": 0.6, "scale": [[0, 1, 1, 1], [0.3, 1.15, 1.35, 1.15], [0.6, 1, 1, 1]]}
    return obj(name, pos, None, [big, big, big], [{"type": "Animation", "clips": [clip], "clip": "Flicker", "playAutomatically": True}], [
        part("Flame", "sphere", [0, 0.8, 0], [2.2, 2.6, 2.2], "#ff7a12", emission=[1.0, 0.45, 0.05, 1]),
        part("Core", "sphere", [0, 1.4, 0], [1.2, 2.0, 1.2], "#ffd23a", emission=[1.0, 0.8, 0.2, 1]),
        part("Smoke1", "sphere", [0.4, 4.0, 0.2], [3.2, 2.4, 3.2], "#3b3b3e"),
        part("Smoke2", "sphere", [1.2, 6.5, 0.8], [4.2, 3.0, 4.2], "#505055")], active=active)


# --- the home harbour ----------------------------------------------------------------------------
# The basin: the quay behind the start, shores west and east, two breakwaters at z 170 with a
# 44-unit mouth between them that the boom closes.
MOUTH_Z = 170
harbour = [
    land("Quay", [0, 0.75, -24], [260, 3.0, 20], "#9a948a"),
    part("QuayEdge", "box", [0, 2.3, -14.1], [260, 0.12, 0.5], "#e0c341"),
    part("Hill", "box", [0, -30, -150], [520, 80, 200], "#6f9a55"),
    land("ShoreWest", [-140, -2, 70], [60, 8, 200]),
    land("ShoreEast", [140, -2, 70], [60, 8, 200], "#7a8f5a"),
    land("BreakwaterWest", [-66, 0.6, MOUTH_Z], [88, 3.2, 8], STONE),
    land("BreakwaterEast", [66, 0.6, MOUTH_Z], [88, 3.2, 8], STONE),
    obj("Lighthouse", [27, 0, MOUTH_Z], None, None, None, [
        part("Tower", "cylinder", [0, 6, 0], [2.4, 5, 2.4], "#f4f4f4"),
        part("Band", "cylinder", [0, 7.5, 0], [2.45, 1, 2.45], "#c23a2b"),
        part("Lantern", "sphere", [0, 12, 0], [1.8, 1.8, 1.8], "#fff2a0", emission=[1, 0.9, 0.4, 1])]),
    obj("Warehouses", [0, 2.25, -28], None, None, None, [
        part("ShedA", "box", [-70, 4, 0], [26, 8, 12], "#b8c4cc", collider="box"),
        part("ShedB", "box", [-38, 3.5, -2], [20, 7, 10], "#c98a4a", collider="box"),
        part("ShedC", "box", [40, 4.5, 0], [30, 9, 12], "#8aa0b4", collider="box"),
        part("Office", "box", [76, 5, -1], [14, 10, 10], "#f2f2ea", collider="box")]),
    rock("RockBasinWest", [-98, -0.6, 30], [10, 5, 8]),
    rock("RockBasinEast", [100, -0.6, 150], [9, 5, 9]),
]

# The boom across the mouth: the win marker of the ramming. It surfaces in the first 5 s and sinks
# clear of the ship's keel when the four launches are gone.
winpoint = obj("WinPoint", [0, -16.7, MOUTH_Z], None, None, [{
    "type": "moveup", "camer": "@%s/MarkerCamera" % L, "win": "@%s/WinPoint/Boom" % L,
    "car": [SHIP] + [None] * 15 + ["@%s/Launch%d" % (L, t + 1) for t in range(4)] + [None] * 5}], [
    obj("Boom", [0, 14, 0], None, None, None, [
        part("Beam", "box", [0, 0, 0], [48, 2.4, 1.6], "#e8772e", collider="box"),
        part("Float0", "sphere", [-16, 1.3, 0], [1.6, 1.6, 1.6], "#f4f4f4"),
        part("Float1", "sphere", [-5.5, 1.3, 0], [1.6, 1.6, 1.6], "#f4f4f4"),
        part("Float2", "sphere", [5.5, 1.3, 0], [1.6, 1.6, 1.6], "#f4f4f4"),
        part("Float3", "sphere", [16, 1.3, 0], [1.6, 1.6, 1.6], "#f4f4f4")])])
marker_camera = obj("MarkerCamera", [30, 9, MOUTH_Z - 34], [12, yaw_to((30, MOUTH_Z - 34), (0, MOUTH_Z)), 0], None,
                    [{"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200, "rect": [0.755, 0.33, 0.235, 0.27]}])


def launch(n, pos, yaw, route, trim):
    # A pirate launch to ram: a solid hull, a ram trigger round it, its bar over it and the smoke it
    # shows when badly hit. Held still (kinematic) until the boom is up.
    name = "Launch%d" % n
    return obj(name, pos, [0, yaw, 0], None, ram_boat_body(
        2500, [3.2, 1.6, 8.5], [6.5, 3.2, 12.5], 12, 3, 30, 9, ["@%s/%s/P%d" % (L, route, i) for i in range(6)]) + [
        mapicon("boat", [0.9, 0.2, 0.15, 1], 1.1, turns=True)], [
        part("Hull", "box", [0, 0.1, 0], [3.2, 1.2, 7.2], "#1c1d22"),
        part("Bow", "box", [0, 0.1, 3.7], [2.3, 1.2, 2.3], "#1c1d22", rot=[0, 45, 0]),
        part("Stripe", "box", [0, 0.6, 0], [3.25, 0.25, 7.25], trim),
        part("Cabin", "box", [0, 1.3, -0.8], [2.2, 1.2, 2.4], "#2b2d33"),
        part("Outboard", "box", [0, 0.7, -3.8], [0.7, 1.0, 0.6], "#444444"),
        part("Flag", "box", [0.4, 3.0, -0.8], [0.9, 0.6, 0.03], "#000000")] + bar(5.0, 5.0) + [
        obj("Smoke", None, None, None, None, [
            part("Puff0", "sphere", [0.3, 2.6, -0.8], [1.6, 1.2, 1.6], "#2e2e33"),
            part("Puff1", "sphere", [-0.4, 3.7, -1.3], [2.1, 1.6, 2.1], "#404045"),
            part("Puff2", "sphere", [0.2, 5.0, -2.0], [2.6, 2.0, 2.6], "#55555a")], active=False)], tag="enemy%d" % n)


launch_routes = [
    ("RouteL1", (-58, 55), 22, 20, "#d22f27"),
    ("RouteL2", (58, 55), 22, 20, "#f0b429"),
    ("RouteL3", (-52, 122), 24, 18, "#2f9e44"),
    ("RouteL4", (52, 122), 24, 18, "#3a7bd5"),
]
launches = []
for n, (route, (cx, cz), rx, rz, trim) in enumerate(launch_routes, 1):
    pts = loop(cx, cz, rx, rz, phase=(n % 2) * math.pi)
    launches.append(waypoints(route, pts))
    launches.append(launch(n, [pts[0][0], 0.4, pts[0][1]], yaw_to(pts[0], pts[1]), route, trim))


# --- the sound: Gull Isle and the buoyed chain round it ------------------------------------------
sound = [
    land("ShoreSoundWest", [-310, -2, 560], [140, 8, 780]),
    land("ShoreSoundEast", [310, -2, 560], [140, 8, 780], "#7a8f5a"),
    part("HillsWest", "sphere", [-330, -20, 560], [180, 90, 760], "#4f7f3a"),
    part("HillsEast", "sphere", [330, -20, 560], [180, 80, 760], "#5f8a45"),
    obj("GullIsle", [0, 0, 380], None, None, None, [
        part("Beach", "sphere", [0, -3.2, 0], [150, 8, 120], SAND),
        part("Hill", "sphere", [0, -6, 0], [120, 46, 96], "#4f7f3a"),
        part("Pines", "sphere", [-14, 12, 6], [30, 18, 26], "#2f5f2a"),
        obj("Shoreline", None, None, [132, 40, 104], [{"type": "SphereCollider"}])]),
    rock("RockIsleSouth", [40, -0.6, 308], [9, 5, 8]),
    rock("RockIsleNorth", [-30, -0.6, 452], [10, 5, 9]),
    rock("RockFerry", [170, -0.7, 660], [11, 5, 10]),
    # A sandbar off the isle's south beach: run aground on it with the lives bar still full and the
    # level is lost; once a life has gone it is only sand.
    obj("Sandbar", [-24, -0.35, 300], None, [22, 1.2, 10], [mr("box", "#e3d29c"), {"type": "BoxCollider"}], tag="terrain"),
    part("SandbarSign", "box", [-24, 1.8, 300], [0.2, 3.2, 0.2], "#c8ccd0"),
    part("SandbarBoard", "box", [-24, 3.2, 300], [2.4, 1.0, 0.1], "#e0c341"),
]

CHAIN = [  # marker, trigger, position, gate yaw
    ("Marker10", "Collider10", (0, MOUTH_Z + 16), 0),
    ("Marker101", "Collider101", (-100, 262), -40),
    ("Marker102", "Collider102", (-140, 385), 0),
    ("Marker103", "Collider103", (-80, 488), 50),
    ("Marker104", "Collider104", (30, 522), 90),
    ("Marker105", "Collider105", (130, 470), 150),
    ("Marker106", "Collider106", (140, 565), 0),
]


def target_point():
    # The guidance arrow of level 10 looks at the first active "Collider17": each stage's goal has one.
    return obj("Collider17", [0, 1, 0])


def chain_marker(name, trig, pos, yaw, active):
    # A buoyed gate: the ring between two orange buoys, its trigger a little wider than the ring.
    # The first one spans the harbour mouth, so nobody leaves the harbour without passing it.
    size = [80, 8, 14] if trig == "Collider10" else [26, 8, 8]
    m = {"prefab": "Checkpoint", "name": name, "position": [pos[0], 0, pos[1]], "rotation": [0, yaw, 0], "active": active,
         "components": [mapicon("flag", [1, 0.55, 0.1, 1], 1.3)],
         "children": [trigger(trig, [0, 1.5, 0], size), target_point()]}
    return m


chain = [chain_marker(n, t, p, y, k == 0) for k, (n, t, p, y) in enumerate(CHAIN)]


# --- the ferry grounds -----------------------------------------------------------------------------
def ferry(name, tag, pos, yaw, route, stripe, n_pts):
    health = {"type": "shiphealth", "bar": "@%s/%s/Model/Bar:Image" % (L, name), "playerbar": "@HUD/HealthBar",
              "enemybar": "@ShipLevels/ShipHud/TargetBars", "toop": CONTROLS + "TurretControls",
              "controls": [CONTROLS + "Left", CONTROLS + "Right", CONTROLS + "LeverFrame", CONTROLS + "Lever"],
              "one": "@%s/passangership1/Model" % L, "two": "@%s/passangership2/Model" % L,
              "arr": ["@%s/Terminal/Boom1" % L, "@%s/Terminal/Boom2" % L],
              "fires": ["@%s/passangership1/Fire" % L, "@%s/passangership2/Fire" % L], "truck": SHIP}
    size = [7, 6, 24]
    return obj(name, [pos[0], 0.0, pos[1]], [0, yaw, 0], None, [
        {"type": "Rigidbody", "mass": 40000, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2 - 1.0, 0]},
        {"type": "CarController", "maxSpeed": 10, "acceleration": 1.5, "turnRate": 14},
        {"type": "CarAIDriver", "waypoints": ["@%s/%s/P%d" % (L, route, i) for i in range(n_pts)],
         "targetSpeed": 10, "cornerSpeed": 7, "waypointRadius": 14},
        mapicon("boat", [0.95, 0.3, 0.2, 1], 1.4, turns=True), health], [
        obj("Model", None, None, None, None, ferry_hull(stripe) + bar(13, 14)),
        flame("Fire", [0, 4.0, 0], 1.4)], tag=tag)


f1 = loop(-10, 680, 70, 45, phase=0.3)
f2 = loop(60, 770, 80, 40, phase=2.0)
ferries = [waypoints("RouteF1", f1), waypoints("RouteF2", f2),
           ferry("passangership1", "Projectile", f1[0], yaw_to(f1[0], f1[1]), "RouteF1", "#1f6fd6", len(f1)),
           ferry("passangership2", "Projectile1", f2[0], yaw_to(f2[0], f2[1]), "RouteF2", "#2f9e44", len(f2))]


# --- the life rafts: three stops beside a raft, each a stage of the parking goal ------------------
# The goal accepts the craft's yaw minus the zone's yaw in [80, 185]; a zone is turned so that the
# middle of that window (132.5) is the heading of its lane, and the raft lies to starboard.
# The difference is not wrapped, so a lane must head 80 or more; its zone takes the yaw that puts
# the lane in the middle of the window (132.5), or 0 for a lane heading less than that.
RAFTS = [  # centre, lane heading
    (-20, 640, 300),
    (-80, 735, 320),
    (40, 760, 110),
]


def survivor(name, pos, vest):
    return obj(name, pos, None, None, None, [
        part("Body", "box", [0, 0.45, 0], [0.5, 0.8, 0.35], vest),
        part("Head", "sphere", [0, 1.05, 0], [0.34, 0.36, 0.34], "#e0ac86")])


def raft(n, cx, cz, heading, points):
    name = "Raft%d" % n
    zone_yaw = max(0.0, heading - 132.5)
    rel = heading - zone_yaw                     # the lane in the zone's frame
    h = math.radians(rel)
    fwd = (math.sin(h), math.cos(h))              # the lane's heading in the zone's frame
    star = (math.sin(h + math.pi / 2), math.cos(h + math.pi / 2))
    rx, rz = 7.5 * star[0], 7.5 * star[1]         # the raft, off the ship's starboard side
    deck = (1.8 * star[0], 2.0, 1.8 * star[1])
    people = []
    for k, vest in enumerate(["#ff7a12", "#ffd21f", "#ff3b1f"]):
        sx, sz = rx + 0.9 * (k - 1) * fwd[0], rz + 0.9 * (k - 1) * fwd[1]
        dx, dz = deck[0] + 1.2 * (k - 1) * fwd[0], deck[2] + 1.2 * (k - 1) * fwd[1]
        t0 = 0.4 * k
        clip = {"name": "Climb", "wrap": "clampForever", "length": 3.0,
                "position": [[0, sx, 0.3, sz], [t0 + 0.01, sx, 0.3, sz], [t0 + 1.2, (sx + dx) / 2, 2.8, (sz + dz) / 2], [t0 + 2.0, dx, deck[1], dz], [3.0, dx, deck[1], dz]]}
        people.append(obj("Climber%d" % k, [sx, 0.3, sz], None, None,
                          [{"type": "Animation", "clips": [clip], "clip": "Climb", "playAutomatically": True}],
                          [survivor("Person", [0, 0, 0], vest)]))
    lane = []
    for side in (-1, 1):
        ox, oz = side * 4.2 * star[0], side * 4.2 * star[1]
        lane.append(obj("Lane%s" % ("Port" if side < 0 else "Starboard"), [ox - 8 * fwd[0], 0.08, oz - 8 * fwd[1]],
                        [0, rel, 0], [0.35, 0.05, 24], [mr("box", "#ffd21f", castShadows=False)]))
    zone = obj("Zone", None, None, None, [{
        "type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar", "filling": "@Guidance/GuidanceHud/ParkingBar/Fill",
        "player": SHIP, "map": "@HUD/Map", "cambtn": None, "refers": None,
        "anim": ["@%s/%s/Rescue" % (L, name)], "points": points,
        "controls": [CONTROLS + "Left", CONTROLS + "Right", CONTROLS + "LeverFrame", CONTROLS + "Lever"]}], [
        obj("Spot", [0, 0.06, 0], None, [4.0, 0.04, 4.0], [mr("cylinder", "#ffd21f", castShadows=False)]),
        obj("Arrowhead", [14 * fwd[0], 0.08, 14 * fwd[1]], [0, rel + 45, 0], [2.4, 0.05, 2.4], [mr("box", "#ffd21f", castShadows=False)])] + lane)
    return obj(name, [cx, 0, cz], [0, zone_yaw, 0], None, [mapicon("pin", [1, 0.85, 0.1, 1], 1.3)], [
        zone,
        obj("Raft", [rx, 0, rz], None, None, None, [
            part("Tube", "torus", [0, 0.2, 0], [3.2, 1.4, 3.2], "#ff6a13"),
            part("Floor", "cylinder", [0, 0.05, 0], [2.6, 0.1, 2.6], "#2b2d33"),
            part("Canopy", "sphere", [0, 1.2, 0], [2.4, 1.6, 2.4], "#ffa53a", emission=[0.45, 0.2, 0.0, 1])]),
        obj("Flare", [rx, 6, rz], None, None, [{"type": "arrowmove"}], [
            part("Light", "sphere", [0, 0, 0], [1.0, 1.0, 1.0], "#ff3b1f", emission=[1, 0.2, 0.1, 1])]),
        obj("Rescue", None, None, None, None, people, active=False),
        target_point()], active=False)


rafts = [
    # The first raft is the chain's last marker (shown by "Collider106"); each raft's stop shows the
    # next and removes itself; the third shows the terminal's berth.
    raft(1, *RAFTS[0], ["@%s/Raft1/Zone" % L, "@%s/Raft2" % L, "@%s/Terminal/Lights" % L, "@%s/Raft1" % L]),
    raft(2, *RAFTS[1], ["@%s/Raft2/Zone" % L, "@%s/Raft3" % L, None, "@%s/Raft2" % L]),
    raft(3, *RAFTS[2], ["@%s/Raft3/Zone" % L, "@%s/Marker107" % L, None, "@%s/Raft3" % L]),
]


# --- the ferry terminal ----------------------------------------------------------------------------
TERM_Z = 900
terminal = obj("Terminal", None, None, None, None, [
    land("TerminalQuay", [0, 0.75, TERM_Z + 20], [320, 3.0, 30], "#9a948a"),
    part("QuayEdge", "box", [0, 2.3, TERM_Z + 4.9], [320, 0.12, 0.5], "#e0c341"),
    land("MoleWest", [-75, 0.6, TERM_Z - 62], [110, 3.2, 8], STONE),
    land("MoleEast", [75, 0.6, TERM_Z - 62], [110, 3.2, 8], STONE),
    land("MoleWestArm", [-126, 0.6, TERM_Z - 30], [8, 3.2, 70], STONE),
    land("MoleEastArm", [126, 0.6, TERM_Z - 30], [8, 3.2, 70], STONE),
    obj("Hall", [0, 2.25, TERM_Z + 26], None, None, None, [
        part("Building", "box", [0, 5, 0], [50, 10, 14], "#e9eef2", collider="box"),
        part("Glass", "box", [0, 5.5, -7.05], [44, 5, 0.1], "#5a8ab0"),
        part("Roof", "box", [0, 10.4, 0], [52, 0.8, 16], "#1f4e8c"),
        part("Sign", "box", [0, 12.2, 0], [16, 2.2, 0.3], "#ffd21f")]),
    part("Pier", "box", [40, 1.4, TERM_Z - 6], [8, 0.4, 22], STONE, collider="box"),
    # The hijackers' booms across the entrance: each goes when its ferry sinks.
    obj("Boom1", [0, 0, TERM_Z - 66], None, None, None, [
        part("Beam", "box", [0, -0.2, 0], [34, 2.4, 1.6], "#1c1d22", collider="box"),
        part("Flag", "box", [0, 2.2, 0], [2.4, 1.4, 0.05], "#000000"),
        part("Stripe", "box", [0, 0.6, 0], [34.1, 0.3, 1.65], "#a3161b")]),
    obj("Boom2", [0, 0, TERM_Z - 58], None, None, None, [
        part("Beam", "box", [0, -0.2, 0], [34, 2.4, 1.6], "#1c1d22", collider="box"),
        part("Flag", "box", [0, 2.2, 0], [2.4, 1.4, 0.05], "#000000"),
        part("Stripe", "box", [0, 0.6, 0], [34.1, 0.3, 1.65], "#a3161b")]),
    obj("Lights", None, None, None, None, [
        part("LampWest", "sphere", [-20, 4.5, TERM_Z - 62], [1.2, 1.2, 1.2], "#3cff6e", emission=[0.2, 1, 0.4, 1]),
        part("LampEast", "sphere", [20, 4.5, TERM_Z - 62], [1.2, 1.2, 1.2], "#3cff6e", emission=[0.2, 1, 0.4, 1])], active=False),
])
marker107 = {"prefab": "Checkpoint", "name": "Marker107", "position": [0, 0, TERM_Z - 22], "rotation": [0, 0, 0], "active": False,
             "components": [mapicon("flag", [1, 0.55, 0.1, 1], 1.3)],
             "children": [trigger("Collider107", [0, 1.5, 0], [26, 8, 8]), target_point(),
                          # On the way in to the gate: the fade-out steps, whose flags the chain's
                          # first two gates have used by the time this gate shows, so they never fire.
                          trigger("10complete", [0, 1.5, -17], [30, 8, 4]),
                          trigger("11complete", [0, 1.5, -12], [30, 8, 4])]}


# --- guidance, the level's set-up -------------------------------------------------------------------
guidance = obj("Guidance", None, None, None, [{"type": "ArrowHandler", "arrow": "@%s/Guidance/Arrow" % L}], [
    guidance_arrow("Arrow", SHIP + ":Transform", color="#ff9a1f", height=6.3, size=2.0)])

setup = ship_levelcraft("Ram the four launches, then free the sound and its ferry terminal",
                        hint="Cape Haven is taken: your ship is waiting beside the boat", winpoint="@%s/WinPoint" % L)

sea = obj("Sea", [0, -2.0, 400], None, None, [{"type": "BoxCollider", "isTrigger": True, "size": [2400, 4, 2400]}], tag="water")

level = obj(L, None, None, None, [setup], [sea] + harbour + [winpoint, marker_camera] + launches + sound + chain + ferries
            + rafts + [terminal, marker107, guidance])


# --- moving scenery ----------------------------------------------------------------------------------
D = level_dressing
D.DRESSING[10] = lambda: [
    D.barrel("CapeBarrelQuay0", (-12, 0, -6), "barelMov1"),
    D.barrel("CapeBarrelQuay1", (14, 0, -5), "barelMov3", "#c23b22"),
    D.buoy("CapeBuoyMouthRed", (-30, 0, MOUTH_Z + 30), "#d22f27"),
    D.buoy("CapeBuoyMouthGreen", (30, 0, MOUTH_Z + 30), "#2f9e44"),
    D.crate("CapeDriftCrate", (70, 0, 600), "#c2562f"),
    D.beam("CapeLighthouseBeam", (27, 0, MOUTH_Z), 12),
    D.gulls("CapeGulls", (0, 0, 380), 30, 24),
    D.flag("CapeTerminalFlag", (-30, 2.25, TERM_Z + 12), "#1f6fd6"),
    D.lane("CapeYachtLane", (-200, 0, 240), 90, "Car_7", 0, ("#ffffff", "#2f5f8f")),
]

write(level_path(10), [level],
      "Level 10, Cape Haven (the finale): ram the four pirate launches in the harbour to sink the boom, follow the chain "
      "round Gull Isle, shell the two hijacked ferries, take the survivors off three life rafts and bring them into the "
      "ferry terminal.")
D.apply(10)
