/*
 * Reads a whole file under a size cap, replaces files by writing a temporary and renaming it, and
 * measures how deep JSON text nests. An update runs in a fixed order: take the lock, clear old
 * temporaries, read the file, let the caller's merge turn that state into new text, then write and
 * unlock. Failures come back as a status or a message built from errno. Nothing is kept between
 * calls, so the lock file and the rename are what coordinate separate processes.
 */
#include "engine/services/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Uses a larger unit only when it divides exactly, so the limit is never rounded in a message:
// 16777216 gives "16 MB", but 1536 gives "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// The errno of the first failure, or 0.
int writeSynced(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so ENOSPC is reported in its place; returning
            // 0 here would look like success.
            int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return e;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the caller renames, or a crash could leave the new name
    // pointing at missing contents.
    if (::fsync(fd) != 0) {
        // Saved first because close may overwrite errno.
        int e = errno;
        ::close(fd);
        return e;
    }
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

DataFileRead readDataFile(const fs::path& file, std::size_t maxBytes) {
    DataFileRead r;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat can
    // reject it.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT keeps the default Missing status, so callers can tell an absent file from one
        // that exists but can't be read.
        if (errno != ENOENT) {
            r.status = DataFileRead::Unreadable;
            r.why = std::strerror(errno);
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.why = "not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        r.why = "larger than " + sizeText(maxBytes);
    } else {
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            r.text.append(buf, static_cast<std::size_t>(n));
            if (r.text.size() > maxBytes) {  // it grew while being read
                r.why = "larger than " + sizeText(maxBytes);
                break;
            }
        }
    }
    ::close(fd);
    // A non-empty reason marks failure for every branch above; text read before the failure is
    // dropped so that no caller sees part of a file.
    if (!r.why.empty()) {
        r.status = DataFileRead::Unreadable;
        r.text.clear();
    } else {
        r.status = DataFileRead::Ok;
    }
    return r;
}

std::string writeDataFile(const fs::path& file, const fs::path& temporary, std::string_view text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string what;
    if (int e = writeSynced(temporary, text)) {
        what = "cannot write " + temporary.string() + ": " + std::strerror(e);
        ::unlink(temporary.c_str());  // a part-written file is no use to anyone
        return what;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        what = "cannot replace " + file.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return what;
    }
    // The rename is durable only once the folder's entry is on disk.
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return what;
}

DataFileUpdate updateDataFile(const fs::path& file, std::size_t maxBytes,
                              const std::function<std::string(const DataFileRead& now)>& merge) {
    DataFileUpdate u;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // The lock lives in its own file because the rename replaces the target: a lock on the target
    // would stay with the old, replaced file.
    fs::path lockPath = file;
    lockPath += ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) {
        u.what = "cannot open " + lockPath.string() + ": " + std::strerror(errno);
        return u;
    }
    // Never waited for: a copy stopped while holding it must not stop this one.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(lock);
        if (e == EWOULDBLOCK || e == EINTR) {
            u.result = DataFileUpdate::Busy;
            return u;
        }
        u.what = "cannot lock " + lockPath.string() + ": " + std::strerror(e);
        return u;
    }
    // Under the lock nobody else is writing: any temporary file here is a dead writer's.
    const std::string stem = file.filename().string() + ".tmp";
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stem, 0) == 0 && entry.is_regular_file(ec)) ::unlink(entry.path().c_str());
    }
    // Read only after the lock is held, so merge starts from the last cooperating writer's result
    // and doesn't undo it.
    const DataFileRead now = readDataFile(file, maxBytes);
    const std::string text = merge(now);
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid());
    u.what = writeDataFile(file, tmp, text);
    u.result = u.what.empty() ? DataFileUpdate::Written : DataFileUpdate::Failed;
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return u;
}

std::size_t jsonNestingBeyond(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" doesn't end the string and brackets inside
            // strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" returns offset 2, the first bracket past the limit; "[[]]"
            // passes.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace engine
