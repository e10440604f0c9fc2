"""Plans the guide's routes offline and writes tools/guide_routes.py.

For every level and stage of guide_stages.py it finds a short way on the water from where the
stage starts (where the craft waits when the dive lands, then the previous stage's goal) to the
stage's goal (its first target; gates taken in order: through all of them), keeping the craft's
clearance from every solid collider of the level and from the hazards (burning oil, sandbars,
mines). Obstacles are the level's colliders read from its scene files: boxes, discs and capsules
seen from above; things that move (a body, a driver or an agent on the collider or above it)
and the booms that sink once their stage is done are left out.

Targets that roam (boats, riders) get a route only when the way to where they start is not open
water in a straight line; the markers show where they are.

The search is a visibility graph over the obstacles' inflated corners, so a route is a handful of
points that hug the corners it must round. VIA pins a route through given points (a channel gate
the player must take); a stage with no entry in SKIP gets a route.

  python3 tools/route_planner.py            writes guide_routes.py, then run guides_scene.py
  python3 tools/route_planner.py --check    prints each route and whether it is clear
"""
import heapq
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from guide_stages import STAGES  # noqa: E402

ROOT = os.path.join(HERE, "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
PREFABS = os.path.join(ROOT, "assets", "prefabs")

# Metres kept from walls and rocks, by craft: a little over half its width plus room to turn.
CLEARANCE_BY_CRAFT = {"Opening/JetSki": 4.0, "ShipLevels/TurretShip": 8.0, "Level13/Swim/Swimmer": 2.5,
                      "Level14/Bike": 2.5, "Level2/RescueBoat": 4.0}
CLEARANCE = 4.0
NODE_MARGIN = 1.5     # graph nodes sit this much further out from each corner
# Heights above the craft's own (its origin) that a collider must reach into to block it: what
# lies lower is the ground it rides on (a road, a deck) or water it floats over.
BAND = (0.3, 2.0)
HAZARD_TAGS = {"fire", "terrain", "Hadler", "road"}  # cost a life or the level
HAZARD_BAND = (-1.0, 2.0)  # hazards count lower down: a sandbar just under the surface
# Sink out of the way once their stage is done.
MOVING = ("WinPoint", "Boom1", "Boom2")
MOVERS = ("Rigidbody", "CarAIDriver", "NavAgent")

# Each level's scene files besides the level group's own.
EXTRA_FILES = {8: ["levels/Level8Port.json"]}
DEFAULT_CRAFT = "Opening/JetSki"
# Where a stage starts when it is not where the stage before ended: (level, stage) -> object.
START_AT = {(2, 2): "Level2/RescueBoat"}
# Stages whose targets are taken one after the other (gates, rings): the route runs through them
# all in order. Elsewhere it leads to the first target (the others are about the same place).
IN_ORDER = {(8, 4), (10, 2), (11, 1)}
# Points a stage's route must pass before its targets, in order: (level, stage) -> [(x, z)].
VIA = {}
# Stages that need no route: the player does not move, or the goal is in plain sight.
SKIP = {(15, 1)}


# --- scene geometry -------------------------------------------------------------------------

def quat_euler(x, y, z):
    def axis(deg, a):
        h = math.radians(deg) / 2
        s = math.sin(h)
        return (math.cos(h), a[0] * s, a[1] * s, a[2] * s)
    return qmul(qmul(axis(y, (0, 1, 0)), axis(x, (1, 0, 0))), axis(z, (0, 0, 1)))


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz, aw * bz + az * bw + ax * by - ay * bx)


def qrot(q, v):
    w, x, y, z = q
    u = (x, y, z)
    t = cross(u, v)
    t = (2 * t[0], 2 * t[1], 2 * t[2])
    c = cross(u, t)
    return (v[0] + w * t[0] + c[0], v[1] + w * t[1] + c[1], v[2] + w * t[2] + c[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Node:
    def __init__(self, data, parent):
        self.data = data
        self.parent = parent
        self.name = data.get("name", "")
        self.active = data.get("active", True)
        self.pos = tuple(data.get("position", (0, 0, 0)))
        self.rot = quat_euler(*data.get("rotation", (0, 0, 0)))
        self.scale = tuple(data.get("scale", (1, 1, 1)))
        self.comps = data.get("components", [])
        self.children = []

    def path(self):
        return self.name if not self.parent else self.parent.path() + "/" + self.name

    def point(self, local):
        """A local point in world space."""
        n, p = self, local
        while n:
            s = (p[0] * n.scale[0], p[1] * n.scale[1], p[2] * n.scale[2])
            r = qrot(n.rot, s)
            p = (r[0] + n.pos[0], r[1] + n.pos[1], r[2] + n.pos[2])
            n = n.parent
        return p

    def lossy_scale(self):
        s, n = [1.0, 1.0, 1.0], self
        while n:
            s = [s[k] * abs(n.scale[k]) for k in range(3)]
            n = n.parent
        return s

    def moving(self):
        n = self
        while n:
            if n.name in MOVING or any(c["type"] in MOVERS for c in n.comps):
                return True
            n = n.parent
        return False

    def active_in_file(self):
        # A level's group (the root) is switched on by the game; below it the file's flags hold.
        n = self
        while n and n.parent:
            if not n.active:
                return False
            n = n.parent
        return True


def build(data, parent, out):
    if "prefab" in data:
        with open(os.path.join(PREFABS, data["prefab"] + ".json")) as f:
            pre = json.load(f)
        merged = dict(pre)
        merged.update({k: v for k, v in data.items() if k not in ("prefab", "overrides")})
        data = merged
    n = Node(data, parent)
    out[n.path()] = n
    for c in data.get("children", []):
        n.children.append(build(c, n, out))
    return n


def load(files):
    nodes = {}
    for rel in files:
        with open(os.path.join(SCENES, rel)) as f:
            doc = json.load(f)
        for o in doc.get("objects", []):
            if "include" not in o:
                build(o, None, nodes)
    return nodes


class Box:
    """An oriented rectangle on the water: centre, unit axes, half sizes."""

    def __init__(self, c, ax, az, hx, hz, what):
        self.c, self.ax, self.az, self.hx, self.hz, self.what = c, ax, az, hx, hz, what

    def hits(self, a, b, pad):
        # The segment in the box's frame, then the slab test against the padded half sizes.
        def local(p):
            d = (p[0] - self.c[0], p[1] - self.c[1])
            return (d[0] * self.ax[0] + d[1] * self.ax[1], d[0] * self.az[0] + d[1] * self.az[1])
        p, q = local(a), local(b)
        t0, t1 = 0.0, 1.0
        for k, h in ((0, self.hx + pad), (1, self.hz + pad)):
            d = q[k] - p[k]
            if abs(d) < 1e-9:
                if abs(p[k]) > h:
                    return False
                continue
            u, v = (-h - p[k]) / d, (h - p[k]) / d
            if u > v:
                u, v = v, u
            t0, t1 = max(t0, u), min(t1, v)
            if t0 > t1:
                return False
        return True

    def corners(self, pad):
        out = []
        for sx in (-1, 1):
            for sz in (-1, 1):
                hx, hz = self.hx + pad, self.hz + pad
                out.append((self.c[0] + sx * hx * self.ax[0] + sz * hz * self.az[0],
                            self.c[1] + sx * hx * self.ax[1] + sz * hz * self.az[1]))
        return out


class Disc:
    def __init__(self, c, r, what):
        self.c, self.r, self.what = c, r, what

    def hits(self, a, b, pad):
        return seg_dist(self.c, a, b) < self.r + pad

    def corners(self, pad):
        r = (self.r + pad) / math.cos(math.pi / 8)
        return [(self.c[0] + r * math.cos(k * math.pi / 4 + math.pi / 8),
                 self.c[1] + r * math.sin(k * math.pi / 4 + math.pi / 8)) for k in range(8)]


def seg_dist(c, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    L = dx * dx + dz * dz
    t = 0 if L < 1e-12 else max(0, min(1, ((c[0] - a[0]) * dx + (c[1] - a[1]) * dz) / L))
    px, pz = a[0] + t * dx - c[0], a[1] + t * dz - c[1]
    return math.hypot(px, pz)


def obstacles(nodes, base=0.0):
    out = []
    for n in nodes.values():
        for c in n.comps:
            t = c["type"]
            if not t.endswith("Collider") or not n.active_in_file() or n.moving():
                continue
            hazard = n.data.get("tag") in HAZARD_TAGS
            if c.get("isTrigger", False) and not hazard:
                continue
            band = HAZARD_BAND if hazard else BAND
            lo, hi = base + band[0], base + band[1]
            what = n.path()
            centre = tuple(c.get("center", (0, 0, 0)))
            if t == "BoxCollider":
                size = c.get("size", (1, 1, 1))
                h = [v / 2 for v in size]
                ys = [n.point((centre[0] + sx * h[0], centre[1] + sy * h[1], centre[2] + sz * h[2]))[1]
                      for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
                if max(ys) < lo or min(ys) > hi:
                    continue
                o = n.point(centre)
                px = n.point((centre[0] + h[0], centre[1], centre[2]))
                pz = n.point((centre[0], centre[1], centre[2] + h[2]))
                vx, vz = (px[0] - o[0], px[2] - o[2]), (pz[0] - o[0], pz[2] - o[2])
                hx, hz = math.hypot(*vx), math.hypot(*vz)
                if hx < 1e-6 or hz < 1e-6:
                    continue
                out.append(Box((o[0], o[2]), (vx[0] / hx, vx[1] / hx), (vz[0] / hz, vz[1] / hz), hx, hz, what))
            else:
                sc = n.lossy_scale()
                r = c.get("radius", 0.5) * max(sc[0], sc[2])
                o = n.point(centre)
                half = c.get("height", 2.0) / 2 * sc[1] if t == "CapsuleCollider" else c.get("radius", 0.5) * sc[1]
                if o[1] + half < lo or o[1] - half > hi:
                    continue
                out.append(Disc((o[0], o[2]), r, what))
    return out


# --- search -----------------------------------------------------------------------------------

def blocked(obs, a, b, pad):
    for o in obs:
        if o.hits(a, b, pad):
            return o
    return None


def inside(obs, p, pad):
    return blocked(obs, p, p, pad)


def plan(obs, start, goal, pad=CLEARANCE):
    """The shortest way from start to goal keeping `pad` from every obstacle. The two ends may sit
    inside the padding (a berth between jetties): their own segments then use a smaller pad."""
    def pad_for(p):
        for k in (pad, pad * 0.5, 1.0, 0.0):
            if not inside(obs, p, k):
                return k
        return 0.0
    end_pad = {0: pad_for(start), 1: pad_for(goal)}
    nodes = [start, goal]
    for o in obs:
        for c in o.corners(pad + NODE_MARGIN):
            if not inside(obs, c, pad):
                nodes.append(c)
    dist = {0: 0.0}
    prev = {}
    heap = [(0.0, 0)]
    done = set()
    while heap:
        d, i = heapq.heappop(heap)
        if i in done:
            continue
        done.add(i)
        if i == 1:
            break
        a = nodes[i]
        for j, b in enumerate(nodes):
            if j in done:
                continue
            p = pad
            if i in end_pad or j in end_pad:
                p = min(pad, end_pad.get(i, pad), end_pad.get(j, pad))
            nd = d + math.hypot(b[0] - a[0], b[1] - a[1])
            if nd >= dist.get(j, 1e18):
                continue
            if blocked(obs, a, b, p):
                continue
            dist[j] = nd
            prev[j] = i
            heapq.heappush(heap, (nd, j))
    if 1 not in done:
        return None
    path, i = [], 1
    while i != 0:
        path.append(nodes[i])
        i = prev[i]
    path.append(start)
    return path[::-1]


# --- levels ---------------------------------------------------------------------------------

def level_nodes(level):
    files = ["gameplay/Opening.json", "gameplay/Ship.json", "levels/Level%d.json" % level]
    files += EXTRA_FILES.get(level, [])
    return load(files)


def xz(node):
    p = node.point((0, 0, 0))
    return (p[0], p[2])


def craft_of(level, nodes):
    group = nodes.get("Level%d" % level)
    for c in (group.comps if group else []):
        if c["type"] == "levelcraft" and c.get("craft"):
            return c["craft"].lstrip("@").split(":")[0]
    return DEFAULT_CRAFT


def level_obstacles(level, nodes, base):
    # The level's groups, and the opening's boat the craft starts beside.
    groups = {"Level%d" % level, "Opening"}
    groups |= {os.path.splitext(os.path.basename(f))[0] for f in EXTRA_FILES.get(level, [])}
    return obstacles({k: v for k, v in nodes.items() if k.split("/")[0] in groups}, base)


def routes_for(level, report=None):
    nodes = level_nodes(level)
    craft = craft_of(level, nodes)
    base = nodes[craft].point((0, 0, 0))[1]
    obs = level_obstacles(level, nodes, base)
    pad = CLEARANCE_BY_CRAFT.get(craft, CLEARANCE)
    here = xz(nodes[craft])
    out = []
    for k, stage in enumerate(STAGES.get(level, [])):
        key = (level, k + 1)
        if key in START_AT:
            here = xz(nodes[START_AT[key]])
        targets = [xz(nodes[t]) for t in stage.get("targets", []) if t in nodes]
        if key in SKIP or not targets:
            out.append(None)
            if targets:
                here = targets[0]
            continue
        goals = targets if key in IN_ORDER else targets[:1]
        roaming = all(nodes[t].moving() for t in stage.get("targets", []) if t in nodes)
        legs = [here] + VIA.get(key, []) + goals
        route = [here]
        for a, b in zip(legs, legs[1:]):
            leg = plan(obs, a, b, pad)
            if leg is None:
                sys.exit("level %d stage %d: no way from %s to %s" % (level, k + 1, fmt(a), fmt(b)))
            route += leg[1:]
        if roaming and len(route) == 2:
            # Boats and riders that roam where the way is open: the markers show them.
            out.append(None)
            here = goals[-1]
            continue
        out.append(route)
        if report:
            report(level, k + 1, route, obs)
        here = goals[-1]
    while out and out[-1] is None:
        out.pop()
    return out


def fmt(p):
    return "(%.1f, %.1f)" % p


def check_report(level, stage, route, obs):
    length = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(route, route[1:]))
    print("level %d stage %d: %d points, %.0f m: %s" % (level, stage, len(route), length,
                                                          " ".join(fmt(p) for p in route)))
    for a, b in zip(route, route[1:]):
        o = blocked(obs, a, b, 0.6)
        if o:
            print("   segment %s -> %s touches %s" % (fmt(a), fmt(b), o.what))


def main():
    check = "--check" in sys.argv
    lines = ['"""The way to each stage\'s goal: world points (x, z) from where the stage starts to its goal,',
             "around land, walls and hazards, one list per stage of guide_stages.py (same order; None: no",
             "route). Written by tools/route_planner.py from the level files' colliders: change the",
             'planner\'s VIA or SKIP, or a level, and run it again; then tools/guides_scene.py."""',
             "", "ROUTES = {"]
    for level in sorted(STAGES):
        routes = routes_for(level, check_report if check else None)
        lines.append("    %d: [" % level)
        for r in routes:
            if r is None:
                lines.append("        None,")
            else:
                lines.append("        [" + ", ".join("(%.1f, %.1f)" % p for p in r) + "],")
        lines.append("    ],")
    lines.append("}")
    if not check:
        with open(os.path.join(HERE, "guide_routes.py"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
