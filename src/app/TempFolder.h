#pragma once
// A folder of its own under the system's temporary folder (TMPDIR, else /tmp) for one run's
// player data, removed with everything in it when the object goes.
//
// A process that crashes cannot remove its own folder. Where a parent runs the work in a child
// process, the parent makes the folder and the child calls `holdTemporaryFiles()` first: the
// child's temporary folders are then made inside the parent's, and go when it goes, whatever
// became of the child.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace app {

class TempFolder {
public:
    // `prefix` names the folder ("tidewater-replay" gives tidewater-replay-Ab12Cd).
    explicit TempFolder(const std::string& prefix) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error_ = ec.message();
            return;
        }
        std::string tmpl = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
        else error_ = std::strerror(errno);
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made; `error()` then says why.
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

    // In a child process: every temporary folder it makes from now on is made in this one.
    void holdTemporaryFiles() const {
        if (!path_.empty()) ::setenv("TMPDIR", path_.c_str(), 1);
    }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace app
