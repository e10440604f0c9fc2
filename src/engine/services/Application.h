#pragma once
// The application: its store identifier and the request to quit (drivers end the run).
#include <string>

#include "engine/core/World.h"

namespace engine {

class Application : public Subsystem {
public:
    explicit Application(std::string identifier = {}) : identifier_(std::move(identifier)) {}

    static Application* current();

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    void quit();
    bool quitRequested() const { return quit_; }
    void clearQuit() { quit_ = false; }
    std::string platform() const { return "Linux"; }
    // The game's version: the build's one number, shown by --version and the menus.
    static const char* version();
    // Frame pacing the game asks for; the window driver honours them (headless runs ignore them).
    int targetFrameRate() const { return targetFrameRate_; }  // -1: the display's rate
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : n; }

private:
    std::string identifier_;
    bool quit_ = false;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

}  // namespace engine
