#!/usr/bin/env python3
"""Dresses the built levels with scenery that moves: barrels and buoys that bob, a crane hook,
lighthouse beams, gulls, boats crossing the bay, a crate that rocks on the swell. Each level gets
one child group "Dressing" in its file (assets/scenes/levels/LevelN.json); running this replaces
that group and nothing else, so it can run after any generator that rewrites a level (the level
generators call apply() themselves). Dressing has no colliders: it is there to be seen, never in
the way. Run it from anywhere: python3 tools/level_dressing.py"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS = os.path.join(ROOT, "assets", "scenes", "levels")


def mr(mesh, color, emission=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "castShadows": False}
    if emission:
        c["materials"] = [{"color": color, "emission": emission}]
    else:
        c["color"] = color
    return c


def obj(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def barrel(name, pos, mover="barelMov1", color="#2f6fb3"):
    # The barrel movers swing y and z together by their offset, so it bobs and drifts a little.
    return obj(name, pos, comps=[{"type": mover}], children=[
        obj("BarrelDrum", (0, 0.2, 0), (0, 0, 90), (1.2, 0.7, 1.2), [mr("cylinder", color)]),
        obj("BarrelBand", (0, 0.2, 0), (0, 0, 90), (1.25, 0.08, 1.25), [mr("cylinder", "#d9d4c7")]),
    ])


def buoy(name, pos, color):
    # jack bobs between local y -0.5 and -1.4: the holder lifts it so the float rides the swell.
    return obj(name, (pos[0], 1.0, pos[2]), children=[
        obj("BuoyFloat", comps=[{"type": "jack"}], children=[
            obj("BuoyBody", (0, 0.2, 0), None, (1.6, 0.8, 1.6), [mr("cylinder", color)]),
            obj("BuoyMast", (0, 1.6, 0), None, (0.2, 1.0, 0.2), [mr("cylinder", "#333333")]),
            obj("BuoyLight", (0, 2.7, 0), None, (0.5, 0.5, 0.5), [mr("sphere", "#ffe27a", "#ffcf3a")]),
        ]),
    ])


def crate(name, pos, color="#c2562f"):
    # container bobs towards local y 3.7 and back: the holder sinks it so it rides at the surface.
    return obj(name, (pos[0], -3.7, pos[2]), children=[
        obj("Crate", (0, 3.4, 0), comps=[{"type": "container"}], children=[
            obj("CrateSides", (0, 0, 0), None, (5, 2.4, 2.4), [mr("box", color)]),
            obj("CrateRibs", (0, 0, 0), None, (5.1, 2.0, 2.5), [mr("box", "#7a3a22")]),
        ]),
    ])


def beam(name, base, height):
    # The lighthouse's turning beam: two long pale bars on a spinner at the lantern.
    return obj(name, (base[0], base[1] + height, base[2]), comps=[{"type": "LoopRotate"}], children=[
        obj("LightBeamA", (0, 0, 9), None, (0.5, 0.5, 16), [mr("box", "#fff6c8", "#fff0a0")]),
        obj("LightBeamB", (0, 0, -9), None, (0.5, 0.5, 16), [mr("box", "#fff6c8", "#fff0a0")]),
    ])


def gulls(name, centre, radius, height, count=3):
    # Rotate turns the group about the world's y axis; the gulls ride it round in a circle.
    birds = []
    for k in range(count):
        a = 6.2832 * k / count
        x, z = radius * math.cos(a), radius * math.sin(a)
        birds.append(obj("Gull%d" % k, (round(x, 2), 0.6 * k, round(z, 2)), (0, -math.degrees(a), 0), None, None, [
            obj("GullBody", (0, 0, 0), None, (0.35, 0.3, 0.9), [mr("sphere", "#f4f4f0")]),
            obj("GullWings", (0, 0.1, 0), (0, 0, 0), (2.6, 0.06, 0.45), [mr("box", "#e6e6e0")]),
            obj("GullWingTips", (0, 0.1, 0), (0, 0, 0), (2.7, 0.07, 0.2), [mr("box", "#3a3a3a")]),
        ]))
    return obj(name, (centre[0], height, centre[2]), comps=[{"type": "Rotate", "rotationsPerSecond": 0.05}],
               children=birds)


def boat(name, hull="#f0efe9", cabin="#2f5f8f"):
    # A small motor boat drawn along its lane's local z; the wake trails behind.
    return [
        obj("BoatHull", (0, 0.5, 0), None, (2.6, 1.2, 7), [mr("box", hull)]),
        obj("BoatBow", (0, 0.5, 3.9), (0, 45, 0), (1.85, 1.2, 1.85), [mr("box", hull)]),
        obj("BoatCabin", (0, 1.7, -0.8), None, (2.0, 1.3, 2.6), [mr("box", cabin)]),
        obj("BoatWake", (0, 0.05, -6), None, (2.2, 0.05, 5), [mr("box", "#e9f4f7")]),
    ]


def lane(name, start, yaw, target, from_z, colors=("#f0efe9", "#2f5f8f")):
    """Traffic: a lane turned by `yaw`, whose mover drives `target` (the name the mover looks up)
    from local z `from_z` to the mover's end and round again."""
    mover = {"Car_6": "carsmove1", "Car_7": "carmove2", "Model_Truck": "CYCLEMOVE"}[target]
    return obj(name, start, (0, yaw, 0), comps=[{"type": mover}], children=[
        obj(target, (0, 0, from_z), children=boat(target, *colors)),
    ])


def hook(name, pos):
    # loopro runs the hook between local y 12.75 and 9.12, completion-chained, for ever.
    return obj(name, (pos[0], pos[1], pos[2]), children=[
        obj("CraneHookBlock", (0, 10, 0), comps=[{"type": "loopro"}], children=[
            obj("HookBlock", (0, 0, 0), None, (0.9, 0.7, 0.9), [mr("box", "#3a3a3a")]),
            obj("HookLoad", (0, -1.4, 0), None, (2.4, 1.6, 2.4), [mr("box", "#2f7d5b")]),
        ]),
    ])


def flag(name, pos, color):
    return obj(name, pos, children=[
        obj("FlagPole", (0, 3, 0), None, (0.15, 3, 0.15), [mr("cylinder", "#dcdcdc")]),
        obj("FlagCloth", (0, 5.3, 0), comps=[{"type": "BarrelEffect"}], children=[
            obj("FlagSheet", (0.9, 0, 0), None, (1.8, 1.0, 0.05), [mr("box", color)]),
        ]),
    ])


DRESSING = {
    1: lambda: [
        barrel("BarrelQuay0", (-6, 0, -6), "barelMov1"),
        barrel("BarrelQuay1", (8, 0, -5), "barelMov3", "#c23b22"),
        barrel("BarrelPier", (-22, 0, 40), "barelMov", "#2e8b57"),
        crate("DriftCrate", (-40, 0, 55)),
        hook("CraneHook", (12, 2.25, -6.5)),
        beam("LighthouseBeam", (24, 0, 66), 12.4),
        gulls("Gulls", (0, 0, 40), 14, 18),
        lane("FerryLane", (-105, 0, 470), 90, "Car_7", 0),
    ],
    2: lambda: [
        barrel("BarrelJetty0", (-36, 0, 12), "barelMov2"),
        barrel("BarrelJetty1", (-24, 0, 40), "barelMov4", "#c23b22"),
        buoy("BuoyMouthRed", (-20, 0, 75), "#d22f27"),
        buoy("BuoyMouthGreen", (20, 0, 75), "#2f9e44"),
        crate("DriftCrate", (40, 0, 20), "#3f6fb0"),
        beam("LighthouseBeam", (104, 0, 66), 12),
        gulls("Gulls", (-10, 0, 20), 16, 20),
        lane("BargeLane", (-104, 0, 340), 90, "Model_Truck", 0, ("#6d4c33", "#c9a227")),
    ],
    3: lambda: [
        barrel("BarrelMarina0", (-24, 0, 12), "barelMov1"),
        barrel("BarrelMarina1", (26, 0, 18), "barelMov5", "#c23b22"),
        buoy("BuoyOuter", (-60, 0, 150), "#f08c00"),
        beam("LighthouseBeam", (-40, 0, 109), 10.6),
        gulls("Gulls", (-20, 0, 50), 12, 16),
        lane("YachtLane", (-105, 0, 250), 90, "Car_7", 0, ("#ffffff", "#b02e2e")),
    ],
    4: lambda: [
        barrel("BarrelQuay0", (-10, 0, -4), "barelMov1"),
        barrel("BarrelLagoon", (30, 0, 130), "barelMov4", "#c23b22"),
        buoy("BuoyOut0", (-30, 0, 230), "#f08c00"),
        buoy("BuoyOut1", (60, 0, 400), "#f08c00"),
        flag("DuneFlag", (-100, 3, 60), "#d22f27"),
        gulls("Gulls", (0, 0, 100), 18, 20),
        lane("TrawlerLane", (-105, 0, 560), 90, "Car_7", 0, ("#2f4f6f", "#e0b020")),
    ],
    5: lambda: [  # the group sits on the cargo slip at (-90, 316): positions are from there
        barrel("BarrelQuay0", (82, 0, -321), "barelMov1"),
        barrel("BarrelQuay1", (100, 0, -320), "barelMov3", "#c23b22"),
        barrel("BarrelSlip", (12, 0, -14), "barelMov2", "#2e8b57"),
        buoy("BuoyOut0", (60, 0, -86), "#f08c00"),
        buoy("BuoyOut1", (140, 0, 24), "#f08c00"),
        crate("DriftCrate", (-20, 0, -66)),
        flag("JettyFlag", (158, 2, 84), "#2f5f8f"),
        gulls("Gulls", (0, 0, 14), 14, 20),
    ],
    6: lambda: [
        # Level 6's group sits on its tanker at (160, 600): these are offsets from there.
        barrel("BarrelQuay0", (-180, 0, -606), "barelMov1"),
        barrel("BarrelQuay1", (-130, 0, -605), "barelMov3", "#c23b22"),
        buoy("BuoyMouthRed", (-186, 0, -516), "#d22f27"),
        buoy("BuoyMouthGreen", (-134, 0, -516), "#2f9e44"),
        crate("DriftCrate", (-90, 0, -400), "#3f6fb0"),
        beam("LighthouseBeam", (-124, 0, -530), 12),
        gulls("Gulls", (-220, 0, -380), 18, 20),
        lane("YachtLane", (-265, 0, 100), 90, "Car_7", 0, ("#ffffff", "#2f5f8f")),
    ],
    7: lambda: [
        barrel("BarrelPier0", (-50, 0, 30), "barelMov2"),
        barrel("BarrelPier1", (-36, 0, 36), "barelMov3", "#c23b22"),
        crate("DriftCrate", (-80, 0, 200), "#2f7d5b"),
        beam("LighthouseBeam", (101, 5, 150), 11.5),
        gulls("Gulls", (-20, 0, 120), 20, 22),
        lane("YachtLane", (-105, 0, 400), 90, "Car_7", 0, ("#ffffff", "#2f5f8f")),
    ],
    8: lambda: [
        barrel("BarrelBasin0", (250, 0, 20), "barelMov2"),
        barrel("BarrelBasin1", (170, 0, 30), "barelMov4", "#c23b22"),
        buoy("CoastMark0", (350, 0, 205), "#f08c00"),
        buoy("CoastMark1", (520, 0, 300), "#f08c00"),
        crate("DriftCrate", (60, 0, 150), "#2f7d5b"),
        flag("MoleFlag", (280, 2.2, 100), "#2d5d8f"),
        gulls("Gulls", (215, 0, 30), 16, 22),
        lane("CoasterLane", (-105, 0, 330), 90, "Car_7", 0, ("#e8e0c8", "#2f5f8f")),
    ],
    9: lambda: [
        barrel("BarrelQuay0", (-8, 0, -8), "barelMov1"),
        buoy("ReefMarkWest", (-130, 0, 170), "#f2c12e"),
        buoy("ReefMarkEast", (0, 0, 190), "#f2c12e"),
        crate("DriftCrate", (40, 0, 120), "#c2562f"),
        gulls("Gulls", (-60, 0, 260), 22, 24),
        lane("DinghyLane", (-165, 0, 500), 90, "Car_7", 0, ("#e8e0c8", "#c23b22")),
    ],
    11: lambda: [
        barrel("BarrelQuay0", (-8, 0, -4), "barelMov1"),
        barrel("BarrelQuay1", (9, 0, -5), "barelMov3", "#c23b22"),
        buoy("BayMarkWest", (-70, 0, 250), "#f08c00"),
        buoy("BayMarkEast", (70, 0, 480), "#f08c00"),
        gulls("Gulls", (30, 0, 330), 18, 22),
        lane("YachtLane", (-105, 0, 720), 90, "Car_7", 0, ("#ffffff", "#2f5f8f")),
    ],
    13: lambda: [
        barrel("BarrelQuay0", (-10, 0, -6), "barelMov1"),
        barrel("BarrelQuay1", (12, 0, -8), "barelMov3", "#c23b22"),
        barrel("BarrelSpill", (-36, 0, 120), "barelMov4", "#2b2b2b"),
        buoy("BasinMarkEast", (100, 0, 120), "#f08c00"),
        crate("DriftCrate", (-38, 0, 60), "#2f7d5b"),
        gulls("Gulls", (60, 0, 120), 18, 22),
    ],
    12: lambda: [
        barrel("BarrelWreck0", (54, 0, 140), "barelMov4", "#6b5a3a"),
        barrel("BarrelWreck1", (70, 0, 132), "barelMov3", "#6b5a3a"),
        barrel("BarrelQuay", (-8, 0, -4), "barelMov1"),
        flag("FortFlagWest", (-16, 8, 168), "#111111"),
        flag("FortFlagEast", (16, 8, 168), "#111111"),
        gulls("Gulls", (0, 0, 110), 16, 22),
    ],
    14: lambda: [
        barrel("BarrelPier0", (-2, 0, 30), "barelMov1"),
        barrel("BarrelPier1", (14, 0, 55), "barelMov3", "#c23b22"),
        buoy("BuoyMooring", (30, 0, 40), "#f08c00"),
        crate("DriftCrate", (90, 0, 70)),
        flag("TownFlag", (305, 13.5, 140), "#1565c0"),
        flag("PierFlag", (10, 1.5, 98), "#d22f27"),
        gulls("Gulls", (40, 0, 80), 16, 20),
    ],
    # Bottle Bay: nothing moves in the line of fire; barrels by the pontoon, gulls over the
    # town, a yacht crossing beyond the breakwater.
    15: lambda: [
        barrel("BarrelPontoon0", (10, 0, -3), "barelMov1"),
        barrel("BarrelPontoon1", (-12, 0, 4), "barelMov3", "#c23b22"),
        buoy("BayMarkWest", (-24, 0, 30), "#f08c00"),
        gulls("Gulls", (0, 0, 75), 16, 20),
        lane("YachtLane", (-90, 0, 55), 90, "Car_7", 0, ("#ffffff", "#2f5f8f")),
    ],
}


def dressing(level):
    return obj("Dressing", children=DRESSING[level]())


# Levels whose scenery outlasts their level group sit in a file of their own.
FILES = {8: "Level8Port.json"}


def apply(level, path=None):
    path = path or os.path.join(LEVELS, FILES.get(level, "Level%d.json" % level))
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    old = next((c for c in root.get("children", []) if c.get("name") == "Dressing"), None)
    kids = [c for c in root.get("children", []) if c.get("name") != "Dressing"]
    new = dressing(level)
    # A group whose origin was moved (scenelib.reorigin) keeps the dressing where it was laid out.
    if old and "position" in old:
        new["position"] = old["position"]
    kids.append(new)
    root["children"] = kids
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def apply_all(levels=None):
    for level in levels or sorted(DRESSING):
        apply(level)


if __name__ == "__main__":
    apply_all()
