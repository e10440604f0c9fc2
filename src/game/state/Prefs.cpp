/*
 * Reads and writes preferences through the engine's current store and keeps the level, jet ski and
 * world locks as integers on top of it. The store is looked up on each access; without one a
 * warning is logged, reads give the caller's default and writes are dropped. A lock holds only at
 * exactly 1, so a key never written reads as unlocked until the first-run code sets it.
 */
#include "game/state/Prefs.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

namespace {
engine::PreferenceStore* store() {
    engine::PreferenceStore* s = engine::PreferenceStore::current();
    if (!s) engine::Log::warning("Prefs", "no preference store in this world");
    return s;
}
}  // namespace

namespace Prefs {
int GetInt(const std::string& key, int def) { auto* s = store(); return s ? s->getInt(key, def) : def; }
float GetFloat(const std::string& key, float def) { auto* s = store(); return s ? s->getFloat(key, def) : def; }
std::string GetString(const std::string& key, const std::string& def) {
    auto* s = store();
    return s ? s->getString(key, def) : def;
}
void SetInt(const std::string& key, int v) { if (auto* s = store()) s->setInt(key, v); }
void SetFloat(const std::string& key, float v) { if (auto* s = store()) s->setFloat(key, v); }
void SetString(const std::string& key, const std::string& v) { if (auto* s = store()) s->setString(key, v); }
bool HasKey(const std::string& key) { auto* s = store(); return s && s->hasKey(key); }
void DeleteKey(const std::string& key) { if (auto* s = store()) s->deleteKey(key); }
}  // namespace Prefs

void SetBool(const std::string& name, bool value) { Prefs::SetInt(name, value ? 1 : 0); }
bool GetBool(const std::string& name) { return Prefs::GetInt(name, 0) == 1; }
bool GetBool(const std::string& name, bool defaultValue) {
    // Separates an absent key from a stored 0: with a default of true, the first gives true and
    // the second false.
    if (!Prefs::HasKey(name)) return defaultValue;
    return Prefs::GetInt(name, 0) == 1;
}

// LOCK_KEY(7) defines CHECK_LEVEL_7_LOCKED as "LEVEL_7_LOCKED". The text must match what
// LevelLockKey(7) builds, since both forms address the same stored flag.
#define LOCK_KEY(n) const std::string AppConstants::CHECK_LEVEL_##n##_LOCKED = "LEVEL_" #n "_LOCKED";
LOCK_KEY(1) LOCK_KEY(2) LOCK_KEY(3) LOCK_KEY(4) LOCK_KEY(5) LOCK_KEY(6) LOCK_KEY(7) LOCK_KEY(8)
LOCK_KEY(9) LOCK_KEY(10) LOCK_KEY(11) LOCK_KEY(12) LOCK_KEY(13) LOCK_KEY(14) LOCK_KEY(15)
#undef LOCK_KEY
const std::string AppConstants::IS_FIRST_TIME = "first_time_lock_items";

std::string AppConstants::LevelLockKey(int n) { return "LEVEL_" + std::to_string(n) + "_LOCKED"; }

void UnlockAfterCompleting(int level) {
    if (level >= kLastLevel) return;
    SetBool(AppConstants::LevelLockKey(level + 1), false);
    int u = Prefs::GetInt("LevelsUnlocked", 0);
    // Advances by one at most, and not when the level was already counted: completing level 3
    // turns a stored 2 into 3, and replaying it leaves 3. A stored 1 becomes 2, not 3.
    if (!(u > level - 1)) Prefs::SetInt("LevelsUnlocked", Prefs::GetInt("LevelsUnlocked", 0) + 1);
}

void FirstRunLevelLocks::start() {
    // Later starts stop here; otherwise they would lock again the levels the player has since
    // opened.
    if (GetBool(AppConstants::IS_FIRST_TIME, false)) return;
    SetBool(AppConstants::IS_FIRST_TIME, true);
    SetBool(AppConstants::CHECK_LEVEL_1_LOCKED, false);
    for (int n = 2; n <= 15; ++n) SetBool(AppConstants::LevelLockKey(n), true);
}

const std::string JetSkiAndWorldLocks::JETSKI1 = "JETSKI1";
const std::string JetSkiAndWorldLocks::JETSKI2 = "JETSKI2";
const std::string JetSkiAndWorldLocks::JETSKI3 = "JETSKI3";
const std::string JetSkiAndWorldLocks::JETSKI4 = "JETSKI4";
const std::string JetSkiAndWorldLocks::JETSKI5 = "JETSKI5";
// The stored key differs from the constant's name; changing the text would lose touch with flags
// already saved.
const std::string JetSkiAndWorldLocks::WORLD2 = "WORLD22";

void JetSkiAndWorldLocks::setFIRST() {
    Prefs::SetInt(JETSKI1, 0);
    // Jet ski numbers start at 1 and JETS at 0, so ski 2 uses index 1. Ski 1 stays open.
    for (int i = 2; i <= 5; ++i) Prefs::SetInt(JETS[static_cast<std::size_t>(i - 1)], 1);
    Prefs::SetInt(WORLD2, 1);
}
bool JetSkiAndWorldLocks::check_jetski_locked(int i) const {
    // Numbers outside the list, such as 0 or 6 with five keys, read as unlocked.
    if (i < 1 || i > static_cast<int>(JETS.size())) return false;
    return Prefs::GetInt(JETS[static_cast<std::size_t>(i - 1)], 0) == 1;
}
void JetSkiAndWorldLocks::unlock_jetski(int i) {
    if (i < 1 || i > static_cast<int>(JETS.size())) return;
    Prefs::SetInt(JETS[static_cast<std::size_t>(i - 1)], 0);
}
bool JetSkiAndWorldLocks::check_world2() const { return Prefs::GetInt(WORLD2, 0) == 1; }
void JetSkiAndWorldLocks::unlock_WORLD2() { Prefs::SetInt(WORLD2, 0); }

void JetSkiAndWorldLocks::bind(engine::TypeBuilder<JetSkiAndWorldLocks>& t) {
    t.field("JETS", &JetSkiAndWorldLocks::JETS);
    t.method("setFIRST", &JetSkiAndWorldLocks::setFIRST);
    t.method("unlock_jetski", &JetSkiAndWorldLocks::unlock_jetski);
    t.method("unlock_WORLD2", &JetSkiAndWorldLocks::unlock_WORLD2);
}
