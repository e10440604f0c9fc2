#pragma once
// Network reachability as the game sees it. Nothing is probed: the value comes from the
// `network` setting and is set by drivers and scenarios.
#include "engine/core/World.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalArea = 2 };
const char* reachabilityName(NetworkReachability r);

class Network : public Subsystem {
public:
    explicit Network(NetworkReachability r = NetworkReachability::ViaLocalArea) : reach_(r) {}

    static Network* current();
    // The running world's reachability (ViaLocalArea when there is no Network service).
    static NetworkReachability internetReachability();

    NetworkReachability reachability() const { return reach_; }
    void setReachability(NetworkReachability r);
    bool online() const { return reach_ != NetworkReachability::NotReachable; }
    void setOnline(bool on) {
        setReachability(on ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable);
    }
    // "online", "wifi", "lan" -> ViaLocalArea; "carrier", "mobile" -> ViaCarrierData; "offline", "none".
    static bool parse(std::string_view text, NetworkReachability& out);

private:
    NetworkReachability reach_;
};

}  // namespace engine
