/*
 * Keeps a world's simulated reachability in one field, which the static accessors find through the
 * current world and parse() can produce from setting text.
 */
#include "engine/services/Network.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* reachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrierData:
            return "ViaCarrierData";
        case NetworkReachability::ViaLocalArea:
            return "ViaLocalArea";
    }
    // Reached only by a value cast from outside the enumerators, such as 7.
    return "?";
}

Network* Network::current() {
    World* w = World::currentPtr();
    return w ? w->get<Network>() : nullptr;
}

NetworkReachability Network::internetReachability() {
    Network* n = current();
    return n ? n->reachability() : NetworkReachability::ViaLocalArea;
}

void Network::setReachability(NetworkReachability r) {
    // Setting the same value again returns early, so the log shows changes only.
    if (r == reach_) return;
    reach_ = r;
    Log::debug("Network", std::string("reachability ") + reachabilityName(r));
}

// Matches whole words, case included: "WiFi" returns false. `out` is then left untouched, so a
// caller can preset its fallback.
bool Network::parse(std::string_view t, NetworkReachability& out) {
    if (t == "online" || t == "wifi" || t == "lan" || t == "ViaLocalArea")
        out = NetworkReachability::ViaLocalArea;
    else if (t == "carrier" || t == "mobile" || t == "ViaCarrierData")
        out = NetworkReachability::ViaCarrierData;
    else if (t == "offline" || t == "none" || t == "NotReachable")
        out = NetworkReachability::NotReachable;
    else
        return false;
    return true;
}

}  // namespace engine
