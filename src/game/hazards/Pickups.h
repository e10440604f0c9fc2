#pragma once
// Things the player collects or shoots for a count: rings, time pickups, the bottle gallery
// with its gun and bottles, the finish-line effect, the bobbing money box and a remover.
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/kits/Shooting.h"

// A ring to ride through: counts once, plays its sound and moves the guidance arrow on.
class RingPickup : public engine::Behaviour {
public:
    ENGINE_TYPE(RingPickup, engine::Behaviour, "rings_collect",
                "a ring to ride through: counts once, plays its sound and moves the guidance marker on")

    std::vector<engine::Ref<engine::GameObject>> arrows;  // guidance objects 0..25
    engine::Ref<engine::GameObject> sound;
    engine::Ref<engine::GameObject> indicat;  // kept for the scenes; not read
    bool once = false;

    void onTriggerEnter(engine::GameObject& other) override;
    void pass() { once = true; }
    void coins() {}
    void levelClear() {}

    static void bind(engine::TypeBuilder<RingPickup>& t);
};

// Time pickups tagged "timer1": a bonus of 10, 12 or 15 s (drawn once per component), the
// pickup hidden and back 20 s later.
class TimeBonusPickups : public engine::Behaviour {
public:
    ENGINE_TYPE(TimeBonusPickups, engine::Behaviour, "timerincrease",
                "collects time pickups for a 10, 12 or 15 s bonus and brings each back 20 s later")

    int a = 0;
    int i = 0;                                            // the pickup taken last: 1 "t1", 2 "t2", 3 any other
    std::vector<engine::Ref<engine::GameObject>> timers;  // t1, t2 and any other pickup
    engine::Ref<engine::GameObject> sound;

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
    // Brings back the pickup whose 20 s are over.
    void wait();

    static void bind(engine::TypeBuilder<TimeBonusPickups>& t);

private:
    // Pickups taken and not yet back, in the order taken: a swimmer takes the next one well
    // within 20 s, and each must still come back 20 s after it was taken.
    std::deque<int> taken_;
};

// The bottle gallery: bullet icons follow the shots left; every bottle hit wins, the last shot
// without that loses. The first of the two latches. At its start the gallery counts its bottles
// and loads a full magazine, so every visit (a replay too) starts with 15 shots and a count to
// reach.
class BottleGallery : public engine::Behaviour {
public:
    ENGINE_TYPE(BottleGallery, engine::Behaviour, "bottel",
                "runs the bottle gallery: loads 15 shots, all bottles hit wins, out of shots loses")

    static constexpr int kMagazine = 15;

    engine::Ref<engine::GameObject> timer;                // plays the countdown sound
    engine::Ref<engine::GameObject> shoot;                // the touch input of the gun
    engine::Ref<engine::GameObject> botimg;               // bottle count HUD
    engine::Ref<engine::GameObject> bulet;                // bullet HUD group
    engine::Ref<engine::GameObject> gun;                  // carries the gun
    std::vector<engine::Ref<engine::GameObject>> bullet;  // icons 0..23
    bool complete = false;

    void start() override;
    void update() override;
    void hidecontrol();
    void wait();
    void wait1();

    static void bind(engine::TypeBuilder<BottleGallery>& t);

private:
    void win();
};

// The gallery's gun: each shot spends one of the game state's `ammo`; none is fired without,
// nor while the game is frozen (paused, a dialog in) or once the time is over.
// Each shot also shows the muzzle flash and plays the shot sound, so a shot reads whatever
// fired it (a tap on the target, the fire button).
class GalleryGun : public engine::Gun {
public:
    ENGINE_TYPE(GalleryGun, engine::Gun, "bottelGun",
                "the gallery's gun: spends one shot per fire, flashes and plays the shot sound")

    engine::Ref<engine::GameObject> flash;  // its default animation clip plays per shot
    engine::Ref<engine::GameObject> sound;  // its audio source plays per shot

    static void bind(engine::TypeBuilder<GalleryGun>& t);

    void update() override;

protected:
    void onShot() override;
};

// A bottle of the gallery: its first death counts one hit and shows the count "03/10" on
// `counter`. Dead targets leave 0.75 s later in levels 4, 6, 7 and from 10 on; the glass
// bursts where the bottle stood, so the hit is seen at any distance.
class BottleTarget : public engine::ShootTarget {
public:
    ENGINE_TYPE(BottleTarget, engine::ShootTarget, "bottelTarget",
                "a gallery bottle: its hit updates the bottle count, bursts the glass and hides it")

    engine::Ref<engine::GameObject> counter;  // text mesh with the hit count
    engine::Ref<engine::GameObject> shards;   // effect template copied at the death (optional)

    void remove();
    static void bind(engine::TypeBuilder<BottleTarget>& t);

protected:
    void onDeath() override;
};

// Places and shows the finish-line effect "FXinish".
class FinishLineTrigger : public engine::Behaviour {
public:
    ENGINE_TYPE(FinishLineTrigger, engine::Behaviour, "collider_to_create_finish_line",
                "moves the finish-line effect to the finish spot and shows its flags as riders cross")

    int rank = 0;
    bool once = true;
    bool second = true;

    void onTriggerEnter(engine::GameObject& other) override;
    void fx1();

    static void bind(engine::TypeBuilder<FinishLineTrigger>& t);
};

// Bobs up and down and wobbles.
class BobbingMoneyBox : public engine::Behaviour {
public:
    ENGINE_TYPE(BobbingMoneyBox, engine::Behaviour, "moneybox", "bobs the money box up and down and wobbles it")
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<BobbingMoneyBox>&) {}
};

// Deactivates anything tagged "kelpo" that enters.
class BarracudaNet : public engine::Behaviour {
public:
    ENGINE_TYPE(BarracudaNet, engine::Behaviour, "active",
                "deactivates any barracuda (tagged kelpo) that swims into the dive station's net")
    void onTriggerEnter(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<BarracudaNet>&) {}
};
