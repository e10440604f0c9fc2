#!/usr/bin/env python3
"""Writes the scene of the jet-ski stunt level 11 (assets/scenes/levels/Level11.json): a slalom of
seventeen rings up an open bay, the guidance pointer, a slow-motion stretch, boost and slow pads
and a zero-gravity zone beside the course, and the finish ring "11". Run it from anywhere after
changing the layout; it replaces the file."""
import json, math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
L = "Level11"


def mesh(name, kind, pos, scale, color, rot=None, collider=None, tag=None, active=True, emission=None, extra=None):
    o = {"name": name, "position": list(pos), "scale": list(scale)}
    if rot is not None: o["rotation"] = list(rot)
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    r = {"type": "MeshRenderer", "mesh": kind}
    if emission: r["materials"] = [{"color": color, "emission": emission}]
    else: r["color"] = color
    comps = [r]
    if collider == "box": comps.append({"type": "BoxCollider"})
    if extra: comps += extra
    o["components"] = comps
    return o


def trigger(name, pos, size, comps, tag=None, yaw=0):
    o = {"name": name, "position": list(pos), "rotation": [0, yaw, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + comps}
    if tag: o["tag"] = tag
    return o


def yaw_to(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


# The course: a gentle slalom north from the start (the jet ski waits at the origin facing north).
RINGS = [(9 * (1 if k % 2 else -1) if 2 <= k <= 15 else 0, 45 + 34 * k) for k in range(17)]
FINISH = (0, 45 + 34 * 17 + 30)


def level11():
    n = len(RINGS)
    marks = ["@%s/Marks/Mark%d" % (L, k) for k in range(n + 1)]
    children = [
        mesh("Quay", "box", (0, 0.75, -22), (120, 3.0, 20), "#8f8a80", collider="box"),
        mesh("QuayEdge", "box", (0, 2.3, -12.2), (120, 0.12, 0.5), "#e0c341"),
        mesh("ShoreWest", "sphere", (-150, -6, 330), (160, 30, 760), "#4b6f35"),
        mesh("ShoreEast", "sphere", (150, -6, 330), (160, 30, 760), "#4b6f35"),
        mesh("Hill", "sphere", (0, -30, 860), (420, 90, 160), "#567f3c"),
    ]
    rings = []
    for k, (x, z) in enumerate(RINGS):
        nxt = RINGS[k + 1] if k + 1 < n else FINISH
        yaw = round(yaw_to((x, z), nxt), 1) if k else 0
        rings.append({"prefab": "Checkpoint", "name": "Gate%d" % (k + 1), "position": [x, 0, z], "rotation": [0, yaw, 0]})
        rings.append(trigger("Ring%d" % (k + 1), (x, 2, z), (16, 8, 4), [
            {"type": "rings_collect", "arrows": marks, "sound": "@%s/RingSound" % L,
             "indicat": "@%s/Pointer" % L}], tag="point", yaw=yaw))
    children.append({"name": "Rings", "children": rings})
    # The marker over the next ring: the rings switch them on one after another.
    pts = RINGS + [FINISH]
    children.append({"name": "Marks", "children": [
        mesh("Mark%d" % k, "sphere", (pts[k][0], 12, pts[k][1]), (2, 2, 2), "#3ee07a", active=(k == 0),
             emission=[0.1, 0.6, 0.25, 1], extra=[{"type": "arrowmove"}]) for k in range(n + 1)]})
    children.append({"name": "RingSound", "components": [{"type": "AudioSource", "clip": "pickup", "playOnAwake": False}]})
    # The pointer over the jet ski aims at the next ring.
    children.append({"name": "Pointer", "position": [0, 4, 0],
                     "components": [{"type": "FollowPosition", "target": "@Opening/JetSki", "offset": [0, 3.2, 0]},
                                    {"type": "arrrows", "indicat": ["@%s/Pointer" % L, "@%s/Pointer" % L],
                                     "arrows": ["@%s/Rings/Ring%d" % (L, k + 1) for k in range(n)]}],
                     "children": [mesh("Shaft", "box", (0, 0, 0.2), (0.35, 0.35, 2.2), "#ffd21f", emission=[0.5, 0.4, 0, 1]),
                                  mesh("Tip", "sphere", (0, 0, 1.4), (0.8, 0.5, 0.9), "#ffd21f", emission=[0.5, 0.4, 0, 1])]})
    # What the zones know the craft by: a small trigger riding with it, tagged "JET".
    children.append({"name": "JetMarker", "tag": "JET",
                     "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                    {"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
                                    {"type": "FollowPosition", "target": "@Opening/JetSki", "offset": [0, 0.4, 0]},
                                    # It carries the zero-gravity switch: the zones are tagged by what they do.
                                    {"type": "freez", "player": "@Opening/JetSki", "camer": "@%s/JetMarker/Glow" % L,
                                     "use": ["@%s/JetMarker/Glow" % L, "@%s/JetMarker/Glow" % L]}],
                     "children": [mesh("Glow", "sphere", (0, 0.6, 0), (1.4, 0.5, 2.2), [0.6, 0.9, 1.0, 0.4], active=False)]})
    # Slow motion over the middle of the slalom, shown by a purple haze on the water.
    sz = (RINGS[7][1] + RINGS[8][1]) / 2
    children.append(trigger("SlowMotion", (0, 2, sz), (60, 10, 24), [{"type": "slow_motion"}]))
    children.append(mesh("SlowHaze", "box", (0, 0.08, sz), (60, 0.05, 24), [0.62, 0.35, 0.95, 0.35]))
    # Pads and the zero-gravity zone lie beside the course, for the player to try.
    children += [
        mesh("BoostPad", "box", (-40, 0.1, 120), (6, 0.1, 10), "#29b6f6", tag="force",
             emission=[0.05, 0.4, 0.6, 1], extra=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 40, 1]}]),
        mesh("SlowPad", "box", (-40, 0.1, 200), (6, 0.1, 10), "#ef5350", tag="slow",
             extra=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 40, 1]}]),
        mesh("ZeroGravity", "box", (-44, 3, 420), (16, 6, 30), [0.4, 0.8, 1.0, 0.18], tag="force2",
             extra=[{"type": "BoxCollider", "isTrigger": True}]),
        mesh("ZeroGravityOut", "box", (-44, 3, 445), (16, 6, 2), [0.4, 0.8, 1.0, 0.1], tag="force3",
             extra=[{"type": "BoxCollider", "isTrigger": True}]),
    ]
    children += [
        {"prefab": "Checkpoint", "name": "Finish11", "position": [FINISH[0], 0, FINISH[1]], "rotation": [0, 0, 0],
         "components": [{"type": "MapIcon", "icon": "flag", "color": [1, 0.85, 0.1, 1], "size": 1.3}]},
        trigger("11", (FINISH[0], 1.5, FINISH[1]), (18, 8, 4), [], tag="MissionCollider"),
    ]
    with open(os.path.join(ROOT, "assets", "scenes", "levels", "Level11.json"), "w") as f:
        json.dump({"comment": "Level 11: jet ski stunts: ride the seventeen rings of the bay in order, through the slow-motion stretch, to the finish ring. Activated by the level controller.",
                   "objects": [{"name": L, "children": children}]}, f, indent=1)
        f.write("\n")


level11()

import sys  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_dressing  # noqa: E402  (the moving scenery, kept in its own child group)
level_dressing.apply_all([11])
