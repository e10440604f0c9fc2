#pragma once
// Everything that makes the first-time pilot a person rather than a program: how often it
// looks at the screen, how late its hands follow, and the keys it knows. One place, so the
// pilot is never quietly given a faster eye or a key a player would not press.
#include <string>

namespace novice {

struct Params {
    double looksPerSecond = 5;  // a glance at the screen every 0.2 s
    double reaction = 0.3;      // seconds from a look to the keys it decides on

    // The keys a player presses (the game's default keyboard bindings).
    std::string left = "A";
    std::string right = "D";
    std::string gas = "W";
    std::string brake = "S";
    std::string fire = "Space";
    std::string turret = "T";
    std::string camera = "V";

    // How the eye judges what it sees.
    float steerDeadZone = 6;     // degrees either side of straight up the screen
    float aimTolerance = 0.03f;  // of the screen's width: a marker this near the centre is aimed at
    float parkWithin = 14;       // metres: brake when the marker reads this close and the line says park/stop
    double stuckAfter = 2.5;     // seconds at a standstill with the gas held before backing off
    double backOffFor = 1.5;     // seconds of reverse
    double fireEvery = 0.8;      // seconds between shots
    float ramContact = 15;       // metres: a marker this close with the craft stopped is a ram done
    double ramBackOff = 1.2;     // seconds of reverse before running in again
    double routeMemory = 0;      // seconds a player keeps looking for chevrons gone out of view (0: none)
    double sidewaysFor = 5;      // seconds of chevrons pointing sideways before a player doubts them
    double ignoreRouteFor = 8;   // and heads for the goal itself this long
    float easeOffAngle = 60;     // degrees off: the gas comes off for the turn ...
    float easeOffSpeed = 30;     // ... when faster than this (km/h)
};

}  // namespace novice
