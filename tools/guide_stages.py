"""Each level's stages as the player meets them, in order: the objective line the HUD shows, the
targets the markers point at, and when the stage is over (see src/game/missions/LevelGuide.h).
tools/guides_scene.py turns this and guide_routes.py into assets/scenes/gameplay/Guides.json.

A stage is a dict:
  objective   the HUD's line, short, in the level's words; controls as {gas} {brake} {left}
              {right} {fire} {turret} {camera} {pause} {liftup}, named at run time after the
              current binding for the device in use (src/game/Controls.cpp)
  targets     paths of the objects the markers show ("Level1/RogueRider"); the stage is over once
              one of them was in play and none is left (inactive or gone)
  done_when   optional path: the stage is over when that object becomes active instead
              (with done_when_active False: when it becomes inactive)
"""

def _each(fmt, first, last):
    return [fmt % k for k in range(first, last + 1)]


STAGES = {
    1: [
        dict(objective="Ram the rogue rider", targets=["Level1/RogueRider"]),
        dict(objective="Through the yellow ring", targets=["Level1/Checkpoint1"]),
    ],
    # The pirate stays afloat after the hit: the rescue boat coming on ends the shelling.
    2: [
        dict(objective="Shell the pirate vessel: {turret}, then {fire}", targets=["Level2/Pirate"],
             done_when="Level2/RescueBoat"),
        dict(objective="Take the rescue boat to the skipper", targets=["Level2/Marker1"]),
        dict(objective="Bring the skipper to the jetty", targets=["Level2/Marker2"]),
    ],
    3: [
        dict(objective="Out through the channel gate", targets=["Level3/Gate3"]),
        dict(objective="Park in the berth, facing in", targets=["Level3/BerthMarker"]),
    ],
    4: [
        dict(objective="Ram both patrol boats", targets=["Level4/PatrolBoat1", "Level4/PatrolBoat2"]),
        dict(objective="Out through the gap: the first ring", targets=["Level4/Checkpoint4"]),
        dict(objective="Through the second ring", targets=["Level4/Checkpoint41"]),
        dict(objective="Through the last ring", targets=["Level4/Checkpoint42"]),
    ],
    5: [
        dict(objective="Ram the three smuggler boats", targets=_each("Level5/Smuggler%d", 1, 3)),
        dict(objective="Out through the gap and the ring", targets=["Level5/Checkpoint5"]),
        dict(objective="Into the cargo slip", targets=["Level5/Checkpoint51"]),
        dict(objective="Lift the cargo aboard: hold {liftup}", targets=["Level5/LiftDock"],
             done_when="Level5/CargoOnBoard"),
        dict(objective="To the customs jetty", targets=["Level5/Checkpoint52"]),
    ],
    # The depot's way; the berth's zone goes when the barge is filled.
    6: [
        dict(objective="Out through the harbour mouth", targets=["Level6/Gate"]),
        dict(objective="Make fast to the fuel barge", targets=["Level6/BargeMarker"]),
        dict(objective="Tow the barge to the depot", targets=["Level6/DepotMarker"]),
        dict(objective="Park at the depot's berth, facing west", targets=["Level6/DepotZone"]),
        dict(objective="Round the cape", targets=["Level6/CapeMarker"]),
        dict(objective="Bring the fuel to the tanker", targets=["Level6/TankerMarker", "Level6/Tanker"]),
    ],
    # A ferry's decks go when it sinks; the burning wreck stays.
    7: [
        dict(objective="Sink both hijacked ferries: {turret}, then {fire}",
             targets=["Level7/passangership1/Model", "Level7/passangership2/Model"]),
    ],
    # The first berth's parking switches "Level8" off: the guide follows the port's group.
    8: [
        dict(objective="Ram the four pirate boats", targets=_each("Level8/Pirate%d", 1, 4)),
        dict(objective="Park in the first berth, facing the quay", targets=["Level8/BerthAMarker"]),
        dict(objective="Park in the second berth", targets=["Level8Port/BerthBMarker"]),
        dict(objective="Along the coast to the container terminal", targets=_each("Level8Port/Marker%d", 21, 27)),
    ],
    9: [
        dict(objective="Pick up the first swimmer", targets=["Level9/Marker28"]),
        dict(objective="Pick up the second swimmer", targets=["Level9/Marker29"]),
        dict(objective="Lead them through the reef's gap", targets=["Level9/Marker30"]),
        dict(objective="Reach the rescue ship", targets=["Level9/Marker31"]),
    ],
    10: [
        dict(objective="Ram the four pirate launches", targets=_each("Level10/Launch%d", 1, 4)),
        dict(objective="Round Gull Isle through the gates",
             targets=["Level10/Marker10"] + _each("Level10/Marker10%d", 1, 6)),
        dict(objective="Shell both hijacked ferries: {turret}, then {fire}",
             targets=["Level10/passangership1/Model", "Level10/passangership2/Model"]),
        dict(objective="Stop beside the three life rafts", targets=_each("Level10/Raft%d", 1, 3)),
        dict(objective="Steam into the ferry terminal", targets=["Level10/Marker107"]),
    ],
    # Each ring's marker shows while that ring is the next one.
    11: [
        dict(objective="Ride the rings in order", targets=_each("Level11/Marks/Mark%d", 0, 16)),
        dict(objective="Through the finish ring", targets=["Level11/Finish11"]),
    ],
    12: [
        dict(objective="Ram the five pirate speedboats", targets=_each("Level12/Pirate%d", 1, 5)),
        dict(objective="Out through the ring", targets=["Level12/Finish12"]),
    ],
    13: [
        dict(objective="Swim to the dive station's ladder", targets=["Level13/DiveStation"]),
    ],
    14: [
        dict(objective="Along the coast road to the parking bay", targets=["Level14/Bay"]),
    ],
    15: [
        dict(objective="Shoot the ten bottles: {fire} fires", targets=_each("Level15/Gallery/Bottles/Bottle%d", 1, 10)),
    ],
}

# A guide follows its level's group ("LevelN") unless named here: where the level switches its
# own group off halfway, the group that stays on.
GROUPS = {8: "Level8Port"}
