/*
 * Derives world-space pose on demand from the local values, which are the stored ones, by
 * recursing up the parent chain. World-space setters convert their argument into the parent's
 * space and write the local fields, so nothing cached has to be refreshed when an ancestor moves.
 * The hierarchy methods keep two sides in step: a transform's parent_ pointer, and its entry in
 * the parent's child list or, without a parent, the world's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::bind(TypeBuilder<Transform>& t) {
    t.property<Vector3>("position", [](const Transform& x) { return x.localPosition(); },
                        [](Transform& x, const Vector3& v) { x.setLocalPosition(v); });
    t.property<Vector3>("rotation", [](const Transform& x) { return x.localEulerAngles(); },
                        [](Transform& x, const Vector3& v) { x.setLocalEulerAngles(v); });
    t.property<Vector3>("scale", [](const Transform& x) { return x.localScale(); },
                        [](Transform& x, const Vector3& v) { x.setLocalScale(v); });
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    // The parent's rotation goes on the left, so the local turn is applied first. Normalizing
    // keeps rounding errors from building up along a deep chain.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}
// Scales, then rotates, then moves. Without rotation, a scale of 2 and a position of (5,0,0) take
// the local point (1,0,0) to (7,0,0).
Vector3 Transform::transformPoint(const Vector3& local) const {
    Vector3 p = rotation() * Vector3::scale(lossyScale(), local) + Vector3{};
    return p + position();
}
// Undoes transformPoint in reverse order: move, rotate, scale.
Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    Vector3 d = Quaternion::inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity.
    auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    return {d.x * inv(s.x), d.y * inv(s.y), d.z * inv(s.z)};
}
void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}
void Transform::setRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::inverse(parent_->rotation()) * q).normalized() : q.normalized();
}
void Transform::translate(const Vector3& d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::rotate(const Vector3& e, Space space) {
    Quaternion q = Quaternion::euler(e);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, as
    // below, turns about the world's.
    if (space == Space::Self) localRotation_ = (localRotation_ * q).normalized();
    else setRotation(q * rotation());
}
void Transform::rotateAround(const Vector3& point, const Vector3& axis, float deg) {
    Quaternion q = Quaternion::angleAxis(deg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}
void Transform::lookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - position();
    // A target at practically the same point gives no direction, so the rotation stays as it was.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(d, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
// The walk starts at this transform, so it counts as its own child; a null argument gives false.
bool Transform::isChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}
int Transform::siblingIndex() const {
    if (!parent_) {
        auto& r = gameObject().world().roots();
        return static_cast<int>(std::find(r.begin(), r.end(), gameObjectPtr()) - r.begin());
    }
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}
void Transform::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the removal, so the largest index means last: moving A to 2 in A, B, C leaves
    // B, C, and A goes in behind them.
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
}

// An empty path returns this transform. At each level the first child with a matching name is
// taken, without going back to try a later namesake.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->gameObject().name() == part && !ch->gameObject().isPendingDestroy()) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::setParent(Transform* p, bool keepWorld) {
    // Hanging a transform below itself or a descendant would close a loop, and the walks up the
    // parent chain would not end.
    if (p == parent_ || p == this || (p && p->isChildOf(this))) return;
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    World& w = gameObject().world();
    GameObject* go = gameObjectPtr();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    } else {
        w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), go), w.roots_.end());
    }
    parent_ = p;
    w.structureChanged();
    if (p) {
        p->children_.push_back(this);
        go->scene_ = p->gameObject().scene_;
    } else {
        w.roots_.push_back(go);
    }
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // With a parent scale of zero the world scale is stored unchanged; otherwise a world scale
        // of 2 under a parent scale of 4 becomes 0.5.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    go->refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
