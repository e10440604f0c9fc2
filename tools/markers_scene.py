"""Writes assets/scenes/gameplay/Markers.json: the HUD's target markers (root "Markers", on the HUD
plane at y -2000 that the HUD camera "planoCamera" shows), a TargetMarkers component and a pool of
marker objects it places over the current stage's targets (src/game/missions/TargetMarkers.h).
Run it from anywhere after changing the look or the pool's size."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import SCENES, mr, obj, write  # noqa: E402

POOL = 12           # level 15 has ten bottles standing at once
HUD_Y = -2000.0     # the HUD's plane, as "HUD" in Gameplay.json
COLOR = [1.0, 0.84, 0.16, 1]       # the guidance yellow of the rings and the berth's marker
SHADOW = [0.03, 0.05, 0.1, 0.55]   # a thin dark rim so the chevron reads on bright water and sky
ARM, THICK = 0.26, 0.07            # HUD units: the view is 7.2 units high
SPREAD = 34                        # degrees each stroke leaves the axis: an arrowhead, not a corner


def arm(name, sign, length, thick, color, z):
    """One stroke of a chevron whose tip is at the origin and which points along +x."""
    # The stroke runs from the tip back at SPREAD degrees off the axis, up (sign 1) or down (-1).
    a = math.radians(SPREAD)
    return obj(name, [round(-math.cos(a) * length / 2, 4), round(sign * math.sin(a) * length / 2, 4), z],
               [0, 0, -SPREAD * sign], [length, thick, 1], [mr("quad", color, unlit=True)])


def chevron():
    return obj("Chevron", children=[
        arm("RimUp", 1, ARM + 0.05, THICK + 0.05, SHADOW, 0.02),
        arm("RimDown", -1, ARM + 0.05, THICK + 0.05, SHADOW, 0.02),
        arm("Up", 1, ARM, THICK, COLOR, 0),
        arm("Down", -1, ARM, THICK, COLOR, 0),
    ])


def marker(k):
    path = "@Markers/Marker%d" % k
    return obj("Marker%d" % k, active=False, comps=[
        {"type": "TargetMarkerItem", "chevron": path + "/Chevron", "label": path + "/Label:TextMesh"}], children=[
        chevron(),
        obj("Label", [0.62, 0.3, -0.02], comps=[{"type": "TextMesh", "text": "", "scale": 0.24, "color": COLOR}]),
    ])


def main():
    root = obj("Markers", [0, HUD_Y, 0], comps=[{"type": "TargetMarkers", "camera": "@planoCamera", "timer": "@HUD/TimerText:TextMesh"}],
               children=[marker(k) for k in range(1, POOL + 1)])
    write(os.path.join(SCENES, "gameplay", "Markers.json"), [root],
          "The HUD's target markers: a chevron and the distance over each target of the current stage, or a "
          "pointer at the view's edge. Written by tools/markers_scene.py.")


if __name__ == "__main__":
    main()
