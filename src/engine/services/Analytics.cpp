#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Analytics* Analytics::current() {
    World* w = World::currentPtr();
    return w ? w->get<Analytics>() : nullptr;
}

void Analytics::customEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    AnalyticsEvent e{name, params, 0, 0, next_++};
    if (World* w = World::currentPtr()) {
        e.frame = w->time().frameCount;
        e.time = w->time().unscaledTime;
    }
    events_.push_back(e);
    if (events_.size() > kKeep) events_.pop_front();
    if (file_.empty()) return;  // in memory only
    pending_.push_back(std::move(e));
    if (pending_.size() > kMaxPending) {
        // The file has refused events for a long while; memory is not the place to keep them.
        if (dropped_ == 0)
            Log::error("Analytics", "giving up the oldest unwritten events: more than " + std::to_string(kMaxPending) +
                                        " are waiting for " + file_.string());
        pending_.pop_front();
        ++dropped_;
    }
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

namespace {
// Cuts a torn last line (a crash or a power cut part way through an earlier append) back to
// the end of the last complete line. Returns the resulting size, or -1 with errno set.
off_t cutTornTail(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    off_t size = st.st_size;
    if (size == 0) return 0;
    char last = 0;
    if (::pread(fd, &last, 1, size - 1) != 1) return -1;
    if (last == '\n') return size;
    off_t end = size;
    char buf[4096];
    while (end > 0) {
        off_t from = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
        ssize_t n = ::pread(fd, buf, static_cast<std::size_t>(end - from), from);
        if (n <= 0) return -1;
        for (ssize_t i = n; i > 0; --i)
            if (buf[i - 1] == '\n') {
                off_t keep = from + i;
                if (::ftruncate(fd, keep) != 0) return -1;
                Log::warning("Analytics",
                             "cut a torn last line (" + std::to_string(size - keep) + " bytes) from the events file");
                return keep;
            }
        end = from;
    }
    if (::ftruncate(fd, 0) != 0) return -1;
    Log::warning("Analytics", "cut a torn line (" + std::to_string(size) + " bytes) from the events file");
    return 0;
}
}  // namespace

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
    int err = 0;
    int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        err = errno;
    } else {
        struct stat st {};
        off_t start = -1;
        if (::fstat(fd, &st) != 0)
            err = errno;
        else if (!S_ISREG(st.st_mode))
            err = EINVAL;
        else if ((start = cutTornTail(fd)) < 0)
            err = errno;
        std::size_t done = 0;
        while (!err && done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                err = n < 0 ? errno : ENOSPC;
            else
                done += static_cast<std::size_t>(n);
        }
        // Whole lines or nothing: what did get written of a failed block is cut off again,
        // and the events stay pending for the next flush.
        if (err && start >= 0 && done > 0 && ::ftruncate(fd, start) != 0)
            Log::error("Analytics",
                       "cannot cut a part-written block from " + file_.string() + ": " + std::strerror(errno));
        ::close(fd);
    }
    if (err) {
        if (!failing_)
            Log::error("Analytics", "could not append to " + file_.string() + ": " +
                                        (err == EINVAL ? std::string("not a regular file") : std::strerror(err)) +
                                        " (the events stay pending)");
        failing_ = true;
        return false;
    }
    if (failing_) Log::info("Analytics", "appending to " + file_.string() + " works again");
    failing_ = false;
    pending_.clear();
    return true;
}

void Analytics::endFrame(World&) {
    if (!pending_.empty()) flush();
}

}  // namespace engine
