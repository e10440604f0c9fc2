"""The way to each stage's goal: world points (x, z) from where the stage starts to its goal, around
land, walls and hazards, one list per stage of guide_stages.py (same order). The route pointer
and the minimap show them; a test walks each route through the level's colliders. Levels or
stages without an entry have no route (the goal is in plain sight)."""

ROUTES = {}
