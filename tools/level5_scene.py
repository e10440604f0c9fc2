#!/usr/bin/env python3
"""Writes level 5 (assets/scenes/levels/Level5.json): the smugglers' reach. Three smuggler boats in
a walled bay; ramming all three sinks the boom across the gap in the sea wall. Beyond it the
marker chain leads to the cargo slip, where the lift brings the cargo up onto the jet ski, and on
to the customs jetty. Also puts level 5's parts into the shared files: its win-marker mover in
assets/scenes/gameplay/Combat.json, and on the jet ski (assets/scenes/gameplay/Opening.json) its
ramming slots, its markers, the lift panel and camera of the chain, and the load. Run it from
anywhere after changing the layout; it only replaces what it writes."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import SCENES, guidance_arrow, level_path, obj, trigger, write  # noqa: E402
from combat_scenes import FLAG_ICON, boom_win_point, group, mesh, route, vessel, yaw_to  # noqa: E402
import level_dressing  # noqa: E402

L = "Level5"
# The group sits on the cargo slip, the heart of the level: the level's arrow aims at the group.
ORIGIN = (-90.0, 316.0)
# The cargo slip in the quay (the lift stage) and its lift shaft behind it.
SLIP = (-90.0, 316.0)
SHAFT = (-90.0, 338.0)
DECK = 2.0            # the quay's deck height
LIFT_TOP = 2.2        # the lift platform's height when it is up (local y 0.2 of the rig)
RIG_SCALE = 20.0      # the rig stretches the lift's 0.1 of travel to 2 units: water to deck


def at(x, z, y=0.0):
    """World (x, z) to the group's local position."""
    return [round(x - ORIGIN[0], 3), y, round(z - ORIGIN[1], 3)]


def lp(p):
    """A world (x, z) pair to local, for routes and vessels."""
    return (round(p[0] - ORIGIN[0], 3), round(p[1] - ORIGIN[1], 3))


def m(name, kind, x, y, z, scale, color, **kw):
    return mesh(name, kind, at(x, z, y), scale, color, **kw)


def checkpoint(name, x, z, yaw, active=True):
    o = {"prefab": "Checkpoint", "name": name, "position": at(x, z), "rotation": [0, yaw, 0], "components": [FLAG_ICON]}
    if not active: o["active"] = False
    return o


def mission(name, x, z, yaw, size=(18, 8, 4)):
    return trigger(name, at(x, z, 1.5), size, rot=[0, yaw, 0])


def hud_button(name, x, y, label, keys, press, release=None):
    """A lift button on the HUD: a hold button with the keyboard mirror `keys`."""
    lift = "@%s/LiftDock/Lift:liftercontroller" % L
    hb = {"type": "HoldButton", "keys": keys, "pressedBrightness": 2.2,
          "onPress": [{"target": lift, "method": press}]}
    if release: hb["onRelease"] = [{"target": lift, "method": release}]
    return obj(name, [x, y, 0], None, [1.5, 1.1, 1], [
        {"type": "MeshRenderer", "mesh": "quad", "color": [0.85, 0.45, 0.08, 0.85], "shader": "Unlit/Color",
         "castShadows": False, "receiveShadows": False},
        hb, {"type": "HudButtonRect", "origin": "@planoCamera", "size": [1, 1]}],
        [obj("Label", [0, 0, -0.05], comps=[{"type": "TextMesh", "text": label, "scale": 0.2, "color": [1, 1, 1, 1]}])])


def text(name, x, y, s, scale, color=(1, 1, 1, 1)):
    return obj(name, [x, y, -0.05], comps=[{"type": "TextMesh", "text": s, "scale": scale, "color": list(color)}])


def hudquad(name, x, y, sx, sy, color):
    return obj(name, [x, y, 0.05], None, [sx, sy, 1], [
        {"type": "MeshRenderer", "mesh": "quad", "color": color, "shader": "Unlit/Color", "castShadows": False,
         "receiveShadows": False}])


def lift_view():
    """The lift stage's view and panel, switched on together at the slip and off by the second stage:
    a camera on the lift shaft and, on the HUD, the lift's up and down buttons."""
    cam_at = (SLIP[0] + 9, SLIP[1] - 20)
    look = (SHAFT[0], SHAFT[1])
    hx, hz = -ORIGIN[0], -ORIGIN[1]  # the HUD's place (world x 0, y -2000) in the group's space
    # Its items keep to the screen's left edge on any screen shape.
    panel = obj("LiftControl", [hx, -2000.0, hz], active=False, comps=[{"type": "HudSideAnchor", "camera": "@planoCamera"}], children=[
        # Low in the left corner: under the minimap, and clear of the view's middle on a 4:3
        # screen as well.
        hudquad("Back", -5.1, -2.13, 2.2, 2.6, [0.04, 0.07, 0.12, 0.75]),
        text("Title", -5.1, -1.02, "CARGO LIFT", 0.22, (1, 0.85, 0.3, 1)),
        hud_button("Up", -5.1, -1.72, "UP", ["W", "Up"], "up", "up2"),
        hud_button("Down", -5.1, -2.85, "DOWN", ["S", "Down"], "down"),
        text("Hint", 0, 1.0, "Hold UP to bring the cargo up to your jet ski", 0.3, (1, 0.92, 0.35, 1)),
    ])
    yaw = round(yaw_to(cam_at, look), 1)
    return obj("LiftView", active=False, children=[
        obj("LiftCamera", at(cam_at[0], cam_at[1], 9.0), [14, yaw, 0], None,
            [{"type": "Camera", "depth": 5, "fieldOfView": 50, "farClipPlane": 800}]),
        panel,
    ])


def lift_dock():
    """The cargo quay: a slip the jet ski rides into, a gantry over it and the lift shaft behind it,
    whose platform comes up through the deck with the cargo. The platform carries the sling: a
    trigger that reaches down to the jet ski waiting below the slip only when the platform is up."""
    sx, sz = SLIP
    qx, qz = SHAFT
    stone, deck, steel = "#9d978c", "#7b766d", "#e0a526"
    rig_y = LIFT_TOP - 0.2 * RIG_SCALE
    # From the platform at the top down to the jet ski waiting 20 under the slip (it floats at
    # about 0.3, so it waits at about -19.7).
    sling_dy = -19.7 - LIFT_TOP
    kids = [
        # The quay in blocks round the slip (x -98 .. -82, z 306 .. 330) and the shaft behind it
        # (x -94 .. -86, z 332 .. 342), with the yard and the warehouse behind.
        m("QuayWest", "box", -119, 0.5, 326, (42, 3, 40), stone, collider="box"),
        m("QuayEast", "box", -61, 0.5, 326, (42, 3, 40), stone, collider="box"),
        m("QuayBack", "box", -90, 0.5, 344, (16, 3, 4), stone, collider="box"),
        m("ShaftWest", "box", -96, 0.5, 337, (4, 3, 10), stone, collider="box"),
        m("ShaftEast", "box", -84, 0.5, 337, (4, 3, 10), stone, collider="box"),
        m("SlipHead", "box", -90, 0.5, 331, (16, 3, 2), stone, collider="box"),
        m("Yard", "box", -90, 0.3, 385, (130, 2.4, 78), "#8f8a80", collider="box"),
        m("EdgeWest", "box", -98.2, DECK + 0.06, 318, (0.4, 0.12, 24), "#e0c341"),
        m("EdgeEast", "box", -81.8, DECK + 0.06, 318, (0.4, 0.12, 24), "#e0c341"),
        # The gantry over the shaft.
        m("LegWest", "box", -96, DECK + 6, 338, (0.8, 12, 0.8), steel),
        m("LegEast", "box", -84, DECK + 6, 338, (0.8, 12, 0.8), steel),
        m("Beam", "box", -90, DECK + 12.2, 338, (13, 0.9, 1.2), steel),
        m("Sign", "box", -90, DECK + 10.6, 337.3, (6, 1.6, 0.1), "#16181c"),
        # Cargo waiting on the quay and the warehouse behind.
        m("Drum0", "cylinder", -104, DECK + 0.7, 336, (1.0, 0.7, 1.0), "#2f6fb3"),
        m("Drum1", "cylinder", -102, DECK + 0.7, 338.5, (1.0, 0.7, 1.0), "#c23b22"),
        m("Drum2", "cylinder", -103, DECK + 2.1, 337.2, (1.0, 0.7, 1.0), "#2f9e44"),
        m("Warehouse", "box", -90, 7, 356, (60, 14, 16), "#b55a3c", collider="box"),
        m("Roof", "box", -90, 14.4, 356, (62, 0.8, 18), "#5b5f66"),
        # The lift: liftercontroller moves the platform (local y 0.1 down, 0.2 up) inside the rig.
        {"name": "Lift", "position": at(qx, qz), "components": [
            {"type": "liftercontroller", "up1": "@%s/LiftDock/Lift/Rig/Platform" % L}],
         "children": [
            {"name": "Rig", "position": [0, rig_y, 0], "scale": [1, RIG_SCALE, 1], "children": [
                {"name": "Platform", "position": [0, 0.1, 0], "scale": [1, 1 / RIG_SCALE, 1], "children": [
                    mesh("Deck", "box", (0, -0.15, 0), (7.6, 0.3, 7.6), "#5b5f66"),
                    mesh("Rail", "box", (0, 0.5, -3.7), (7.6, 1.0, 0.15), steel),
                    # The cargo on the platform (loads[0]), a rack of spares (loads[3]), one more
                    # drum for a second load (loads[2]).
                    group("Cargo", [
                        mesh("DrumA", "cylinder", (-0.8, 0.75, 0), (1.0, 0.7, 1.0), "#2f6fb3"),
                        mesh("DrumB", "cylinder", (0.8, 0.75, 0.2), (1.0, 0.7, 1.0), "#c23b22"),
                        mesh("Strap", "box", (0, 1.2, 0.1), (2.8, 0.1, 0.1), "#222428"),
                    ]),
                    group("Spares", [mesh("DrumC", "cylinder", (2.5, 0.75, 2.4), (0.8, 0.7, 0.8), "#2f9e44")]),
                    group("Second", [mesh("DrumD", "cylinder", (-2.5, 0.75, 2.4), (0.8, 0.7, 0.8), "#2f6fb3")],
                          active=False),
                    {"name": "Sling", "position": [0, sling_dy, sz - qz],
                     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [16, 1, 20]}]},
                ]},
            ]},
        ]},
        # The slip: entering it starts the lift stage (the craft held, lowered under the lift, the
        # lift's view and panel shown). The relay answers the jet ski only, once.
        {"name": "SlipZone", "position": at(sx, sz, 0.5), "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [14, 6, 16]},
            {"type": "TriggerRelay", "tags": ["myCar"], "once": True, "onEnter": [
                {"target": "@Opening/JetSki:GameWin", "method": "wait2"},
                {"target": "@%s/LiftView" % L, "method": "SetActive", "arg": True},
                {"target": "@Opening/JetSki:GameWin", "method": "hide1"},
            ]}]},
    ]
    return obj("LiftDock", children=kids)


def level5():
    sand, rock, grass, stone = "#d9c58e", "#6f685e", "#567f3c", "#8d8a84"
    r1 = [(-78, 40), (-30, 46), (-28, 128), (-78, 138)]
    r2 = [(30, 138), (80, 138), (80, 44), (30, 36)]
    r3 = [(-60, 176), (60, 176), (60, 152), (-60, 152)]
    cp5, cp51, cp52 = (0, 250), (SLIP[0], 298), (40, 400)
    children = [
        # The bay: the quay behind the start, banks east and west, a sea wall to the north with a
        # single gap that the boom closes while the smugglers are about.
        m("Quay", "box", 0, 0.75, -22, (240, 3.0, 20), "#a39f96", collider="box"),
        m("QuayEdge", "box", 0, 2.3, -12.2, (240, 0.12, 0.5), "#e0c341"),
        m("BankWest", "box", -106, 0.2, 95, (24, 2.4, 230), sand, collider="box"),
        m("BankEast", "box", 106, 0.2, 95, (24, 2.4, 230), sand, collider="box"),
        m("DunesWest", "sphere", -160, -6, 100, (100, 26, 260), grass),
        m("DunesEast", "sphere", 160, -6, 100, (100, 26, 260), grass),
        m("Hill", "sphere", 0, -30, -140, (420, 80, 160), "#4b6f35"),
        m("SeaWallWest", "box", -63, 0.6, 206, (98, 3.2, 8), stone, collider="box"),
        m("SeaWallEast", "box", 63, 0.6, 206, (98, 3.2, 8), stone, collider="box"),
        group("GateWest", [mesh("Tower", "box", (0, 3, 0), (3.2, 6, 3.2), "#f2f2f2", collider="box"),
                           mesh("Band", "box", (0, 4.2, 0), (3.3, 1.0, 3.3), "#d22f27"),
                           mesh("Lamp", "sphere", (0, 6.5, 0), (0.9, 0.9, 0.9), "#d22f27", emission=[0.8, 0.1, 0.05, 1])],
              pos=at(-15.5, 206)),
        group("GateEast", [mesh("Tower", "box", (0, 3, 0), (3.2, 6, 3.2), "#f2f2f2", collider="box"),
                           mesh("Band", "box", (0, 4.2, 0), (3.3, 1.0, 3.3), "#2f9e44"),
                           mesh("Lamp", "sphere", (0, 6.5, 0), (0.9, 0.9, 0.9), "#2f9e44", emission=[0.1, 0.8, 0.2, 1])],
              pos=at(15.5, 206)),
        # The win marker: the boom across the gap, up while the smugglers are about.
        boom_win_point(at(0, 206, -14.9)),
        {"name": "MarkerCamera", "position": at(16, 188, 4.5), "rotation": [9, round(yaw_to((16, 188), (0, 206)), 1), 0],
         "components": [{"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 1200,
                         "rect": [0.755, 0.33, 0.235, 0.27]}]},
        # Rocks in the bay: each knock costs a life.
        m("RockWest", "sphere", -52, -0.5, 92, (11, 5, 9), rock, collider="sphere", tag="Hadler"),
        m("RockEast", "sphere", 52, -0.5, 96, (9, 4, 8), rock, collider="sphere", tag="Hadler"),
        m("RockShoal", "sphere", 0, -0.7, 112, (5, 2.4, 5), rock, collider="sphere", tag="Hadler"),
        # A sandbar by the quay's west end: run aground on it with a full lives bar and the level
        # is lost; once a life has gone it is only sand.
        m("Sandbar", "box", -80, -0.35, 10, (16, 1.2, 10), "#e3d29c", collider="box", tag="terrain"),
        m("SandbarSign", "box", -80, 1.8, 10, (0.2, 3.2, 0.2), "#c8ccd0"),
        m("SandbarBoard", "box", -80, 3.2, 10, (2.4, 1.0, 0.1), "#e0c341"),
        route("RouteWest", [lp(p) for p in r1]),
        route("RouteEast", [lp(p) for p in r2]),
        route("RouteNorth", [lp(p) for p in r3]),
        vessel(L, "Smuggler1", "enemy1", lp((-50, 44)), "RouteWest", [lp(p) for p in r1], 1, 24, "#3a3026", "#f0b429"),
        vessel(L, "Smuggler2", "enemy2", lp((50, 80)), "RouteEast", [lp(p) for p in r2], 0, 26, "#3a3026", "#1fb5c9"),
        vessel(L, "Smuggler3", "enemy3", lp((0, 152)), "RouteNorth", [lp(p) for p in r3], 3, 22, "#3a3026", "#8e44ad"),
        # Beyond the gap: the chain. The first ring shows from the start; the slip's ring and the
        # jetty's follow.
        checkpoint("Checkpoint5", cp5[0], cp5[1], 0),
        mission("Collider5", cp5[0], cp5[1], 0),
        checkpoint("Checkpoint51", cp51[0], cp51[1], 0, active=False),
        mission("Collider51", cp51[0], 310, 0, size=(14, 8, 4)),
        checkpoint("Checkpoint52", cp52[0], cp52[1], 90, active=False),
        mission("Collider52", cp52[0], cp52[1], 90),
        lift_dock(),
        lift_view(),
        # The customs jetty the cargo goes to.
        m("Jetty", "box", 62, 0.5, 400, (24, 3, 10), "#8a6a48", collider="box"),
        m("CustomsHouse", "box", 80, 5, 400, (12, 9, 14), "#e8e2d0", collider="box"),
        m("CustomsRoof", "box", 80, 10, 400, (13, 1, 15), "#2f5f8f"),
        # Where the arrow points while the game state's ARROW is set: the jetty.
        obj("Collider9", at(cp52[0], cp52[1], 1.0)),
        m("RockOut0", "sphere", -30, -0.5, 370, (10, 5, 9), rock, collider="sphere", tag="Hadler"),
        m("RockOut1", "sphere", 70, -0.6, 300, (12, 6, 10), rock, collider="sphere", tag="Hadler"),
        m("HeadlandWest", "sphere", -280, -8, 400, (240, 40, 380), grass),
        m("HeadlandEast", "sphere", 270, -8, 440, (240, 44, 380), grass),
        # The cargo once it is on board: rides with the jet ski (loads[1]).
        obj("CargoOnBoard", active=False, comps=[
            {"type": "FollowPosition", "target": "@Opening/JetSki:Transform", "offset": [0, 0.75, -0.9]}],
            children=[mesh("Drum", "cylinder", (0, 0, 0), (0.7, 0.45, 0.7), "#2f6fb3"),
                      mesh("Band", "cylinder", (0, 0, 0), (0.72, 0.06, 0.72), "#f0b429")]),
        # The arrow: "1" points at the group (the slip); its child "Arrow" carries the shape and
        # points at "Collider9" (the jetty) while ARROW is set.
        obj("Guidance", comps=[{"type": "ArrowHandler", "arrow": "@%s/Guidance/1" % L}], children=[
            obj("1", comps=[{"type": "FollowPosition", "target": "@Opening/JetSki:Transform", "offset": [0, 3.4, 0]}],
                children=[{k: v for k, v in guidance_arrow("Arrow", None).items() if k != "components"}]),
        ]),
    ]
    write(level_path(5), [{"name": L, "position": [ORIGIN[0], 0, ORIGIN[1]], "children": children}],
          comment="Level 5: ram the three smugglers of the bay to sink the boom, ride the chain to the cargo "
                  "slip, bring the cargo up with the lift and take it to the customs jetty. Activated by the "
                  "level controller.")


def find(o, n):
    if o.get("name") == n: return o
    for c in o.get("children", []):
        r = find(c, n)
        if r: return r


def shared():
    """Level 5's entries in the shared scenes: the win-marker mover, and on the jet ski the
    ramming slots (bars 5 .. 7, vessels 4 .. 6), the chain's markers 7 .. 9, the lift panel and
    the lift camera of the chain, and the load."""
    comb_path = os.path.join(SCENES, "gameplay", "Combat.json")
    comb = json.load(open(comb_path))
    movers = [c for c in comb["objects"][0]["components"] if c.get("camer") != "@%s/MarkerCamera" % L]
    car = [None] * 25
    car[0] = "@Opening/JetSki"
    for t in range(3): car[6 + t] = "@%s/Smuggler%d" % (L, t + 1)
    movers.append({"type": "moveup", "camer": "@%s/MarkerCamera" % L, "win": "@%s/WinPoint/Boom" % L, "car": car})
    movers.sort(key=lambda c: int(c["camer"].split("/")[0][len("@Level"):]))
    comb["objects"][0]["components"] = movers
    with open(comb_path, "w") as f:
        json.dump(comb, f, indent=1)
        f.write("\n")

    op_path = os.path.join(SCENES, "gameplay", "Opening.json")
    op = json.load(open(op_path))
    js = find(op["objects"][0], "JetSki")
    comps = js["components"]
    for c in comps:
        if c["type"] == "enemyhealth":
            for t in range(3):
                c["barfilling"][5 + t] = "@%s/Smuggler%d/Bar:Image" % (L, t + 1)
                c["fire"][5 + t] = "@%s/Smuggler%d/Smoke" % (L, t + 1)
                c["cars"][4 + t] = "@%s/Smuggler%d" % (L, t + 1)
        if c["type"] == "GameWin":
            c["stops"][7] = "@%s/Checkpoint5" % L
            c["stops"][8] = "@%s/Checkpoint51" % L
            c["stops"][9] = "@%s/Checkpoint52" % L
            c["liftcontrol"] = "@%s/LiftView/LiftControl" % L
            c["camers"] = ["@%s/LiftView" % L]
    platform = "@%s/LiftDock/Lift/Rig/Platform" % L
    ld = {"type": "load", "loads": [platform + "/Cargo", "@%s/CargoOnBoard" % L, platform + "/Second",
                                    platform + "/Spares"], "up1": platform}
    at = next((i for i, c in enumerate(comps) if c["type"] == "load"), None)  # in its place, if there
    if at is None: comps.append(ld)
    else: comps[at] = ld
    with open(op_path, "w") as f:
        json.dump(op, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    level5()
    shared()
    level_dressing.apply(5)
