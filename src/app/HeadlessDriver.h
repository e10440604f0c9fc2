#pragma once
// Runs the game without a window: a fresh game state and session, a fixed frame time, input
// fed by a script or a recording, the null audio backend and the simulated services.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Session.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace app {

struct DriverOptions {
    engine::EngineConfig engine;  // dataDir is where this run's player data goes
    float dt = 1.0f / 60.0f;
};

class HeadlessDriver {
public:
    // Puts the game state back to a fresh process's and builds a new session (a new world);
    // the network is online and ads fill and reward, whatever the settings say.
    explicit HeadlessDriver(const DriverOptions& options);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    Session& session() { return *session_; }
    engine::World& world() { return session_->world(); }
    float dt() const { return dt_; }
    long framesRun() const { return frames_; }

    void step(long frames = 1);
    // Whole frames covering `seconds` of real time (frames run even at time scale 0).
    long framesFor(double seconds) const;
    void advance(double seconds) { step(framesFor(seconds)); }
    // Replaces the running scene with build number `index` and runs its first frame.
    bool loadScene(int index, std::string& error);

    // --- input, as the window's driver would feed it ---
    // Each returns false with `error` set when this build has no such input.
    bool setKey(const std::string& name, bool down, std::string& error);
    bool beginTouch(int id, engine::Vector2 pos, std::string& error);
    bool moveTouch(int id, engine::Vector2 pos, std::string& error);
    bool endTouch(int id, engine::Vector2 pos, std::string& error);
    bool setPointer(engine::Vector2 pos, int buttons, std::string& error);
    // The screen's middle, in pixels, for a touch "anywhere".
    engine::Vector2 screenCentre() const;

    // Pointer down / up on an object (a hold button), the path a touch takes.
    bool press(engine::GameObject& go, std::string& error);
    bool release(engine::GameObject& go, std::string& error);
    // A click on a button; fails saying why when it cannot be clicked.
    bool click(engine::GameObject& go, std::string& error);
    // What a click would do: true when it would fire; otherwise `why` says what stops it.
    // `error` is set (and false returned) only when this build has no UI event system.
    bool clickable(engine::GameObject& go, std::string& why, std::string& error);
    bool hasEventSystem() const;

private:
    float dt_;
    long frames_ = 0;
    std::unique_ptr<Session> session_;
    std::filesystem::path savedDataDir_, savedAssetsDir_;
};

struct InputRecording;

// The world's state as text: the scene, the clock, the game state, every object with its
// transform and reflected fields, and the stored preferences. Two runs that behaved the same
// give the same text.
std::string worldStateText(engine::World& world);
// A short fingerprint of a text (64-bit FNV-1a, hexadecimal).
std::string digestOf(const std::string& text);

struct ReplayResult {
    long frames = 0;
    int scene = -1;
    std::string sceneName;
    std::string state;   // worldStateText at the end
    std::string digest;  // digestOf(state)
};

// Plays a recording in a fresh game (its own temporary player data, seeded with the recorded
// preferences) and describes the final state.
bool replayRecording(const InputRecording& recording, const engine::EngineConfig& base, ReplayResult& result,
                     std::string& error);

}  // namespace app
