/*
 * Numbers log entries, keeps the newest in a bounded tail, prints those at or above a threshold
 * and passes each one to the listeners. The state is one shared LogState. An entry's sequence
 * number is first plus its place in the tail, so it stays the same while older entries drop out.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> tail;
    std::size_t first = 0;  // sequence number of tail.front()
    LogLevel print = LogLevel::Info;
    long frame = 0;
    int nextListener = 1;
    std::map<int, std::function<void(const LogEntry&)>> listeners;
};
// Built on first use, so logging also works from the static initialisers of other files.
LogState& state() {
    static LogState s;
    return s;
}
// Enough for tests and diagnostics to look back; a long-running game keeps no more than this.
constexpr std::size_t kTailSize = 1000;
}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

// Matching is case-sensitive, and out is left alone when no name fits.
bool Log::parseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == levelName(l)) {
            out = l;
            return true;
        }
    }
    if (text == "warn") {
        out = LogLevel::Warning;
        return true;
    }
    return false;
}

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    auto& s = state();
    std::vector<std::function<void(const LogEntry&)>> listeners;
    LogEntry e{level, std::string(tag), std::string(message), 0};
    {
        std::lock_guard lock(s.mutex);
        e.frame = s.frame;
        s.tail.push_back(e);
        // The 1001st line pushes out entry 0: first becomes 1 and first + tail.size() is 1001, the
        // number of lines written.
        if (s.tail.size() > kTailSize) {
            s.tail.pop_front();
            ++s.first;
        }
        // With print at Off nothing passes: only Off itself would compare equal, and it is
        // excluded.
        if (level >= s.print && level != LogLevel::Off)
            std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), e.tag.c_str(), e.message.c_str());
        // Copied so they can be called after the lock is released; the mutex is not recursive, so
        // a listener that logs or removes itself would otherwise deadlock.
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    for (auto& fn : listeners) fn(e);
}

void Log::setPrintLevel(LogLevel level) { std::lock_guard lock(state().mutex); state().print = level; }
LogLevel Log::printLevel() { return state().print; }
std::size_t Log::count() { std::lock_guard lock(state().mutex); return state().first + state().tail.size(); }
std::size_t Log::firstRetained() { std::lock_guard lock(state().mutex); return state().first; }
const LogEntry* Log::entry(std::size_t seq) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (seq < s.first || seq >= s.first + s.tail.size()) return nullptr;
    // The pointer holds until this entry is dropped or cleared; appending to a deque does not move
    // its elements.
    return &s.tail[seq - s.first];
}
std::vector<LogEntry> Log::tail(std::size_t maxLines) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::size_t n = std::min(maxLines, s.tail.size());
    return {s.tail.end() - static_cast<std::ptrdiff_t>(n), s.tail.end()};
}
void Log::clearTail() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Skips the cleared numbers: with first at 5 and 10 entries, first becomes 15 and count()
    // stays 15.
    s.first += s.tail.size();
    s.tail.clear();
}
void Log::setFrame(long frame) { state().frame = frame; }
int Log::addListener(std::function<void(const LogEntry&)> fn) {
    std::lock_guard lock(state().mutex);
    int id = state().nextListener++;
    state().listeners[id] = std::move(fn);
    return id;
}
void Log::removeListener(int id) { std::lock_guard lock(state().mutex); state().listeners.erase(id); }

}  // namespace engine
