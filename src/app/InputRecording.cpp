/*
 * Turns a game's input into a line-based text recording and back, and feeds recorded frames into a
 * world. Two writers share the same line builders: one serialises a finished recording after
 * folding it, the other appends frames live as the game runs. The reader is a strict parser that
 * goes from a magic line through a header, ended by "---", to the body. In the body, input lines
 * come before the frame line they belong to, so events are collected until a frame line claims
 * them. The recorder must be opened before input is reported, and the end of a frame is what
 * commits that input to the file.
 */
#include "app/InputRecording.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/scenario/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {
// headerText() writes this word and parse() demands it on the first line that isn't blank or a
// comment.
constexpr const char* kMagic = "tidewater-input";
// In seconds. writableDt() clamps to it and parse() refuses anything above it, so the two must
// share the limit or a written recording might not read back.
constexpr double kMaxFrameTime = 3600;
// A recording is text of a few megabytes at most; refuse anything far larger before reading.
constexpr std::uintmax_t kMaxFileBytes = 1ull << 30;

// Floats written so that they read back to the very same float; non-finite ones by name.
std::string num(float f) {
    // printf's spelling of non-finite values differs between platforms, so fixed names are used;
    // coordinate() matches exactly these three.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart: 1/60 becomes 0.0166666675,
    // which strtof turns back into the same float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

// A frame time the reader takes back: within 0..kMaxFrameTime (NaN as 0).
float writableDt(float dt) {
    // The negated test catches NaN as well as negative numbers, since every comparison with NaN is
    // false.
    if (!(dt >= 0)) return 0;
    return dt > static_cast<float>(kMaxFrameTime) ? static_cast<float>(kMaxFrameTime) : dt;
}

// Words are written bare unless they hold blanks, quotes, `#`, backslashes or control
// characters; those are quoted with escapes the reader undoes.
std::string word(const std::string& s) {
    // An empty word must be quoted, otherwise it would vanish from the line and shift the words
    // after it.
    bool plain = !s.empty();
    // The bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 text, don't look
    // negative and get treated as control characters.
    for (unsigned char c : s)
        if (c <= ' ' || c == '"' || c == '#' || c == '\\' || c == 0x7f) plain = false;
    if (plain) return s;
    std::string out = "\"";
    // For example a "b" is written as "a \"b\"". A newline has to be escaped because parse() cuts
    // the text into lines before it looks at quotes.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < ' ' || c == 0x7f) {
            char buf[8];
            // There are exactly two hex digits, as splitLine() reads exactly two; a following
            // character that happens to be a hex digit is therefore not swallowed.
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

// The value of one hex digit in either case ('c' gives 12), or -1, which splitLine() uses to
// refuse a malformed \x escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line as word() writes it: blanks separate, double quotes group (with escapes),
// `#` outside quotes ends the line.
bool splitLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    // Counting the carriage return as a blank makes files with CRLF line ends read the same as
    // those with LF.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string w;
        bool quoted = false;
        // A word runs to the next blank or # outside quotes, and quoted pieces join the bare text
        // around them: a"b c"d is the single word ab cd.
        while (i < line.size() && !blank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                w += line[i++];
                continue;
            }
            // Remembered so that "" still counts as a word, although it adds no characters.
            quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    w += c;
                    continue;
                }
                // A backslash as the last character leaves the quote open, so the line is reported
                // as an unterminated quote.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == '"' || e == '\\') w += e;
                else if (e == 'n') w += '\n';
                else if (e == 'r') w += '\r';
                else if (e == 't') w += '\t';
                else if (e == 'x' && i + 1 < line.size() && hexDigit(line[i]) >= 0 && hexDigit(line[i + 1]) >= 0) {
                    // \x41 gives 4 * 16 + 1 = 65, the letter A. The bounds check before it ensures
                    // that both digits are within the line.
                    w += static_cast<char>(hexDigit(line[i]) * 16 + hexDigit(line[i + 1]));
                    i += 2;
                } else {
                    error = std::string("unknown escape \"\\") + e + "\" in quotes (\\\" \\\\ \\n \\r \\t \\xHH)";
                    return false;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        if (!w.empty() || quoted) words.push_back(std::move(w));
    }
    return true;
}

// The whole word must be an integer within lo..hi, both ends included. The range is tested after
// parsing, so use out only when this returns true.
bool wholeInt(const std::string& s, long lo, long hi, long& out) {
    return scenario::parseInt(s, out) && out >= lo && out <= hi;
}

// A finite float, the whole word.
bool finiteFloat(const std::string& s, float& out) {
    // strtof consumes nothing of an empty word, so the end check below would pass and give 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The end check refuses trailing characters such as 1.5x; isfinite refuses overflow, as 1e39
    // comes back as infinity, and also the words inf and nan.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A coordinate: any float num() writes, the non-finite ones included.
bool coordinate(const std::string& s, float& out) {
    // The names are tested first because finiteFloat() refuses them.
    if (s == "inf" || s == "-inf" || s == "nan") {
        out = s == "nan" ? std::numeric_limits<float>::quiet_NaN()
                         : (s == "inf" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        return true;
    }
    return finiteFloat(s, out);
}

// The type is written bare, as it is one of int, float and string; the key and value can hold any
// text and so go through word().
std::string prefLine(const std::string& key, const RecordedPref& p) {
    return "pref " + word(key) + " " + p.type + " " + word(p.value);
}
}  // namespace

// Converts the text by its declared type. Success is judged by error being empty at the end, so
// the caller must pass in an empty string; out is set only on success.
bool RecordedPref::toValue(engine::PreferenceStore::Value& out, std::string& error) const {
    if (type == "int") {
        long n;
        // Read as a long first, then checked against the range of int, so that the cast below
        // loses nothing.
        if (!scenario::parseInt(value, n)) error = "not an integer: \"" + value + "\"";
        else if (n < INT_MIN || n > INT_MAX) error = "the integer " + value + " is out of range for an int preference";
        else out = static_cast<int>(n);
    } else if (type == "float") {
        float f;
        if (!finiteFloat(value, f)) {
            double d;
            // The second parse only picks the message: 1e39 is a number that a float can't hold,
            // while abc is no number at all.
            error = scenario::parseDouble(value, d) ? "the number " + value + " is out of the range of a float"
                                                    : "not a finite number: \"" + value + "\"";
        } else out = f;
    } else if (type == "string") {
        out = value;
    } else {
        error = "unknown type \"" + type + "\" (int, float or string)";
    }
    return error.empty();
}

// Replaces the header's preferences with the store's, as text plus a type tag. The tag keeps the
// int 1, the float 1 and the string 1 apart when toValue() converts them back.
void RecordingHeader::capturePrefs(const engine::PreferenceStore& store) {
    prefs.clear();
    for (auto& [key, v] : store.values()) {
        if (auto* i = std::get_if<int>(&v)) prefs[key] = {"int", std::to_string(*i)};
        else if (auto* f = std::get_if<float>(&v)) prefs[key] = {"float", num(*f)};
        else prefs[key] = {"string", std::get<std::string>(v)};
    }
}

// One event as a line without its newline, which the callers add. parse() reads these forms by
// keyword and word count, so a change here needs the same change there.
std::string eventLine(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Key: return "key " + word(e.name) + (e.down ? " down" : " up");
        case K::TouchBegin: return "touch begin " + std::to_string(e.id) + " " + num(e.pos.x) + " " + num(e.pos.y);
        case K::TouchMove: return "touch move " + std::to_string(e.id) + " " + num(e.pos.x) + " " + num(e.pos.y);
        case K::TouchEnd: return "touch end " + std::to_string(e.id) + " " + num(e.pos.x) + " " + num(e.pos.y);
        case K::Pointer: return "pointer " + num(e.pos.x) + " " + num(e.pos.y) + " " + std::to_string(e.buttons);
        case K::Press: return "press " + word(e.name);
        case K::Release: return "release " + word(e.name);
    }
    return "";
}

namespace {
// Used both for whole recordings and for live ones, so the two kinds of file start alike. The 1 is
// the format version that parse() insists on.
std::string headerText(const RecordingHeader& h) {
    std::string out = std::string(kMagic) + " 1\n";
    out += "scene " + std::to_string(h.startScene) + "\n";
    out += "level " + std::to_string(h.level) + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    out += "screen " + std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + "\n";
    for (auto& [k, p] : h.prefs) out += prefLine(k, p) + "\n";
    out += "---\n";
    return out;
}

// A count of 1 is left out and parse() takes a missing count as 1. Sixty frames at 1/60 s give
// "frame 0.0166666675 x60".
std::string frameLine(float dt, long repeat) {
    return "frame " + num(writableDt(dt)) + (repeat > 1 ? " x" + std::to_string(repeat) : "") + "\n";
}
}  // namespace

long InputRecording::frameCount() const {
    long n = 0;
    // Repeats below 1 count as no frames, matching folded(), which drops them.
    for (auto& f : frames) n += std::max(0L, f.repeat);
    return n;
}

// Returns a copy in which neighbouring quiet frames of equal time are merged: quiet frames with
// repeats 1, 1 and 3 become one with repeat 5. Frames with events stay separate, so input keeps
// its place in the sequence.
InputRecording InputRecording::folded() const {
    InputRecording out;
    out.header = header;
    for (const InputFrame& f : frames) {
        // A frame that runs zero times is left out together with its events.
        if (f.repeat < 1) continue;
        // Clamped before the comparison below, so that times which would be written alike also
        // merge; NaN has become 0 by then and compares equal to itself.
        float dt = writableDt(f.dt);
        bool quiet = f.events.empty();
        if (quiet && !out.frames.empty()) {
            InputFrame& last = out.frames.back();
            // Quiet frames join the quiet run before them while the line stays within its limit.
            if (last.events.empty() && last.dt == dt && last.repeat + f.repeat <= kMaxRepeat) {
                last.repeat += f.repeat;
                continue;
            }
        }
        InputFrame g = f;
        g.dt = dt;
        // The source line number no longer fits a frame that may stand for several lines.
        g.line = 0;
        out.frames.push_back(std::move(g));
    }
    return out;
}

std::string InputRecording::toText() const {
    std::string out = headerText(header);
    for (const InputFrame& f : folded().frames) {
        // Events go before their frame line, because parse() gives collected input to the next
        // frame line it meets.
        for (auto& e : f.events) out += eventLine(e) + "\n";
        out += frameLine(f.dt, f.repeat);
    }
    return out;
}

// Reads line by line in three stages: magic, header, body. Any bad line stops it with the line
// number in error, and out may then be partly filled, so use it only when this returns true.
bool InputRecording::parse(std::string_view text, InputRecording& out, std::string& error) {
    out = InputRecording();
    bool inHeader = true, sawMagic = false;
    std::vector<InputEvent> pending;
    int lineNo = 0;
    std::size_t pos = 0;
    // Returns false so that a failing branch can set the message and leave in one statement.
    auto bad = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // The last line may lack a newline; it then runs to the end of the text.
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        std::vector<std::string> w;
        std::string err;
        if (!splitLine(raw, w, err)) return bad(err);
        // Blank and comment lines are skipped at any stage, even before the magic line, but they
        // still count in lineNo.
        if (w.empty()) continue;
        auto argc = w.size() - 1;
        long n = 0, n2 = 0;
        // Quotes at most 80 bytes of the line, so that a huge line doesn't flood the message.
        auto shown = [&] { return "\"" + std::string(raw.substr(0, 80)) + (raw.size() > 80 ? "...\"" : "\""); };
        if (!sawMagic) {
            if (w[0] != kMagic || argc != 1 || !scenario::parseInt(w[1], n)) return bad("not an input recording");
            if (n != 1) return bad("version " + w[1] + " is not supported (this build reads version 1)");
            sawMagic = true;
            continue;
        }
        if (inHeader) {
            RecordingHeader& h = out.header;
            // Puts the keyword and the allowed range in error itself, so callers return false
            // without calling bad().
            auto intArg = [&](std::size_t i, long lo, long hi, long& v) {
                if (wholeInt(w[i], lo, hi, v)) return true;
                error = "line " + std::to_string(lineNo) + ": " + w[0] + ": expected a whole number from " +
                        std::to_string(lo) + " to " + std::to_string(hi) + ", got \"" + w[i] + "\"";
                return false;
            };
            // Each branch tests argc before it reads w[1] or later words, which keeps the indexing
            // in bounds. Header lines may come in any order; a missing one leaves the default and
            // a repeated one replaces the earlier value.
            if (w[0] == "---" && argc == 0) {
                inHeader = false;
            } else if ((w[0] == "scene" || w[0] == "level") && argc == 1) {
                if (!intArg(1, INT_MIN, INT_MAX, n)) return false;
                (w[0] == "scene" ? h.startScene : h.level) = static_cast<int>(n);
            } else if (w[0] == "seed" && argc == 1) {
                if (!intArg(1, 0, UINT_MAX, n)) return false;
                h.seed = static_cast<unsigned>(n);
            } else if (w[0] == "screen" && argc == 2) {
                if (!intArg(1, INT_MIN, INT_MAX, n) || !intArg(2, INT_MIN, INT_MAX, n2)) return false;
                h.screenWidth = static_cast<int>(n);
                h.screenHeight = static_cast<int>(n2);
            } else if (w[0] == "pref" && argc == 3) {
                RecordedPref p{w[2], w[3]};
                engine::PreferenceStore::Value v;
                // The conversion is only a check that the text fits its type; the header keeps the
                // text itself.
                if (!p.toValue(v, err)) return bad("pref " + w[1] + ": " + err);
                h.prefs[w[1]] = std::move(p);
            } else {
                return bad("unknown header line " + shown());
            }
            continue;
        }
        InputEvent e;
        using K = InputEvent::Kind;
        if (w[0] == "frame" && (argc == 1 || argc == 2)) {
            float dt;
            if (!finiteFloat(w[1], dt) || !(dt >= 0 && dt <= static_cast<float>(kMaxFrameTime)))
                return bad("frame time \"" + w[1] + "\" is not in 0.." + std::to_string(static_cast<int>(kMaxFrameTime)) + " s");
            long count = 1;
            // The count follows the x directly: x12 gives 12, while x alone, x0 and 12 are
            // refused.
            if (argc == 2 && (w[2].size() < 2 || w[2][0] != 'x' || !wholeInt(w[2].substr(1), 1, kMaxRepeat, count)))
                return bad("expected a repeat count from x1 to x" + std::to_string(kMaxRepeat) + ", got \"" + w[2] + "\"");
            // Input before a repeated frame belongs to the first of them.
            InputFrame f;
            f.dt = dt;
            f.events = std::move(pending);
            f.repeat = count;
            f.line = lineNo;
            // A moved-from vector is valid but its contents are unspecified; clearing it makes
            // sure the next frame starts with no input.
            pending.clear();
            out.frames.push_back(std::move(f));
            continue;
        }
        if (w[0] == "key" && argc == 2 && (w[2] == "down" || w[2] == "up")) {
            e.kind = K::Key;
            e.name = w[1];
            e.down = w[2] == "down";
        } else if (w[0] == "touch" && argc == 4) {
            if (w[1] == "begin") e.kind = K::TouchBegin;
            else if (w[1] == "move") e.kind = K::TouchMove;
            else if (w[1] == "end") e.kind = K::TouchEnd;
            else return bad("expected touch begin|move|end, got \"" + w[1] + "\"");
            // Negative finger ids are accepted, as the full int range is allowed.
            if (!wholeInt(w[2], INT_MIN, INT_MAX, n)) return bad("touch: the finger id \"" + w[2] + "\" is not a 32-bit integer");
            if (!coordinate(w[3], e.pos.x) || !coordinate(w[4], e.pos.y))
                return bad("touch: expected X Y as floats, got \"" + w[3] + "\" \"" + w[4] + "\"");
            e.id = static_cast<int>(n);
        } else if (w[0] == "pointer" && argc == 3) {
            e.kind = K::Pointer;
            if (!coordinate(w[1], e.pos.x) || !coordinate(w[2], e.pos.y))
                return bad("pointer: expected X Y as floats, got \"" + w[1] + "\" \"" + w[2] + "\"");
            if (!wholeInt(w[3], 0, UINT_MAX, n)) return bad("pointer: the buttons \"" + w[3] + "\" are not a 32-bit mask");
            e.buttons = static_cast<unsigned>(n);
        } else if ((w[0] == "press" || w[0] == "release") && argc == 1) {
            e.kind = w[0] == "press" ? K::Press : K::Release;
            e.name = w[1];
        } else {
            return bad("unknown line " + shown());
        }
        // The event waits here until the next frame line takes it.
        pending.push_back(std::move(e));
    }
    if (!sawMagic) {
        error = "line " + std::to_string(lineNo + 1) + ": the file ends before the first line (\"" + std::string(kMagic) +
                " 1\"): not an input recording";
        return false;
    }
    if (inHeader) return bad("the file ends inside the header (no \"---\" line)");
    // Input after the last frame was never seen by the game; drop it.
    return true;
}

// Checks the file's type and size before opening it, then hands the whole text to parse(). Errors
// start with the file name, followed by parse()'s line number where there is one.
bool InputRecording::load(const std::filesystem::path& file, InputRecording& out, std::string& error) {
    std::error_code ec;
    auto st = std::filesystem::status(file, ec);
    // A FIFO or a device would block or never end.
    if (!ec && st.type() != std::filesystem::file_type::regular) {
        error = file.string() + ": not a regular file";
        return false;
    }
    if (!ec && std::filesystem::file_size(file, ec) > kMaxFileBytes) {
        // Shifting by 20 turns bytes into units of 1024 * 1024, so the limit of 1 << 30 bytes is
        // shown as 1024.
        error = file.string() + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB, not a recording";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!parse(ss.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool InputRecording::save(const std::filesystem::path& file, std::string& error) const {
    // Any existing file is emptied on opening, so a failed write doesn't leave the earlier
    // contents in place.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << toText();
    // Closing writes out what is still buffered, so the check has to come after it to catch an
    // error such as a full disk.
    out.close();
    if (!out) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    return true;
}

// --- recorder ------------------------------------------------------------------------------

InputRecorder::~InputRecorder() {
    // A destructor has no caller to report to. Call close() first when the result matters; this
    // second close then does nothing.
    std::string ignored;
    close(ignored);
}

// The recorder must not be open already, as opening a stream that has a file fails.
bool InputRecorder::open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    out_ << headerText(header);
    // The header reaches the file before the first frame, so a run that stops early still leaves a
    // file that parse() accepts.
    out_.flush();
    return true;
}

// Events are only queued here; endFrame() writes them. Without an open file they are dropped.
void InputRecorder::add(const InputEvent& e) {
    if (isOpen()) pending_.push_back(e);
}
void InputRecorder::key(std::string_view name, bool down) {
    add({InputEvent::Kind::Key, std::string(name), down, 0, {}, 0});
}
void InputRecorder::touchBegin(int id, engine::Vector2 pos) { add({InputEvent::Kind::TouchBegin, {}, false, id, pos, 0}); }
void InputRecorder::touchMove(int id, engine::Vector2 pos) { add({InputEvent::Kind::TouchMove, {}, false, id, pos, 0}); }
void InputRecorder::touchEnd(int id, engine::Vector2 pos) { add({InputEvent::Kind::TouchEnd, {}, false, id, pos, 0}); }
void InputRecorder::pointer(engine::Vector2 pos, unsigned buttons) {
    // Drivers report the pointer every frame; only changes are worth a line.
    if (lastPointerSet_ && pos.x == lastPointer_.x && pos.y == lastPointer_.y && buttons == lastButtons_) return;
    lastPointerSet_ = true;
    lastPointer_ = pos;
    lastButtons_ = buttons;
    add({InputEvent::Kind::Pointer, {}, false, 0, pos, buttons});
}
// Stores the object's path rather than the object, since applyFrameInput() has to find its
// counterpart in another world.
void InputRecorder::press(const engine::GameObject& go) { add({InputEvent::Kind::Press, go.path(), false, 0, {}, 0}); }
void InputRecorder::release(const engine::GameObject& go) {
    add({InputEvent::Kind::Release, go.path(), false, 0, {}, 0});
}

// Writes the counted quiet frames as a single line. It must run before anything else is written,
// or those frames would land after later ones.
void InputRecorder::flushEmpty() {
    if (emptyRun_ == 0) return;
    out_ << frameLine(emptyDt_, emptyRun_);
    emptyRun_ = 0;
}

// Call once per frame, after the frame's input has been reported. Quiet frames are only counted,
// while a frame with input is written and flushed at once.
void InputRecorder::endFrame(float dt) {
    if (!isOpen()) return;
    if (pending_.empty()) {
        // Clamped before the comparison: a raw NaN differs from itself and would end the run on
        // every frame.
        dt = writableDt(dt);
        // One line holds one frame time, so a change ends the run: ten frames at 0.01 and then one
        // at 0.02 write the first time with x10 and start a new count of 1.
        if (emptyRun_ > 0 && dt != emptyDt_) flushEmpty();
        emptyDt_ = dt;
        ++emptyRun_;
        // Keep the file current about once a second of quiet play.
        if (emptyRun_ >= 60) flushEmpty(), out_.flush();
        return;
    }
    // The quiet frames happened before this one, so their line must come first.
    flushEmpty();
    for (auto& e : pending_) out_ << eventLine(e) << "\n";
    pending_.clear();
    out_ << frameLine(dt, 1);
    out_.flush();
}

// Writes the last quiet run, which would otherwise be lost from the end of the recording. Closing
// again returns true without doing anything.
bool InputRecorder::close(std::string& error) {
    if (!isOpen()) return true;
    flushEmpty();
    // Input after the last frame never reached the game; it is not written.
    pending_.clear();
    out_.close();
    // A stream's failure state persists, so this also catches a write that failed earlier in the
    // recording.
    if (out_.fail()) {
        error = "the recording could not be written completely";
        return false;
    }
    return true;
}

// --- replay --------------------------------------------------------------------------------

bool applyFrameInput(engine::World& world, const InputFrame& frame, std::string& error) {
    using K = InputEvent::Kind;
    // Either system may be absent. That is an error only when an event needs it, so a quiet frame
    // succeeds without both.
    engine::Input* in = world.get<engine::Input>();
    engine::EventSystem* es = world.get<engine::EventSystem>();
    // Events are applied in recorded order, and those before a failing one stay applied. The
    // frame's repeat count is not looked at here: the caller runs the repeats and should apply the
    // input only on the first.
    for (const InputEvent& e : frame.events) {
        switch (e.kind) {
            case K::Key:
            case K::TouchBegin:
            case K::TouchMove:
            case K::TouchEnd:
            case K::Pointer:
                if (!in) {
                    error = "input is not available in this build";
                    return false;
                }
                // For the end of a touch only the finger id is passed on; the recorded position is
                // not used.
                if (e.kind == K::Key) in->setKey(e.name, e.down);
                else if (e.kind == K::TouchBegin) in->beginTouch(e.id, e.pos);
                else if (e.kind == K::TouchMove) in->moveTouch(e.id, e.pos);
                else if (e.kind == K::TouchEnd) in->endTouch(e.id);
                else in->setPointer(e.pos, e.buttons);
                break;
            case K::Press:
            case K::Release: {
                if (!es) {
                    error = "the UI event system is not available in this build";
                    return false;
                }
                // The object may be gone in this run: the recording no longer matches the game.
                engine::GameObject* go = world.findByPath(e.name);
                if (!go) {
                    error = "no object at \"" + e.name + "\" to " + (e.kind == K::Press ? "press" : "release");
                    return false;
                }
                if (e.kind == K::Press) es->press(*go);
                else es->release(*go);
                break;
            }
        }
    }
    return true;
}

}  // namespace app
