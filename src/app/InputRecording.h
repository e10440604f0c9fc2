#pragma once
// Recorded input: what a player did, frame by frame, so that a played session can be replayed
// headless (`tidewater run --headless --replay FILE`) and become a regression test.
//
// The file is line-based text:
//
//   tidewater-input 1            format and version
//   scene 0                      build number the session started in
//   level 3                      the chosen level (0: none given)
//   seed 12345                   the random seed
//   screen 1280 720              the screen size the touches were made on
//   pref Sound int 1             a stored preference at the start (one line each)
//   ---                          end of the header
//   key W down                   events, in the order they were fed ...
//   touch begin 0 640.5 360      touch begin|move|end ID X Y (pixels, origin bottom-left)
//   pointer 640 360 1            the mouse: position and buttons (bit 0 left, 1 right, 2 middle)
//   press HUD/Controls/Gas       a pointer down / up on an object, by its path
//   release HUD/Controls/Gas
//   frame 0.0166666675           ... then the frame they belong to, with its frame time
//   frame 0.0166666675 x120      120 frames without input
//
// `#` starts a comment line. Unknown lines are an error with their line number.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/services/PreferenceStore.h"

namespace app {

struct InputEvent {
    enum class Kind { Key, TouchBegin, TouchMove, TouchEnd, Pointer, Press, Release };
    Kind kind = Kind::Key;
    std::string name;  // key name, or the object's path for Press / Release
    bool down = false; // Key
    int id = 0;        // touch finger id
    engine::Vector2 pos;
    unsigned buttons = 0;  // Pointer
    bool operator==(const InputEvent&) const = default;
};

struct InputFrame {
    float dt = 1.0f / 60.0f;
    std::vector<InputEvent> events;
};

struct RecordedPref {
    std::string type;  // int, float, string
    std::string value;
    bool operator==(const RecordedPref&) const = default;
};

struct RecordingHeader {
    int version = 1;
    int startScene = 0;
    int level = 0;
    unsigned seed = 12345;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::map<std::string, RecordedPref> prefs;
    // Copies every stored preference, so a replay starts from the same saved progress.
    void capturePrefs(const engine::PreferenceStore& store);
};

struct InputRecording {
    RecordingHeader header;
    std::vector<InputFrame> frames;

    std::string toText() const;
    static bool parse(std::string_view text, InputRecording& out, std::string& error);
    static bool load(const std::filesystem::path& file, InputRecording& out, std::string& error);
    bool save(const std::filesystem::path& file, std::string& error) const;
};

// Writes a recording as the session runs: feed it the same input the engine gets, then call
// endFrame with the frame time of the frame that input belongs to. Each frame is flushed, so
// a crash keeps everything up to the last frame.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    bool open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
    bool isOpen() const { return out_.is_open(); }

    void key(std::string_view name, bool down);
    void touchBegin(int id, engine::Vector2 pos);
    void touchMove(int id, engine::Vector2 pos);
    void touchEnd(int id, engine::Vector2 pos);
    void pointer(engine::Vector2 pos, unsigned buttons);
    void press(const engine::GameObject& go);
    void release(const engine::GameObject& go);
    void add(const InputEvent& e);
    void endFrame(float dt);
    // Writes what is pending and closes; false when the disk refused.
    bool close(std::string& error);

private:
    void flushEmpty();
    std::ofstream out_;
    std::vector<InputEvent> pending_;
    float emptyDt_ = 0;
    long emptyRun_ = 0;  // consecutive frames without input, written as one line
    bool lastPointerSet_ = false;
    engine::Vector2 lastPointer_;
    unsigned lastButtons_ = 0;
};

// Feeds one recorded frame's input to the world's input and event systems.
bool applyFrameInput(engine::World& world, const InputFrame& frame, std::string& error);

std::string eventLine(const InputEvent& e);

}  // namespace app
