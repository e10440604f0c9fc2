#include "engine/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Analytics* Analytics::current() {
    World* w = World::currentPtr();
    return w ? w->get<Analytics>() : nullptr;
}

void Analytics::customEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    AnalyticsEvent e{name, params, 0, 0};
    if (World* w = World::currentPtr()) {
        e.frame = w->time().frameCount;
        e.time = w->time().unscaledTime;
    }
    events_.push_back(e);
    pending_.push_back(std::move(e));
}

std::string Analytics::toLine(const AnalyticsEvent& e) {
    nlohmann::json j;
    j["name"] = e.name;
    j["params"] = e.params;
    j["frame"] = e.frame;
    j["time"] = e.time;
    // Replace rather than throw on text that is not valid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Analytics::flush() {
    if (pending_.empty()) return true;
    if (file_.empty()) {
        pending_.clear();
        return true;
    }
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string text;
    for (auto& e : pending_) text += toLine(e) + "\n";
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        if (!failing_) Log::error("Analytics", "could not append to " + file_.string());
        failing_ = true;
        return false;
    }
    failing_ = false;
    pending_.clear();
    return true;
}

void Analytics::endFrame(World&) {
    if (!pending_.empty()) flush();
}

}  // namespace engine
