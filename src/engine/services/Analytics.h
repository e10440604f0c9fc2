#pragma once
// The analytics service: custom events (a name and a string map). Each event is kept in memory
// and appended to <dataDir>/analytics.jsonl (one JSON object a line) when flushed; pending
// events are flushed at the end of every frame as well.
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
    double time = 0;  // real seconds since start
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

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::size_t pending() const { return pending_.size(); }
    const std::filesystem::path& file() const { return file_; }
    // One line of the file for an event.
    static std::string toLine(const AnalyticsEvent& e);

    void endFrame(World& w) override;

private:
    std::filesystem::path file_;
    std::vector<AnalyticsEvent> events_;
    std::vector<AnalyticsEvent> pending_;
    bool failing_ = false;  // report a failing file once, not every frame
};

}  // namespace engine
