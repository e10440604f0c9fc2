#include "app/InputRecording.h"

#include <cstdio>
#include <sstream>

#include "app/scenario/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {
constexpr const char* kMagic = "tidewater-input";

// Floats written so that they read back to the very same float.
std::string num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

// Key names and paths are single words unless they hold blanks; quote those.
std::string word(const std::string& s) {
    bool plain = !s.empty();
    for (char c : s)
        if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\') plain = false;
    if (plain) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string prefLine(const std::string& key, const RecordedPref& p) {
    return "pref " + word(key) + " " + p.type + " " + word(p.value.empty() && p.type == "string" ? "" : p.value);
}
}  // namespace

void RecordingHeader::capturePrefs(const engine::PreferenceStore& store) {
    prefs.clear();
    for (auto& [key, v] : store.values()) {
        if (auto* i = std::get_if<int>(&v)) prefs[key] = {"int", std::to_string(*i)};
        else if (auto* f = std::get_if<float>(&v)) prefs[key] = {"float", num(*f)};
        else prefs[key] = {"string", std::get<std::string>(v)};
    }
}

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
std::string headerText(const RecordingHeader& h) {
    std::string out = std::string(kMagic) + " " + std::to_string(h.version) + "\n";
    out += "scene " + std::to_string(h.startScene) + "\n";
    out += "level " + std::to_string(h.level) + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    out += "screen " + std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + "\n";
    for (auto& [k, p] : h.prefs) out += prefLine(k, p) + "\n";
    out += "---\n";
    return out;
}
}  // namespace

std::string InputRecording::toText() const {
    std::string out = headerText(header);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const InputFrame& f = frames[i];
        for (auto& e : f.events) out += eventLine(e) + "\n";
        if (!f.events.empty()) {
            out += "frame " + num(f.dt) + "\n";
            continue;
        }
        std::size_t j = i;
        while (j + 1 < frames.size() && frames[j + 1].events.empty() && frames[j + 1].dt == f.dt) ++j;
        out += "frame " + num(f.dt) + (j > i ? " x" + std::to_string(j - i + 1) : "") + "\n";
        i = j;
    }
    return out;
}

bool InputRecording::parse(std::string_view text, InputRecording& out, std::string& error) {
    using scenario::parseDouble;
    using scenario::parseInt;
    out = InputRecording();
    bool inHeader = true, sawMagic = false;
    std::vector<InputEvent> pending;
    int lineNo = 0;
    std::size_t pos = 0;
    auto bad = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        std::vector<std::string> w;
        std::string err;
        if (!scenario::tokenize(raw, w, err)) return bad(err);
        if (w.empty()) continue;
        auto argc = w.size() - 1;
        long n = 0, n2 = 0;
        double x = 0, y = 0;
        if (!sawMagic) {
            if (w[0] != kMagic || argc != 1 || !parseInt(w[1], n)) return bad("not an input recording");
            if (n != 1) return bad("version " + w[1] + " is not supported (this build reads version 1)");
            sawMagic = true;
            continue;
        }
        if (inHeader) {
            RecordingHeader& h = out.header;
            if (w[0] == "---" && argc == 0) inHeader = false;
            else if (w[0] == "scene" && argc == 1 && parseInt(w[1], n) && n >= 0) h.startScene = static_cast<int>(n);
            else if (w[0] == "level" && argc == 1 && parseInt(w[1], n) && n >= 0) h.level = static_cast<int>(n);
            else if (w[0] == "seed" && argc == 1 && parseInt(w[1], n) && n >= 0) h.seed = static_cast<unsigned>(n);
            else if (w[0] == "screen" && argc == 2 && parseInt(w[1], n) && parseInt(w[2], n2) && n > 0 && n2 > 0) {
                h.screenWidth = static_cast<int>(n);
                h.screenHeight = static_cast<int>(n2);
            } else if (w[0] == "pref" && argc == 3 && (w[2] == "int" || w[2] == "float" || w[2] == "string")) {
                if ((w[2] == "int" && !parseInt(w[3], n)) || (w[2] == "float" && !parseDouble(w[3], x)))
                    return bad("pref " + w[1] + ": not a " + w[2] + ": \"" + w[3] + "\"");
                h.prefs[w[1]] = {w[2], w[3]};
            } else {
                return bad("unknown header line \"" + std::string(raw) + "\"");
            }
            continue;
        }
        InputEvent e;
        using K = InputEvent::Kind;
        if (w[0] == "frame" && (argc == 1 || argc == 2)) {
            if (!parseDouble(w[1], x) || !(x >= 0 && x <= 1)) return bad("frame time \"" + w[1] + "\" is not in 0..1 s");
            long count = 1;
            if (argc == 2 && (w[2].size() < 2 || w[2][0] != 'x' || !parseInt(w[2].substr(1), count) || count < 1))
                return bad("expected a repeat count such as x120, got \"" + w[2] + "\"");
            // Input before a repeated frame belongs to the first of them.
            InputFrame f;
            f.dt = static_cast<float>(x);
            f.events = std::move(pending);
            pending.clear();
            out.frames.push_back(std::move(f));
            for (long i = 1; i < count; ++i) out.frames.push_back(InputFrame{static_cast<float>(x), {}});
            continue;
        }
        if (w[0] == "key" && argc == 2 && (w[2] == "down" || w[2] == "up")) {
            e.kind = K::Key;
            e.name = w[1];
            e.down = w[2] == "down";
        } else if (w[0] == "touch" && argc == 4 && parseInt(w[2], n) && parseDouble(w[3], x) && parseDouble(w[4], y)) {
            if (w[1] == "begin") e.kind = K::TouchBegin;
            else if (w[1] == "move") e.kind = K::TouchMove;
            else if (w[1] == "end") e.kind = K::TouchEnd;
            else return bad("expected touch begin|move|end, got \"" + w[1] + "\"");
            e.id = static_cast<int>(n);
            e.pos = {static_cast<float>(x), static_cast<float>(y)};
        } else if (w[0] == "pointer" && argc == 3 && parseDouble(w[1], x) && parseDouble(w[2], y) && parseInt(w[3], n) &&
                   n >= 0 && n < 8) {
            e.kind = K::Pointer;
            e.pos = {static_cast<float>(x), static_cast<float>(y)};
            e.buttons = static_cast<unsigned>(n);
        } else if ((w[0] == "press" || w[0] == "release") && argc == 1) {
            e.kind = w[0] == "press" ? K::Press : K::Release;
            e.name = w[1];
        } else {
            return bad("unknown line \"" + std::string(raw) + "\"");
        }
        pending.push_back(std::move(e));
    }
    if (!sawMagic) {
        error = "empty file: not an input recording";
        return false;
    }
    if (inHeader) {
        error = "the header has no end (\"---\")";
        return false;
    }
    // Input after the last frame was never seen by the game; drop it.
    return true;
}

bool InputRecording::load(const std::filesystem::path& file, InputRecording& out, std::string& error) {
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
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << toText();
    out.close();
    if (!out) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    return true;
}

// --- recorder ------------------------------------------------------------------------------

InputRecorder::~InputRecorder() {
    std::string ignored;
    close(ignored);
}

bool InputRecorder::open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    out_ << headerText(header);
    out_.flush();
    return true;
}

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
void InputRecorder::press(const engine::GameObject& go) { add({InputEvent::Kind::Press, go.path(), false, 0, {}, 0}); }
void InputRecorder::release(const engine::GameObject& go) {
    add({InputEvent::Kind::Release, go.path(), false, 0, {}, 0});
}

void InputRecorder::flushEmpty() {
    if (emptyRun_ == 0) return;
    out_ << "frame " << num(emptyDt_);
    if (emptyRun_ > 1) out_ << " x" << emptyRun_;
    out_ << "\n";
    emptyRun_ = 0;
}

void InputRecorder::endFrame(float dt) {
    if (!isOpen()) return;
    if (pending_.empty()) {
        if (emptyRun_ > 0 && dt != emptyDt_) flushEmpty();
        emptyDt_ = dt;
        ++emptyRun_;
        // Keep the file current about once a second of quiet play.
        if (emptyRun_ >= 60) flushEmpty(), out_.flush();
        return;
    }
    flushEmpty();
    for (auto& e : pending_) out_ << eventLine(e) << "\n";
    pending_.clear();
    out_ << "frame " << num(dt) << "\n";
    out_.flush();
}

bool InputRecorder::close(std::string& error) {
    if (!isOpen()) return true;
    flushEmpty();
    // Input after the last frame never reached the game; it is not written.
    pending_.clear();
    out_.close();
    if (out_.fail()) {
        error = "the recording could not be written completely";
        return false;
    }
    return true;
}

// --- replay --------------------------------------------------------------------------------

bool applyFrameInput(engine::World& world, const InputFrame& frame, std::string& error) {
    using K = InputEvent::Kind;
    engine::Input* in = world.get<engine::Input>();
    engine::EventSystem* es = world.get<engine::EventSystem>();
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
