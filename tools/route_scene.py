"""Writes assets/scenes/gameplay/Route.json: the route pointer ("Route", a RoutePointer) and its
pool of chevrons laid flat on the water, each a V of two bars pointing along its +z. The bars' names
are their own: the controls find their buttons ("Left", "Right") by name. Run it from
anywhere after changing the look."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import SCENES, obj, write  # noqa: E402

COUNT = 5          # with the lead and spacing below the trail covers the next 28 to 68 m
# The lead keeps the first chevron beyond the level arrow, which hangs over the water some 8 to
# 25 m ahead of the craft in the chase view: nearer, the two overlap and neither reads.
COLOR = "#ffe14a"  # warm yellow: apart from the green level arrow and the blue water


def bar(name, x, yaw):
    return obj(name, [x, 0, -0.35], [0, yaw, 0], [0.7, 0.15, 3.0],
               [{"type": "MeshRenderer", "mesh": "box", "color": COLOR, "shader": "Unlit/Color",
                 "castShadows": False, "receiveShadows": False}])


def chevron(k):
    return obj("Chevron%d" % k, active=False, children=[bar("PortArm", -1.0, 45), bar("StarboardArm", 1.0, -45)])


def main():
    names = ["Chevron%d" % (k + 1) for k in range(COUNT)]
    route = obj("Route", comps=[{"type": "RoutePointer", "chevrons": ["@Route/" + n for n in names],
                                 "map": "@Guidance/MapSystem:MapSystem", "lead": 28, "spacing": 10,
                                 "height": 0.7, "tilt": 30}],
                children=[chevron(k + 1) for k in range(COUNT)])
    write(os.path.join(SCENES, "gameplay", "Route.json"), [route],
          comment="The route pointer: chevrons on the water along the current stage's route. "
                  "Written by tools/route_scene.py.")


if __name__ == "__main__":
    main()
