#pragma once
// The scenario runner's view of the engine's services and UI: network, ads, analytics, the
// sounds played, texts, visibility, clickability and the quit request. A service this build
// lacks makes the command fail with "... is not available in this build", never pass.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace app::scenario {

struct AnalyticsRecord {
    std::string name;
    std::map<std::string, std::string> params;
    std::uint64_t seq = 0;  // the event's number in the run, so a search can go on where it left off
};

struct AdRecord {
    std::string format;  // banner, interstitial, rewarded
    bool npa = false;    // sent with the extra "npa" = "1"
};

// Entries of a bounded history: items[i] has the sequence number first + i.
template <class T>
struct Numbered {
    std::size_t first = 0;
    std::vector<T> items;
    std::size_t end() const { return first + items.size(); }
    const T& at(std::size_t seq) const { return items[seq - first]; }
};

class Services {
public:
    explicit Services(engine::World& world) : world_(world) {}

    // A new file's starting point: network online, ads that fill and reward.
    bool startFresh(std::string& why);

    bool setNetwork(const std::string& mode, std::string& error);  // offline|online|wifi|carrier
    bool setAdFill(bool fill, std::string& error);
    bool setAdReward(bool complete, std::string& error);
    bool setAdLatency(double seconds, std::string& error);

    std::optional<std::vector<AnalyticsRecord>> analyticsEvents(std::string& error);
    // The sounds and ad requests still kept, numbered as the engine numbers them.
    std::optional<Numbered<std::string>> soundsPlayed(std::string& error);
    std::optional<Numbered<AdRecord>> adRequests(std::string& error);
    std::optional<bool> quitRequested(std::string& error);

    // The text an object shows (a UI text or a text mesh, on it or its children).
    std::optional<std::string> textOf(engine::GameObject& go, std::string& error);
    // Active with its renderer (or UI graphic) enabled; `why` tells what is off.
    std::optional<bool> isVisible(engine::GameObject& go, std::string& why, std::string& error);
    // Active, with its button enabled and interactable.
    std::optional<bool> isClickable(engine::GameObject& go, std::string& why, std::string& error);

private:
    engine::World& world_;
};

}  // namespace app::scenario
