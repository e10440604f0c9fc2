/*
 * Independent scene behaviours that answer physics contacts by changing motion, the time scale or
 * which objects are shown. They meet only through global state: three of them write the time
 * scale, where the last write wins, and ZeroGravity sets the GameManager flag down that
 * CargoLoader reads and clears. Delayed steps go through invoke with a method name that bind also
 * registers, so the two strings must agree; CollapsingBridge uses a coroutine instead. The lookup
 * helpers give null for a missing list entry or camera, and headings are brought into 0 to 360
 * before they are compared.
 */
#include "game/hazards/Zones.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

// The cast is not checked at run time, so it relies on rigidbodyOf handing back a Rigidbody or
// null; callers test for null.
engine::Rigidbody* body(engine::GameObject* go) { return static_cast<engine::Rigidbody*>(game::rigidbodyOf(go)); }

engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t k) {
    return k < list.size() ? list[k].get() : nullptr;
}

float yawOf(const engine::Transform& t) {
    // fmod keeps the sign of its input, so 370 gives 10 but -10 stays -10 and needs the 360 added
    // to become 350. A tiny negative angle can round up to 360 itself, which alongAxis still
    // accepts.
    float y = std::fmod(t.eulerAngles().y, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

// Pitch and roll are set to zero along with the new heading. The angle is written in local space,
// whereas yawOf reads the world angle; the two agree only while no parent is rotated.
void setYaw(engine::Transform& t, float yaw) { t.setLocalEulerAngles({0, yaw, 0}); }

// The stunt camera under "0A".
engine::GameObject* stuntCamera() {
    engine::GameObject* holder = game::findObject("0A");
    engine::Transform* cam = holder ? holder->transform().find("CameraX") : nullptr;
    return cam ? &cam->gameObject() : nullptr;
}

}  // namespace

// --- slow motion ---------------------------------------------------------------------------

void SlowMotionZone::bind(engine::TypeBuilder<SlowMotionZone>& t) {
    t.method("RESUME_TIME", &SlowMotionZone::RESUME_TIME);
}

void SlowMotionZone::onTriggerEnter(engine::GameObject& other) {
    // Only the jet ski slows time, but the exit handler has no tag test, so whatever leaves the
    // zone schedules the return to normal speed.
    if (other.compareTag("JET")) game::setTimeScale(0.2f);
}

// The delay runs on game time, so it is 1.75 s of real time at 0.2 and waits out a frozen dialog.
void SlowMotionZone::onTriggerExit(engine::GameObject&) { invoke("RESUME_TIME", 0.35f); }

void SlowMotionZone::RESUME_TIME() { game::setTimeScale(1); }

// --- stunt jump ----------------------------------------------------------------------------

void DomeStuntJump::bind(engine::TypeBuilder<DomeStuntJump>& t) {
    t.field("jetski", &DomeStuntJump::jetski);
    t.field("b_coll_on", &DomeStuntJump::b_coll_on);
    t.field("b_coll_on2", &DomeStuntJump::b_coll_on2);
    t.field("height", &DomeStuntJump::height);
    t.method("ROTX", &DomeStuntJump::ROTX);
    t.method("RESUME_TIME", &DomeStuntJump::RESUME_TIME);
    t.method("cam_fo0", &DomeStuntJump::cam_fo0);
}

void DomeStuntJump::start() {
    // A jet ski found by name replaces the reference set in the scene; when the search fails, that
    // reference stays.
    if (engine::GameObject* j = game::findObject("JETSKI")) jetski = engine::Ref<engine::GameObject>(j);
}

void DomeStuntJump::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("JET")) return;
    game::setActive(stuntCamera(), true);
    // Arms the first half of update. ROTX follows after a very short delay rather than inside the
    // physics callback.
    b_coll_on = true;
    invoke("ROTX", 0.003f);
}

// Nothing in this class slows time; the reset ends a slowdown set elsewhere, such as by
// SlowMotionZone.
void DomeStuntJump::onTriggerExit(engine::GameObject&) { invoke("RESUME_TIME", 0.35f); }

void DomeStuntJump::setTilesPassable(bool on) {
    // Covers Tile1 to Tile4. A box collider set as a trigger still reports overlaps but no longer
    // blocks the craft. Tiles that are absent or have no box collider are skipped.
    for (int n = 1; n <= 4; ++n)
        if (engine::GameObject* tile = game::findObject("Tile" + std::to_string(n)))
            if (auto* box = tile->getComponent<engine::BoxCollider>()) box->setTrigger(on);
}

void DomeStuntJump::ROTX() {
    setTilesPassable(true);
    if (engine::GameObject* j = jetski.get())
        engine::Tween::rotateTo(*j, engine::TweenArgs().setX(43).setTime(1.5f).setEase("linear").setLocal());
}

// Works as a two-step latch: b_coll_on waits for the craft to drop below height, then hands over
// to b_coll_on2, which waits for it to rise above. Each step runs once per entry. Both compare
// strictly, so a craft exactly at height changes nothing.
void DomeStuntJump::update() {
    engine::GameObject* j = jetski.get();
    if (!j) return;
    const engine::Vector3 p = j->transform().position();
    if (b_coll_on && p.y < height) {
        if (engine::GameObject* dome = game::findObject("Dome")) {
            const engine::Vector3 d = dome->transform().position();
            // Only x and z follow the craft. The dome keeps its own y, since the height line is
            // set relative to its top.
            dome->transform().setPosition({p.x, d.y, p.z});
        }
        b_coll_on = false;
        b_coll_on2 = true;
    }
    if (b_coll_on2 && p.y > height) {
        b_coll_on2 = false;
        setTilesPassable(false);
        invoke("cam_fo0", 1);
    }
}

void DomeStuntJump::RESUME_TIME() { game::setTimeScale(1); }

void DomeStuntJump::cam_fo0() { game::setActive(stuntCamera(), false); }

// --- boost and slow pads -------------------------------------------------------------------

void BoostAndSlowPads::bind(engine::TypeBuilder<BoostAndSlowPads>& t) {
    t.field("speed", &BoostAndSlowPads::speed);
    t.method("wait", &BoostAndSlowPads::wait);
}

// Expects a heading already in 0 to 360, as yawOf gives: 355 passes, but the same direction
// written as -5 would not. Both ends of each band count, so 100 passes and 101 does not.
bool BoostAndSlowPads::alongAxis(float yaw) {
    return (yaw >= 0 && yaw <= 10) || (yaw >= 80 && yaw <= 100) || (yaw >= 170 && yaw <= 190) ||
           (yaw >= 260 && yaw <= 280) || (yaw >= 350 && yaw <= 360);
}

void BoostAndSlowPads::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("force")) return;
    // This push goes along the craft's own right axis at any heading, unlike the far stronger
    // forward push in onTriggerEnter, which needs alongAxis.
    if (engine::Rigidbody* rb = body(gameObjectPtr())) rb->addForce(transform().right() * 40000.0f);
}

void BoostAndSlowPads::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("force")) {
        const float yaw = yawOf(transform());
        engine::Log::debug("force", "dvnjvn " + std::to_string(yaw));
        if (alongAxis(yaw)) {
            // These branches only choose a log line; each heading that alongAxis accepts gets the
            // same push.
            if (yaw >= 350)
                engine::Log::debug("force", "okkd");
            else if (yaw <= 10)
                engine::Log::debug("force", "okkd1");
            if (engine::Rigidbody* rb = body(gameObjectPtr())) rb->addForce(transform().forward() * 800000.0f);
        }
    }
    if (other.compareTag("slow")) {
        game::setTimeScale(0.1f);
        // The delay runs on game time, so at a scale of 0.1 it lasts about 3.5 s of real time.
        invoke("wait", 0.35f);
    }
}

void BoostAndSlowPads::wait() {
    game::setTimeScale(1);
    // Writing the heading back through setYaw keeps the direction and levels the craft, because
    // pitch and roll become 0.
    if (gm().i_CurrentLevel == 1) setYaw(transform(), transform().localEulerAngles().y);
}

// --- zero gravity --------------------------------------------------------------------------

void ZeroGravity::bind(engine::TypeBuilder<ZeroGravity>& t) {
    t.field("player", &ZeroGravity::player);
    t.field("camer", &ZeroGravity::camer);
    t.field("coll", &ZeroGravity::coll);
    t.field("coll1", &ZeroGravity::coll1);
    t.field("coll2", &ZeroGravity::coll2);
    t.field("coll3", &ZeroGravity::coll3);
    t.field("use", &ZeroGravity::use);
    t.field("check", &ZeroGravity::check);
    t.field("i", &ZeroGravity::i);
    t.method("wait", &ZeroGravity::wait);
}

// Shared by both zones; useIndex picks the entry of use that the matching exit tag hides again, 0
// for force and force1, 1 for force2 and force3. Without a rigidbody the objects are still
// switched on.
void ZeroGravity::weightless(engine::GameObject* shown, int useIndex) {
    engine::Rigidbody* rb = body(player.get());
    if (rb) rb->setUseGravity(false);
    game::setActive(shown, true);
    if (rb) {
        rb->setAngularDrag(0.05f);
        // The torque turns about this object's forward axis and is scaled by the frame time: a
        // 0.02 s step gives 15000 * 0.02 = 300.
        rb->addTorque(transform().forward() * (15000.0f * world().time().deltaTime));
    }
    game::setActive(camer.get(), true);
    game::setActive(at(use, static_cast<std::size_t>(useIndex)), true);
}

// Counterpart of weightless for both exits. Clearing the constraints lets the body move and turn
// on all axes again.
void ZeroGravity::weighty() {
    if (engine::Rigidbody* rb = body(player.get())) {
        rb->setMass(1000);
        rb->setUseGravity(true);
        rb->setConstraints(engine::RigidbodyConstraints::None);
    }
    game::setActive(camer.get(), false);
}

void ZeroGravity::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("force")) {
        weightless(coll.get(), 0);
    } else if (other.compareTag("force2")) {
        weightless(coll2.get(), 1);
    } else if (other.compareTag("force1")) {
        game::setActive(coll1.get(), false);
        game::setActive(coll.get(), false);
        weighty();
        game::setActive(at(use, 0), false);
    } else if (other.compareTag("force3")) {
        // CargoLoader reads this flag too: while it is set, a stay in a trigger tagged up, down or
        // up1 can swap the load.
        gm().down = true;
        game::setActive(coll3.get(), false);
        game::setActive(coll2.get(), false);
        weighty();
        game::setActive(at(use, 1), false);
    }
}

void ZeroGravity::wait() { game::setActive(camer.get(), false); }

// --- tow joint -----------------------------------------------------------------------------

void TowHitch::bind(engine::TypeBuilder<TowHitch>& t) {
    t.field("player", &TowHitch::player);
    t.field("plane", &TowHitch::plane);
    t.field("plan1", &TowHitch::plan1);
    t.field("coll", &TowHitch::coll);
    t.field("indicate", &TowHitch::indicate);
    t.field("map", &TowHitch::map);
    t.field("mapioc", &TowHitch::mapioc);
    t.field("cam1", &TowHitch::cam1);
    t.field("cam", &TowHitch::cam);
    t.field("brake", &TowHitch::brake);
    t.field("brake1", &TowHitch::brake1);
    t.method("wait", &TowHitch::wait);
}

void TowHitch::onTriggerStay(engine::GameObject& other) {
    if (!other.compareTag("joint")) return;
    game::setActive(indicate.get(), false);
    gm().i = 3;
    // A kinematic body is not moved by forces, so the craft holds still while the objects are
    // swapped; wait releases it a second later.
    game::setKinematic(player.get(), true);
    game::setActive(cam1.get(), false);
    game::setActive(plane.get(), false);
    game::setActive(coll.get(), false);
    game::setActive(plan1.get(), true);
    // Scale 0 makes brake vanish while it stays active, and brake1 appears in its place at 0.8.
    game::setLocalScale(brake.get(), 0);
    game::setLocalScale(brake1.get(), 0.8f);
    if (engine::GameObject* c = cam.get())
        if (auto* follow = c->getComponent<engine::FollowCamera>()) {
            follow->distance = 25;
            follow->height = 9;
        }
    invoke("wait", 1);
}

void TowHitch::wait() {
    game::setActive(map.get(), true);
    game::setActive(mapioc.get(), true);
    game::setKinematic(player.get(), false);
}

// --- the load on the lift ------------------------------------------------------------------

void CargoLoader::bind(engine::TypeBuilder<CargoLoader>& t) {
    t.field("loads", &CargoLoader::loads);
    t.field("up1", &CargoLoader::up1);
    t.field("check", &CargoLoader::check);
    t.field("check1", &CargoLoader::check1);
    t.field("check2", &CargoLoader::check2);
    t.method("Unhide", &CargoLoader::Unhide);
}

void CargoLoader::onTriggerStay(engine::GameObject& other) {
    // g is a reference, so each test sees the flags that Unhide has just cleared, and one call
    // does at most one swap. With up raised the tag does not matter and the checks act as a queue:
    // the first raise runs the first block, the next the second, the third the last. With down
    // set, the tag picks the block and it may run again.
    const GameManager& g = gm();
    if ((other.compareTag("up") && g.down) || (g.up && !check)) {
        engine::Log::debug("load", "okk11");
        game::setActive(at(loads, 0), false);
        game::setActive(at(loads, 1), true);
        check = true;
        Unhide();
    }
    if ((other.compareTag("down") && g.down) || (g.up && !check1)) {
        engine::Log::debug("load", "okk1");
        game::setActive(at(loads, 1), false);
        game::setActive(at(loads, 2), true);
        check1 = true;
        Unhide();
    }
    if ((other.compareTag("up1") && g.down) || (g.up && !check2)) {
        engine::Log::debug("load", "okk");
        game::setActive(at(loads, 3), false);
        game::setActive(at(loads, 1), true);
        check2 = true;
        Unhide();
    }
}

void CargoLoader::Unhide() {
    engine::Log::debug("load", "ndjdnv");
    // The win component is reached by its registered name and method name, so a rename there must
    // be repeated here.
    if (engine::Component* win = gameObject().getComponent("GameWin")) win->call("unhide1");
    // At 0.05 units a second the move is slow: a lift one unit away from 0.1 needs 20 s.
    if (engine::GameObject* lift = up1.get())
        engine::Tween::moveTo(*lift, engine::TweenArgs().setY(0.1f).setSpeed(0.05f).setEase("linear").setLocal());
    // Clearing both flags uses up the request; otherwise the next stay callback would run another
    // swap.
    gm().up = false;
    gm().down = false;
}

// --- water and land, splash, spin and turn pads --------------------------------------------

void SurfaceEffectSwitch::bind(engine::TypeBuilder<SurfaceEffectSwitch>& t) {
    t.field("trye", &SurfaceEffectSwitch::trye);
}

void SurfaceEffectSwitch::onTriggerStay(engine::GameObject& other) {
    const bool water = other.compareTag("water");
    // Other tags leave the last surface in force, so the effects do not flicker when the craft
    // touches something else.
    if (!water && !other.compareTag("terrain")) return;
    gm().water = water;
    // The comparison turns on one half of the list and turns off the other. On water, k = 5 gives
    // true == true, so on; on land it gives true == false, so off, while k = 1 gives false ==
    // false and goes on.
    for (std::size_t k = 0; k < 8; ++k) game::setMeshesEnabled(at(trye, k), (k >= 4) == water);
}

void WaterSplash::bind(engine::TypeBuilder<WaterSplash>& t) {
    t.field("effect", &WaterSplash::effect);
    t.field("boat", &WaterSplash::boat);
}

void WaterSplash::onCollisionEnter(const engine::Collision& c) {
    // The water is recognised by its exact object name, not by a tag, so renaming it in a scene
    // silences the splash.
    if (!c.gameObject || c.gameObject->name() != "WaterProNighttime") return;
    game::playAudio(boat.get());
    engine::GameObject* fx = effect.get();
    // The sound has already played by now; only the visual needs both an effect and a contact
    // point.
    if (!fx || c.contacts.empty()) return;
    if (engine::GameObject* copy = world().instantiate(*fx)) {
        copy->transform().setPosition(c.contacts.front().point);
        copy->transform().setRotation(engine::Quaternion::identity());
    }
}

void JumpPadSpin::onCollisionEnter(const engine::Collision& c) {
    // Sets the spin rather than adding to it, so turning about x and z stops.
    if (c.gameObject && c.gameObject->compareTag("jump")) game::setAngularVelocity(gameObjectPtr(), {0, 20, 0});
}

void TurnPadSnap::bind(engine::TypeBuilder<TurnPadSnap>& t) { t.field("speed", &TurnPadSnap::speed); }

void TurnPadSnap::onCollisionStay(const engine::Collision& c) {
    if (!c.gameObject) return;
    engine::Transform& t = transform();
    if (c.gameObject->compareTag("move")) {
        if (yawOf(t) > 90) setYaw(t, 90);
        // The heading is read again because the line above may have changed it, so this test rests
        // on the angle read back after that snap. A heading of 60 skips the first test and becomes
        // 0 here.
        if (yawOf(t) < 90) setYaw(t, 0);
    } else if (c.gameObject->compareTag("win")) {
        const float yaw = yawOf(t);
        // Headings from 90 to 120 are left alone; 45 becomes 90 and 150 becomes 0.
        if (yaw < 90)
            setYaw(t, 90);
        else if (yaw > 120)
            setYaw(t, 0);
    }
}

// --- collapsing bridge ---------------------------------------------------------------------

void CollapsingBridge::bind(engine::TypeBuilder<CollapsingBridge>& t) {
    t.field("BrigdePart", &CollapsingBridge::BrigdePart);
    t.field("timer", &CollapsingBridge::timer);
    t.field("waring", &CollapsingBridge::waring);
    t.field("time", &CollapsingBridge::time);
    t.method("wait", &CollapsingBridge::wait);
}

void CollapsingBridge::start() {
    // Drops whatever the scene put in the list and refills it from the children, so child order is
    // the order in which the planks fall.
    BrigdePart.clear();
    for (engine::Transform* child : transform().children()) BrigdePart.emplace_back(&child->gameObject());
}

void CollapsingBridge::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("myCar")) startSequence(collapse());
}

engine::Sequence CollapsingBridge::collapse() {
    // Overrides a value set in the scene, so each run starts at 0.35 s a plank.
    timer = 0.35f;
    while (!BrigdePart.empty()) {
        // The plank starts to fall here and turns passable one timer later, just before the next
        // is released: the first goes at 0 s, the second at 0.35 s, the third at 0.7 s.
        game::setKinematic(BrigdePart.front().get(), false);
        co_await engine::seconds(timer);
        // The list is a member and may change while the sequence sleeps; front() on an empty
        // vector is undefined.
        if (BrigdePart.empty()) co_return;
        if (engine::GameObject* plank = BrigdePart.front().get())
            if (auto* box = plank->getComponent<engine::BoxCollider>()) box->setTrigger(true);
        // The last plank stays, so the steps keep repeating on it.
        if (BrigdePart.size() > 1) BrigdePart.erase(BrigdePart.begin());
    }
}

void CollapsingBridge::wait() { game::setActive(waring.get(), false); }
