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
// `#` starts a comment line. Unknown lines are an error with their line number. Names and
// texts with blanks, quotes, `#`, backslashes or control characters are written in double
// quotes with \" \\ \n \r \t and \xHH escapes. Coordinates are floats (a non-finite one is
// written inf, -inf or nan); frame times lie in 0..3600 s (the recorder clamps what it is
// given); integers have the width of what they are read into. A repeat count is kept as one
// entry, not expanded, so a short file never asks for much memory.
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

// One frame's input and frame time; `repeat` more frames of the same time without input may
// follow it (the "x120" of a frame line).
struct InputFrame {
    float dt = 1.0f / 60.0f;
    std::vector<InputEvent> events;
    long repeat = 1;  // how many frames this entry stands for (the first gets the events)
    int line = 0;     // where it was read from, for the errors of a replay
};

// A stored preference as text: an int as a 32-bit decimal, a float as a finite number, or
// any string.
struct RecordedPref {
    std::string type;  // int, float, string
    std::string value;
    bool operator==(const RecordedPref&) const = default;
    // The value to store, or false with what is wrong with it.
    bool toValue(engine::PreferenceStore::Value& out, std::string& error) const;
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

    // Frames played, with the repeats.
    long frameCount() const;
    // The same input with consecutive quiet frames of one frame time folded into one entry,
    // as a file written and read back holds it.
    InputRecording folded() const;
    // The longest run one frame line may give.
    static constexpr long kMaxRepeat = 1000000000;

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
