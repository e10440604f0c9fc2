/*
 * Compares the craft's distance and heading with the berth each frame, fills the bar while both
 * fit, and at full calls hide, which clears the HUD and runs levelStep. That step depends on the
 * level and, in levels 6 to 10, on the count kept in GameManager: it schedules either `wait`,
 * which hands over to level completion, or `unhide`, which brings the HUD back, releases the craft
 * and prepares the next stage. Between hide and unhide, completed_ keeps the bar from filling
 * again. The other bound methods work without the bar.
 */
#include "game/missions/ParkingGoal.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/missions/Heading.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void win() {
    gm().gamewin = true;
    gm().AddBonusSeconds(5);
}

// Position and rotation are relative to the parent, and pitch and roll are reset to 0.
void place(engine::GameObject* go, const engine::Vector3& local, float yaw) {
    if (!go) return;
    go->transform().setLocalPosition(local);
    go->transform().setLocalRotation(engine::Quaternion::euler(0, yaw, 0));
}

float yawOf(const engine::GameObject& go) { return go.transform().eulerAngles().y; }

}  // namespace

void ParkingGoal::bind(engine::TypeBuilder<ParkingGoal>& t) {
    t.field("speed", &ParkingGoal::speed);
    t.field("bar", &ParkingGoal::bar);
    t.field("filling", &ParkingGoal::filling);
    t.field("player", &ParkingGoal::player);
    t.field("map", &ParkingGoal::map);
    t.field("cambtn", &ParkingGoal::cambtn);
    t.field("refers", &ParkingGoal::refers);
    t.field("camers", &ParkingGoal::camers);
    t.field("anim", &ParkingGoal::anim);
    t.field("points", &ParkingGoal::points);
    t.field("controls", &ParkingGoal::controls);
    t.field("increse", &ParkingGoal::increse);
    t.field("zDist", &ParkingGoal::zDist);
    t.field("y_euler", &ParkingGoal::y_euler);
    t.field("check1", &ParkingGoal::check1);
    t.method("hide", &ParkingGoal::hide);
    t.method("unhide", &ParkingGoal::unhide);
    // `wait` and `unhide` are also passed to invoke as strings, so a rename has to change the
    // binding and those calls together.
    t.method("wait", &ParkingGoal::wait);
    t.method("wait1", &ParkingGoal::wait1);
    t.method("wait2", &ParkingGoal::wait2);
    t.method("complete", &ParkingGoal::complete);
    t.method("free", &ParkingGoal::free);
    t.method("free1", &ParkingGoal::free1);
    t.method("free2", &ParkingGoal::free2);
}

void ParkingGoal::start() {
    speed = 0.5f;
    check1 = false;
}

// The completion test reads progress back from the sprite, not from increse, so without a clipped
// sprite the result stays 0 and the bar never counts as full.
float ParkingGoal::fill() const {
    engine::GameObject* f = filling.get();
    auto* sprite = f ? f->getComponent<engine::ClippedSprite>() : nullptr;
    return sprite ? sprite->clipRect.width : 0.0f;
}

void ParkingGoal::setFill(float width) {
    engine::GameObject* f = filling.get();
    if (auto* sprite = f ? f->getComponent<engine::ClippedSprite>() : nullptr)
        sprite->setClipRect(engine::Rect{0, 0, width, 1});
}

bool ParkingGoal::barShown() const {
    engine::GameObject* b = bar.get();
    return b && b->activeSelf();
}

void ParkingGoal::showBar(bool on) { game::setActive(bar.get(), on); }

void ParkingGoal::update() {
    engine::GameObject* craft = player.get();
    if (!craft) return;
    GameManager& g = gm();
    const float dt = world().time().deltaTime;

    zDist = engine::Vector3::distance(craft->transform().position(), transform().position());
    y_euler = game::headingDifference(yawOf(*craft), yawOf(gameObject()));

    // This runs before the completed_ test, so even after completion a distance of 5 or more
    // clears the win flag.
    if (zDist >= 5) {
        g.gamewin = false;
        showBar(false);
        increse = 0;
    }
    if (g.i_CurrentLevel < 1) return;
    // Completed: the craft is frozen on the spot and the HUD stays hidden until the next stage.
    if (completed_) return;
    // Between 2 and 5 units the bar keeps the state it had when the craft left the circle.
    if (zDist < -2 || zDist > 2) return;

    showBar(true);
    // Below 0.5 the accumulator grows here and again in the heading branch, so twice per frame.
    // The bar is full at increse 2, because the width shown is half of it. At speed 0.5 that takes
    // about 3.5 seconds: 0.5 s to reach 0.5 at double rate, then 3 s for the other 1.5.
    if (increse < 0.5f) {
        increse += speed * dt;
        setFill(increse);
    }
    if (game::inHeadingWindow(g.i_CurrentLevel, y_euler)) {
        showBar(true);
        increse += speed * dt;
        setFill(increse * 0.5f);
    } else {
        // A wrong heading hides the bar, and the hidden bar makes the last test of this method
        // zero increse, so turning out of the window loses all progress.
        g.gamewin = false;
        showBar(false);
    }
    if (barShown() && fill() >= 1) {
        // Freezing comes first: a craft that drifted 5 units away would lose the win flag that
        // hide may be about to set.
        game::setKinematic(craft, true);
        hide();
        completed_ = true;
    }
    // Also reached right after completion, since hide switches the bar off; the next stage
    // therefore starts from 0.
    if (!barShown()) {
        showBar(false);
        increse = 0;
    }
}

// --- completion ---------------------------------------------------------------------------------

void ParkingGoal::hide() {
    showBar(false);
    game::setActive(map.get(), false);
    for (std::size_t k = 0; k < 3; ++k) game::setLocalScale(at(controls, k), 0);
    game::setActive(refers.get(), false);
    game::setActive(cambtn.get(), false);
    game::setLocalScale(at(controls, 3), 0);
    game::setHudItemShown("TimerText", false, false);
    game::setHudItemShown("TimerBg", false, false);
    game::setHudItemShown("PauseBtn", false, false);
    levelStep();
}

void ParkingGoal::levelStep() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    engine::GameObject* scene = at(anim, 0);
    engine::GameObject* stage = at(points, 0);

    if (level == 1 || level == 2 || level == 3 || (level >= 11 && level <= 15)) {
        // These levels have a single completion, so check1 stops a second call from crediting the
        // bonus again. Levels 6 to 10 pass through here once per stage and so do not test it.
        if (check1) return;
        check1 = true;
        if (level == 1) {
            win();
            game::setActive(stage, false);
            game::setActive(scene, true);
        } else if (level == 2) {
            win();
            place(scene, {194.1f, 78.183f, -197.3f}, 3);
            place(at(camers, 0), {11.57f, 2.86f, 2.2f}, 236);
            game::setActive(scene, true);
        } else if (level == 3) {
            game::setActive(stage, false);
            win();
            place(scene, {320.88f, 78.183f, 88.92f}, -251);
            game::setActive(scene, true);
        } else {
            // Levels 11 to 15 credit seven seconds and leave the win flag to the dialog.
            g.AddBonusSeconds(7);
            invoke("wait", 5.0f);
            return;
        }
        invoke("wait", 3.0f);
        return;
    }
    if (level < 6 || level > 10) return;

    game::setAudioPaused(true);
    check1 = true;
    // count tells which stage was just finished. Levels 6 and 7 go on after count 1, levels 8 and
    // 9 after 1 and 2, level 10 after 1 to 3; with another value the stage is the last. In level
    // 8, for example, counts 1 and 2 lead to unhide and count 3 to win and `wait`.
    const int count = g.count;
    bool last = false;
    if (level <= 7)
        last = count != 1;
    else if (level <= 9)
        last = count != 1 && count != 2;
    else
        last = count != 1 && count != 2 && count != 3;
    const bool dropsStage = level == 6 || level == 8 || (level == 10 && (count == 1 || count == 2));
    // The old stage object goes before the scene is shown; in level 10 it stays on at count 3 and
    // at the last stage.
    if (dropsStage) game::setActive(stage, false);
    if (last) win();
    game::setActive(scene, true);
    if (last)
        invoke("wait", 3.0f);
    else
        invoke("unhide", count == 1 ? 3.0f : 2.0f);
}

// Runs when the short scene ends. The HUD and craft are restored even if no next stage follows, so
// the part after the `next` block must undo what hide and the freeze did.
void ParkingGoal::unhide() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    completed_ = false;
    // Kept because g.count is overwritten below, while the level 10 test for points[2] still needs
    // the old value.
    const int was = g.count;
    bool next = level >= 6 && level <= 9;
    if (level == 10) next = was >= 1 && was <= 3;
    if (next) {
        game::setAudioPaused(false);
        if (level == 6 || level == 7)
            g.count = 2;
        else if (level == 8 || level == 9)
            g.count = was == 1 ? 2 : 3;
        else
            g.count = was + 1;
        // The scene object is switched off so that levelStep can activate it again at the next
        // completion.
        game::setActive(at(anim, 0), false);
        if (level == 6 || level == 8 || (level == 10 && was == 1)) game::setActive(at(points, 2), true);
        game::setActive(at(points, 1), true);
        g.AddBonusSeconds(5);
        if (engine::GameObject* old = at(points, 3)) world().destroy(old);
    }
    game::setActive(map.get(), true);
    game::setLocalScale(at(controls, 0), 1);
    game::setLocalScale(at(controls, 1), 1);
    game::setLocalScale(at(controls, 2), 1.25f);
    game::setLocalScale(at(controls, 3), 1.25f);
    game::setHudItemShown("TimerText", true, false);
    game::setHudItemShown("TimerBg", true, false);
    game::setHudItemShown("PauseBtn", true, true);
    game::setKinematic(player.get(), false);
}

void ParkingGoal::wait() { game::completionHandOver(); }

// The check1 read here belongs to GameManager. When the game is over, out of time or paused, a
// value of 1 shows the time-over dialog instead; other values become 2 and the level is still won.
void ParkingGoal::complete() {
    GameManager& g = gm();
    engine::GameObject* gamePlay = game::findObject("GamePlay");
    if (g.gameover || g.time || g.pause) {
        if (g.check1 == 1) {
            g.time = true;
            if (gamePlay) gamePlay->sendMessage("ShowTimeOver");
            return;
        }
        g.check1 = 2;
    }
    g.gamewin = true;
    if (gamePlay) gamePlay->sendMessage("ShowLevelCompleteDialog");
}

// Unlike complete, this does nothing at all when the game is over, out of time or paused.
void ParkingGoal::wait1() {
    GameManager& g = gm();
    if (g.gameover || g.time || g.pause) return;
    g.gamewin = true;
    if (engine::GameObject* gamePlay = game::findObject("GamePlay")) gamePlay->sendMessage("ShowLevelCompleteDialog");
}

void ParkingGoal::wait2() { wait1(); }

// The three free methods skip the bar and the HUD changes, and credit 3, 5 and 4 seconds in turn
// before scheduling `wait`.
void ParkingGoal::free() {
    game::setActive(at(anim, 0), true);
    gm().AddBonusSeconds(3);
    invoke("wait", 2.5f);
}

void ParkingGoal::free1() {
    game::playDefaultClip(at(anim, 0));
    gm().AddBonusSeconds(5);
    invoke("wait", 3.0f);
}

void ParkingGoal::free2() {
    game::playDefaultClip(at(anim, 0));
    gm().AddBonusSeconds(4);
    invoke("wait", 2.5f);
}
