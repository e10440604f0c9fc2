/*
 * Holds an object's pose relative to its parent, plus the links that form the object tree. No
 * world pose is among the fields: world-space axes and directions are worked out from rotation()
 * on each call, so the local setters have nothing to refresh. Those setters only assign, and leave
 * World's structureVersion() alone. GameObject and World are friends and can reach the links
 * directly.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of an object, relative to its parent. Every GameObject has one.
class Transform : public Component {
public:
    ENGINE_TYPE(Transform, Component, "Transform", "an object's position, rotation and scale, its parent and children")
    static void bind(TypeBuilder<Transform>& t);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    // The angles are derived from the quaternion, so they may read back as different numbers for
    // the same orientation, for instance after setting 370 degrees.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    // Normalized because only a unit quaternion turns a vector without distorting it.
    void setLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
    void setLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::euler(e); }
    void setLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    // Applies rotation only: position and scale don't affect a direction, so its length is kept.
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const { return Quaternion::inverse(rotation()) * world; }

    // Moves along the object's own axes (Space::Self) or the world's.
    void translate(const Vector3& d, Space space = Space::Self);
    void rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float deg);
    void lookAt(const Vector3& target, const Vector3& up = Vector3::up());
    // Reads the target's position once; it does not follow the target afterwards.
    void lookAt(const Transform& target, const Vector3& up = Vector3::up()) { lookAt(target.position(), up); }

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose is kept, otherwise the local values are.
    void setParent(Transform* p, bool keepWorld = true);
    // This is the live list, not a copy, so don't change the hierarchy while looping over it.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // With three children, child(3) and child(-1) both give nullptr.
    Transform* child(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    // Direct or nested child by "a/b/c" path, active or not.
    Transform* find(std::string_view path) const;
    Transform* root();
    int siblingIndex() const;
    void setSiblingIndex(int i);
    bool isChildOf(const Transform* p) const;

private:
    friend class GameObject;
    friend class World;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    // Plain pointers that own nothing: destroying this vector deletes no child.
    std::vector<Transform*> children_;
};

}  // namespace engine
