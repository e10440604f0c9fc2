/*
 * Checks an address by scheme and shape, then logs it or passes it to a launcher. openURL finds
 * the running world's instance and forwards to open, which runs acceptable before anything else,
 * so a refused address reaches no launcher. An accepted one goes to the function given to
 * setLauncher when there is one, otherwise to spawnOpener as a child process. open records its
 * outcome in refused_ or opened_.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

UrlOpener* UrlOpener::current() {
    World* w = World::currentPtr();
    return w ? w->get<UrlOpener>() : nullptr;
}

bool UrlOpener::openURL(const std::string& url) {
    if (UrlOpener* o = current()) return o->open(url);
    Log::warning("UrlOpener", "no URL opener; not opening " + url);
    return false;
}

bool UrlOpener::acceptable(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty address");
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they
    // would be negative and count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return refuse("address contains spaces or control characters");
    // The scheme: a letter, then letters, digits, '+', '-' or '.', up to the first ':'. This also
    // rules out anything starting with '-', which an opener would read as an option.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return refuse("address does not start with a scheme");
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return refuse("address has no scheme");
    std::string scheme;
    // Lower-casing lets "HTTPS:" match below. url[0] is already known to be a letter, so the colon
    // is at index 1 or later and the scheme is not empty.
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return refuse("malformed scheme");
        scheme += static_cast<char>(std::tolower(c));
    }
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0) return refuse("web address without //host");
        // The search starts at 2 to skip the "//". For "//a.com/x" hostEnd is 7 and the host is
        // the 5 characters "a.com"; for "///x" hostEnd is 2 and the host is empty.
        std::size_t hostEnd = rest.find_first_of("/?#", 2);
        std::string host = rest.substr(2, hostEnd == std::string::npos ? std::string::npos : hostEnd - 2);
        if (host.empty()) return refuse("web address without a host");
        return true;
    }
    if (scheme == "market") {
        if (rest.size() <= 2 || rest.rfind("//", 0) != 0) return refuse("store address without //path");
        return true;
    }
    return refuse("scheme not allowed (only http, https and market)");
}

bool UrlOpener::spawnOpener(const std::string& program, const std::string& url) {
    // The address is one argv entry: no shell ever sees it.
    std::string prog = program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself, so the
    // message uses rc, not errno.
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("UrlOpener", "could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Reap the opener without blocking the game.
    std::thread([pid] {
        // Without this wait the finished opener would stay a zombie. The exit status is dropped,
        // so true from spawnOpener means started, not succeeded.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool UrlOpener::open(const std::string& url) {
    std::string why;
    if (!acceptable(url, &why)) {
        refused_.push(url);
        Log::warning("UrlOpener", "refused to open \"" + url + "\": " + why);
        return false;
    }
    Entry e{url, false};
    if (headless_) {
        Log::info("UrlOpener", "open URL (headless, not launched): " + url);
        opened_.push(e);
        // Headless counts as success for the caller, while the entry keeps launched false.
        return true;
    }
    Log::info("UrlOpener", "open URL: " + url);
    // The launch comes before the push so that the history holds its real result, failures
    // included.
    e.launched = launcher_ ? launcher_(url) : spawnOpener("xdg-open", url);
    opened_.push(e);
    return e.launched;
}

}  // namespace engine
