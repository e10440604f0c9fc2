#pragma once
// Scenario files: one command a line, `#` starts a comment, arguments with spaces in double
// quotes (\" and \\ inside). The parser checks every line's shape (command, argument count,
// numbers, keywords) before anything runs, so a typo anywhere in a file is reported with its
// line up front and the file does not run.
//
// Beyond the commands every scenario uses (see the design notes), the runner knows:
//   assets DIR / datadir DIR   before the first command: play another assets folder (its test
//                              components are registered too) / keep player data in DIR
//                              instead of a fresh temporary folder. Paths are relative to the
//                              working directory.
//   expect failure "TEXT"      the next line must fail with a message containing TEXT; the
//                              file passes when it does. This is how the runner's own errors
//                              are tested (tests/scenarios/runner/).
//   set OBJECT:Type.field V    also component fields, like `expect field`
//   tap X Y                    a touch at a point (pixels, origin bottom-left); `tap` alone
//                              touches the middle of the screen. tap and key take two frames
//                              (down, up); hold KEY S takes S seconds and one frame for the up.
//   hold KEY... SECONDS        several keys held together for S seconds, then all let go
//                              (`hold Left Right 1.5`: both steering keys at once)
//   keydown KEY / keyup KEY    a key goes down (or up) and stays so over the lines between,
//                              `wait`s included (`keydown W`, `wait 3`, `keyup W`)
//   mouse left|right|middle down|up|click [X Y]
//                              a mouse button at the pointer, or first moves the pointer to a
//                              point (pixels, origin bottom-left); click is down for a frame
//                              and up for a frame, as tap; down stays held until its up
//   mouse move X Y             moves the pointer, buttons as they are
//   place OBJECT X Y Z [YAW]   puts an object (and its rigid body) at a world position, turned
//                              to YAW degrees about the vertical when given
//   net wifi|carrier           the two kinds of online
//   ads latency S              how long the simulated network takes to answer
//   expect pref KEY            the key exists, whatever its value
//   expect visible|clickable X the flag is optional and defaults to true
//   scene NAME / expect scene NAME   by the build list's name as well as by number
//   tag:NAME                   as an object: the first active object with that tag
//                              (`expect pos tag:Player z 40 5`)
//   expect no log "TEXT"       negative checks: no such log line, sound cue or analytics
//   expect no sound CUE        event since the last match of `expect log` / `sound` /
//   expect no analytics EVENT [KEY [TEXT]]   `analytics`; they move no search position
//   expect playing OBJECT [true|false]   the object's AudioSource is playing (default true)
// Nothing is loaded until the first `scene` line, so a file can set the game state and the
// preferences the first scene reads. Commands other than scene, wait, frames, tap, key, hold
// and mouse ... click do not advance time: what keydown, keyup and mouse down, up or move
// feed the game reaches it in the next frame. A contact reaches the behaviours of both
// objects, each with the other as the other object, as it does from the physics world; both
// must be active. `expect log` matches a line that contains the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::scenario {

// One command line of a scenario file.
struct Step {
    int line = 0;
    std::vector<std::string> words;   // the command and its arguments, quotes removed
    std::string text;                 // the line as written, without its comment
    std::string error;                // set when the line is malformed
    // Set by a preceding `expect failure "TEXT"`: this step must fail with a message
    // containing TEXT (checks the runner's own error reporting).
    std::optional<std::string> expectFailure;
    int expectFailureLine = 0;

    const std::string& word(std::size_t i) const {
        static const std::string empty;
        return i < words.size() ? words[i] : empty;
    }
    std::size_t argc() const { return words.empty() ? 0 : words.size() - 1; }
};

// Settings a file may give before its first command.
struct Header {
    std::optional<std::string> dataDir;  // `datadir PATH`: keep player data there
    std::optional<std::string> assets;   // `assets DIR`: play another assets folder
};

struct Script {
    std::string file;
    Header header;
    std::vector<Step> steps;
    // Lines that are malformed and not covered by an `expect failure`.
    std::vector<const Step*> errors() const;
};

// Splits a line into words: whitespace separates, double quotes group (\" and \\ inside),
// `#` outside quotes ends the line. Fails on an unterminated quote.
bool tokenize(std::string_view line, std::vector<std::string>& words, std::string& error);

// Parses a whole file's text. Malformed lines keep their error in Step::error.
Script parseScript(std::string_view text, std::string file = {});
bool loadScript(const std::string& path, Script& out, std::string& error);

// Number parsing shared with the runner: the whole word must be a number.
bool parseDouble(std::string_view s, double& out);
bool parseInt(std::string_view s, long& out);

}  // namespace app::scenario
