"""Each level's stages as the player meets them, in order: the objective line the HUD shows, the
targets the markers point at, and when the stage is over (see src/game/missions/LevelGuide.h).
tools/guides_scene.py turns this and guide_routes.py into assets/scenes/gameplay/Guides.json.

A stage is a dict:
  objective   the HUD's line, short, in the level's words; keys as {gas} {brake} {left} {right}
              {fire} {camera} {pause}, named at run time after the current binding
  targets     paths of the objects the markers show ("Level1/RogueRider"); the stage is over once
              one of them was in play and none is left (inactive or gone)
  done_when   optional path: the stage is over when that object becomes active instead
              (with done_when_active False: when it becomes inactive)
"""

STAGES = {
    1: [
        dict(objective="Ram the rogue rider", targets=["Level1/RogueRider"]),
        dict(objective="Through the yellow ring", targets=["Level1/Checkpoint1"]),
    ],
    3: [
        dict(objective="Out through the channel gate", targets=["Level3/Gate3"]),
        dict(objective="Park in the berth, facing in", targets=["Level3/BerthMarker"]),
    ],
}
