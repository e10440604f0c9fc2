#pragma once
// The game's preference layer on the engine's store: booleans as 1/0, the lock keys, and the
// unlock rule applied when a level is completed.
#include <string>

#include "engine/core/Component.h"

namespace Prefs {
int GetInt(const std::string& key, int def = 0);
float GetFloat(const std::string& key, float def = 0.0f);
std::string GetString(const std::string& key, const std::string& def = "");
void SetInt(const std::string& key, int v);
void SetFloat(const std::string& key, float v);
void SetString(const std::string& key, const std::string& v);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
}  // namespace Prefs

// Stores 1 for true and 0 for false.
void SetBool(const std::string& name, bool value);
// True only when the stored integer is 1; an absent key reads as false.
bool GetBool(const std::string& name);
// `defaultValue` when the key is absent; otherwise true only for 1.
bool GetBool(const std::string& name, bool defaultValue);

struct AppConstants {
    static const std::string CHECK_LEVEL_1_LOCKED, CHECK_LEVEL_2_LOCKED, CHECK_LEVEL_3_LOCKED,
        CHECK_LEVEL_4_LOCKED, CHECK_LEVEL_5_LOCKED, CHECK_LEVEL_6_LOCKED, CHECK_LEVEL_7_LOCKED,
        CHECK_LEVEL_8_LOCKED, CHECK_LEVEL_9_LOCKED, CHECK_LEVEL_10_LOCKED, CHECK_LEVEL_11_LOCKED,
        CHECK_LEVEL_12_LOCKED, CHECK_LEVEL_13_LOCKED, CHECK_LEVEL_14_LOCKED, CHECK_LEVEL_15_LOCKED;
    static const std::string IS_FIRST_TIME;
    // "LEVEL_" + n + "_LOCKED"
    static std::string LevelLockKey(int n);
};

// The number of levels; completing the last one unlocks nothing (there is no next level).
constexpr int kLastLevel = 15;

// The unlock rule on completing `level`: unlock level + 1, and advance "LevelsUnlocked" when the
// highest unlocked level was completed. Level 10 unlocks 11 like any other level, although its
// dialog is the game-complete one; the last level writes nothing.
void UnlockAfterCompleting(int level);

// First-run lock writer: on the very first run locks levels 2..15.
class FirstRunLevelLocks : public engine::Behaviour {
public:
    ENGINE_TYPE(FirstRunLevelLocks, engine::Behaviour, "LockInApps",
                "on the very first run unlocks level 1 and locks levels 2 to 15")
    void start() override;
};

// Jet ski and second-world locks; available to buttons.
class JetSkiAndWorldLocks : public engine::Behaviour {
public:
    ENGINE_TYPE(JetSkiAndWorldLocks, engine::Behaviour, "prefs1",
                "stores and clears the lock flags of the five jet skis and of the second world")
    static const std::string JETSKI1, JETSKI2, JETSKI3, JETSKI4, JETSKI5, WORLD2;
    std::vector<std::string> JETS{JETSKI1, JETSKI2, JETSKI3, JETSKI4, JETSKI5};

    void setFIRST();
    bool check_jetski_locked(int i) const;
    void unlock_jetski(int i);
    bool check_world2() const;
    void unlock_WORLD2();
    static void bind(engine::TypeBuilder<JetSkiAndWorldLocks>& t);
};
