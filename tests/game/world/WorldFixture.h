/*
 * Gives each test its own engine world, a reset game state and a record of the log messages. SetUp
 * finishes before a test body starts, so objects placed with at() and stepped with run() find the
 * types registered and the world current; the other helpers read the outcome back.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/state/GameManager.h"

constexpr float kDt = 1.0f / 60.0f;

// A world with the game's types, a fresh game state and the log lines written.
struct WorldTest : ::testing::Test {
    engine::World w;
    GameManager* gm = nullptr;
    std::vector<std::string> lines;
    int listener = 0;

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        gm = &GameManager::Instance();
        w.makeCurrent();
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        listener = engine::Log::addListener([this](const engine::LogEntry& e) { lines.push_back(e.message); });
    }
    void TearDown() override { engine::Log::removeListener(listener); }
    engine::GameObject* at(const char* name, engine::Vector3 p = {}) {
        engine::GameObject* g = w.createObject(name);
        g->transform().setLocalPosition(p);
        return g;
    }
    void run(float seconds) {
        // Rounding keeps float error in the division from dropping a frame: 0.5 seconds gives 30
        // steps. Less than half a frame gives none.
        for (int n = static_cast<int>(std::lround(seconds / kDt)); n > 0; --n) w.frame(kDt);
    }
    static engine::Vector3 lp(engine::GameObject* g) { return g->transform().localPosition(); }
    // Local Euler angle in (-180, 180].
    static float angle(engine::GameObject* g, int axis) {
        const engine::Vector3 e = g->transform().localEulerAngles();
        float v = axis == 0 ? e.x : axis == 1 ? e.y : e.z;
        // fmod keeps the sign, so both corrections are needed: 270 becomes -90 and -270 becomes
        // 90.
        v = std::fmod(v, 360.0f);
        if (v > 180) v -= 360;
        if (v <= -180) v += 360;
        return v;
    }
    // Degrees between the local rotation and the Euler angles given (Euler readings fold past 90).
    static float off(engine::GameObject* g, engine::Vector3 euler) {
        return engine::Quaternion::angle(g->transform().localRotation(), engine::Quaternion::euler(euler));
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};
