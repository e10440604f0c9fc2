/*
 * Runs the rigid body simulation on Bullet and ties it to the engine's components. Bodies and
 * colliders register as plain state records; sync() turns those into Bullet objects, rebuilding
 * what changed and handing over gathered forces. fixedStep() syncs, steps Bullet, writes poses
 * back into transforms, then compares this step's contact table with the last one to send enter,
 * stay and exit messages. Ray casts and overlap tests sync first when needed, so they see current
 * transforms. The Physics functions forward to the current world's instance and return defaults
 * without one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Water.h"

namespace engine {

namespace {

// Points closer than this count as touching (a resting body sits within it).
constexpr float kContactOffset = 0.01f;
// A dynamic body slower than these (m/s, rad/s) for two seconds, with all it touches, sleeps:
// it is not solved until something wakes it (a force, a velocity, a move, a kinematic change, a
// trigger entered, or the scene around it changing).
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// sync() stores the address of the state's info member here, so that state must stay at one
// address while its object is in Bullet.
const ObjectInfo* infoOf(const btCollisionObject* o) { return static_cast<const ObjectInfo*>(o->getUserPointer()); }

// A trigger yields the body it rides on, or null when it stands alone; static objects yield null.
BodyState* bodyOf(const ObjectInfo* i) {
    if (!i) return nullptr;
    if (i->kind == ObjectInfo::Kind::Body) return i->body;
    if (i->kind == ObjectInfo::Kind::Trigger) return i->body;
    return nullptr;
}

// Which pairs the simulation looks at: a trigger pair needs a body on either side, a solid
// pair a dynamic body; parts of one body never meet.
bool pairWanted(const ObjectInfo* a, const ObjectInfo* b) {
    if (!a || !b) return false;
    BodyState* ba = bodyOf(a);
    BodyState* bb = bodyOf(b);
    if (ba && ba == bb) return false;
    if (!ba && !bb) return false;
    if (a->kind == ObjectInfo::Kind::Trigger || b->kind == ObjectInfo::Kind::Trigger) return true;
    // Two solid kinematic bodies are skipped, as neither could be pushed.
    return (ba && !ba->kinematic) || (bb && !bb->kinematic);
}

// The coarse test, made when two bounds start to overlap. Bullet stores the accepted pairs, so
// this must admit anything pairWanted() could accept later, such as two kinematic bodies of which
// one turns dynamic while they overlap.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        const ObjectInfo* a = infoOf(o0);
        const ObjectInfo* b = infoOf(o1);
        if (!a || !b) return false;
        // Static against static never changes; everything else is decided per step.
        return a->kind == ObjectInfo::Kind::Body || b->kind == ObjectInfo::Kind::Body || bodyOf(a) != nullptr ||
               bodyOf(b) != nullptr;
    }
};

// The fine test, asked on each step for stored pairs. It replaces Bullet's own check, so flags
// such as kinematic take effect without rebuilding the pair.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return pairWanted(infoOf(a), infoOf(b));
    }
};

// Compares squared length, so the tolerance is a distance of 1e-5.
bool nearlySame(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
bool nearlySame(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::dot(a, b)) > 1.0f - 1e-7f; }

Vector3 absScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Identifies a pair by instance ids with the lower one first, so the pair has one key whichever
// way round Bullet reports it. The ordering lets the contact tables be sorted and searched.
struct PairKey {
    unsigned long a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// Points kept per pair; fixedStep() drops further ones.
constexpr int kMaxPoints = 8;

// One touching collider pair of a step, in a flat table kept sorted by key. The colliders and
// bodies are their simulation states: unregistering one clears it from the table, so nothing
// here outlives what it points at.
struct PairRecord {
    PairKey key;
    ColliderState* a = nullptr;  // lower instance id
    ColliderState* b = nullptr;
    BodyState* aBody = nullptr;  // the bodies, when they sit on another object than the collider
    BodyState* bBody = nullptr;
    bool trigger = false;
    int pointCount = 0;
    ContactPoint points[kMaxPoints];  // on a, normal pointing from b to a
    Vector3 relativeVelocity;         // of a against b
};

// A touching point as the manifolds give it, before the points are grouped by pair.
struct FoundPoint {
    PairKey key;
    ColliderState* a;
    ColliderState* b;
    Vector3 pointA, pointB, normal;
};

// Null for a missing, forgotten or destroyed collider. The message code calls this again between
// sends, because a hook may have removed either side.
GameObject* objectOf(const ColliderState* cs) {
    Collider* c = cs ? cs->raw : nullptr;
    return c && !c->isDestroyed() ? c->gameObjectPtr() : nullptr;
}
GameObject* objectOf(const BodyState* bs) {
    Rigidbody* r = bs ? bs->raw : nullptr;
    return r && !r->isDestroyed() ? r->gameObjectPtr() : nullptr;
}

}  // namespace

// Everything Bullet needs plus the state records. The world is built from the config, dispatcher,
// broadphase and solver, so they are declared before it and destroyed after it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    // Held by unique_ptr so that addresses survive growth of the vector: components, Bullet user
    // pointers and contact records all hold raw pointers to these states.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    // Contacts of the last step and of this one; kept between steps so they allocate nothing.
    std::vector<PairRecord> pairs, next;
    std::vector<FoundPoint> found;
    Collision collisionA, collisionB;  // reused for every delivery
    bool scanned = false;
    World* owner = nullptr;
    long syncedFrame = -1;  // queries sync at most once per frame and fixed step
    double syncedFixedTime = -1;
    // The scene's water, looked up again only when the scene's structure changed.
    std::uint64_t waterVersion = ~std::uint64_t{0};
    // Cached pointers, valid while the structure version matches; read them only after
    // waterLevel() has refreshed them.
    WaterVolume* waterVolume = nullptr;
    Water* water = nullptr;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own gravity
        world.getSolverInfo().m_numIterations = 10;
    }

    // Linear search over the registered states; components normally reach their state through
    // state_.
    ColliderState* find(Collider* c) {
        for (auto& s : colliders)
            if (s->raw == c) return s.get();
        return nullptr;
    }
    BodyState* find(Rigidbody* r) {
        for (auto& s : bodies)
            if (s->raw == r) return s.get();
        return nullptr;
    }

    // Something left or moved that sleeping bodies may rest on: they all wake at the next step.
    bool wakeAll = false;

    void removeOwnObject(ColliderState& cs) {
        if (cs.object && cs.inWorld && !cs.partOfBody) {
            // The world holds a raw pointer to the object and the object one to the shape, so they
            // are let go in that order: world, object, shape.
            world.removeCollisionObject(cs.object.get());
            wakeAll = true;
        }
        cs.object.reset();
        cs.shape.reset();
        cs.inWorld = false;
    }

    void detachFromBody(ColliderState& cs) {
        if (cs.partOfBody && cs.body) {
            // The body's compound is stale from here on; the flag makes the next sync build a new
            // one from the remaining children.
            cs.body->dirty = true;
            auto& ch = cs.body->children;
            ch.erase(std::remove(ch.begin(), ch.end(), &cs), ch.end());
        }
        cs.partOfBody = false;
        cs.body = nullptr;
        cs.childIndex = -1;
        cs.shape.reset();
        cs.inWorld = false;
    }

    // A collider or body leaves: the contact tables forget it.
    void forgetPairs(const ColliderState* cs, const BodyState* bs) {
        // Entries are blanked, not erased: this can run from a hook while fixedStep() walks these
        // tables, and erasing would shift the records it still refers to. Both tables are covered
        // because exits are sent from one and enters and stays from the other.
        for (auto* table : {&pairs, &next})
            for (PairRecord& r : *table) {
                if (cs && r.a == cs) r.a = nullptr;
                if (cs && r.b == cs) r.b = nullptr;
                if (bs && r.aBody == bs) r.aBody = nullptr;
                if (bs && r.bBody == bs) r.bBody = nullptr;
            }
    }

    void takeOut(ColliderState& cs) {
        if (cs.partOfBody)
            detachFromBody(cs);
        else
            removeOwnObject(cs);
        // An empty key has kind -1 and matches no real shape, so the collider is rebuilt if it
        // comes back.
        cs.key = ShapeKey{};
        cs.info.body = nullptr;
    }

    void removeBodyFromWorld(BodyState& bs) {
        // The Bullet body itself is kept; clearing inWorld makes sync() add it again if it is
        // still active.
        if (bs.body && bs.inWorld) {
            world.removeRigidBody(bs.body.get());
            wakeAll = true;
        }
        bs.inWorld = false;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the simulation (a world torn down in any order).
    for (auto& cs : impl_->colliders) {
        // The states are destroyed before the Bullet world, which must not be left holding
        // pointers to their objects.
        impl_->removeOwnObject(*cs);
        // Otherwise the collider's destructor would write into a freed state.
        if (Collider* c = cs->ref.get()) c->state_ = nullptr;
    }
    for (auto& bs : impl_->bodies) {
        impl_->removeBodyFromWorld(*bs);
        if (Rigidbody* r = bs->ref.get()) r->state_ = nullptr;
    }
}

// Reaches the bodies at the next sync, which wakes those whose gravity changed.
void PhysicsWorld::setGravity(const Vector3& g) { gravity_ = g; }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::contactPairCount() const { return impl_->pairs.size(); }

// --- registration --------------------------------------------------------------------------

void PhysicsWorld::registerBody(Rigidbody& rb) {
    // Registering twice is harmless. Only bookkeeping happens here; sync() creates the Bullet body
    // later.
    if (rb.state_ || impl_->find(&rb)) return;
    auto bs = std::make_unique<BodyState>();
    bs->ref.reset(&rb);
    bs->raw = &rb;
    bs->info.kind = ObjectInfo::Kind::Body;
    bs->info.body = bs.get();
    rb.state_ = bs.get();
    // Colliders that were static until now see the body at the next sync and are rebuilt.
    impl_->bodies.push_back(std::move(bs));
}

void PhysicsWorld::unregisterBody(Rigidbody& rb) {
    auto& v = impl_->bodies;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->raw != &rb) continue;
        BodyState& bs = **it;
        // Iterates over a copy, because detachFromBody() erases from the original list.
        for (ColliderState* cs : std::vector<ColliderState*>(bs.children)) impl_->detachFromBody(*cs);
        // Catches what is not in the children list, such as triggers riding on the body. Surviving
        // colliders are rebuilt at the next sync, as static or under a body further up.
        for (auto& cs : impl_->colliders)
            if (cs->body == &bs || cs->info.body == &bs) impl_->takeOut(*cs);
        impl_->removeBodyFromWorld(bs);
        impl_->forgetPairs(nullptr, &bs);
        rb.state_ = nullptr;
        // Comes last, as it frees the state that bs refers to.
        v.erase(it);
        return;
    }
}

void PhysicsWorld::registerCollider(Collider& c) {
    // The collider has no shape yet; its first sync finds it outside the world and builds one.
    if (c.state_ || impl_->find(&c)) return;
    auto cs = std::make_unique<ColliderState>();
    cs->ref.reset(&c);
    cs->raw = &c;
    cs->info.collider = cs.get();
    c.state_ = cs.get();
    impl_->colliders.push_back(std::move(cs));
}

void PhysicsWorld::unregisterCollider(Collider& c) {
    auto& v = impl_->colliders;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->raw != &c) continue;
        // The Bullet object and the contact records must let go of the state before erase frees
        // it.
        impl_->takeOut(**it);
        impl_->forgetPairs(it->get(), nullptr);
        c.state_ = nullptr;
        v.erase(it);
        return;
    }
}

void PhysicsWorld::objectDestroyed(World&, GameObject& go) {
    // Colliders leave first, then the bodies; colliders on child objects that belonged to such a
    // body are taken out by unregisterBody().
    for (auto* c : go.getComponents<Collider>()) unregisterCollider(*c);
    for (auto* r : go.getComponents<Rigidbody>()) unregisterBody(*r);
}

// Forces the next water lookup to search again instead of using pointers into the scene being
// unloaded.
void PhysicsWorld::sceneUnloading(World&, int) { impl_->waterVersion = ~std::uint64_t{0}; }

// --- water ----------------------------------------------------------------------------------

float PhysicsWorld::waterLevel(World& w) const {
    // Searching for objects is done once per structure version. A WaterVolume takes precedence
    // over a Water object, and the default level applies when there is neither.
    if (impl_->waterVersion != w.structureVersion()) {
        impl_->waterVersion = w.structureVersion();
        impl_->waterVolume = w.findObjectOfType<WaterVolume>();
        impl_->water = impl_->waterVolume ? nullptr : Water::current(w);
    }
    if (WaterVolume* v = impl_->waterVolume) return v->surfaceLevel();
    if (Water* water = impl_->water) return water->surfaceLevel();
    return defaultWaterLevel_;
}

float PhysicsWorld::waterHeight(World& w, float x, float z) const {
    // Must run first, since it refreshes the cached water pointer. With a WaterVolume that pointer
    // is null and the surface is flat.
    float level = waterLevel(w);
    if (Water* water = impl_->water) return water->waveHeight(x, z, static_cast<float>(w.time().time));
    return level;
}

// --- building shapes -------------------------------------------------------------------------

namespace {

// Describes a shape in scaled units. A change of scale, size or centre therefore changes the key
// and causes a rebuild, while moving the object does not alter these parts.
ShapeKey shapeKeyOf(Collider& c) {
    ShapeKey k;
    k.kind = static_cast<int>(c.kind());
    Vector3 s = absScale(c.transform().lossyScale());
    Vector3 he = c.localHalfExtents();
    switch (c.kind()) {
        case Collider::Kind::Box:
            k.half = Vector3::scale(he, s);
            break;
        case Collider::Kind::Sphere:
            // The largest scale axis keeps the sphere round, matching Collider::bounds().
            k.half = Vector3::one() * (he.x * std::max({s.x, s.y, s.z}));
            break;
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            int ax = std::clamp(cap.direction, 0, 2);
            float axisScale = s[ax];
            // The radius follows the larger of the two cross axes. With radius 0.5, height 2,
            // direction y and scale (1, 2, 3), r is 1.5 and half is 2, so the key holds (1.5, 2,
            // 1).
            float other = std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
            float r = cap.radius * other;
            float half = std::max(cap.height * axisScale * 0.5f, r);
            // The axis index travels in z as a float; makeShape() and containsPoint() cast it
            // back.
            k.half = {r, half, static_cast<float>(ax)};
            break;
        }
    }
    k.offset = Vector3::scale(c.center, s);
    k.trigger = c.isTrigger;
    return k;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k) {
    constexpr float kMin = 0.005f;
    switch (static_cast<Collider::Kind>(k.kind)) {
        case Collider::Kind::Box: {
            // Flat or zero-sized colliders get a minimum thickness, as a degenerate box would give
            // unusable contacts.
            btVector3 h(std::max(k.half.x, kMin), std::max(k.half.y, kMin), std::max(k.half.z, kMin));
            auto box = std::make_unique<btBoxShape>(h);
            // Keep thin boxes (a floor) solid: the margin must not exceed the smallest half.
            float m = std::min({h.x(), h.y(), h.z(), 0.04f});
            box->setMargin(m);
            return box;
        }
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(k.half.x, kMin));
        case Collider::Kind::Capsule: {
            float r = std::max(k.half.x, kMin);
            // Bullet's capsule height leaves out the caps. Radius 1.5 and half height 2 give a
            // middle part of 1; the clamp covers a capsule that is just a sphere.
            float h = std::max(2 * (k.half.y - r), 0.0f);
            int ax = static_cast<int>(k.half.z);
            if (ax == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (ax == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Used as a weight for the centre of mass. It reads the key's sizes without the minimum thickness,
// so a flat shape carries no weight.
float shapeVolume(const ShapeKey& k) {
    switch (static_cast<Collider::Kind>(k.kind)) {
        case Collider::Kind::Box:
            return 8 * k.half.x * k.half.y * k.half.z;
        case Collider::Kind::Sphere:
            return 4.18879f * k.half.x * k.half.x * k.half.x;
        case Collider::Kind::Capsule: {
            float r = k.half.x, cyl = std::max(2 * (k.half.y - r), 0.0f);
            return 4.18879f * r * r * r + Mathf::PI * r * r * cyl;
        }
    }
    return 1;
}

btTransform makeTransform(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

// World pose of a collider's shape (its object's pose moved by the scaled centre).
btTransform shapePose(Collider& c, const ShapeKey& k) {
    Transform& t = c.transform();
    Quaternion r = t.rotation();
    return makeTransform(t.position() + r * k.offset, r);
}

}  // namespace

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::sync(World& w) {
    // Brings Bullet in line with the components, before a step or a query. The order matters: lost
    // components are dropped first, then colliders are placed and mark their bodies dirty, then
    // bodies rebuild their compounds and take settings, pose and forces, and finally triggers
    // whose body is out are removed.
    Impl& im = *impl_;
    im.owner = &w;
    im.syncedFrame = w.time().frameCount;
    im.syncedFixedTime = w.time().fixedTime;
    if (!im.scanned) {
        // Components created before this subsystem was added.
        im.scanned = true;
        // Done once per PhysicsWorld; later components register themselves on awake. Inactive
        // objects are passed over.
        for (GameObject* go : w.allObjects(true)) {
            for (auto* r : go->getComponents<Rigidbody>())
                if (!r->state_ && go->activeInHierarchy()) registerBody(*r);
            for (auto* c : go->getComponents<Collider>())
                if (!c->state_ && go->activeInHierarchy()) registerCollider(*c);
        }
    }

    // Forget components that went away without telling us.
    for (std::size_t i = 0; i < im.colliders.size();) {
        // The index stays put after an erase, because the next element has moved into its place.
        if (!im.colliders[i]->ref.get()) {
            im.takeOut(*im.colliders[i]);
            im.colliders.erase(im.colliders.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < im.bodies.size();) {
        if (!im.bodies[i]->ref.get()) {
            BodyState& bs = *im.bodies[i];
            // Colliders must let go of the body's state before it is freed.
            for (auto& cs : im.colliders)
                if (cs->body == &bs || cs->info.body == &bs) im.takeOut(*cs);
            im.removeBodyFromWorld(bs);
            im.bodies.erase(im.bodies.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    // Colliders: in or out, and rebuilt when their shape, trigger flag or body changed.
    for (auto& csp : im.colliders) {
        ColliderState& cs = *csp;
        Collider& c = *cs.raw;
        bool want = c.isActiveAndEnabled() && !c.isPendingDestroy();
        Rigidbody* rb = want ? c.attachedRigidbody() : nullptr;
        // Registering a body here is fine, since it appends to the body list while this loop walks
        // the colliders.
        BodyState* bs = rb ? rb->state_ : nullptr;
        if (rb && !bs) {
            // A body this world has not met yet (created before the world had physics).
            registerBody(*rb);
            bs = rb->state_;
        }
        if (!want) {
            if (cs.inWorld) im.takeOut(cs);
            continue;
        }
        ShapeKey key = shapeKeyOf(c);
        key.body = bs;
        if (bs && !key.trigger) {
            Transform& bt = rb->transform();
            Quaternion inv = Quaternion::inverse(bt.rotation());
            // The body's rotation is undone but not its scale, so the offset is in metres, as
            // Bullet needs it. Triggers leave this out: they have their own object and are simply
            // moved.
            key.relPos = inv * (c.transform().position() - bt.position());
            key.relRot = (inv * c.transform().rotation()).normalized();
        }
        if (cs.inWorld && key == cs.key) {
            // Parts of a body move with it in the simulation; objects of their own must be moved
            // here.
            if (!cs.partOfBody) {
                btTransform pose = shapePose(c, key);
                if (!(pose == cs.pose)) {
                    cs.pose = pose;
                    // A sleeping body may be resting on what just moved and would otherwise hang
                    // in the air.
                    im.wakeAll = true;
                    cs.object->setWorldTransform(pose);
                    cs.object->setInterpolationWorldTransform(pose);
                    // Refreshes the broadphase bounds, so a ray cast made before the next step
                    // finds the object at its new place.
                    im.world.updateSingleAabb(cs.object.get());
                }
            }
            continue;
        }
        // The old object must go before its shape is replaced below. This also resets the key, so
        // the new one is stored afterwards.
        if (cs.inWorld) im.takeOut(cs);
        cs.key = key;
        cs.shape = makeShape(key);
        // A solid collider on a body gets no Bullet object of its own. It joins the children, and
        // the body pass below builds it into the compound.
        if (bs && !key.trigger) {
            cs.partOfBody = true;
            cs.body = bs;
            bs->children.push_back(&cs);
            bs->dirty = true;
            cs.inWorld = true;
            continue;
        }
        cs.partOfBody = false;
        cs.body = nullptr;
        cs.info.kind = key.trigger ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static;
        // Null for static colliders; for a trigger it is the body it rides on, which lets
        // pairWanted() skip contacts between a body and its own trigger.
        cs.info.body = bs;
        cs.object = std::make_unique<btCollisionObject>();
        cs.object->setCollisionShape(cs.shape.get());
        cs.object->setUserPointer(&cs.info);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Contacts are still found and reported, but push nothing.
        if (key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        cs.object->setCollisionFlags(flags);
        cs.object->setFriction(c.friction);
        cs.object->setRestitution(c.bounciness);
        cs.object->setActivationState(DISABLE_DEACTIVATION);
        cs.pose = shapePose(c, key);
        cs.object->setWorldTransform(cs.pose);
        cs.object->setInterpolationWorldTransform(cs.pose);
        // The group masks admit every pair; Filter and pairWanted() make the actual choice.
        im.world.addCollisionObject(cs.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        cs.inWorld = true;
    }

    // Bodies: shape, settings, pose, forces.
    float dt = w.time().fixedDeltaTime > 0 ? w.time().fixedDeltaTime : 0.02f;
    for (auto& bsp : im.bodies) {
        BodyState& bs = *bsp;
        Rigidbody& rb = *bs.raw;
        bool active = rb.gameObject().activeInHierarchy() && !rb.isPendingDestroy();
        if (!active) {
            if (bs.inWorld) {
                im.removeBodyFromWorld(bs);
                // While out, the object may have been moved; forgetting the pose makes the body
                // start from its transform on return.
                bs.poseKnown = false;
            }
            continue;
        }
        Transform& t = rb.transform();
        bool kinematic = rb.isKinematic;
        // Bullet treats zero mass as immovable, so dynamic bodies keep a small minimum.
        float mass = std::max(rb.mass, 1e-4f);

        if (bs.dirty || !bs.body) {
            // The rebuild makes a new Bullet body, so the velocities are carried over; otherwise
            // adding a collider in flight would stop it dead.
            btVector3 oldV(0, 0, 0), oldW(0, 0, 0);
            if (bs.body) {
                oldV = bs.body->getLinearVelocity();
                oldW = bs.body->getAngularVelocity();
            }
            im.removeBodyFromWorld(bs);
            bs.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.children.size()));
            // Centre of mass: the volume-weighted centre of the solid shapes, or the set one.
            Vector3 com;
            float vol = 0;
            for (ColliderState* cs : bs.children) {
                // Centre of the child shape in the body's frame, in metres.
                Vector3 c = cs->key.relPos + cs->key.relRot * cs->key.offset;
                float v = shapeVolume(cs->key);
                com += c * v;
                vol += v;
            }
            // Volumes 1 at x = 0 and 3 at x = 4 give (0 + 12) / 4 = 3. With no volume the body's
            // origin is used.
            com = vol > 0 ? com / vol : Vector3{};
            // The set centre is in local units, so the scale turns it into metres like the
            // computed one.
            if (!rb.automaticCenterOfMass) com = Vector3::scale(rb.centerOfMass, absScale(t.lossyScale()));
            bs.com = com;
            for (std::size_t i = 0; i < bs.children.size(); ++i) {
                ColliderState* cs = bs.children[i];
                // Compound order equals children order. Contacts and ray hits report a compound
                // index, which is used to look up the collider.
                cs->childIndex = static_cast<int>(i);
                // Bullet takes a body's origin as its centre of mass, so the shapes are shifted by
                // -com and poses add it back.
                btTransform local =
                    makeTransform(cs->key.relPos + cs->key.relRot * cs->key.offset - com, cs->key.relRot);
                bs.compound->addChildShape(local, cs->shape.get());
            }
            btCollisionShape* shape = bs.compound.get();
            bs.direct = false;
            if (bs.children.size() == 1) {
                const btTransform& local = bs.compound->getChildTransform(0);
                // A single shape with no offset or turn needs no compound. Hits on it carry no
                // compound index, so readers fall back to the first child and check the direct
                // flag before asking for a child transform.
                if (local.getOrigin().length2() < 1e-12f && local.getRotation().getAngle() < 1e-5f) {
                    shape = bs.children[0]->shape.get();
                    bs.direct = true;
                }
            }
            if (bs.children.empty()) {
                // The body keeps the empty compound as its shape and touches nothing; the sphere
                // only supplies an inertia, without which torques could not turn it.
                if (!bs.placeholder) bs.placeholder = std::make_unique<btSphereShape>(0.5f);
            }
            btVector3 inertia(0, 0, 0);
            if (!kinematic) {
                if (bs.children.empty())
                    bs.placeholder->calculateLocalInertia(mass, inertia);
                else
                    shape->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0 : mass, nullptr, shape, inertia);
            // Bullet holds one friction and one restitution per object, so the first child speaks
            // for the whole body.
            ci.m_friction = bs.children.empty() ? 0.6f : bs.children[0]->raw->friction;
            ci.m_restitution = bs.children.empty() ? 0.0f : bs.children[0]->raw->bounciness;
            bs.body = std::make_unique<btRigidBody>(ci);
            bs.body->setUserPointer(&bs.info);
            bs.body->setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            bs.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
            // Stops addRigidBody() from replacing the body's own gravity with the world's.
            bs.body->setFlags(bs.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (kinematic)
                bs.body->setCollisionFlags(bs.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            btTransform pose = makeTransform(t.position() + t.rotation() * com, t.rotation());
            bs.body->setWorldTransform(pose);
            bs.body->setInterpolationWorldTransform(pose);
            if (!kinematic) {
                bs.body->setLinearVelocity(oldV);
                bs.body->setAngularVelocity(oldW);
            }
            bs.mass = kinematic ? 0 : mass;
            bs.kinematic = kinematic;
            // Values that do not match normal settings, so that the blocks below apply
            // constraints, drag and gravity to the new Bullet body.
            bs.constraints = -1;
            bs.drag = bs.angularDrag = -1;
            bs.appliedGravity = Vector3{1e9f, 0, 0};
            bs.dirty = false;
            // Marks the transform as already taken over, so the teleport test further down does
            // not fire for it.
            bs.lastPos = t.position();
            bs.lastRot = t.rotation();
            bs.poseKnown = true;
        }
        btRigidBody& body = *bs.body;

        if (kinematic != bs.kinematic || (!kinematic && mass != bs.mass)) {
            // Bullet classes a body as moving or not when it is added, so it leaves here and is
            // added again below with its new mass and flags.
            im.removeBodyFromWorld(bs);
            // Kinematic bodies drive contacts every step and never sleep.
            body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            body.activate(true);
            if (kinematic) {
                body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                body.setMassProps(0, btVector3(0, 0, 0));
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            } else {
                body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                btVector3 inertia(0, 0, 0);
                if (bs.children.empty())
                    bs.placeholder->calculateLocalInertia(mass, inertia);
                else
                    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
                body.setMassProps(mass, inertia);
                // Angular impulses later in this pass use the world inertia, which would otherwise
                // still be that of the old mass.
                body.updateInertiaTensor();
            }
            bs.kinematic = kinematic;
            bs.mass = kinematic ? 0 : mass;
            // Makes the next block set the axis factors again.
            bs.constraints = -1;
        }

        if (rb.constraints != bs.constraints) {
            int k = rb.constraints;
            // A factor of 0 freezes the axis: Bullet scales motion by it, and the velocity code
            // below multiplies by it as well.
            body.setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                           k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                           k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
            body.setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                            k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                            k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
            bs.constraints = k;
            body.activate(true);
        }

        // Drag as "v /= 1 + drag * dt" per step, in Bullet's damping terms.
        if (rb.drag != bs.drag || rb.angularDrag != bs.angularDrag) {
            // Bullet multiplies velocity by (1 - damping)^dt. For drag 2 and dt 0.02, f is 1 /
            // 1.04 = 0.9615, f^50 is 0.1407 and damping is 0.859; one step of that gives 0.9615
            // again.
            auto damping = [dt](float d) {
                if (d <= 0) return 0.0f;
                float f = 1.0f / (1.0f + d * dt);
                return std::clamp(1.0f - std::pow(f, 1.0f / dt), 0.0f, 1.0f);
            };
            body.setDamping(damping(rb.drag), damping(rb.angularDrag));
            body.activate(true);
            bs.drag = rb.drag;
            bs.angularDrag = rb.angularDrag;
        }
        Vector3 g = (rb.useGravity && !kinematic) ? gravity_ : Vector3{};
        if (g != bs.appliedGravity) {
            // A sleeping body would not notice the change otherwise.
            body.activate(true);
            body.setGravity(toBt(g));
            bs.appliedGravity = g;
        }

        // Pose: kinematic bodies follow their transform (or their move target); dynamic ones
        // are teleported when game code moved the transform since the last step.
        Vector3 pos = t.position();
        Quaternion rot = t.rotation();
        // A requested move takes priority over the transform, for position and rotation
        // separately.
        if (bs.hasMovePos) pos = bs.movePos;
        if (bs.hasMoveRot) rot = bs.moveRot;
        if (kinematic) {
            btTransform pose = makeTransform(pos + rot * bs.com, rot);
            // The interpolation transform is left alone on purpose of velocity: Bullet derives a
            // kinematic body's speed from the difference between the two, which lets it push what
            // it meets.
            body.setWorldTransform(pose);
            if (bs.inWorld) im.world.updateSingleAabb(&body);
            if (bs.hasMovePos || bs.hasMoveRot) {
                t.setPosition(pos);
                t.setRotation(rot);
            }
            // Where the body is now: a move back to where it was before it turned kinematic
            // must still teleport it once it is dynamic again.
            bs.lastPos = pos;
            bs.lastRot = rot;
            bs.poseKnown = true;
        } else if (!bs.poseKnown || bs.hasMovePos || bs.hasMoveRot || !nearlySame(pos, bs.lastPos) ||
                   !nearlySame(rot, bs.lastRot)) {
            btTransform pose = makeTransform(pos + rot * bs.com, rot);
            body.activate(true);
            body.setWorldTransform(pose);
            // Both transforms are set, so the jump is not taken for motion. The body keeps its
            // velocity.
            body.setInterpolationWorldTransform(pose);
            if (bs.inWorld) im.world.updateSingleAabb(&body);
            if (bs.hasMovePos || bs.hasMoveRot) {
                t.setPosition(pos);
                t.setRotation(rot);
            }
        }
        bs.hasMovePos = bs.hasMoveRot = false;

        if (!bs.inWorld) {
            im.world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            // Bullet stores gravity as a force scaled by mass. A mass change leaves g equal to
            // appliedGravity, so it is the re-adding that must refresh it.
            body.setGravity(toBt(g));
            bs.inWorld = true;
        }

        // Velocities and forces gathered since the last step.
        if (!kinematic) {
            Vector3 none;
            // Any pending input wakes the body first, since a sleeping one would ignore it.
            bool disturbed = rb.hasPendingVelocity_ || rb.hasPendingAngular_ || bs.force != none || bs.torque != none ||
                             bs.impulse != none || bs.angularImpulse != none || bs.velocityChange != none ||
                             bs.angularVelocityChange != none || bs.wakeRequested;
            if (disturbed) body.activate(true);
            // Set velocities go first and impulses are added on top. An impulse of 10 on mass 2
            // adds 5 to the speed.
            if (rb.hasPendingVelocity_) body.setLinearVelocity(toBt(rb.pendingVelocity_));
            if (rb.hasPendingAngular_) body.setAngularVelocity(toBt(rb.pendingAngular_));
            btVector3 lv = body.getLinearVelocity() + toBt(bs.impulse) * body.getInvMass() + toBt(bs.velocityChange);
            body.setLinearVelocity(lv * body.getLinearFactor());
            // The world inverse inertia turns an angular impulse into a change of spin, as the
            // inverse mass does for the linear one.
            btVector3 av = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * toBt(bs.angularImpulse) +
                           toBt(bs.angularVelocityChange);
            body.setAngularVelocity(av * body.getAngularFactor());
            // Forces stay in Bullet's accumulators until the next step, so a sync made for a query
            // does not lose them.
            body.applyCentralForce(toBt(bs.force));
            body.applyTorque(toBt(bs.torque));
            if (bs.sleepRequested) {  // the game's Sleep(): still, and out of the solver
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setActivationState(ISLAND_SLEEPING);
            }
        }
        // Clearing happens for kinematic bodies too, so forces given to them do not burst out once
        // they turn dynamic.
        bs.wakeRequested = bs.sleepRequested = false;
        rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
        bs.force = bs.torque = bs.impulse = bs.angularImpulse = Vector3{};
        bs.velocityChange = bs.angularVelocityChange = Vector3{};
    }

    // Triggers riding on bodies follow them; the body's own compound keeps its children.
    for (auto& csp : im.colliders) {
        ColliderState& cs = *csp;
        if (!cs.inWorld || cs.partOfBody || !cs.object) continue;
        // Tested after the body pass, because whether a body is in the simulation is settled
        // there.
        if (cs.info.body && !cs.info.body->inWorld) {
            // A trigger on a body that is out of the simulation stays out too.
            im.removeOwnObject(cs);
            cs.key = ShapeKey{};
        }
    }
}

void PhysicsWorld::fixedStep(World& w, float dt) {
    // A step of no length changes nothing and sends no messages.
    if (dt <= 0) return;
    Impl& im = *impl_;
    sync(w);
    // Checked after sync(), which may have just set the flag.
    if (im.wakeAll) {
        im.wakeAll = false;
        for (auto& bsp : im.bodies)
            if (bsp->inWorld && bsp->body && !bsp->kinematic) bsp->body->activate(true);
    }
    // Zero substeps makes Bullet advance by exactly dt in one step, without keeping leftover time
    // of its own.
    im.world.stepSimulation(dt, 0, dt);
    // Bounds as of the new poses, for ray casts until the next step.
    im.world.updateAabbs();

    // Poses back into the transforms.
    for (auto& bsp : im.bodies) {
        BodyState& bs = *bsp;
        if (!bs.inWorld || !bs.body) continue;
        Rigidbody& rb = *bs.raw;
        // Kinematic bodies follow their transform, so there is nothing to write back.
        if (bs.kinematic) continue;
        btRigidBody& body = *bs.body;
        // A sleeping body has not moved: its transform is as the last step left it.
        bs.sleeping = body.getActivationState() == ISLAND_SLEEPING;
        if (bs.sleeping) continue;
        btVector3 av = body.getAngularVelocity();
        float maxW = rb.maxAngularVelocity;
        // Scales the spin down to the limit while keeping its axis; zero or a negative limit means
        // no cap.
        if (maxW > 0 && av.length() > maxW) body.setAngularVelocity(av * (maxW / av.length()));
        const btTransform& pose = body.getWorldTransform();
        Quaternion rot = fromBt(pose.getRotation()).normalized();
        // Undoes the centre of mass shift that sync() applied to the pose.
        Vector3 pos = fromBt(pose.getOrigin()) - rot * bs.com;
        Transform& t = rb.transform();
        t.setPosition(pos);
        t.setRotation(rot);
        // Read back from the transform, not copied from pos, because the next sync compares
        // against what the transform returns after any parent conversion.
        bs.lastPos = t.position();
        bs.lastRot = t.rotation();
        bs.poseKnown = true;
    }

    // Contacts of this step: every touching point, then grouped by collider pair in key order.
    auto& found = im.found;
    found.clear();
    int manifolds = im.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* pm = im.dispatcher.getManifoldByIndexInternal(m);
        const ObjectInfo* i0 = infoOf(pm->getBody0());
        const ObjectInfo* i1 = infoOf(pm->getBody1());
        if (!i0 || !i1) continue;
        for (int p = 0; p < pm->getNumContacts(); ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            // Bullet keeps points that are merely near; those farther apart than the contact
            // offset do not count as touching.
            if (pt.getDistance() > kContactOffset) continue;
            auto colliderOf = [](const ObjectInfo* info, int index) -> ColliderState* {
                if (info->kind != ObjectInfo::Kind::Body) return info->collider;
                auto& ch = info->body->children;
                if (ch.empty()) return nullptr;
                // The index is the compound child. A shape used without a compound gives no valid
                // index and has one child, the first.
                return index >= 0 && index < static_cast<int>(ch.size()) ? ch[static_cast<std::size_t>(index)] : ch[0];
            };
            ColliderState* c0 = colliderOf(i0, pt.m_index0);
            ColliderState* c1 = colliderOf(i1, pt.m_index1);
            // A body without solid children has no collider to report.
            if (!c0 || !c1 || c0 == c1) continue;
            Collider* a = c0->raw;
            Collider* b = c1->raw;
            if (!a || !b || a->isDestroyed() || b->isDestroyed()) continue;
            FoundPoint f{{a->instanceId(), b->instanceId()}, c0, c1, fromBt(pt.getPositionWorldOnA()),
                         fromBt(pt.getPositionWorldOnB()), fromBt(pt.m_normalWorldOnB)};  // normal from b towards a
            // Lower id first. Swapping the sides also turns the normal round, so it still points
            // from b to a.
            if (f.key.a > f.key.b) {
                std::swap(f.key.a, f.key.b);
                std::swap(f.a, f.b);
                std::swap(f.pointA, f.pointB);
                f.normal = -f.normal;
            }
            found.push_back(f);
        }
    }
    // Stable: a pair's first point (and its points' order) is the order the manifolds gave.
    std::stable_sort(found.begin(), found.end(), [](const FoundPoint& x, const FoundPoint& y) { return x.key < y.key; });

    auto& now = im.next;
    now.clear();
    for (const FoundPoint& f : found) {
        // The points are sorted by key, so a new key means a new pair.
        if (now.empty() || !(now.back().key == f.key)) {
            PairRecord& rec = now.emplace_back();
            rec.key = f.key;
            rec.a = f.a;
            rec.b = f.b;
            // A solid part keeps its body in body, a riding trigger in info.body.
            BodyState* ba = f.a->partOfBody ? f.a->body : f.a->info.body;
            BodyState* bb = f.b->partOfBody ? f.b->body : f.b->info.body;
            Rigidbody* ra = ba ? ba->raw : nullptr;
            Rigidbody* rb = bb ? bb->raw : nullptr;
            // Recorded only when the body sits on another object; otherwise that object would
            // receive each message twice.
            if (ra && ra->gameObjectPtr() != f.a->raw->gameObjectPtr()) rec.aBody = ba;
            if (rb && rb->gameObjectPtr() != f.b->raw->gameObjectPtr()) rec.bBody = bb;
            rec.trigger = f.a->raw->isTrigger || f.b->raw->isTrigger;
            // Taken at the pair's first point, with the velocities after the step. A side without
            // a body counts as still.
            Vector3 va = ra ? ra->pointVelocity(f.pointA) : Vector3{};
            Vector3 vb = rb ? rb->pointVelocity(f.pointB) : Vector3{};
            rec.relativeVelocity = va - vb;
        }
        PairRecord& rec = now.back();
        // The reported point lies midway between the two surfaces.
        if (rec.pointCount < kMaxPoints) rec.points[rec.pointCount++] = {(f.pointA + f.pointB) * 0.5f, f.normal};
    }

    // Fills one of two reused Collision objects as seen from one side; for b, the velocity and
    // normals are reversed. The reference holds until the next delivery to the same side.
    auto collisionFor = [&im](const PairRecord& r, bool forA) -> const Collision& {
        Collision& c = forA ? im.collisionA : im.collisionB;
        const ColliderState* other = forA ? r.b : r.a;
        c.gameObject = objectOf(other);
        c.collider = other ? other->raw : nullptr;
        c.relativeVelocity = forA ? r.relativeVelocity : -r.relativeVelocity;
        c.contacts.assign(r.points, r.points + r.pointCount);
        if (!forA)
            for (auto& p : c.contacts) p.normal = -p.normal;
        return c;
    };
    enum class Phase { Enter, Stay, Exit };
    // Reads the record afresh after each send: a hook may take a collider out of the simulation.
    auto wake = [](const ColliderState* cs) {
        BodyState* bs = cs ? (cs->partOfBody ? cs->body : cs->info.body) : nullptr;
        if (bs && bs->body && !bs->kinematic && bs->body->getActivationState() == ISLAND_SLEEPING) {
            bs->body->activate(true);
            // The flag is cleared along with Bullet's state, so it does not claim sleep until the
            // next step updates it.
            bs->sleeping = false;
        }
    };
    // Sends one pair's message to both sides: the collider's object and, if different, its body's
    // object. Nothing is sent when either side is gone, so a destroyed collider causes no exit
    // message.
    auto deliver = [&](const PairRecord& r, Phase phase) {
        GameObject* a = objectOf(r.a);
        GameObject* b = objectOf(r.b);
        if (!a || !b) return;
        // Entering a trigger wakes a sleeping body, so the game can act on it.
        if (r.trigger && phase == Phase::Enter) {
            wake(r.a);
            wake(r.b);
        }
        GameObject* targetsA[2] = {a, objectOf(r.aBody)};
        GameObject* targetsB[2] = {b, objectOf(r.bBody)};
        if (r.trigger) {
            for (GameObject* t : targetsA) {
                if (!t) continue;
                if (phase == Phase::Enter)
                    t->sendTriggerEnter(*b);
                else if (phase == Phase::Stay)
                    t->sendTriggerStay(*b);
                else
                    t->sendTriggerExit(*b);
            }
            // A hook on the first side may have removed a collider; unregistering blanks it in
            // this very record, so the test sees it.
            if (!objectOf(r.b) || !objectOf(r.a)) return;
            for (GameObject* t : targetsB) {
                if (!t) continue;
                if (phase == Phase::Enter)
                    t->sendTriggerEnter(*a);
                else if (phase == Phase::Stay)
                    t->sendTriggerStay(*a);
                else
                    t->sendTriggerExit(*a);
            }
            return;
        }
        const Collision& ca = collisionFor(r, true);
        for (GameObject* t : targetsA) {
            if (!t) continue;
            if (phase == Phase::Enter)
                t->sendCollisionEnter(ca);
            else if (phase == Phase::Stay)
                t->sendCollisionStay(ca);
            else
                t->sendCollisionExit(ca);
        }
        // The same check as for triggers, before the second side's view is built from the record.
        if (!objectOf(r.b) || !objectOf(r.a)) return;
        const Collision& cb = collisionFor(r, false);
        for (GameObject* t : targetsB) {
            if (!t) continue;
            if (phase == Phase::Enter)
                t->sendCollisionEnter(cb);
            else if (phase == Phase::Stay)
                t->sendCollisionStay(cb);
            else
                t->sendCollisionExit(cb);
        }
    };

    // Both tables are sorted by key: one walk pairs last step's contacts with this step's.
    // Exits first (in key order), then enters and stays (in key order).
    auto& before = im.pairs;
    // Binary search, which relies on both tables being sorted by key. Null when the pair is
    // absent.
    auto findIn = [](const std::vector<PairRecord>& table, const PairKey& k) -> const PairRecord* {
        auto it = std::lower_bound(table.begin(), table.end(), k,
                                   [](const PairRecord& r, const PairKey& key) { return r.key < key; });
        return it != table.end() && it->key == k ? &*it : nullptr;
    };
    for (std::size_t i = 0; i < before.size(); ++i) {
        const PairRecord* match = findIn(now, before[i].key);
        // The same colliders, but one turned from trigger to solid or back: a new contact.
        if (!match || match->trigger != before[i].trigger) deliver(before[i], Phase::Exit);
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        const PairRecord* prev = findIn(before, now[i].key);
        // A pair whose trigger flag flipped got an exit above and gets an enter here.
        bool continuing = prev && prev->trigger == now[i].trigger;
        deliver(now[i], continuing ? Phase::Stay : Phase::Enter);
    }
    // This step's contacts become the reference for the next one, and the old table is kept as
    // scratch space. It must follow the deliveries, which read both.
    im.pairs.swap(im.next);
}

// --- queries ---------------------------------------------------------------------------------

namespace {

// Collects every hit along a ray instead of the nearest, with normals turned into world space.
struct AllHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a compound, Bullet puts the child index into this field; without shape info it is -1
        // and the reader falls back to the first child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), n});
        // Returning the hit's own fraction would shorten the ray and hide colliders behind it.
        return m_closestHitFraction;  // keep looking at everything
    }
};

// Whether a world point is inside a collider's shape (rays that start inside a collider pass
// through it, as players expect of a ground check from a body's centre).
bool containsPoint(const ColliderState& cs, const btTransform& shapeWorld, const Vector3& p) {
    Vector3 local = fromBt(shapeWorld.invXform(toBt(p)));
    const ShapeKey& k = cs.key;
    switch (static_cast<Collider::Kind>(k.kind)) {
        case Collider::Kind::Box:
            return std::fabs(local.x) <= k.half.x && std::fabs(local.y) <= k.half.y && std::fabs(local.z) <= k.half.z;
        case Collider::Kind::Sphere:
            return local.sqrMagnitude() <= k.half.x * k.half.x;
        case Collider::Kind::Capsule: {
            int ax = static_cast<int>(k.half.z);
            float seg = std::max(k.half.y - k.half.x, 0.0f);
            Vector3 q = local;
            // Nearest point on the capsule's core line. For radius 0.5 and half height 1 the line
            // reaches 0.5, so (0, 0.9, 0) is 0.4 away from it and inside.
            q[ax] = std::clamp(q[ax], -seg, seg);
            return (local - q).sqrMagnitude() <= k.half.x * k.half.x;
        }
    }
    return false;
}

}  // namespace

void PhysicsWorld::syncForQuery() {
    // Before the first sync there is no owner yet, so the current world is used.
    World* w = impl_->owner ? impl_->owner : World::currentPtr();
    if (!w) return;
    // Both stamps are needed, as one frame may hold several fixed steps. A transform moved after
    // this point is seen by queries from the next step or frame on.
    if (impl_->syncedFrame == w->time().frameCount && impl_->syncedFixedTime == w->time().fixedTime) return;
    sync(*w);
}

Transform* RaycastHit::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir = direction.normalized();
    // A normalized direction has length 1 or 0, so 0.5 separates them. Writing the distance test
    // as a negation also rejects NaN.
    if (dir.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return out;
    syncForQuery();
    // An infinite distance times a zero direction component would be NaN, so it is capped.
    float dist = std::min(maxDistance, 1e6f);
    btVector3 from = toBt(origin), to = toBt(origin + dir * dist);
    AllHits cb;
    impl_->world.rayTest(from, to, cb);
    for (auto& h : cb.hits) {
        const ObjectInfo* info = infoOf(h.object);
        if (!info) continue;
        const ColliderState* cs = nullptr;
        btTransform shapeWorld;
        if (info->kind == ObjectInfo::Kind::Body) {
            auto& ch = info->body->children;
            if (ch.empty()) continue;
            std::size_t idx =
                h.child >= 0 && h.child < static_cast<int>(ch.size()) ? static_cast<std::size_t>(h.child) : 0;
            cs = ch[idx];
            shapeWorld = h.object->getWorldTransform();
            // The child's own pose within the compound is needed for the inside test; a direct
            // shape has none.
            if (!info->body->direct)
                shapeWorld = shapeWorld * info->body->compound->getChildTransform(static_cast<int>(idx));
        } else {
            cs = info->collider;
            shapeWorld = h.object->getWorldTransform();
        }
        Collider* c = cs ? cs->ref.get() : nullptr;
        if (!c) continue;
        if (triggers == QueryTriggers::Ignore && c->isTrigger) continue;
        // Tests the origin against the hit collider only, so other parts of the same body can
        // still be hit.
        if (containsPoint(*cs, shapeWorld, origin)) continue;
        RaycastHit r;
        // Bullet gives the hit as a fraction of the ray: 0.25 of a ray of length 20 is a distance
        // of 5.
        r.distance = h.fraction * dist;
        r.point = origin + dir * r.distance;
        r.normal = fromBt(h.normal).normalized();
        r.collider = c;
        r.rigidbody = c->attachedRigidbody();
        r.gameObject = c->gameObjectPtr();
        out.push_back(r);
    }
    // Bullet reports hits in no useful order; raycast() relies on the nearest being first.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Takes the nearest hit from raycastAll() that is not on the ignored object or below it, so a
// character can cast from within its own colliders. On a miss hit is left untouched; it may be
// null when only the answer matters.
bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           QueryTriggers triggers, const GameObject* ignore) {
    for (const RaycastHit& h : raycastAll(origin, direction, maxDistance, triggers)) {
        if (ignore && h.gameObject &&
            (h.gameObject == ignore || h.gameObject->transform().isChildOf(&ignore->transform())))
            continue;
        if (hit) *hit = h;
        return true;
    }
    return false;
}

// Walks all registered colliders and measures to their world bounds, not to the exact shape.
// Colliders that are out of the simulation, such as disabled ones, are skipped.
std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius, QueryTriggers triggers) {
    std::vector<Collider*> out;
    syncForQuery();
    for (auto& cs : impl_->colliders) {
        Collider* c = cs->ref.get();
        if (!c || !cs->inWorld) continue;
        if (triggers == QueryTriggers::Ignore && c->isTrigger) continue;
        Vector3 p = c->closestPointOnBounds(center);
        if ((p - center).sqrMagnitude() <= radius * radius) out.push_back(c);
    }
    return out;
}

// --- Physics ----------------------------------------------------------------------------------

namespace {
// Null without a current world or without physics in it; the functions below then return a neutral
// result.
PhysicsWorld* currentPhysics() {
    World* w = World::currentPtr();
    return w ? w->get<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryTriggers triggers) {
    // Without physics this reads as a miss.
    PhysicsWorld* p = currentPhysics();
    return p && p->raycast(origin, direction, maxDistance, nullptr, triggers);
}
bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      QueryTriggers triggers) {
    PhysicsWorld* p = currentPhysics();
    return p && p->raycast(origin, direction, maxDistance, &hit, triggers);
}
std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance) {
    PhysicsWorld* p = currentPhysics();
    return p ? p->raycastAll(origin, direction, maxDistance) : std::vector<RaycastHit>{};
}
std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius) {
    PhysicsWorld* p = currentPhysics();
    return p ? p->overlapSphere(center, radius) : std::vector<Collider*>{};
}
Vector3 Physics::gravity() {
    PhysicsWorld* p = currentPhysics();
    // Falls back to ordinary earth gravity, so callers that compute with it still get a usable
    // value.
    return p ? p->gravity() : Vector3{0, -9.81f, 0};
}
void Physics::setGravity(const Vector3& g) {
    // Has no effect when there is no physics to hold the value.
    if (PhysicsWorld* p = currentPhysics()) p->setGravity(g);
}
float Physics::waterLevel() {
    World* w = World::currentPtr();
    PhysicsWorld* p = currentPhysics();
    // Zero stands in when there is no world or no physics.
    return p && w ? p->waterLevel(*w) : 0.0f;
}

}  // namespace engine
