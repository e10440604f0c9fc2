"""The small builders every scene generator shares: objects, meshes, colliders, triggers and the
file writer. A generator does `from scenelib import *` (tools/ is on its path when it runs from
there) and describes its level with these; the scene file format is docs/design's JSON."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")


def mr(mesh, color, emission=None, unlit=False, **extra):
    """A mesh renderer: a built-in mesh ("box", "sphere", "cylinder", "cone", "quad", ...) in one colour."""
    if unlit:
        c = {"type": "MeshRenderer", "mesh": mesh, "color": color, "shader": "Unlit/Color",
             "castShadows": False, "receiveShadows": False}
    elif emission:
        c = {"type": "MeshRenderer", "mesh": mesh, "materials": [{"color": color, "emission": emission}]}
    else:
        c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    c.update(extra)
    return c


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = list(pos)
    if rot is not None: o["rotation"] = list(rot)
    if scale is not None: o["scale"] = list(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def part(name, mesh, pos, scale, color, rot=None, collider=None, emission=None, tag=None, extra=None):
    """A visible piece; collider "box" or "sphere" makes it solid."""
    comps = [mr(mesh, color, emission)]
    if collider == "box": comps.append({"type": "BoxCollider"})
    elif collider == "sphere": comps.append({"type": "SphereCollider"})
    if extra: comps += extra
    return obj(name, pos, rot, scale, comps, tag=tag)


def box(name, pos, scale, color, rot=None, collider=True, children=None, tag=None):
    return obj(name, pos, rot, scale, [mr("box", color)] + ([{"type": "BoxCollider"}] if collider else []),
               children, tag=tag)


def rock(name, pos, scale, color="#6f6a63", tag=None):
    return obj(name, pos, None, scale, [mr("sphere", color), {"type": "SphereCollider"}], tag=tag)


def trigger(name, pos, size, rot=None, tag="MissionCollider", active=None, extra=None):
    """An invisible trigger box of `size` (world units at scale 1)."""
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + (extra or [])
    return obj(name, pos, rot, None, comps, tag=tag, active=active)


def ram_boat_body(mass, hull, ram_zone, speed, acceleration, turn_rate, corner_speed, waypoints, **driver):
    """The body of a boat to ram: a solid hull, a ram trigger a little larger round it, buoyancy, and
    an AI driver on its route at `speed`. Held still (kinematic) until its stage lets it go."""
    return [
        {"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 2.0, "isKinematic": True},
        {"type": "BoxCollider", "size": hull, "center": [0, 0.1, 0]},
        {"type": "BoxCollider", "isTrigger": True, "size": ram_zone, "center": [0, 0.3, 0]},
        {"type": "Buoyancy", "waterDrag": 1.0, "waterAngularDrag": 2.0},
        {"type": "CarController", "maxSpeed": speed, "acceleration": acceleration, "turnRate": turn_rate,
         "driveKinematic": False},
        dict({"type": "CarAIDriver", "waypoints": waypoints, "targetSpeed": speed, "cornerSpeed": corner_speed,
              "waypointRadius": 9}, **driver),
    ]


def mapicon(icon, color, size=1.0, turns=False):
    d = {"type": "MapIcon", "icon": icon, "color": color, "size": size}
    if turns: d["turns"] = True
    return d


def write(path, objects, comment=None):
    """Writes a scene file whole: a list of root objects, with an optional comment."""
    doc = {"comment": comment, "objects": objects} if comment else {"objects": objects}
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def level_path(n):
    return os.path.join(SCENES, "levels", "Level%d.json" % n)


def reorigin(path, origin):
    """Moves a level group's origin to `origin` (in the frame it was laid out in) without moving
    anything in the world: the group goes there and each direct child the opposite way. The
    guidance arrow of some levels points at the group itself, so its origin is the goal."""
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    rp = root.get("position", [0, 0, 0])
    root["position"] = [round(rp[i] + origin[i], 3) for i in range(3)]
    for c in root.get("children", []):
        p = c.get("position", [0, 0, 0])
        c["position"] = [round(p[i] - origin[i], 3) for i in range(3)]
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def guidance_arrow(name, follow, active=None, color="#3cff6e", height=2.3, size=1.0):
    """The 3D arrow that rides above a craft (`follow`: its transform reference) and that the
    level's ArrowHandler turns towards the current target: a flat chevron, its tip forward."""
    # It glows a little, so it reads in the shade and against the sea.
    glow = [round(int(color[k:k + 2], 16) / 255 * 0.55, 3) for k in (1, 3, 5)] + [1]
    arrow = obj(name, active=active, comps=[{"type": "FollowPosition", "target": follow, "offset": [0, height, 0]}],
                children=chevron_parts(color, glow))
    if size != 1.0:
        arrow["scale"] = [size, size, size]
    return arrow


def chevron_parts(color, glow):
    """Two flat bars in a V pointing along +z, tilted tip-up towards a chase camera behind and above
    it: seen from behind it reads as "^" (a cone seen from behind was only a disc)."""
    def bar(side, sign):
        # From the tip at z 0.55 back and out at 38 degrees.
        return obj(side, [sign * 0.40, 0, 0.04], [0, -sign * 38, 0], [0.34, 0.1, 1.3],
                   [mr("box", color, glow, castShadows=False)])
    return [obj("Chevron", None, [-50, 0, 0], None, children=[bar("Left", -1), bar("Right", 1)])]
