"""The dive tutorial of the ship levels: how to steer the ship and work its gun. Each line is the
touch text, then the keyboard's and the game controller's, split by "|"; a level adds its goal."""
SHIP_TUTORIAL = [
    "HOW TO STEER THE SHIP",
    "Slide the lever up to go ahead, down to go astern|Up (W) and Down (S) move the throttle lever|Stick up and down move the throttle lever",
    "Hold < and > to steer; TURRET for the gun, then FIRE|A and D steer; T works the gun, Space fires|Steer with the stick; click TURRET for the gun, A fires",
]
