#!/usr/bin/env python3
"""Writes level 14, the pier and the coast road (assets/scenes/levels/Level14.json): the player's
motorbike on the pier beside the boat, its on-screen hold buttons, the coast road with its
traffic, the creek bridge that collapses plank by plank under the bike, the town block where
the AI riders (two motorbikes and a bicycle) ride their circuit and a van drives, the finish
line across the road and the parking bay after it. Run it from anywhere after changing the
layout; it replaces the file."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import box, level_path, mapicon, mr, obj, part, trigger, write  # noqa: E402
import level_dressing  # noqa: E402

L = "Level14"
TOP = 1.5            # height of the pier deck, the promenade and the road
ROAD_Z = (110, 124)  # the coast road, eastbound lane at z 114, westbound at z 120
EAST_LANE, WEST_LANE = 114, 120
CREEK = (140, 170)   # the creek the bridge spans
PLANKS = 10          # 3 m each, one dropping every 0.35 s: a bike above 41 km/h outruns the collapse
FINISH_X = 300
BAY = (334, 104.5)   # the parking bay's spot on the promenade, angled towards the sea
BAY_YAW = 130        # the heading painted in the bay (the zone's window is 80..185 off yaw 0)
START = (7, 4)       # the bike on the pier, facing north
# The AI riders' circuit through the town, a figure of eight: east along the coast road with the
# player (over the finish line), north, east, south, back west along the middle street (crossing
# the north leg), south and east again. Each corner is (position, heading after it, turn tag).
# A figure of eight never turns from west to north or back, so no turn crosses the 0/360 seam
# (where the second kind of rider, which does not wrap the yaw difference, turns the long way),
# and the circuit starts and ends with two straight points on the coast road (where that rider,
# wrapping its index, computes no turn and aligns only at the next point).
CIRCUIT = [
    ((300, EAST_LANE), 90, "turn_straight"),
    ((420, EAST_LANE), 0.5, "turn_left"),
    ((420, 242), 90, "turn_right"),
    ((490, 242), 180, "turn_right"),
    ((490, 172), 270, "turn_right"),
    ((190, 172), 180, "turn_left"),
    ((190, EAST_LANE), 90, "turn_left"),
    ((250, EAST_LANE), 90, "turn_straight"),
]
RIDER_Y = TOP + 0.05


def p(name):
    return "@%s/%s" % (L, name)


def land(name, x0, x1, z0, z1, color="#7d8a5a"):
    return box(name, ((x0 + x1) / 2, TOP - 3, (z0 + z1) / 2), (x1 - x0, 6, z1 - z0), color)


def strip(name, x0, x1, z0, z1, color, y=0.02, collider=False):
    """A flat painted strip on the ground (road, lines, bay): seen, not felt."""
    return box(name, ((x0 + x1) / 2, TOP + y, (z0 + z1) / 2), (x1 - x0, 0.04, z1 - z0), color, collider=collider)


def wheel(name, z, r=0.36, color="#1c1c1c"):
    return obj(name, (0, r, z), (0, 0, 90), (r * 2, 0.08, r * 2), [mr("cylinder", color)])


def bike_model(body, rider_color, bicycle=False):
    """A motorbike (or a bicycle) along +z with its rider as the first child, as the rider
    animation expects; the bicycle's pedals are a child named "Pedals"."""
    rider = obj("Rider", (0, 0, -0.1), children=[
        obj("Torso", (0, 1.25, -0.15), (15, 0, 0), (0.45, 0.55, 0.3), [mr("box", rider_color)]),
        obj("Helmet", (0, 1.7, -0.05), None, (0.32, 0.32, 0.34), [mr("sphere", "#f2f2f2" if not bicycle else "#e7c14a")]),
        obj("Legs", (0, 0.75, 0.05), None, (0.4, 0.35, 0.5), [mr("box", "#27303a")]),
    ])
    kids = [rider, wheel("FrontWheel", 0.75), wheel("RearWheel", -0.75)]
    if bicycle:
        kids += [obj("Frame", (0, 0.62, 0), (0, 0, 0), (0.08, 0.08, 1.3), [mr("box", body)]),
                 obj("Seat", (0, 0.95, -0.35), None, (0.16, 0.06, 0.3), [mr("box", "#222222")]),
                 obj("Pedals", (0, 0.38, 0), children=[
                     obj("CrankA", (0.12, 0.12, 0), None, (0.05, 0.3, 0.05), [mr("box", "#9a9a9a")]),
                     obj("CrankB", (-0.12, -0.12, 0), None, (0.05, 0.3, 0.05), [mr("box", "#9a9a9a")])])]
    else:
        kids += [obj("Tank", (0, 0.75, 0.15), None, (0.45, 0.35, 0.9), [mr("box", body)]),
                 obj("Seat", (0, 0.9, -0.45), None, (0.4, 0.12, 0.7), [mr("box", "#222222")]),
                 obj("Handlebar", (0, 1.05, 0.6), None, (0.8, 0.06, 0.06), [mr("box", "#444444")]),
                 obj("Lamp", (0, 0.85, 0.85), None, (0.2, 0.2, 0.1), [mr("sphere", "#fff2b0", emission=[0.8, 0.7, 0.3, 1])])]
    return kids


def player_bike():
    x, z = START
    hud = "@%s/BikeHud/BikeControls" % L
    return obj("Bike", (x, RIDER_Y, z), (0, 0, 0), tag="myCar", comps=[
        {"type": "Rigidbody", "mass": 220, "drag": 0.05, "angularDrag": 3.0, "isKinematic": False},
        {"type": "BoxCollider", "size": [0.7, 1.0, 2.0], "center": [0, 0.55, 0], "friction": 0},
        # Off until the dive lands the rider on it, like the jet ski's controller.
        # Frozen in the bay (made kinematic), it stays put whatever the keys do.
        {"type": "MotorbikeController", "enabled": False, "enginePower": 32, "forwardSpeedLimit": 62, "turnRate": 75,
         "driveKinematic": False},
        {"type": "RiderAnimation"},
        {"type": "riderfall"},
        # Riding off the bridge or the pier: the rider is thrown, the level lost 3 s later.
        {"type": "gameover", "controls": [hud, hud + "/Gas", hud + "/Brake"], "timer": "@HUD/TimerText",
         "cambtn": hud + "/CamBtn", "cam1": "@DrivoMainCamera", "lives": ["@HUD/HealthBar/Fill", "@HUD/HealthBar"]},
        # Traffic ends the level at its first touch.
        {"type": "gameoverTrigger"},
    ], children=bike_model("#c62828", "#1f4e8c"))


def button(name, pos, label, keys, size=1.0, label_scale=0.16):
    return obj(name, pos, None, (size, size, 1), [
        mr("quad", [0.1, 0.2, 0.3, 0.6], unlit=True),
        {"type": "HoldButton", "keys": keys, "pressedBrightness": 2.5},
        {"type": "Controller_bike_jub", "PLAYER": p("Bike")},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [1, 1]},
    ], children=[obj("Label", (0, 0, -0.05), comps=[{"type": "TextMesh", "text": label, "scale": label_scale,
                                                         "color": [1, 1, 1, 1]}])])


def bike_hud():
    """The bike's buttons in the HUD's frame: the hold buttons feed the motorbike by their names."""
    return obj("BikeHud", (0, -2000.0, 0), active=False, children=[
        obj("BikeControls", None, None, (2, 2, 2), children=[
            button("Left", (-2.75, -1.35, 0), "<", ["A", "Left"], 0.55, 0.25),
            button("Right", (-2.1, -1.35, 0), ">", ["D", "Right"], 0.55, 0.25),
            # Brake after gas: the buttons write in this order, and the brake cuts the throttle.
            button("Gas", (2.6, -1.2, 0), "GAS", ["W", "Up"]),
            button("Brake", (1.45, -1.2, 0), "BRAKE", ["S", "Down"]),
            button("Shift", (2.6, -0.35, 0), "SHIFT", ["LeftShift", "RightShift"], 0.6, 0.12),
            obj("CamBtn", (-2.75, -0.55, 0), None, (0.5, 0.5, 1), [
                mr("quad", [0.1, 0.2, 0.3, 0.6], unlit=True),
                {"type": "ToolkitButton", "onClick": [{"target": p("CameraToggle") + ":cameractive", "method": "camer"}]},
                {"type": "HudButtonRect", "origin": "@planoCamera", "size": [1, 1]},
            ], children=[obj("Label", (0, 0, -0.05), comps=[{"type": "TextMesh", "text": "CAM", "scale": 0.12,
                                                                 "color": [1, 1, 1, 1]}])]),
        ]),
    ])


def signpost():
    """At the pier's head, facing the rider coming up the pier: the way is east."""
    return obj("Signpost", (14.5, TOP, 104), children=[
        part("Post", "box", (0, 1.3, 0), (0.2, 2.6, 0.2), "#4a4f57"),
        part("Board", "box", (0, 2.9, 0), (6.0, 1.3, 0.12), "#1f6f43"),
        obj("Text", (0, 2.9, -0.08), (0, 180, 0), comps=[{"type": "TextMesh", "text": "FINISH  PARKING  >",
                                                             "scale": 0.45, "color": [1, 1, 1, 1]}]),
    ])


def pier():
    x0, x1, z0, z1 = 3, 11, -8, 101
    kids = [box("Deck", ((x0 + x1) / 2, TOP - 0.25, (z0 + z1) / 2), (x1 - x0, 0.5, z1 - z0), "#9b7b55")]
    for k in range(0, 11):
        kids.append(part("PlankLine%d" % k, "box", ((x0 + x1) / 2, TOP + 0.01, z0 + 10 * k), (x1 - x0, 0.02, 0.15), "#7a5d3c"))
    for side, x in (("West", x0 + 0.15), ("East", x1 - 0.15)):
        kids.append(box("Rail" + side, (x, TOP + 0.5, (z0 + z1) / 2 - 2), (0.3, 1.0, z1 - z0 - 4), "#e8e2d4"))
        for k in range(0, 11):
            kids.append(part("Post%s%d" % (side, k), "cylinder", (x, TOP - 2.5, z0 + 10 * k), (0.5, 2.5, 0.5), "#5c4630"))
    kids.append(box("RailEnd", ((x0 + x1) / 2, TOP + 0.5, z0 + 0.15), (x1 - x0, 1.0, 0.3), "#e8e2d4"))
    return obj("Pier", children=kids)


def shore():
    c0, c1 = CREEK
    kids = [
        land("LandWest", -160, c0, 100, 420),
        land("LandEast", c1, 520, 100, 420),
        strip("PromenadeWest", -160, c0, 100, ROAD_Z[0], "#c9b99a"),
        strip("PromenadeEast", c1, 520, 100, ROAD_Z[0], "#c9b99a"),
        strip("RoadWest", -160, c0, ROAD_Z[0], ROAD_Z[1], "#3d4247", 0.03),
        strip("RoadEast", c1, 520, ROAD_Z[0], ROAD_Z[1], "#3d4247", 0.03),
    ]
    # The centre line, in dashes.
    for k, x in enumerate(range(-150, 520, 12)):
        if c0 - 4 < x < c1 + 4:
            continue
        kids.append(strip("Dash%d" % k, x, x + 5, 116.8, 117.2, "#f1f1f1", 0.05))
    # The sea wall along the promenade, open where the pier meets it.
    kids += [box("SeaWallWest", ((-160 + 3) / 2, TOP + 0.45, 100.2), (163, 0.9, 0.4), "#d9d4c7"),
             box("SeaWallMid", ((11 + c0) / 2, TOP + 0.45, 100.2), (c0 - 11, 0.9, 0.4), "#d9d4c7"),
             box("SeaWallEast", ((c1 + 520) / 2, TOP + 0.45, 100.2), (520 - c1, 0.9, 0.4), "#d9d4c7")]
    # The creek's banks and the rail along them, so only the bridge crosses.
    kids += [box("CreekRailWest%s" % s, (c0 - 0.3, TOP + 0.5, z), (0.4, 1.0, h), "#d9d4c7")
             for s, z, h in (("S", 105, 10), ("N", 272, 296))]
    kids += [box("CreekRailEast%s" % s, (c1 + 0.3, TOP + 0.5, z), (0.4, 1.0, h), "#d9d4c7")
             for s, z, h in (("S", 105, 10), ("N", 272, 296))]
    # The crossing street at x 75 and the town's streets.
    kids += [strip("CrossStreet", 69, 81, ROAD_Z[1], 330, "#3d4247", 0.03),
             strip("StreetWest", 184, 196, ROAD_Z[1], 178, "#3d4247", 0.03),
             strip("StreetMid", 184, 496, 166, 178, "#3d4247", 0.03),
             strip("StreetNorth", 414, 426, ROAD_Z[1], 248, "#3d4247", 0.03),
             strip("StreetBack", 414, 496, 236, 248, "#3d4247", 0.03),
             strip("StreetEast", 484, 496, 166, 248, "#3d4247", 0.03),
             strip("VanLane", 209, 221, 124, 166, "#3d4247", 0.03),
             strip("VanLaneEast", 389, 401, 124, 166, "#3d4247", 0.03)]
    for k, x in enumerate(range(70, 81, 2)):
        kids.append(strip("Zebra%d" % k, x, x + 1, ROAD_Z[0] - 3, ROAD_Z[0] - 0.5, "#f1f1f1", 0.05))
    return obj("Shore", children=kids)


def houses():
    """The coast road's houses and the town block, solid."""
    kids = []
    colours = ["#e9c46a", "#f4a261", "#e76f51", "#8ab17d", "#a8dadc", "#ffffff"]
    k = 0
    for x in list(range(-110, 60, 26)) + list(range(92, 132, 22)):
        kids.append(box("House%d" % k, (x + 8, TOP + 4, 138), (16, 8, 14), colours[k % len(colours)]))
        kids.append(part("Roof%d" % k, "box", (x + 8, TOP + 8.6, 138), (17, 1.2, 15), "#9e3b2f"))
        k += 1
    # The town: a low row between the coast road and the middle street, the town hall north of it.
    for j, x in enumerate(range(240, 380, 36)):
        kids.append(box("Shop%d" % j, (x + 14, TOP + 3, 143), (28, 6, 20), colours[(j + 2) % len(colours)]))
    kids += [box("TownHall", (305, TOP + 6, 207), (190, 12, 40), "#d8c9a8"),
             part("TownHallRoof", "box", (305, TOP + 12.6, 207), (192, 1.2, 42), "#6d4c3d"),
             part("Clock", "cylinder", (305, TOP + 9, 186.8), (4, 0.2, 4), "#fafafa", rot=(90, 0, 0)),
             box("Warehouse", (460, TOP + 5, 207), (30, 10, 34), "#8a9ba8"),
             box("Chapel", (-40, TOP + 7, 230), (18, 14, 26), "#f1f1f1")]
    return obj("Houses", children=kids)


def bridge():
    c0, c1 = CREEK
    length = c1 - c0
    w = ROAD_Z[1] - ROAD_Z[0]
    zc = (ROAD_Z[0] + ROAD_Z[1]) / 2
    xc = (c0 + c1) / 2
    step = length / PLANKS
    planks = [obj("Plank%d" % k, (-length / 2 + step * (k + 0.5), -0.25, 0), None, (step - 0.08, 0.5, w), [
        mr("box", "#8d6e4a" if k % 2 else "#9c7b54"),
        {"type": "Rigidbody", "mass": 80, "isKinematic": True},
        {"type": "BoxCollider"},
    ]) for k in range(PLANKS)]
    # The trigger that starts the collapse lies across the start of the second plank: the first
    # drops as the bike leaves it, and from there a bike above about 41 km/h is always on planks
    # that have not dropped yet (each one 3 m, one every 0.35 s; slower, it catches up with the
    # falling ones and drops). Its planks are its children.
    return [
        obj("Bridge", (xc, TOP, zc), comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 4, w], "center": [-length / 2 + step + 0.5, 1.5, 0]},
            {"type": "Bridg", "waring": p("BridgeWarning")},
        ], children=planks),
        # The creek bed: a bike that drops through the bridge crashes there.
        trigger("CreekBed", (xc, -0.5, 250), (length, 2, 320), tag="road"),
        # Off the pier's end or over the sea wall: the same.
        trigger("SeaDrop", (180, -1.5, -150), (900, 2, 500), tag="road"),
        obj("BridgeWarning", (c0 - 8, TOP, ROAD_Z[0] - 2), (0, 90, 0), children=[
            part("Post", "box", (0, 1.2, 0), (0.2, 2.4, 0.2), "#4a4f57"),
            part("Sign", "box", (0, 2.8, 0), (3.8, 1.4, 0.12), "#f2b705"),
            obj("Text", (0, 2.8, -0.1), (0, 180, 0), comps=[{"type": "TextMesh", "text": "BRIDGE UNSAFE\nKEEP YOUR SPEED",
                                                                 "scale": 0.32, "color": [0.1, 0.1, 0.1, 1]}]),
        ]),
        obj("BridgeRails", (xc, TOP, zc), children=[
            part("RailSouth", "box", (0, 0.9, -w / 2 - 0.2), (length, 0.1, 0.1), "#6d5439"),
            part("RailNorth", "box", (0, 0.9, w / 2 + 0.2), (length, 0.1, 0.1), "#6d5439"),
        ]),
    ]


def traffic():
    """Cars moved by the scripted movers, tagged "TrafficCar": the oncoming car on the westbound
    lane (15 s a run), and the crossing car on the street at x 75 (25 s a run, crossing the coast
    road near the end of each)."""
    def car(name, body):
        return obj(name, tag="TrafficCar", comps=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [2.0, 1.6, 4.4], "center": [0, 0.8, 0]},
        ], children=[
            part("Body", "box", (0, 0.6, 0), (2.0, 0.8, 4.4), body),
            part("Cabin", "box", (0, 1.25, -0.3), (1.8, 0.6, 2.4), "#cfe3ee"),
            part("WheelFL", "cylinder", (-1.0, 0.35, 1.4), (0.7, 0.1, 0.7), "#1c1c1c", rot=(0, 0, 90)),
            part("WheelFR", "cylinder", (1.0, 0.35, 1.4), (0.7, 0.1, 0.7), "#1c1c1c", rot=(0, 0, 90)),
            part("WheelRL", "cylinder", (-1.0, 0.35, -1.4), (0.7, 0.1, 0.7), "#1c1c1c", rot=(0, 0, 90)),
            part("WheelRR", "cylinder", (1.0, 0.35, -1.4), (0.7, 0.1, 0.7), "#1c1c1c", rot=(0, 0, 90)),
        ])

    oncoming = car("Car_6", "#1565c0")
    oncoming["position"] = [0, 0, 225.5]  # from x 135 to x -100 along the lane
    crossing = car("Car_7", "#2e7d32")
    crossing["position"] = [0, 0, 0]  # from z 316 to z 106
    return [
        obj("OncomingLane", (360.5, TOP, WEST_LANE), (0, 270, 0), comps=[{"type": "carsmove1"}], children=[oncoming]),
        obj("CrossingLane", (75, TOP, 316), (0, 180, 0), comps=[{"type": "carmove2"}], children=[crossing]),
    ]


def circuit():
    """The AI riders' waypoints (each turns them onto its heading) and the riders."""
    wps = [obj("WP%d" % k, (x, RIDER_Y, z), (0, yaw, 0), tag=tag) for k, ((x, z), yaw, tag) in enumerate(CIRCUIT)]
    pts = [p("Circuit/WP%d" % k) for k in range(len(CIRCUIT))]

    def rider(name, pos, yaw, kind, body, shirt, turn_rate, first, bicycle=False):
        # A rider steers only at the waypoints it reaches, so it starts heading for the next one.
        comps = [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [0.7, 1.6, 2.0], "center": [0, 0.8, 0]},
            {"type": "MotorbikeController", "turnRate": turn_rate},
            {"type": kind, "index": first},
            mapicon("dot", [0.95, 0.6, 0.1, 1], 0.8),
        ]
        if bicycle:
            comps.append({"type": "bicycle_p_control", "pedal": p("%s/Pedals" % name)})
        return obj(name, (pos[0], RIDER_Y, pos[1]), (0, yaw, 0), tag="collider_bike", comps=comps,
                   children=bike_model(body, shirt, bicycle))

    return [
        # A turn starts 25 units before its corner: about the radius the riders turn at.
        obj("Circuit", comps=[{"type": "AIpts", "AI_points_give": pts, "turnPoints_offset": 4,
                               "time_to_recover_MIN": 4, "time_to_recover_MAX": 8,
                               "distanceFindFromPoint": 25}], children=wps),
        # The alignment window of the first kind is half a degree either side, so the turns are
        # slow enough (below 30 degrees a second) never to step over it in one frame.
        rider("RiderRed", (300, 242), 90, "bikeAI1", "#b71c1c", "#263238", 28, 3),
        rider("RiderBlue", (340, 172), 270, "bikeAI1", "#0d47a1", "#fbc02d", 28, 5),
        rider("Cyclist", (420, 170), 0.5, "bikeAIv2", "#2e7d32", "#ff7043", 28, 2, bicycle=True),
    ]


def van():
    """The delivery van round the town's south row, back west along the coast road's far lane:
    riding into it costs health (more when it is fast)."""
    route = [(395, 164), (395, 123), (215, 123), (215, 164)]
    wps = [obj("VanWP%d" % k, (x, TOP, z)) for k, (x, z) in enumerate(route)]
    return [
        obj("VanRoute", children=wps),
        obj("Van", (300, TOP, 164), (0, 90, 0), comps=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [2.2, 2.4, 5.0], "center": [0, 1.2, 0]},
            {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 3.0, 6.4], "center": [0, 1.3, 0]},
            {"type": "CarController", "maxSpeed": 38, "acceleration": 4, "turnRate": 45},
            {"type": "CarAIDriver", "waypoints": [p("VanRoute/VanWP%d" % k) for k in range(4)],
             "targetSpeed": 38, "cornerSpeed": 16, "waypointRadius": 8},
            {"type": "PlayerHealth", "bar": "@HUD/HealthBar/Fill", "aicar": p("Van")},
            mapicon("dot", [0.9, 0.2, 0.2, 1], 1.0),
        ], children=[
            part("Body", "box", (0, 1.2, 0), (2.2, 2.2, 5.0), "#f5f5f5"),
            part("Stripe", "box", (0, 1.0, 0), (2.24, 0.3, 5.04), "#d32f2f"),
            part("Windscreen", "box", (0, 1.7, 2.45), (2.0, 0.7, 0.1), "#9fc6e0"),
        ]),
    ]


def finish():
    """The finish line across the road: the riders who cross it move the flags onto it, the
    player's crossing shows them."""
    zc = (ROAD_Z[0] + ROAD_Z[1]) / 2
    w = ROAD_Z[1] - ROAD_Z[0]
    checks = [strip("Check%d" % k, FINISH_X - 1 + (k % 2), FINISH_X + (k % 2), ROAD_Z[0] + k, ROAD_Z[0] + k + 1,
                    "#111111" if k % 2 else "#fafafa", 0.05) for k in range(int(w))]
    return [
        obj("FinishLine", children=checks + [
            part("PoleSouth", "cylinder", (FINISH_X, TOP + 3, ROAD_Z[0] - 0.8), (0.3, 3, 0.3), "#dddddd"),
            part("PoleNorth", "cylinder", (FINISH_X, TOP + 3, ROAD_Z[1] + 0.8), (0.3, 3, 0.3), "#dddddd"),
            part("Banner", "box", (FINISH_X, TOP + 5.6, zc), (0.2, 1.8, w + 1.6), "#fafafa", emission=[0.3, 0.3, 0.3, 1]),
            obj("BannerText", (FINISH_X - 0.35, TOP + 5.6, zc), (0, 90, 0), comps=[
                {"type": "TextMesh", "text": "FINISH", "scale": 1.3, "color": [0.1, 0.1, 0.1, 1]}]),
        ]),
        trigger("FinishTrigger", (FINISH_X, TOP + 1.5, zc), (2, 4, w), tag=None,
                extra=[{"type": "collider_to_create_finish_line"}]),
        # Where the flags go: "finish" followed by the stored level condition (0 on a fresh game).
        obj("finish0", (FINISH_X, TOP, zc)),
        # The effect waits out of sight until the first rider crosses; its first child shows
        # when the player does.
        obj("FXinish", (FINISH_X, -40, zc), children=[
            # One renderer is switched on: a glowing gold arch over the line.
            obj("Flags", (0, 8.2, 0), None, (0.6, 0.9, w + 3), [mr("box", "#ffd54f", emission=[0.9, 0.7, 0.1, 1],
                                                                   enabled=False)]),
        ]),
    ]


def parking():
    bx, bz = BAY
    hud = "@%s/BikeHud/BikeControls" % L
    return [
        obj("Bay", (bx, TOP, bz), (0, BAY_YAW, 0), children=[
            part("LineLeft", "box", (-1.5, 0.06, 0), (0.2, 0.04, 5), "#ffd21f"),
            part("LineRight", "box", (1.5, 0.06, 0), (0.2, 0.04, 5), "#ffd21f"),
            part("Spot", "cylinder", (0, 0.05, 0), (2.4, 0.03, 2.4), "#ffd21f"),
            obj("Board", (0, 0, 3.6), children=[
                part("Post", "box", (0, 1.2, 0), (0.2, 2.4, 0.2), "#4a4f57"),
                part("Sign", "box", (0, 2.8, 0), (1.6, 1.6, 0.12), "#2460c8"),
                obj("P", (0, 2.8, -0.08), (0, 180, 0), comps=[{"type": "TextMesh", "text": "P", "scale": 1.0,
                                                                   "color": [1, 1, 1, 1]}]),
            ]),
        ], comps=[mapicon("flag", [1, 0.85, 0.1, 1], 1.3)]),
        # A glowing cone over the spot, rising and falling, so the bay reads from the road.
        obj("BayMarker", (bx, TOP + 4, bz), children=[
            obj("Cone", (0, 0, 0), (180, 0, 0), (1.4, 1.6, 1.4), [mr("cone", "#3ee07a", emission=[0.1, 0.6, 0.25, 1]),
                                                                  {"type": "arrowmove"}])]),
        # The parking goal: the bike within 2 units of the spot, heading 80..185 off north.
        obj("ParkingZone14", (bx, RIDER_Y, bz), (0, 0, 0), comps=[
            {"type": "checkDistance", "bar": "@Guidance/GuidanceHud/ParkingBar",
             "filling": "@Guidance/GuidanceHud/ParkingBar/Fill", "player": p("Bike"), "map": "@HUD/Map",
             "cambtn": hud + "/CamBtn", "refers": None, "anim": [None], "points": [None, None, None, None],
             "controls": [hud, hud + "/Gas", hud + "/Brake", hud + "/Left"]}]),
    ]


def cameras():
    """The bike's two follow cameras (the CAM button switches them), the orbiting inset over
    the finish line and the inset that creeps up the creek and turns to the bridge near it."""
    return [
        obj("BikeCamera", (START[0], 6, START[1] - 9), (14, 0, 0), comps=[
            {"type": "Camera", "depth": 2, "fieldOfView": 62, "farClipPlane": 1000},
            {"type": "FollowCamera", "target": p("Bike") + ":Transform", "distance": 7.5, "height": 3.0,
             # Looking at the rider's shoulders keeps the horizon below the timer, so the far
             # road, the bridge and the bay are seen.
             "lookAtHeight": 2.1}]),
        obj("LowCamera", (START[0], 3, START[1] - 4), (8, 0, 0), active=False, comps=[
            {"type": "Camera", "depth": 3, "fieldOfView": 70, "farClipPlane": 1000},
            {"type": "FollowCamera", "target": p("Bike") + ":Transform", "distance": 3.8, "height": 1.6,
             "lookAtHeight": 1.4}]),
        obj("CameraToggle", comps=[{"type": "cameractive", "cam": p("LowCamera"), "cam1": p("BikeCamera")}]),
        obj("FinishCamera", (FINISH_X - 26, TOP + 9, 117), (15, 90, 0), comps=[
            {"type": "Camera", "depth": 6, "fieldOfView": 50, "farClipPlane": 800, "rect": list(FINISH_VIEW)},
            {"type": "Look_AtRight", "mainTarget": p("finish0"), "speed": 4}]),
        obj("BridgeCamera", ((CREEK[0] + CREEK[1]) / 2, TOP + 4, 60), (5, 0, 0), comps=[
            {"type": "Camera", "depth": 6, "fieldOfView": 55, "farClipPlane": 800, "rect": list(BRIDGE_VIEW)},
            {"type": "lookat", "target": p("Bridge"), "speed": 0.6}]),
        view_labels(),
    ]


# The two inset views (x, y, width, height of the screen, origin bottom left): the finish beside
# the timer, the bridge low in the view's left half, both clear of the middle where the road is.
FINISH_VIEW = (0.765, 0.5, 0.225, 0.17)
BRIDGE_VIEW = (0.3, 0.02, 0.17, 0.15)


def view_labels():
    """A caption strip across the top of each inset view, so the player knows what it shows."""
    def caption(name, view, text):
        x, y, w, h = view
        return obj(name, comps=[
            {"type": "RectTransform", "anchorMin": [x, y + h], "anchorMax": [x + w, y + h], "pivot": [0.5, 1],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 24]},
            {"type": "Image", "color": [0.05, 0.09, 0.16, 0.75], "raycastTarget": False}], children=[
            obj("Label", comps=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": text, "fontSize": 16, "alignment": "MiddleCenter",
                 "color": [1, 0.85, 0.25, 1], "raycastTarget": False}])])
    # The views are placed on the whole screen, so their captions are too (not the safe area).
    return obj("ViewLabels", comps=[{"type": "Canvas", "sortingOrder": 4, "useSafeArea": False}], children=[
        caption("FinishLabel", FINISH_VIEW, "FINISH AHEAD"),
        caption("BridgeLabel", BRIDGE_VIEW, "THE BRIDGE")])


def craft_switch():
    hud = "@%s/BikeHud/BikeControls" % L
    return {"type": "levelcraft", "craft": p("Bike"), "crew": p("Bike/Rider"),
            "hide": ["@Opening/JetSki", "@HUD/Controls"],
            "show": [p("BikeHud")],
            "diveControls": [hud, hud + "/Gas", hud + "/Brake", hud + "/CamBtn"],
            "levelControls": [hud, hud + "/Gas", hud + "/Brake"],
            "cameras": ["@DrivoMainCamera"],
            "hint": "Your motorbike is waiting on the pier",
            "tutorial": ["HOW TO RIDE THE MOTORBIKE",
                         "Hold {gas} to speed up, {brake} to slow; {shift} changes gear|{gas} speeds up, {brake} brakes, {shift} changes gear|Hold {gas} to speed up, {brake} to brake",
                         "Hold {left} and {right} to lean into the turns; CAM swaps the view|{left} and {right} steer; {camera} swaps the view|Steer with the left stick; {camera} swaps the view",
                         "Mind the traffic and the bridge; park in the bay past the finish"]}


def level14():
    children = [pier(), signpost(), shore(), houses(), player_bike(), bike_hud()]
    children += bridge() + traffic() + circuit() + van() + finish() + parking() + cameras()
    root = obj(L, comps=[craft_switch()], children=children)
    write(level_path(14), [root], comment="Level 14: the pier and the coast road: ride the motorbike off the pier, along "
          "the coast road past its traffic, over the creek bridge before it falls, across the finish line and into "
          "the parking bay. Activated by the level controller.")
    level_dressing.apply(14)


if __name__ == "__main__":
    level14()
