#pragma once
// The analytics service: custom events (a name and a string map). Each event is appended to
// <dataDir>/analytics.jsonl (one JSON object a line) when flushed; pending events are flushed
// at the end of every frame as well. An append is whole lines or nothing: a write that fails
// part way is cut back, so every line of the file is a complete JSON object.
//
// The running game keeps only the latest events in memory (numbered, so a reader can tell
// where it left off), and at most kMaxPending unwritten ones while the file refuses them.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    long frame = 0;
    double time = 0;        // real seconds since start
    std::uint64_t seq = 0;  // 0 for the first event sent in this run, counting up
};

class Analytics : public Subsystem {
public:
    // An empty path keeps events in memory only.
    explicit Analytics(std::filesystem::path file = {}) : file_(std::move(file)) {}

    static Analytics* current();

    void customEvent(const std::string& name, const std::map<std::string, std::string>& params = {});
    // Appends pending events to the file. False (and logged) when writing failed; they stay
    // pending for the next flush.
    bool flush();

    static constexpr std::size_t kKeep = 1024;
    static constexpr std::size_t kMaxPending = 100000;

    // The latest events (at most kKeep), oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    std::uint64_t sent() const { return next_; }  // events sent in this run
    std::size_t pending() const { return pending_.size(); }
    std::uint64_t dropped() const { return dropped_; }  // unwritten events given up
    const std::filesystem::path& file() const { return file_; }
    // One line of the file for an event.
    static std::string toLine(const AnalyticsEvent& e);

    void endFrame(World& w) override;

private:
    std::filesystem::path file_;
    std::deque<AnalyticsEvent> events_;
    std::deque<AnalyticsEvent> pending_;
    std::uint64_t next_ = 0;
    std::uint64_t dropped_ = 0;
    bool failing_ = false;  // report a failing file once, not every frame
};

}  // namespace engine
