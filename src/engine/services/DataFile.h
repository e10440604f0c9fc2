#pragma once
// The one way the game reads and writes the files of the player's data folder (preferences,
// window size, ...). Reading opens without blocking and takes only a regular file up to a size
// cap, so a FIFO, a device or a huge file under a known name can neither hang nor swamp the start.
// Writing goes to a temporary file beside the target, synced and checked, then renamed over it,
// so a crash or a full disk never leaves a torn or empty file in its place.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct DataFileRead {
    enum Status { Missing, Ok, Unreadable } status = Missing;
    std::string text;  // the whole file when Ok
    std::string why;   // the reason when Unreadable ("not a regular file", "larger than 16 MB", errno text)
};

DataFileRead readDataFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes `text` through `temporary` (removed again on failure), then renames it over `file` and
// syncs the folder. Empty on success, else what failed ("cannot write ...: No space left on device").
std::string writeDataFile(const std::filesystem::path& file, const std::filesystem::path& temporary,
                          std::string_view text);

// A change to a file that other copies of the game may be changing at the same time: under an
// advisory lock (FILE.lock, held only for the write), the file is read again, `merge` makes the
// new text from what is there now, and that is written through a temporary file of this
// process's own (FILE.tmp-PID), renamed over the file. Temporary files left by a writer that
// died are removed under the lock. Busy: another copy holds the lock; try again later.
struct DataFileUpdate {
    enum Result { Written, Busy, Failed } result = Failed;
    std::string what;  // why, when Failed
};
// `merge` gets the file as it is now (Missing, Ok or Unreadable) and returns the text to write.
DataFileUpdate updateDataFile(const std::filesystem::path& file, std::size_t maxBytes,
                              const std::function<std::string(const DataFileRead& now)>& merge);

// JSON nested deeper than `limit` arrays and objects: the byte offset where the limit is passed,
// or npos. A linear scan of the text, so a hostile file is refused before any parser or copy
// recurses through it.
std::size_t jsonNestingBeyond(std::string_view text, int limit);

}  // namespace engine
