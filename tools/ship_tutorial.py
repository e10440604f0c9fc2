"""The dive tutorial of the ship levels: how to steer the ship and work its gun. Each line is the
touch text, then the keyboard's and the game controller's, split by "|"; a level adds its goal."""
SHIP_TUTORIAL = [
    "HOW TO STEER THE SHIP",
    "Slide the lever up to go ahead, down to go astern|{gas} and {brake} move the throttle lever|Stick up and down move the throttle lever",
    "Hold {left} and {right} to steer; {turret} for the gun, then {fire}|{left} and {right} steer; {turret} works the gun, {fire} fires|Steer with the stick; click TURRET for the gun, {fire} fires",
]
