#!/usr/bin/env python3
"""Writes the scenes of the ramming levels: levels 4 and 12 (assets/scenes/levels/Level4.json,
Level12.json), the ramming stage of level 1 (its rogue rider, flag, inset camera and arrow, put into
Level1.json beside what else is there), the shared win point (assets/scenes/gameplay/Combat.json) and
the crash and ramming components of the jet ski in assets/scenes/gameplay/Opening.json. Run it from
anywhere after changing a layout; it only replaces what it writes."""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenelib  # noqa: E402
from scenelib import guidance_arrow  # noqa: E402
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")


def mesh(name, kind, pos, scale, color, rot=None, collider=None, tag=None, active=True, emission=None, extra=None):
    o = {"name": name, "position": list(pos), "scale": list(scale)}
    if rot is not None: o["rotation"] = list(rot)
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    r = {"type": "MeshRenderer", "mesh": kind}
    if emission:
        r["materials"] = [{"color": color, "emission": emission}]
    else:
        r["color"] = color
    comps = [r]
    if collider == "box": comps.append({"type": "BoxCollider"})
    elif collider == "sphere": comps.append({"type": "SphereCollider"})
    if extra: comps += extra
    o["components"] = comps
    return o

def group(name, children, pos=(0,0,0), rot=None, tag=None, active=True, components=None):
    o = {"name": name}
    if tuple(pos) != (0,0,0): o["position"] = list(pos)
    if rot is not None: o["rotation"] = list(rot)
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    if components: o["components"] = components
    o["children"] = children
    return o

def boom_win_point(pos, width=28, floats=(-9, -3, 3, 9)):
    """A win marker that is a boom across a gap: a solid orange beam on floats, surfaced at y 14
    in its "WinPoint" group (the win-marker mover raises and sinks the "Boom")."""
    return group("WinPoint", [
        group("Boom", [mesh("Beam", "box", (0, 0, 0), (width, 1.2, 1.4), "#e8772e", collider="box")] + [
            mesh("Float%d" % k, "sphere", (x, 0.7, 0), (1.3, 1.3, 1.3), "#f4f4f4") for k, x in enumerate(floats)
        ], pos=(0, 14, 0)),
    ], pos=pos)


def bar(y, width=4.6, color=(0.92, 0.16, 0.1, 1)):
    """A health bar floating over a vessel: a dark track and the red fill (an Image whose fill is the health)."""
    return [
        {"name": "BarBack", "position": [0, y, 0], "scale": [width + 0.35, 0.8, 1],
         "components": [{"type": "Image", "color": [0.04, 0.05, 0.08, 0.85], "raycastTarget": False}]},
        {"name": "Bar", "position": [0, y, 0], "scale": [width, 0.55, 1],
         "components": [{"type": "Image", "color": list(color), "raycastTarget": False}]},
    ]

def smoke(y):
    return group("Smoke", [
        mesh("Puff0", "sphere", (0.3, y, -0.6), (1.4, 1.1, 1.4), [0.18, 0.18, 0.2, 0.85]),
        mesh("Puff1", "sphere", (-0.4, y + 1.0, -1.1), (1.9, 1.5, 1.9), [0.25, 0.25, 0.27, 0.75]),
        mesh("Puff2", "sphere", (0.2, y + 2.2, -1.8), (2.4, 1.9, 2.4), [0.33, 0.33, 0.35, 0.6]),
        mesh("Flame", "sphere", (0, y - 0.5, -0.3), (0.8, 0.6, 0.8), "#ff7a1a", emission=[0.9, 0.35, 0.0, 1]),
    ], active=False)

def yaw_to(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))

def route(name, points):
    return group(name, [{"name": "WP%d" % i, "position": [x, 0.4, z]} for i, (x, z) in enumerate(points)])

def vessel(level_path, name, tag, start, route_name, points, first_wp, speed, hull, trim, big=True):
    """An enemy vessel: a floating body held (kinematic) until the win marker lets it go, then
    driven round its route by the car kit's AI; a solid hull and a larger ram trigger."""
    sx, sz = start
    wp = points[first_wp]
    yaw = yaw_to((sx, sz), wp)
    if big:
        size, trig, mass, bar_y = [2.8, 1.3, 7.0], [3.8, 2.6, 8.2], 900, 4.6
        parts = [
            mesh("Hull", "box", (0, 0, 0), (2.8, 1.2, 7.0), hull),
            mesh("Bow", "box", (0, 0.1, 3.6), (2.0, 1.0, 2.0), hull, rot=(0, 45, 0)),
            mesh("Stripe", "box", (0, 0.45, 0), (2.84, 0.22, 7.04), trim),
            mesh("Deck", "box", (0, 0.64, -0.3), (2.6, 0.08, 6.4), "#5b5f66"),
            mesh("Cabin", "box", (0, 1.45, -0.6), (2.0, 1.5, 2.6), "#3a3f47"),
            mesh("Window", "box", (0, 1.7, 0.72), (1.8, 0.5, 0.06), "#9fc6e0", emission=[0.1, 0.15, 0.2, 1]),
            mesh("Mast", "cylinder", (0, 2.9, -1.0), (0.08, 0.8, 0.08), "#c8ccd0"),
            mesh("Light", "sphere", (0, 3.75, -1.0), (0.28, 0.28, 0.28), trim, emission=[0.8, 0.1, 0.05, 1]),
            mesh("Gun", "cylinder", (0, 1.0, 2.4), (0.12, 0.6, 0.12), "#222428", rot=(90, 0, 0)),
        ]
    else:
        size, trig, mass, bar_y = [1.2, 0.8, 3.0], [2.2, 1.8, 4.2], 320, 2.8
        parts = [
            mesh("Hull", "box", (0, 0, 0), (1.1, 0.45, 2.7), hull),
            mesh("Nose", "box", (0, 0.05, 1.45), (0.8, 0.35, 0.8), hull),
            mesh("Stripe", "box", (0, 0.12, 0), (1.12, 0.08, 2.72), trim),
            mesh("Seat", "box", (0, 0.32, -0.4), (0.55, 0.22, 1.3), "#1d2430"),
            mesh("Torso", "capsule", (0, 0.95, -0.35), (0.45, 0.45, 0.32), "#1d2430"),
            mesh("Vest", "box", (0, 1.1, -0.35), (0.5, 0.4, 0.36), trim),
            mesh("Head", "sphere", (0, 1.55, -0.35), (0.3, 0.3, 0.3), "#1d2430"),
        ]
    wps = ["@%s/%s/WP%d" % (level_path, route_name, i) for i in range(len(points))]
    return {
        "name": name, "tag": tag, "position": [sx, 0.4, sz], "rotation": [0, round(yaw, 1), 0],
        "components": scenelib.ram_boat_body(mass, size, trig, speed, 4, 50, round(speed * 0.6, 1), wps,
                                             currentWaypoint=first_wp) + [
            # On the minimap: a red boat mark heading where the vessel heads.
            {"type": "MapIcon", "icon": "boat", "color": [0.95, 0.2, 0.15, 1], "size": 1.1, "turns": True},
        ],
        "children": parts + bar(bar_y, 4.6 if big else 3.4) + [smoke(bar_y - 2.2)],
    }

# The minimap's mark of a ring to ride through (as level 1's checkpoint has).
FLAG_ICON = {"type": "MapIcon", "icon": "flag", "color": [1, 0.85, 0.1, 1], "size": 1.3}

def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# --- level 1: the ramming stage ---------------------------------------------------------------
def level1():
    p = os.path.join(SCENES, "levels", "Level1.json")
    doc = json.load(open(p))
    g = doc["objects"][0]
    added = {"RogueRoute", "RogueRider", "WinPoint", "MarkerCamera", "Arrow"}
    g["children"] = [c for c in g["children"] if c.get("name") not in added]
    L = "Level1"
    pts = [(30, 96), (72, 106), (78, 168), (34, 176)]
    target = (120, 640)
    arrow_at = (48, 190)
    yaw = round(yaw_to(arrow_at, target), 1)
    g["children"] += [
        route("RogueRoute", pts),
        vessel(L, "RogueRider", "enemy1", (24, 130), "RogueRoute", pts, 1, 28, "#1d2430", "#e0c341", big=False),
        # The win marker: a race flag on a float off the west breakwater, up while the rider is about,
        # settling back when the rider is beaten.
        group("WinPoint", [
            group("Flag", [
                mesh("Float", "cylinder", (0, 0.3, 0), (2.2, 0.5, 2.2), "#f4f4f4"),
                mesh("Pole", "cylinder", (0, 3.6, 0), (0.12, 3.0, 0.12), "#c8ccd0"),
                mesh("Banner", "box", (1.3, 5.6, 0), (2.4, 1.4, 0.05), "#16181c"),
                mesh("Check0", "box", (0.7, 5.95, -0.03), (0.6, 0.35, 0.02), "#f4f4f4"),
                mesh("Check1", "box", (1.9, 5.95, -0.03), (0.6, 0.35, 0.02), "#f4f4f4"),
                mesh("Check2", "box", (1.3, 5.6, -0.03), (0.6, 0.35, 0.02), "#f4f4f4"),
                mesh("Check3", "box", (0.7, 5.25, -0.03), (0.6, 0.35, 0.02), "#f4f4f4"),
                mesh("Check4", "box", (1.9, 5.25, -0.03), (0.6, 0.35, 0.02), "#f4f4f4"),
            ], pos=(0, 10, 0)),
        ], pos=(-30, -14, 112)),
        {"name": "MarkerCamera", "position": [-18, 3.5, 100], "rotation": [8, round(yaw_to((-18, 100), (-30, 112)), 1), 0],
         "components": [{"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200, "rect": [0.755, 0.33, 0.235, 0.27]}]},
        # Shown once the rider is beaten: a big arrow over the bay pointing at the checkpoint.
        group("Arrow", [
            mesh("Shaft", "box", (0, 0, -2.5), (1.4, 0.5, 7), "#ffd21f", emission=[0.5, 0.4, 0.0, 1]),
            mesh("HeadLeft", "box", (-1.2, 0, 1.6), (0.9, 0.5, 4.2), "#ffd21f", rot=(0, 40, 0), emission=[0.5, 0.4, 0.0, 1]),
            mesh("HeadRight", "box", (1.2, 0, 1.6), (0.9, 0.5, 4.2), "#ffd21f", rot=(0, -40, 0), emission=[0.5, 0.4, 0.0, 1]),
        ], pos=(arrow_at[0], 9, arrow_at[1]), rot=(0, yaw, 0), active=False),
    ]
    write(p, doc)

# --- level 4 -----------------------------------------------------------------------------------
LEVEL4_GOAL = (35, 0, 465)  # the last ring of the chain out at sea


def level4():
    L = "Level4"
    sand, rock, grass, stone = "#d9c58e", "#6f685e", "#567f3c", "#8d8a84"

    def checkpoint(name, pos, yaw, active=True):
        o = {"prefab": "Checkpoint", "name": name, "position": [pos[0], 0, pos[1]], "rotation": [0, yaw, 0],
             "components": [FLAG_ICON]}
        if not active: o["active"] = False
        return o

    def trigger(name, pos, yaw):
        return {"name": name, "tag": "MissionCollider", "position": [pos[0], 1.5, pos[1]], "rotation": [0, yaw, 0],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [18, 8, 4]}]}

    r1 = [(-72, 40), (-22, 48), (-18, 140), (-72, 150)]
    r2 = [(22, 150), (76, 150), (76, 40), (22, 32)]
    cp = [(0, 275), (-80, 365), LEVEL4_GOAL[0::2]]
    children = [
        # The lagoon: the quay behind the start, sand banks east and west, a sea wall to the north
        # with one gap that the boom closes while the patrol boats are about.
        mesh("Quay", "box", (0, 0.75, -22), (240, 3.0, 20), "#a39f96", collider="box"),
        mesh("QuayEdge", "box", (0, 2.3, -12.2), (240, 0.12, 0.5), "#e0c341"),
        mesh("BankWest", "box", (-102, 0.2, 85), (24, 2.4, 230), sand, collider="box"),
        mesh("BankEast", "box", (102, 0.2, 85), (24, 2.4, 230), sand, collider="box"),
        mesh("DunesWest", "sphere", (-150, -6, 90), (90, 26, 260), grass),
        mesh("DunesEast", "sphere", (150, -6, 90), (90, 26, 260), grass),
        mesh("Hill", "sphere", (0, -30, -140), (420, 80, 160), "#4b6f35"),
        mesh("SeaWallWest", "box", (-63, 0.6, 188), (98, 3.2, 8), stone, collider="box"),
        mesh("SeaWallEast", "box", (63, 0.6, 188), (98, 3.2, 8), stone, collider="box"),
        group("GateWest", [mesh("Tower", "box", (0, 3, 0), (3.2, 6, 3.2), "#f2f2f2", collider="box"),
                           mesh("Band", "box", (0, 4.2, 0), (3.3, 1.0, 3.3), "#d22f27"),
                           mesh("Lamp", "sphere", (0, 6.5, 0), (0.9, 0.9, 0.9), "#d22f27", emission=[0.8, 0.1, 0.05, 1])],
              pos=(-15.5, 0, 188)),
        group("GateEast", [mesh("Tower", "box", (0, 3, 0), (3.2, 6, 3.2), "#f2f2f2", collider="box"),
                           mesh("Band", "box", (0, 4.2, 0), (3.3, 1.0, 3.3), "#2f9e44"),
                           mesh("Lamp", "sphere", (0, 6.5, 0), (0.9, 0.9, 0.9), "#2f9e44", emission=[0.1, 0.8, 0.2, 1])],
              pos=(15.5, 0, 188)),
        # The win marker of this level is the boom across the gap: it surfaces at the start and sinks
        # again when both patrol boats are gone, opening the way out.
        boom_win_point((0, -14.9, 188)),
        {"name": "MarkerCamera", "position": [16, 4.5, 170], "rotation": [9, round(yaw_to((16, 170), (0, 188)), 1), 0],
         "components": [{"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200, "rect": [0.755, 0.33, 0.235, 0.27]}]},
        # Rocks in the lagoon: each knock costs a life.
        mesh("RockWest", "sphere", (-42, -0.5, 100), (11, 5, 9), rock, collider="sphere", tag="Hadler"),
        mesh("RockEast", "sphere", (46, -0.5, 88), (8, 4, 8), rock, collider="sphere", tag="Hadler"),
        mesh("RockShoal", "sphere", (4, -0.7, 118), (5, 2.4, 5), rock, collider="sphere", tag="Hadler"),
        # A sandbar by the quay's east end: run aground on it with a full lives bar and the level is
        # lost; once a life has gone it is only sand.
        mesh("Sandbar", "box", (80, -0.35, 8), (16, 1.2, 10), "#e3d29c", collider="box", tag="terrain"),
        mesh("SandbarSign", "box", (80, 1.8, 8), (0.2, 3.2, 0.2), "#c8ccd0"),
        mesh("SandbarBoard", "box", (80, 3.2, 8), (2.4, 1.0, 0.1), "#e0c341"),
        route("RouteWest", r1),
        route("RouteEast", r2),
        vessel(L, "PatrolBoat1", "enemy1", (-47, 44), "RouteWest", r1, 1, 24, "#4a5058", "#d22f27"),
        vessel(L, "PatrolBoat2", "enemy2", (6, 78), "RouteEast", r2, 0, 26, "#4a5058", "#f0b429"),
        # Out at sea: the buoyed chain to the finish.
        checkpoint("Checkpoint4", cp[0], 0),
        trigger("Collider4", cp[0], 0),
        checkpoint("Checkpoint41", cp[1], -40, active=False),
        trigger("Collider41", cp[1], -40),
        checkpoint("Checkpoint42", cp[2], 50, active=False),
        trigger("Collider42", cp[2], 50),
        mesh("RockOut0", "sphere", (45, -0.5, 320), (12, 6, 10), rock, collider="sphere", tag="Hadler"),
        mesh("RockOut1", "sphere", (-40, -0.6, 420), (10, 5, 9), rock, collider="sphere", tag="Hadler"),
        mesh("HeadlandWest", "sphere", (-260, -8, 420), (240, 40, 380), grass),
        mesh("HeadlandEast", "sphere", (270, -8, 440), (240, 44, 380), grass),
        # The guidance arrow points at the level group itself, whose origin is put on the last
        # ring (LEVEL4_GOAL): from the lagoon it shows the way through the gap and out to sea.
        group("Guidance", [guidance_arrow("1", "@Opening/JetSki:Transform")],
              components=[{"type": "ArrowHandler", "arrow": "@Level4/Guidance/1"}]),
    ]
    write(os.path.join(SCENES, "levels", "Level4.json"), {
        "comment": "Level 4: two patrol boats in a walled lagoon; ram both to sink the boom across the gap, then run the buoyed chain out at sea. Activated by the level controller.",
        "objects": [{"name": L, "children": children}]})

# --- level 12 ----------------------------------------------------------------------------------
def level12():
    L = "Level12"
    sand, rock, grass, stone = "#d9c58e", "#6f685e", "#567f3c", "#8d8a84"

    def mine(name, x, z):
        return {"name": name, "tag": "Hadler", "position": [x, 0.1, z],
                "components": [{"type": "SphereCollider", "radius": 1.1},
                               {"type": "MineBomb", "_light": "@%s/%s/Light" % (L, name)}],
                "children": [
                    mesh("Shell", "sphere", (0, 0, 0), (1.8, 1.8, 1.8), "#2b2d31"),
                    mesh("SpikeX", "cylinder", (0, 0, 0), (0.12, 1.4, 0.12), "#2b2d31", rot=(0, 0, 90)),
                    mesh("SpikeZ", "cylinder", (0, 0, 0), (0.12, 1.4, 0.12), "#2b2d31", rot=(90, 0, 0)),
                    mesh("SpikeY", "cylinder", (0, 0.2, 0), (0.12, 1.2, 0.12), "#2b2d31"),
                    mesh("Light", "sphere", (0, 1.35, 0), (0.35, 0.35, 0.35), "#ff3b1f", emission=[0.9, 0.15, 0.05, 1]),
                ]}

    routes = [
        [(-60, 25), (-20, 25), (-20, 58), (-60, 58)],
        [(20, 25), (60, 25), (60, 58), (20, 58)],
        [(-60, 98), (-20, 98), (-20, 135), (-60, 135)],
        [(20, 135), (60, 135), (60, 98), (20, 98)],
        [(-6, 140), (6, 140), (6, 32), (-6, 32)],
    ]
    starts = [((-40, 25), 1), ((40, 58), 3), ((-40, 98), 1), ((40, 98), 3), ((0, 70), 1)]
    speeds = [26, 28, 28, 30, 32]
    trims = ["#d22f27", "#f07a1a", "#8e44ad", "#f0b429", "#1fb5c9"]
    children = [
        mesh("Quay", "box", (0, 0.75, -22), (200, 3.0, 20), "#8f8a80", collider="box"),
        mesh("QuayEdge", "box", (0, 2.3, -12.2), (200, 0.12, 0.5), "#e0c341"),
        mesh("CliffWest", "box", (-88, 1.5, 75), (24, 5, 200), rock, collider="box"),
        mesh("CliffEast", "box", (88, 1.5, 75), (24, 5, 200), rock, collider="box"),
        mesh("JungleWest", "sphere", (-140, -4, 80), (90, 34, 240), "#3f6b2f"),
        mesh("JungleEast", "sphere", (140, -4, 80), (90, 34, 240), "#3f6b2f"),
        mesh("Hill", "sphere", (0, -30, -140), (420, 80, 160), "#4b6f35"),
        mesh("SeaWallWest", "box", (-52, 0.8, 168), (76, 3.6, 8), stone, collider="box"),
        mesh("SeaWallEast", "box", (52, 0.8, 168), (76, 3.6, 8), stone, collider="box"),
        group("FortWest", [mesh("Tower", "cylinder", (0, 4, 0), (6, 4, 6), "#7d776d", collider="box"),
                           mesh("Top", "cylinder", (0, 8.4, 0), (6.6, 0.4, 6.6), "#5f5a52"),
                           mesh("Flag", "box", (0.6, 11, 0), (1.6, 1.0, 0.05), "#16181c"),
                           mesh("Pole", "cylinder", (0, 10, 0), (0.08, 1.8, 0.08), "#c8ccd0")], pos=(-16, 0, 168)),
        group("FortEast", [mesh("Tower", "cylinder", (0, 4, 0), (6, 4, 6), "#7d776d", collider="box"),
                           mesh("Top", "cylinder", (0, 8.4, 0), (6.6, 0.4, 6.6), "#5f5a52")], pos=(16, 0, 168)),
        # The win marker: the boom across the cove's mouth, up while the pirates are about.
        boom_win_point((0, -14.9, 168), width=24, floats=(-8, -2.6, 2.6, 8)),
        {"name": "MarkerCamera", "position": [-15, 4.5, 150], "rotation": [9, round(yaw_to((-15, 150), (0, 168)), 1), 0],
         "components": [{"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200, "rect": [0.755, 0.33, 0.235, 0.27]}]},
        mine("Mine0", -32, 78), mine("Mine1", 32, 78), mine("Mine2", -70, 100), mine("Mine3", 70, 45),
        mesh("Wreck", "box", (62, -0.6, 150), (4, 1.6, 10), "#4a3b2c", rot=(0, 30, 12), collider="box", tag="Hadler"),
    ]
    for i, pts in enumerate(routes):
        children.append(route("Route%d" % (i + 1), pts))
    for i, pts in enumerate(routes):
        (sx, sz), wp = starts[i]
        children.append(vessel(L, "Pirate%d" % (i + 1), "enemy%d" % (i + 1), (sx, sz), "Route%d" % (i + 1), pts, wp,
                               speeds[i], "#22252b", trims[i]))
    children += [
        {"prefab": "Checkpoint", "name": "Finish12", "position": [0, 0, 245], "rotation": [0, 0, 0],
         "components": [FLAG_ICON]},
        {"name": "12", "tag": "MissionCollider", "position": [0, 1.5, 245],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [18, 8, 4]}]},
        mesh("HeadlandWest", "sphere", (-230, -8, 330), (240, 40, 300), grass),
        mesh("HeadlandEast", "sphere", (240, -8, 340), (240, 44, 300), grass),
    ]
    write(os.path.join(SCENES, "levels", "Level12.json"), {
        "comment": "Level 12: five pirate speedboats in a walled cove sown with mines; ram all five to sink the boom, then ride out through the ring. Activated by the level controller.",
        "objects": [{"name": L, "children": children}]})

# --- the win point and the jet ski -------------------------------------------------------------
def shared(levels):
    """Writes the win point's movers and the jet ski's ramming slots of `levels`; the movers and
    slots of levels that other generators write (level 5's) are kept as they are."""
    root = SCENES + "/"
    op = json.load(open(root + "gameplay/Opening.json"))
    def find(o, n):
        if o.get("name") == n: return o
        for c in o.get("children", []):
            r = find(c, n)
            if r: return r
    js = find(op["objects"][0], "JetSki")
    ours = {"@Level%s/MarkerCamera" % l for l in levels}
    kept = json.load(open(root + "gameplay/Combat.json"))["objects"][0].get("components", [])
    kept = [m for m in kept if m.get("camer") not in ours]
    old = next((c for c in js["components"] if c["type"] == "enemyhealth"), {})
    def slots(key, n):
        a = list(old.get(key, []))[:n]
        return a + [None] * (n - len(a))

    def mover(level, cars, arrow=None):
        car = [None] * 25
        car[0] = "@Opening/JetSki"
        for i, ref in cars.items(): car[i] = ref
        m = {"type": "moveup", "camer": "@Level%d/MarkerCamera" % level, "win": "@Level%d/WinPoint/%s" % (level, {1: "Flag", 4: "Boom", 8: "Boom", 12: "Boom"}[level]), "car": car}
        if arrow: m["arrow"] = arrow
        return m

    movers = kept
    bars = slots("barfilling", 24); fire = slots("fire", 24); cars = slots("cars", 23)
    if "1" in levels:
        movers.append(mover(1, {1: "@Level1/RogueRider"}, arrow="@Level1/Arrow"))
        bars[0] = "@Level1/RogueRider/Bar:Image"; fire[0] = "@Level1/RogueRider/Smoke"
    if "4" in levels:
        movers.append(mover(4, {4: "@Level4/PatrolBoat1", 5: "@Level4/PatrolBoat2"}))
        for t in range(2):
            bars[3 + t] = "@Level4/PatrolBoat%d/Bar:Image" % (t + 1); fire[3 + t] = "@Level4/PatrolBoat%d/Smoke" % (t + 1)
            cars[2 + t] = "@Level4/PatrolBoat%d" % (t + 1)
    if "8" in levels:
        # Level 8's four pirate boats (tools/level8_scene.py): bars and effects 11..14, vessels 10..13.
        movers.append(mover(8, {12 + t: "@Level8/Pirate%d" % (t + 1) for t in range(4)}))
        for t in range(4):
            bars[11 + t] = "@Level8/Pirate%d/Bar:Image" % (t + 1); fire[11 + t] = "@Level8/Pirate%d/Smoke" % (t + 1)
            cars[10 + t] = "@Level8/Pirate%d" % (t + 1)
    if "12" in levels:
        movers.append(mover(12, {20 + t: "@Level12/Pirate%d" % (t + 1) for t in range(5)}))
        for t in range(5):
            bars[19 + t] = "@Level12/Pirate%d/Bar:Image" % (t + 1); fire[19 + t] = "@Level12/Pirate%d/Smoke" % (t + 1)
            cars[18 + t] = "@Level12/Pirate%d" % (t + 1)

    movers.sort(key=lambda c: int(c["camer"].split("/")[0][len("@Level"):]))  # in level order, whoever wrote them
    write(root + "gameplay/Combat.json", {
        "comment": "The win point of the ramming levels: one win-marker mover per level, each with the marker, camera and vessels of its level (only the active level's are seen to move). The ramming component on the jet ski brings them down.",
        "objects": [{"name": "WinPoint", "components": movers}]})

    comps = js["components"]
    gw = next(c for c in comps if c["type"] == "GameWin")
    if "4" in levels:
        gw["stops"][4] = "@Level4/Checkpoint4"; gw["stops"][5] = "@Level4/Checkpoint41"; gw["stops"][6] = "@Level4/Checkpoint42"
    written = {
        "gameover": {"type": "gameover", "controls": ["@HUD/Controls", "@HUD/Controls/Gas", "@HUD/Controls/Brake"],
                     "timer": "@HUD/TimerText", "cam1": "@DrivoMainCamera", "lives": ["@HUD/HealthBar/Fill", "@HUD/HealthBar"]},
        "enemyhealth": {"type": "enemyhealth", "player": "@./JetSki", "winpoint": "@WinPoint", "barfilling": bars,
                        "fire": fire, "cars": cars},
    }
    # Replaced where they stand (or added at the end), so the other components keep their order.
    for kind, c in written.items():
        at = next((i for i, x in enumerate(comps) if x["type"] == kind), None)
        if at is None: comps.append(c)
        else: comps[at] = c
    write(root + "gameplay/Opening.json", op)

# The levels whose ramming slots and win-marker movers shared() writes.
RAM_LEVELS = ["1", "4", "8", "12"]

if __name__ == "__main__":  # other generators import the vessel and route builders
    level1()
    level4()
    level12()
    shared(RAM_LEVELS)

    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import level_dressing  # (the moving scenery, kept in its own child group)
    level_dressing.apply_all([1, 4, 12])
    scenelib.reorigin(os.path.join(SCENES, "levels", "Level4.json"), LEVEL4_GOAL)
