#pragma once
// The route pointer: a short trail of chevrons on the water ahead of the craft, laid along the
// current stage's route (from the craft's nearest point of it onward), so following it leads
// round the walls to the goal where the level arrow would point straight through them. It also
// hands the minimap the goal and the rest of the way.
// The chevrons are a fixed pool from the scene; nothing is created while playing.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {
class MapSystem;
}
class GuideStage;

// Where a craft is on a route: the nearest point of the polyline and the distance along it.
struct RoutePlace {
    std::size_t segment = 0;  // the segment the nearest point lies on
    engine::Vector3 point;    // the nearest point (y as the route's)
    float along = 0;          // metres from the route's start to it
    float off = 0;            // metres from the craft to it (on the water plane)
};
RoutePlace nearestOnRoute(const std::vector<engine::Vector3>& route, const engine::Vector3& at);
// The point `along` metres from the route's start (clamped to its ends) and the yaw (degrees,
// [0, 360)) of the segment it lies on.
engine::Vector3 pointOnRoute(const std::vector<engine::Vector3>& route, float along, float* yaw = nullptr);
float routeLength(const std::vector<engine::Vector3>& route);

class RoutePointer : public engine::Behaviour {
public:
    ENGINE_TYPE(RoutePointer, engine::Behaviour, "RoutePointer",
                "lays chevrons on the water along the current stage's route ahead of the craft and gives the minimap "
                "the goal and the way")

    std::vector<engine::Ref<engine::GameObject>> chevrons;  // the pool, nearest first; each points along +z
    engine::Ref<engine::MapSystem> map;  // its target is the craft; it gets the goal and the rest of the route
    float lead = 8;                      // metres along the route from the craft's nearest point to the first chevron
    float spacing = 10;                  // metres between chevrons
    float height = 0;                    // above the craft's own height (the water line for a boat)
    float tilt = 0;                      // degrees the chevrons' tips rise, so they read from the low chase camera
    std::string kind = "route";          // what readers of the screen call these objects

    // What it shows now, for the screen report, the layout check and scenarios.
    bool shown = false;
    float heading = 0;    // yaw of the first chevron, degrees: the way to go from here
    float remaining = 0;  // metres along the route from the craft's nearest point to the goal
    int chevronsShown = 0;

    // The first chevron while any shows (the one nearest the craft), else nullptr.
    engine::GameObject* firstChevron() const;

    void lateUpdate() override;
    static void bind(engine::TypeBuilder<RoutePointer>& t);

private:
    void hideAll();
    void feedMap(engine::MapSystem* m, const GuideStage* stage, const RoutePlace* place);
    std::vector<engine::Vector3> rest_;  // the route from the craft on, for the minimap
};
