#pragma once
// Opens web and store addresses with the desktop's opener. Only http, https and market
// addresses are accepted; anything else is refused and logged. The address is handed to the
// opener as a single argument (no shell). Headless, addresses are only logged.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/History.h"
#include "engine/core/World.h"

namespace engine {

class UrlOpener : public Subsystem {
public:
    explicit UrlOpener(bool headless = true) : headless_(headless) {}

    static UrlOpener* current();
    // Opens through the running world's opener; false (and logged) when there is none.
    static bool openURL(const std::string& url);

    struct Entry {
        std::string url;
        bool launched = false;  // an opener was started (false headless or when it failed)
    };
    // Opens `url` when it is acceptable. Returns false when refused or when the opener failed.
    bool open(const std::string& url);
    // Accepted and refused addresses, newest last (bounded histories).
    const History<Entry>& opened() const { return opened_; }
    const History<std::string>& refused() const { return refused_; }

    // Checks an address; on refusal `why` says why.
    static bool acceptable(const std::string& url, std::string* why = nullptr);

    // Replaces the launcher used in a window (tests); it gets the address and returns whether it started.
    void setLauncher(std::function<bool(const std::string&)> launcher) { launcher_ = std::move(launcher); }
    bool headless() const { return headless_; }
    void setHeadless(bool h) { headless_ = h; }

    // Starts `program url` with fork and exec, detached; false when it could not start.
    static bool spawnOpener(const std::string& program, const std::string& url);

private:
    bool headless_;
    std::function<bool(const std::string&)> launcher_;
    History<Entry> opened_{256};
    History<std::string> refused_{256};
};

}  // namespace engine
