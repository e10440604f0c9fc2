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
