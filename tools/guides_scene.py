"""Writes assets/scenes/gameplay/Guides.json: one guide per level ("Guides/GuideN", a LevelGuide
on the level's group) with a child per stage (a GuideStage), from the stages in guide_stages.py
and the routes in guide_routes.py. Run it from anywhere after changing either."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guide_routes import ROUTES  # noqa: E402
from guide_stages import GROUPS, STAGES  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
KNOWN = {"objective", "targets", "done_when", "done_when_active"}


def stage_object(level, k, stage, route):
    unknown = set(stage) - KNOWN
    if unknown:
        sys.exit("level %d stage %d: unknown keys %s" % (level, k + 1, sorted(unknown)))
    comp = {"type": "GuideStage", "objective": stage["objective"],
            "targets": ["@" + t for t in stage.get("targets", [])]}
    if route:
        comp["route"] = [[round(float(x), 2), 0.0, round(float(z), 2)] for x, z in route]
    if "done_when" in stage:
        comp["doneWhen"] = "@" + stage["done_when"]
        if not stage.get("done_when_active", True):
            comp["doneWhenActive"] = False
    return {"name": "Stage%d" % (k + 1), "components": [comp]}


def main():
    guides = []
    for level in sorted(STAGES):
        routes = ROUTES.get(level, [])
        if len(routes) > len(STAGES[level]):
            sys.exit("level %d: %d routes for %d stages" % (level, len(routes), len(STAGES[level])))
        stages = [stage_object(level, k, s, routes[k] if k < len(routes) else None)
                  for k, s in enumerate(STAGES[level])]
        guides.append({"name": "Guide%d" % level,
                       "components": [{"type": "LevelGuide", "level": "@" + GROUPS.get(level, "Level%d" % level)}],
                       "children": stages})
    doc = {"comment": "Each level's stages: objective line, targets, route. Written by tools/guides_scene.py.",
           "objects": [{"name": "Guides", "children": guides}]}
    with open(os.path.join(ROOT, "assets", "scenes", "gameplay", "Guides.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
