#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Component;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

// What a collision hook receives: the other object (and its collider component), the contact
// points and the relative velocity at the time of the contact.
struct Collision {
    GameObject* gameObject = nullptr;
    Component* collider = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
};

}  // namespace engine
