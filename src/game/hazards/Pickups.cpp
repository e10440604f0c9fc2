/*
 * Turns trigger contacts and shots into counts and bonuses on the shared GameManager, and into
 * objects shown or hidden. The ring, time and finish-line parts act on their own trigger contacts,
 * with latches or a queue to keep repeats and overlaps apart. The gallery is spread over three
 * classes that meet in GameManager: GalleryGun lowers ammo, BottleTarget raises remainbottel, and
 * BottleGallery compares both each frame to settle a win or a loss. Its start must set the count
 * and the magazine before the first update, because update judges whatever values it finds.
 */
#include "game/hazards/Pickups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

// An index outside the list gives null instead of a read past its end; TimeBonusPickups::wait
// would ask for -1 if it ran before any pickup was taken.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)].get() : nullptr;
}

}  // namespace

// --- rings ---------------------------------------------------------------------------------

void RingPickup::bind(engine::TypeBuilder<RingPickup>& t) {
    t.field("arrows", &RingPickup::arrows);
    t.field("sound", &RingPickup::sound);
    t.field("indicat", &RingPickup::indicat);
    t.field("once", &RingPickup::once);
    t.method("pass", &RingPickup::pass);
    t.method("coins", &RingPickup::coins);
    t.method("levelClear", &RingPickup::levelClear);
}

void RingPickup::onTriggerEnter(engine::GameObject&) {
    // Whatever enters counts: the ring's own tag says whether it still counts.
    if (!compareTag("point") || once) return;
    // Latched before the count goes up, so riding through the same ring again adds nothing.
    once = true;
    const int k = ++gm().rings_collected;
    game::playAudio(sound.get());
    // The first ring makes k 1: arrow 0 goes out and arrow 1 comes on. Ring 25 swaps arrow 24 for
    // arrow 25, the last one, and from 26 on the arrows stay as they are.
    if (k >= 1 && k <= 25) {
        game::setActive(at(arrows, k - 1), false);
        game::setActive(at(arrows, k), true);
    }
}

// --- time pickups --------------------------------------------------------------------------

void TimeBonusPickups::bind(engine::TypeBuilder<TimeBonusPickups>& t) {
    t.field("a", &TimeBonusPickups::a);
    t.field("i", &TimeBonusPickups::i);
    t.field("timers", &TimeBonusPickups::timers);
    t.field("sound", &TimeBonusPickups::sound);
    t.method("wait", &TimeBonusPickups::wait);
}

void TimeBonusPickups::start() {
    a = engine::Random::range(0, 3);
    engine::Log::debug("timerincrease", std::to_string(a));
    i = 0;
}

void TimeBonusPickups::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("timer1")) return;
    engine::Log::debug("timerincrease", other.name());
    game::playAudio(sound.get());
    // The number is one more than the pickup's place in timers, so t1 comes back as timers[0], t2
    // as timers[1] and any other name as timers[2].
    i = other.name() == "t1" ? 1 : other.name() == "t2" ? 2 : 3;
    taken_.push_back(i);
    other.setActive(false);
    // The bonus lengthens the countdown itself, not only its display.
    gm().AddBonusSeconds(a == 0 ? 10.0f : a == 1 ? 12.0f : 15.0f);
    invoke("wait", 20);
}

void TimeBonusPickups::wait() {
    // Every return is due 20 s after its take, so they fall due in the order taken.
    int back = i;
    // With t2 taken and t1 five seconds later the queue holds 2, 1: the first call brings back
    // timers[1], the second timers[0]. By then i is 1, so relying on it alone would bring t1 back
    // twice and t2 not at all. It serves only when the queue is empty.
    if (!taken_.empty()) {
        back = taken_.front();
        taken_.pop_front();
    }
    game::setActive(at(timers, back - 1), true);
}

// --- the bottle gallery --------------------------------------------------------------------

void BottleGallery::bind(engine::TypeBuilder<BottleGallery>& t) {
    t.field("timer", &BottleGallery::timer);
    t.field("shoot", &BottleGallery::shoot);
    t.field("botimg", &BottleGallery::botimg);
    t.field("bulet", &BottleGallery::bulet);
    t.field("gun", &BottleGallery::gun);
    t.field("bullet", &BottleGallery::bullet);
    t.field("complete", &BottleGallery::complete);
    t.method("hidecontrol", &BottleGallery::hidecontrol);
    t.method("wait", &BottleGallery::wait);
    t.method("wait1", &BottleGallery::wait1);
}

void BottleGallery::start() {
    GameManager& g = gm();
    // The level start leaves no count to reach (which would win at once) and the shots of the
    // last visit (none after a loss, so a replay would be lost at once): the gallery counts
    // its bottles, unless the scene or a test set a count, and loads a full magazine.
    if (g.totalbottel == 0) {
        for (BottleTarget* t : world().findObjectsOfType<BottleTarget>())
            if (!t->dead) ++g.totalbottel;
        // Despite its name this counts the bottles hit: it climbs from 0, and the gallery is won
        // when it equals totalbottel.
        g.remainbottel = 0;
    }
    g.ammo = kMagazine;
}

// Sets complete at once, or update would come here again on the next frame and queue both delayed
// steps anew. The controls go after 0.5 s and the hand-over follows at 1 s, when the HUD is
// already hidden.
void BottleGallery::win() {
    invoke("hidecontrol", 0.5f);
    gm().gamewin = true;
    complete = true;
    invoke("wait", 1);
}

void BottleGallery::update() {
    GameManager& g = gm();
    // The win check comes first: the last bottle hit with the last shot wins.
    if (g.remainbottel == g.totalbottel && !complete) win();
    // The icon whose index equals the shots left goes out: the first of 15 shots leaves 14 and
    // hides icon 14. Icon 0 is hidden only in the losing branch below, so it stays when the last
    // shot wins.
    if (g.ammo >= 1 && g.ammo <= 23) game::setActive(at(bullet, g.ammo), false);
    if (g.ammo == 0 && !complete) {
        if (g.remainbottel == g.totalbottel) {
            win();
        } else {
            game::setActive(at(bullet, 0), false);
            complete = true;
            invoke("hidecontrol", 0.5f);
            g.gameover = true;
            invoke("wait1", 1);
        }
    }
}

void BottleGallery::hidecontrol() {
    game::setActive(bulet.get(), false);
    game::setBehaviourEnabled(gun.get(), "Gun", false);
    game::setActive(botimg.get(), false);
    game::setBehaviourEnabled(shoot.get(), "Gun", false);
    game::setButtonEnabled(shoot.get(), false);
    game::stopAudio(timer.get());
    game::hideTimerHud();
}

void BottleGallery::wait() { game::completionHandOver(); }

void BottleGallery::wait1() {
    const GameManager& g = gm();
    // A second has passed since the loss, so the state is read again: a win, a pause or the end of
    // the time meanwhile keeps this dialog away.
    if (g.gamewin || g.pause || g.time) return;
    game::showGameOverDialog();
}

void GalleryGun::update() {
    const GameManager& g = GameManager::Instance();
    // No shot leaves an empty gun, so the count never goes below zero. Nor does a touch on the
    // frozen game behind the pause dialog, or after the time is over, spend a shot.
    if (g.ammo <= 0 || g.pause || g.time || world().time().timeScale <= 0) return;
    engine::Gun::update();
}

void GalleryGun::bind(engine::TypeBuilder<GalleryGun>& t) {
    t.field("flash", &GalleryGun::flash);
    t.field("sound", &GalleryGun::sound);
}

void GalleryGun::onShot() {
    GameManager& g = GameManager::Instance();
    // Held at zero because the gallery looks for exactly 0 to call the loss; a negative count
    // would slip past that test.
    g.ammo = std::max(0, g.ammo - 1);
    engine::Log::debug("bottelGun", std::to_string(g.ammo));
    game::playDefaultClip(flash.get());
    game::playAudio(sound.get());
}

void BottleTarget::bind(engine::TypeBuilder<BottleTarget>& t) {
    t.field("counter", &BottleTarget::counter);
    t.field("shards", &BottleTarget::shards);
    t.method("remove", &BottleTarget::remove);
}

void BottleTarget::onDeath() {
    GameManager& g = GameManager::Instance();
    ++g.remainbottel;
    // Two ints of up to 11 characters, the slash and the terminator need 24 bytes, so the text is
    // not cut short.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d", g.remainbottel, g.totalbottel);
    game::setText(game::textMeshOf(counter.get()), text);
    if (engine::GameObject* burst = shards.get())
        engine::spawnCopy(world(), *burst, transform().position(), engine::Quaternion::identity(), 1.5f);
    const int level = g.i_CurrentLevel;
    // In the other levels, such as 5 or 8, the dead bottle is left active here.
    if (level == 4 || level == 6 || level == 7 || level >= 10) invoke("remove", 0.75f);
}

void BottleTarget::remove() { gameObject().setActive(false); }

// --- finish-line effect --------------------------------------------------------------------

void FinishLineTrigger::bind(engine::TypeBuilder<FinishLineTrigger>& t) {
    t.field("rank", &FinishLineTrigger::rank);
    t.field("once", &FinishLineTrigger::once);
    t.field("second", &FinishLineTrigger::second);
    t.method("fx1", &FinishLineTrigger::fx1);
}

void FinishLineTrigger::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("collider_bike")) {
        // Counted before the test, so with the default 0 the first rider already places the
        // effect. A rank set to -2 would let two riders pass and react to the third. Later riders
        // place it again at the same spot rule.
        ++rank;
        engine::Log::debug("finish", std::to_string(rank));
        if (rank > 0) {
            engine::Log::debug("finish", "chal gya ye");
            once = false;
            fx1();
        }
    } else if (other.compareTag("myCar") && second) {
        // Spent on the first crossing by the player's car, even if the effect or its first child
        // is not found.
        second = false;
        engine::GameObject* fx = game::findObject("FXinish");
        if (engine::Transform* first = fx ? fx->transform().child(0) : nullptr)
            game::setMeshesEnabled(&first->gameObject(), true);
    }
}

void FinishLineTrigger::fx1() {
    engine::GameObject* fx = game::findObject("FXinish");
    engine::GameObject* spot = game::findObject("finish" + std::to_string(Prefs::GetInt("levelConditions")));
    // The spot's name ends in the stored levelConditions number, so 3 looks for "finish3". Without
    // both objects the effect stays where it is.
    if (!fx || !spot) return;
    fx->transform().setPosition(spot->transform().position());
    fx->transform().setRotation(spot->transform().rotation());
}

// --- money box and remover -----------------------------------------------------------------

void BobbingMoneyBox::start() {
    engine::TweenArgs args;
    args.setY(-0.505f).setSpeed(0.05f).setEase("linear").setLocal();
    args.loop = engine::LoopType::PingPong;
    engine::Tween::moveTo(gameObject(), args);
}

void BobbingMoneyBox::update() {
    // The sine swings x and z together between -1 and 1, about once every 1.26 s (2 pi / 5). The
    // angles are set outright, so a turn about y given in the scene is lost.
    const float s = std::sin(5.0f * static_cast<float>(world().time().time));
    transform().setLocalEulerAngles({s, 0, s});
}

void BarracudaNet::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("kelpo")) other.setActive(false);
}
