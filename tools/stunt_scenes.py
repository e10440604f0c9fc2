#!/usr/bin/env python3
"""Writes the scene of the jet-ski stunt level 11 (assets/scenes/levels/Level11.json): a slalom of
seventeen rings up an open bay, the guidance pointer, a slow-motion stretch, boost and slow pads
and a zero-gravity zone beside the course, the stunt jump over the dome east of it, the jump pad
with its line, the bumpers, logs and chop that cost health, and the finish ring "11". It also
puts the level's health component (`damager`, off until level 11 switches it on) on the opening's
jet ski in assets/scenes/gameplay/Opening.json. Run it from anywhere after changing the layout;
it replaces the level file and that one component."""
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


# The stunt jump, east of the course: a ramp up to a lip 4 above the sea, the four tiles (a wall
# of boards to burst through) just past it, the dome floating where the jump comes down. The
# stunt component's height line is the dome's top less a little: the jump falls through it (the
# dome comes under the jet ski), the landing on the dome lifts the jet ski back over it (the
# tiles close again). The line sits 3 above the sea instead of 30, as this bay's water is at 0.
RAMP_FOOT, RAMP_LIP, LIP_Y = 135.0, 170.0, 4.0
STUNT_X = 48.0
DOME_R, DOME_TOP = 8.0, 4.2
LANDING_Z = 185.0
HEIGHT_LINE = 3.0


def stunt_jump():
    run = RAMP_LIP - RAMP_FOOT
    rise = LIP_Y + 3.0  # the foot lies 3 under the water, so the jet ski rides onto it
    pitch = -math.degrees(math.atan2(rise, run))
    length = math.hypot(run, rise)
    # The ramp's top surface runs from (foot, -3) to (lip, LIP_Y); the box hangs 0.3 under it.
    cz, cy = (RAMP_FOOT + RAMP_LIP) / 2, (LIP_Y - 3.0) / 2
    n = (0, math.cos(math.radians(-pitch)), -math.sin(math.radians(-pitch)))
    ramp = mesh("StuntRamp", "box", (STUNT_X, round(cy - 0.3 * n[1], 3), round(cz - 0.3 * n[2], 3)),
                (7, 0.6, round(length, 3)), "#e06a1f", rot=(round(pitch, 3), 0, 0),
                # Wet and slick, so the jet ski keeps its speed up to the lip.
                extra=[{"type": "BoxCollider", "friction": 0.02}])
    stripes = [mesh("RampStripe%d" % i, "box", (STUNT_X + x, round(cy + 0.02, 3), cz), (0.4, 0.62, round(length, 3)),
                    "#ffffff", rot=(round(pitch, 3), 0, 0)) for i, x in enumerate((-2.2, 2.2))]
    tiles = []
    for k, (x, y) in enumerate([(-1.3, 4.0), (1.3, 4.0), (-1.3, 6.4), (1.3, 6.4)]):
        tiles.append(mesh("Tile%d" % (k + 1), "box", (STUNT_X + x, y, RAMP_LIP + 6), (2.5, 2.3, 0.25),
                          "#f2e6c8" if k % 3 == 0 else "#2f6fb3", collider="box"))
    posts = [mesh("TilePost%d" % i, "box", (STUNT_X + x, 3.5, RAMP_LIP + 6), (0.3, 7.4, 0.3), "#5c4128")
             for i, x in enumerate((-2.75, 2.75))]
    dome = {"name": "Dome", "position": [STUNT_X, DOME_TOP - DOME_R, LANDING_Z],
            "components": [{"type": "SphereCollider", "radius": 0.5, "friction": 0.3, "bounciness": 0.2},
                           {"type": "MeshRenderer", "mesh": "sphere",
                            "materials": [{"color": "#ff5a3c", "emission": [0.45, 0.12, 0.06, 1]}]}],
            "scale": [2 * DOME_R, 2 * DOME_R, 2 * DOME_R],
            "children": [mesh("DomeCap", "sphere", (0, 0.47, 0), (0.3, 0.1, 0.3), "#ffffff", emission=[0.5, 0.5, 0.5, 1])]}
    camera = {"name": "0A", "position": [STUNT_X - 26, 9, 186], "children": [
        {"name": "CameraX", "active": False, "rotation": [12, 76, 0],
         "components": [{"type": "Camera", "depth": 3, "fieldOfView": 55, "farClipPlane": 900}]}]}
    zone = trigger("StuntJump", (STUNT_X, LIP_Y + 1.2, RAMP_LIP - 1.5), (7, 3, 3), [
        {"type": "jet_ski_stunt_1", "jetski": "@Opening/JetSki", "height": HEIGHT_LINE}])
    # Two orange buoys mark the way onto the ramp.
    buoys = [mesh("RampBuoy%d" % i, "cylinder", (STUNT_X + x, 0.3, RAMP_FOOT - 4), (1.2, 0.6, 1.2), "#ff7a1a")
             for i, x in enumerate((-5, 5))]
    return [{"name": "Stunt", "children": [ramp] + stripes + tiles + posts + [dome, camera, zone] + buoys}]


# What costs health (the damager on the jet ski): red bumpers beside the rings on the east
# ("Head"), drifting logs on the west ("down"), a patch of chop ("up"), a quarter each; four
# and the level is lost. The jump pad ("jump") throws the jet ski up with a spin and raises the
# line of floats across its landing water for two seconds. All lie off the racing line.
JUMP_PAD = (-40.0, 300.0)


def health_hazards():
    out = []
    for k, z in enumerate((130, 198, 266)):
        out.append(mesh("Bumper%d" % (k + 1), "cylinder", (22, 0.4, z), (2.4, 1.2, 2.4), "#e8403a", tag="Head",
                        extra=[{"type": "BoxCollider", "size": [1, 2, 1]}]))
        out.append(mesh("BumperBand%d" % (k + 1), "cylinder", (22, 1.0, z), (2.45, 0.25, 2.45), "#ffffff"))
    for k, z in enumerate((380, 450, 520)):
        out.append(mesh("Log%d" % (k + 1), "cylinder", (-20, 0.2, z), (1.1, 4.0, 1.1), "#6b4a2b", rot=(0, 0, 90), tag="down",
                        extra=[{"type": "BoxCollider", "size": [1, 2, 1]}]))
    out.append(mesh("Chop", "box", (-34, 0.06, 560), (14, 0.05, 20), [0.92, 0.97, 1.0, 0.55], tag="up",
                    extra=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 60, 1]}]))
    out.append(mesh("JumpPad", "box", (JUMP_PAD[0], 0.1, JUMP_PAD[1]), (6, 0.1, 8), "#ffd21f", tag="jump",
                    emission=[0.5, 0.4, 0, 1], extra=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 40, 1]}]))
    # The line: at rest its floats lie under the water (local y -9.33 under a holder 8.4 up);
    # after a jump they rise to -7.56, 0.8 above the sea, and sink back two seconds later.
    floats = [mesh("Float%d" % i, "sphere", (x, 0, 0), (0.9, 0.9, 0.9), "#ff7a1a" if i % 2 else "#ffffff",
                   emission=[0.4, 0.2, 0, 1] if i % 2 else None) for i, x in enumerate(range(-8, 9, 2))]
    out.append({"name": "JumpLine", "position": [JUMP_PAD[0], 8.4, JUMP_PAD[1] + 26], "children": [
        {"name": "Line", "position": [0, -9.33, 0], "children": floats}]})
    return out


def damager_component():
    return {"type": "damager", "enabled": False, "bar": "@HUD/HealthBar/Fill", "bar1": "@HUD/HealthBar",
            "man": "@./JetSki/Rider", "fire": "@Level11/JetMarker/Fire", "line": "@Level11/JumpLine/Line",
            "controls": ["@HUD/Controls", "@HUD/Controls/Gas", "@HUD/Controls/Brake", "@HUD/Controls/Left"]}


def opening():
    """The jet ski of the opening carries the level's damager, off; level 11 switches it on."""
    path = os.path.join(ROOT, "assets", "scenes", "gameplay", "Opening.json")
    with open(path) as f:
        op = json.load(f)

    def find(o, name):
        if o.get("name") == name: return o
        for c in o.get("children", []):
            r = find(c, name)
            if r: return r

    js = find(op["objects"][0], "JetSki")
    comps = [c for c in js["components"] if c["type"] != "damager"]
    if not any(c["type"] == "force" for c in comps): comps.append({"type": "force"})
    comps.append(damager_component())
    if comps == js["components"]:
        return  # as it should be: leave the file (and its hand layout) alone
    js["components"] = comps
    with open(path, "w") as f:
        json.dump(op, f, indent=1)
        f.write("\n")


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
                     "children": [mesh("Glow", "sphere", (0, 0.6, 0), (1.4, 0.5, 2.2), [0.6, 0.9, 1.0, 0.4], active=False),
                                  flame("Fire", (0, 0.6, 0))]})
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
    children += stunt_jump() + health_hazards()
    children += [
        {"prefab": "Checkpoint", "name": "Finish11", "position": [FINISH[0], 0, FINISH[1]], "rotation": [0, 0, 0],
         "components": [{"type": "MapIcon", "icon": "flag", "color": [1, 0.85, 0.1, 1], "size": 1.3}]},
        trigger("11", (FINISH[0], 1.5, FINISH[1]), (18, 8, 4), [], tag="MissionCollider"),
    ]
    with open(os.path.join(ROOT, "assets", "scenes", "levels", "Level11.json"), "w") as f:
        json.dump({"comment": "Level 11: jet ski stunts: ride the seventeen rings of the bay in order, through the slow-motion stretch, to the finish ring; the stunt jump over the dome and what costs health beside the course. Activated by the level controller.",
                   "objects": [{"name": L, "components": [
                       # The jet ski stays the craft; only its health component is this level's.
                       {"type": "levelcraft", "craft": "@Opening/JetSki", "enable": ["@Opening/JetSki:damager"]}],
                       "children": children}]}, f, indent=1)
        f.write("\n")


def flame(name, pos):
    # The fire of an empty health bar: flickering orange blobs with smoke, off until then.
    clip = {"name": "Flicker", "wrap": "loop", "length": 0.6, "scale": [[0, 1, 1, 1], [0.3, 1.15, 1.35, 1.15], [0.6, 1, 1, 1]]}
    return {"name": name, "position": list(pos), "active": False,
            "components": [{"type": "Animation", "clips": [clip], "clip": "Flicker", "playAutomatically": True}],
            "children": [mesh("Flame", "sphere", (0, 0.5, 0), (1.2, 1.5, 1.2), "#ff7a12", emission=[1.0, 0.45, 0.05, 1]),
                         mesh("Smoke", "sphere", (0.3, 2.2, 0), (1.8, 1.4, 1.8), "#505055")]}


level11()
opening()

import sys  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_dressing  # noqa: E402  (the moving scenery, kept in its own child group)
level_dressing.apply_all([11])
