/*
 * Gives each test a fresh world and advances it by hand in steps of a sixtieth of a second, so
 * timing depends on frames run and not on the clock. SetUp installs the engine and registers the
 * scenes but loads none; the managers exist only after scene() has built one. playedSince and
 * logSince each keep a reading mark, so a call returns what is new and uses it up.
 */
#pragma once
// A headless world with the engine's services, three named scenes made of the shipped manager
// prefabs (plus whatever a test adds), and helpers to run it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Network.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Graphic.h"
#include "game/Game.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/state/Prefs.h"

struct ServicesFixture : ::testing::Test {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneLoader> loader;
    std::size_t logStart = 0;
    // Extra objects per scene index, built after the prefabs.
    std::function<void(engine::World&, int)> extraScene;

    static std::filesystem::path assets() { return std::filesystem::path(TIDEWATER_SOURCE_DIR) / "assets"; }

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        // Game state outlives a world, so it is cleared here to keep one test from affecting the
        // next.
        game::resetGameState();
        world = std::make_unique<engine::World>();
        world->makeCurrent();
        engine::EngineConfig c;
        c.assetsDir = assets();
        // Keeps preferences and other stored data from carrying over between runs.
        c.persistent = false;
        c.headless = true;
        engine::installEngine(*world, c);
        engine::Log::setPrintLevel(engine::LogLevel::Warning);
        // The scene provider below reaches the loader through this, so it must exist before the
        // first scene is loaded.
        loader = std::make_unique<engine::SceneLoader>(assets());
        static const char* names[] = {"MainMenu", "LevelSelection", "Gameplay"};
        world->setSceneProvider(
            [this](engine::World& w, int index) {
                std::vector<engine::SceneError> errors;
                loader->instantiatePrefab(w, "SoundManager", nullptr, errors);
                loader->instantiatePrefab(w, "AdManager", nullptr, errors);
                // Non-fatal, so every prefab error is listed before the provider returns false for
                // the failed build.
                for (auto& e : errors) ADD_FAILURE() << e.text();
                if (extraScene) extraScene(w, index);
                return errors.empty();
            },
            [](int i) { return std::string(i >= 0 && i < 3 ? names[i] : ""); }, 3);
        // The log is shared by the whole process and its count keeps growing, so the mark starts
        // after set-up to leave out earlier messages.
        logStart = engine::Log::count();
    }
    void TearDown() override {
        world.reset();
        engine::AudioListener::reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.25 seconds give 15.5, cut to 15 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    void scene(int n) {
        // The frame that follows lets the new objects start before the test uses them.
        world->loadSceneNow(n);
        frames(1);
    }

    engine::PreferenceStore& prefs() { return *world->get<engine::PreferenceStore>(); }
    engine::AudioSystem& audio() { return *world->get<engine::AudioSystem>(); }
    engine::AdsSdk& sdk() { return *world->get<engine::AdsSdk>(); }
    engine::Analytics& analytics() { return *world->get<engine::Analytics>(); }
    engine::Device& device() { return *world->get<engine::Device>(); }
    engine::Network& network() { return *world->get<engine::Network>(); }

    SoundManager& sounds() {
        SoundManager* s = SoundManager::instance.get();
        // Throwing makes gtest fail the test with a clear message when no scene has been loaded,
        // where a null reference would crash the run.
        if (!s) throw std::runtime_error("no sound manager");
        return *s;
    }
    AdManager& ads() {
        AdManager* m = AdManager::instance.get();
        if (!m) throw std::runtime_error("no ad manager");
        return *m;
    }

    // Clip names started since the last call.
    std::vector<std::string> playedSince() {
        std::vector<std::string> out;
        for (std::size_t i = playedSeen_; i < audio().played().size(); ++i) out.push_back(audio().played()[i].clip);
        playedSeen_ = audio().played().size();
        return out;
    }
    // Log messages written since the last call.
    std::vector<std::string> logSince() {
        std::vector<std::string> out;
        // The log drops old entries, so reading starts at the later of the mark and the oldest one
        // kept: with a mark of 40 and entries kept from 100, it starts at 100.
        for (std::size_t i = std::max(logStart, engine::Log::firstRetained()); i < engine::Log::count(); ++i)
            if (const engine::LogEntry* e = engine::Log::entry(i)) out.push_back(e->message);
        logStart = engine::Log::count();
        return out;
    }
    static int countOf(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        // Counts exact matches only; a message that merely contains the text does not count.
        for (auto& l : lines) n += l == text ? 1 : 0;
        return n;
    }

private:
    std::size_t playedSeen_ = 0;
};
