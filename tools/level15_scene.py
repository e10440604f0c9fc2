#!/usr/bin/env python3
"""Writes the scene of level 15 (assets/scenes/levels/Level15.json): the bottle gallery of Bottle
Bay. The player dives off the boat and stands, in first person, on the gallery's pontoon beside
it; ten bottles wait across the water on a jetty shelf, on pilings, on an anchored barge and on
the breakwater. Fifteen shots: a tap on a bottle shoots it, the aim buttons (and the arrow keys)
turn the view and FIRE (Space) shoots at the crosshair. Every bottle hit wins; the fifteenth shot
without that loses. Run it from anywhere after changing the layout; it replaces the file.
docs/levels.md describes the level."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import mr, obj, part, box, rock, write, level_path  # noqa: E402
import level_dressing  # noqa: E402  (the moving scenery, kept in its own child group)

L = "Level15"
G = L + "/Gallery"
SHOOTER = G + "/Shooter"
HUD = L + "/GalleryHud"
AIM_GROUP = HUD + "/Aim"
GUN = "@%s:bottelGun" % SHOOTER
VIEW = "@%s:ShootFromMouse" % SHOOTER
COUNT = "@%s/Counters/Bottles/Count" % HUD
BTN = [0.08, 0.16, 0.26, 0.7]

# Where the player stands: on the pontoon east of the boat, eyes 2.15 above the sea, facing north.
EYE = (5.0, 2.15, 0.5)
# The view rests 5 degrees below the horizon; "up" raises it by up to 17 degrees (to 12 above).
REST_PITCH = 5


# --- the HUD (drawn by planoCamera, like the game's HUD at y -2000) ---------------------------

def hudquad(name, pos, scale, color, children=None, comps=None, active=None):
    return obj(name, pos, None, scale, [mr("quad", color, unlit=True)] + (comps or []), children, active)


def label(text, size, pos=(0, 0, -0.05), color=(1, 1, 1, 1), name="Label"):
    return obj(name, list(pos), None, None, [{"type": "TextMesh", "text": text, "scale": size, "color": list(color)}])


def hold(name, pos, text, keys, method, size=0.46):
    # Held, it turns the view; let go, the turn stops where it is.
    return obj(name, pos, None, [1, 1, 1], [
        {"type": "HoldButton", "keys": keys, "onPress": [{"target": VIEW, "method": method}],
         "onRelease": [{"target": VIEW, "method": "stop"}]},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [size, size]}], [
        hudquad("Face", [0, 0, 0], [size, size, 1], BTN), label(text, 0.12, (0, 0, -0.06))])


def click(name, pos, text, target, method, w, h, color=BTN, tsize=0.09):
    return obj(name, pos, None, [1, 1, 1], [
        {"type": "ToolkitButton", "onClick": [{"target": target, "method": method}]},
        {"type": "HudButtonRect", "origin": "@planoCamera", "size": [w, h]}], [
        hudquad("Face", [0, 0, 0], [w, h, 1], color), label(text, tsize, (0, 0, -0.06))])


def crosshair():
    # Four ticks round the screen's middle, where FIRE shoots; a gap leaves the target visible.
    c = [1.0, 0.92, 0.3, 0.95]
    return obj("Crosshair", [0, 0, 0.1], None, None, None, [
        hudquad("TickN", [0, 0.09, 0], [0.012, 0.08, 1], c), hudquad("TickS", [0, -0.09, 0], [0.012, 0.08, 1], c),
        hudquad("TickW", [-0.09, 0, 0], [0.08, 0.012, 1], c), hudquad("TickE", [0.09, 0, 0], [0.08, 0.012, 1], c),
        hudquad("Dot", [0, 0, 0], [0.014, 0.014, 1], [1, 0.3, 0.2, 1])])


def bullet_icon(k):
    # One round of the magazine: a brass case with a copper tip; icon k is the (k+1)-th shot left.
    x = -2.1 + 0.3 * k
    return obj("Bullet%d" % k, [x, -3.2, 0], None, None, None, [
        hudquad("Case", [0, -0.04, 0], [0.1, 0.24, 1], [0.86, 0.68, 0.25, 1]),
        hudquad("Tip", [0, 0.13, 0], [0.07, 0.1, 1], [0.75, 0.38, 0.2, 1]),
        hudquad("Rim", [0, -0.17, -0.01], [0.12, 0.03, 1], [0.6, 0.46, 0.16, 1])])


def gallery_hud():
    # "Aim" is scaled 0 until the dive ends (the dive shows it at scale 2), like the driving
    # buttons, so its positions are in the driving buttons' half units.
    # Both groups keep their side items at the screen's edges on any screen shape.
    aim = obj("Aim", [0, 0, 0], None, [0, 0, 0], [{"type": "HudSideAnchor", "camera": "@planoCamera"}], [
        hold("AimUp", [-2.42, -0.8, 0], "^", ["W", "Up"], "up"),
        hold("AimDown", [-2.42, -1.4, 0], "v", ["S", "Down"], "down"),
        hold("AimLeft", [-3.0, -1.4, 0], "<", ["A", "Left"], "left"),
        hold("AimRight", [-1.84, -1.4, 0], ">", ["D", "Right"], "right"),
        click("Fire", [2.45, -1.15, 0], "FIRE", GUN, "Fire", 0.7, 0.7, [0.75, 0.12, 0.1, 0.9], tsize=0.14),
        click("ZoomIn", [1.55, -0.75, 0], "+", VIEW, "camerzoomin", 0.36, 0.36, tsize=0.14),
        click("ZoomOut", [1.55, -1.3, 0], "-", VIEW, "camerzoomout", 0.36, 0.36, tsize=0.14),
        crosshair()])
    counters = obj("Counters", None, None, None, [{"type": "HudSideAnchor", "camera": "@planoCamera"}], [
        obj("Bullets", None, None, None, None, [bullet_icon(k) for k in range(15)] + [
            hudquad("Back", [0, -3.2, 0.05], [4.7, 0.42, 1], [0.05, 0.09, 0.16, 0.6])]),
        obj("Bottles", [5.3, 1.55, 0], None, None, None, [
            hudquad("Back", [0, 0, 0.05], [2.0, 0.5, 1], [0.05, 0.09, 0.16, 0.75]),
            obj("Icon", [-0.7, 0, 0], None, None, None, [
                hudquad("Glass", [0, -0.04, 0], [0.13, 0.24, 1], [0.2, 0.7, 0.3, 1]),
                hudquad("Neck", [0, 0.13, 0], [0.05, 0.1, 1], [0.2, 0.7, 0.3, 1])]),
            obj("Count", [0.15, 0, 0], None, None, [{"type": "TextMesh", "text": "00/10", "scale": 0.26, "color": [1, 1, 1, 1]}])]),
    ], active=False)
    return obj("GalleryHud", [0, -2000.0, 0], None, None, None, [aim, counters])


# --- the shooter ----------------------------------------------------------------------------

flash_clip = {"name": "Flash", "wrap": "clampForever", "length": 0.12,
              "scale": [[0, 0, 0, 0], [0.02, 1.5, 1.5, 1.5], [0.12, 0, 0, 0]]}


def shooter():
    # Off until the dive ends (the dive shows it as its diver), so the tap that starts the dive
    # fires nothing. The gun hangs in the view's lower right, along the line of sight.
    gun_model = obj("GunModel", [0.3, -0.27, 0.95], [0, -3, 0], [0.6, 0.6, 0.6], None, [
        part("Stock", "box", [0, -0.02, -0.22], [0.09, 0.12, 0.36], "#7a4a24"),
        part("Body", "box", [0, 0.02, 0.06], [0.08, 0.09, 0.3], "#2e3338"),
        part("Barrel", "cylinder", [0, 0.045, 0.42], [0.035, 0.22, 0.035], "#1f2327", rot=[90, 0, 0]),
        part("Sight", "box", [0, 0.085, 0.55], [0.015, 0.03, 0.02], "#1f2327"),
        obj("MuzzleFlash", [0, 0.045, 0.67], None, [0, 0, 0],
            [{"type": "Animation", "clips": [flash_clip], "clip": "Flash", "playAutomatically": False}],
            [part("Glow", "sphere", [0, 0, 0.05], [0.12, 0.12, 0.2], "#ffd25a", emission=[1.0, 0.8, 0.3, 1])])])
    # The eye carries the resting pitch: under the turning "Aim" it tilts the view without tilting
    # the axis the view turns about, so a turn never rolls the horizon.
    eye = obj("Eye", None, [REST_PITCH, 0, 0], None, [
        {"type": "Camera", "depth": 2, "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 900}],
        [gun_model], tag="MainCamera")
    # "Aim" is what the aim buttons turn (the gun of the turning kit): yaw freely, pitch 0 to -17.
    aim = obj("Aim", None, None, None, [{"type": "AudioSource", "clip": "RifleShot", "playOnAwake": False}], [eye])
    view = obj("View", [0, EYE[1] - 0.5, 0], None, None, None, [aim])
    return obj("Shooter", [EYE[0], 0.5, EYE[2]], None, None, [
        {"type": "bottelGun", "cameraObject": "@%s/View/Aim/Eye" % SHOOTER, "cooldown": 0.35, "range": 150,
         "damage": 25, "hitForce": 3, "flash": "@%s/View/Aim/Eye/GunModel/MuzzleFlash" % SHOOTER,
         "sound": "@%s/View/Aim" % SHOOTER},
        {"type": "ShootFromMouse", "weapon": "@%s/View/Aim" % SHOOTER}], [view], active=False)


# --- the bottles and what they stand on ---------------------------------------------------------

GLASS = [("#2f8f3a", "#d9e7c9"), ("#7a4a1c", "#f1d9a6"), ("#3f7fbf", "#f4f4f4"), ("#b8d8c0", "#d0463a")]


def bottle(k, x, top, z, size=1.0):
    # Stands on its support (a dynamic body: a hit knocks it over before it bursts and goes).
    glass, band = GLASS[k % len(GLASS)]
    s = size
    return obj("Bottle%d" % (k + 1), [x, top + 0.01, z], [0, 25 * k, 0], None, [
        {"type": "Rigidbody", "mass": 0.4, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": [0.5 * s, 1.15 * s, 0.5 * s], "center": [0, 0.575 * s, 0]},
        {"type": "bottelTarget", "health": 25, "maxHealth": 25, "counter": COUNT, "shards": "@%s/Effects/Shards" % G}], [
        part("Glass", "cylinder", [0, 0.36 * s, 0], [0.36 * s, 0.36 * s, 0.36 * s], glass),
        part("Shoulder", "sphere", [0, 0.72 * s, 0], [0.36 * s, 0.22 * s, 0.36 * s], glass),
        part("Neck", "cylinder", [0, 0.9 * s, 0], [0.14 * s, 0.16 * s, 0.14 * s], glass),
        part("Cap", "cylinder", [0, 1.07 * s, 0], [0.16 * s, 0.03 * s, 0.16 * s], "#c9a227"),
        part("Band", "cylinder", [0, 0.38 * s, 0], [0.37 * s, 0.12 * s, 0.37 * s], band)])


def shards():
    clip = {"name": "Burst", "wrap": "clampForever", "length": 0.5,
            "scale": [[0, 0.4, 0.4, 0.4], [0.15, 1.6, 1.6, 1.6], [0.5, 0, 0, 0]]}
    bits = [(0.2, 0.7, 0.1), (-0.25, 0.55, 0.05), (0.05, 0.95, -0.2), (-0.1, 0.4, 0.25), (0.3, 0.35, -0.15),
            (-0.3, 0.85, -0.1)]
    return obj("Shards", None, None, None, [{"type": "Animation", "clips": [clip], "clip": "Burst", "playAutomatically": True},
                                       {"type": "AudioSource", "clip": "GlassBreak", "playOnAwake": True}], [
        part("Bit%d" % i, "sphere", list(p), [0.14, 0.1, 0.12], "#dff6e6", emission=[0.7, 0.9, 0.75, 1])
        for i, p in enumerate(bits)] + [
        part("Puff", "sphere", [0, 0.6, 0], [0.7, 0.7, 0.7], [0.95, 1.0, 0.95, 0.35])], active=False)


def piling(name, x, z, top):
    # A timber post standing out of the sea, its top at `top`.
    h = top + 1.5
    return obj(name, [x, 0, z], None, None, None, [
        part("Post", "cylinder", [0, top - h / 2, 0], [0.6, h / 2, 0.6], "#6b4a2b", collider="box"),
        part("Cap", "box", [0, top - 0.05, 0], [0.8, 0.1, 0.8], "#8a6a45", collider="box"),
        part("Band", "cylinder", [0, 0.3, 0], [0.62, 0.15, 0.62], "#d9c233")])


# Ten bottles: (support, x, top of the support, z). Three near on the jetty's shelf, three on
# the pilings, two on the barge, two on the breakwater; all inside the opening view, so a
# tap can reach each, the far ones small enough to want the zoom.
JETTY_Z, SHELF_TOP = 12.0, 1.65
PILINGS = [(-3.0, 20.0, 1.3), (6.5, 21.0, 2.4), (14.0, 19.0, 1.8)]
BARGE = (5.5, 31.0)
WALL_Z, WALL_TOP = 43.4, 3.3
BOTTLES = ([(x, SHELF_TOP, JETTY_Z) for x in (2.0, 5.0, 8.0)] +
           [(x, top, z) for x, z, top in PILINGS] +
           [(BARGE[0] - 5.0, 2.35, BARGE[1]), (BARGE[0] + 5.5, 3.05, BARGE[1] - 0.5)] +
           [(5.0, WALL_TOP, WALL_Z), (-6.0, WALL_TOP, WALL_Z)])


def world():
    w = []
    # The pontoon the player stands on, moored beside the boat.
    w.append(obj("Pontoon", [5.2, 0, 0.6], None, None, None, [
        part("Deck", "box", [0, 0.3, 0], [5.2, 0.4, 5.0], "#9c7a52", collider="box"),
        part("FloatW", "cylinder", [-2.0, 0.05, 0], [0.9, 2.4, 0.9], "#e9e4d8", rot=[90, 0, 0]),
        part("FloatE", "cylinder", [2.0, 0.05, 0], [0.9, 2.4, 0.9], "#e9e4d8", rot=[90, 0, 0]),
        part("Counter", "box", [0, 1.05, 1.9], [3.4, 0.1, 0.6], "#7a5a38"),
        part("CounterLegW", "box", [-1.5, 0.75, 1.9], [0.12, 0.55, 0.5], "#5c4128"),
        part("CounterLegE", "box", [1.5, 0.75, 1.9], [0.12, 0.55, 0.5], "#5c4128"),
        part("RailE", "box", [2.5, 0.95, 0], [0.1, 0.08, 5.0], "#d63a2f"),
        part("RailS", "box", [0, 0.95, -2.45], [5.2, 0.08, 0.1], "#d63a2f"),
        part("Flag", "box", [2.4, 2.6, -2.3], [0.05, 0.7, 1.1], "#ffd21f"),
        part("Pole", "cylinder", [2.4, 1.6, -1.75], [0.08, 1.3, 0.08], "#eeeeee")]))
    # The jetty: a short pier from the east shore with the near shelf and its red-white backboard.
    w.append(obj("Jetty", [5.0, 0, JETTY_Z], None, None, None, [
        part("Deck", "box", [4.0, 0.55, 0.8], [20.0, 0.3, 3.2], "#a8895f", collider="box"),
        part("Shelf", "box", [0, SHELF_TOP - 0.06, 0], [9.0, 0.12, 0.8], "#6b4a2b", collider="box"),
        part("ShelfLegW", "box", [-4.2, 1.05, 0], [0.2, 0.9, 0.6], "#5c4128", collider="box"),
        part("ShelfLegE", "box", [4.2, 1.05, 0], [0.2, 0.9, 0.6], "#5c4128", collider="box"),
        # A low kick board only: a tall one would hide the pilings' bottles behind it.
        part("Kickboard", "box", [0, SHELF_TOP + 0.14, 0.42], [9.4, 0.28, 0.06], "#d63a2f", collider="box")] +
        [part("Pile%d" % i, "cylinder", [-5.5 + 4.0 * i, -0.5, 2.1], [0.4, 1.2, 0.4], "#5c4128") for i in range(5)]))
    w += [piling("Piling%d" % (i + 1), x, z, top) for i, (x, z, top) in enumerate(PILINGS)]
    # The barge, anchored mid-bay, with two stacks of crates.
    bx, bz = BARGE
    w.append(obj("Barge", [bx, 0, bz], None, None, None, [
        part("Hull", "box", [0, 0.35, 0], [16.0, 1.3, 5.0], "#3f4a55", collider="box"),
        part("Deck", "box", [0, 1.02, 0], [15.6, 0.05, 4.6], "#6d6a60"),
        part("CratesW", "box", [-5.0, 1.7, 0], [1.6, 1.3, 1.6], "#c2562f", collider="box"),
        part("CratesE", "box", [5.5, 2.04, -0.5], [1.5, 2.0, 1.5], "#2f6fb3", collider="box"),
        part("Cabin", "box", [0.5, 1.9, 0.8], [3.0, 1.7, 2.2], "#e6e1d3", collider="box"),
        part("CabinRoof", "box", [0.5, 2.8, 0.8], [3.3, 0.12, 2.5], "#d63a2f")]))
    # The breakwater across the back of the bay, the far pair of bottles on its parapet.
    w.append(obj("Breakwater", [0, 0, WALL_Z + 1.6], None, None, None, [
        part("Wall", "box", [0, 1.0, 0], [70.0, 4.0, 4.0], "#8f8a80", collider="box"),
        part("Parapet", "box", [0, WALL_TOP - 0.2, -1.6], [70.0, 0.4, 0.8], "#a59f94", collider="box"),
        part("Beacon", "cylinder", [-28.0, 5.5, 0], [1.6, 2.3, 1.6], "#f3efe6"),
        part("BeaconBand", "cylinder", [-28.0, 5.9, 0], [1.65, 0.5, 1.65], "#d63a2f"),
        part("BeaconLamp", "sphere", [-28.0, 8.2, 0], [1.0, 1.0, 1.0], "#ffe27a", emission=[1.0, 0.85, 0.4, 1])]))
    # Shores: a green hill east and west, the town behind the breakwater.
    w += [part("ShoreEast", "sphere", [48, -8, 20], [40, 24, 120], "#4b6f35"),
          part("ShoreWest", "sphere", [-52, -8, 28], [40, 22, 110], "#567f3c"),
          part("HillNorth", "sphere", [0, -20, 140], [260, 70, 90], "#5b8a40")]
    for i, (x, c) in enumerate([(-22, "#e3b04b"), (-14, "#d96c4f"), (-6, "#7fb3d5"), (18, "#f0e2c0"), (26, "#c46b8a")]):
        w.append(obj("House%d" % (i + 1), [x, 0, 62 + (i % 2) * 4], None, None, None, [
            part("Walls", "box", [0, 3.4, 0], [5, 4.6, 5], c), part("Roof", "box", [0, 6.1, 0], [5.6, 0.9, 5.6], "#8a3b2a")]))
    w += [rock("Rock1", [-10, 0, 16], [3, 1.6, 2.5]), rock("Rock2", [20, 0, 34], [2.4, 1.4, 2.2])]
    w.append(obj("Effects", None, None, None, None, [shards()]))
    return w


def level15():
    bottles = [bottle(k, x, top, z, 1.0 if z < 25 else 1.15) for k, (x, top, z) in enumerate(BOTTLES)]
    hud = gallery_hud()
    aim = "@" + AIM_GROUP
    gallery = obj("Gallery", None, None, None, [
        {"type": "bottel", "timer": "@HUD/TimerText", "shoot": "@%s/Fire" % AIM_GROUP,
         "botimg": "@%s/Counters/Bottles" % HUD, "bulet": "@%s/Counters/Bullets" % HUD, "gun": "@" + SHOOTER,
         "bullet": ["@%s/Counters/Bullets/Bullet%d" % (HUD, k) for k in range(15)]}],
        [shooter(), obj("Bottles", None, None, None, None, bottles)] + world())
    craft = {"type": "levelcraft", "craft": "@" + SHOOTER, "crew": "@" + SHOOTER,
             "hide": ["@Opening/JetSki", "@HUD/Controls"],
             # The follow camera's view would be the main one (it is tagged so): first person
             # needs the eye's. Its object stays, with the listener on it.
             "disable": ["@DrivoMainCamera:Camera"],
             "diveControls": [aim, "@%s/Fire" % AIM_GROUP, "@%s/ZoomIn" % AIM_GROUP, "@%s/Counters" % HUD],
             "levelControls": [aim, "@%s/Fire" % AIM_GROUP, "@%s/ZoomIn" % AIM_GROUP],
             "hint": "The bottle gallery's pontoon is beside the boat",
             # The dive's tutorial speaks of the gun (each line: touch|keyboard|gamepad).
             "tutorial": ["HOW TO SHOOT",
                          "Tap a bottle to shoot it; + and - zoom|Click a bottle to shoot it; + and - zoom|Aim with the stick, zoom with + and -",
                          "Or turn the view with the arrows and press {fire}|Or aim with {gas}, {brake}, {left} and {right}; {fire} fires at the crosshair|{fire} fires at the crosshair",
                          "Hit all ten bottles with fifteen shots"]}
    write(level_path(15), [obj(L, None, None, None, [craft], [gallery, hud])],
          comment="Level 15, Bottle Bay: the bottle gallery in first person; ten bottles, fifteen shots. Activated by the level controller.")


level15()
level_dressing.apply(15)
