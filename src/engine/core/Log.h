#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string tag;      // module or object the line is about
    std::string message;
    long frame = 0;
};

// The engine's log. Every line goes to an in-memory tail (read by scenarios and tests) and,
// at or above the threshold, to stderr.
class Log {
public:
    static void write(LogLevel level, std::string_view tag, std::string_view message);
    static void debug(std::string_view tag, std::string_view msg) { write(LogLevel::Debug, tag, msg); }
    static void info(std::string_view tag, std::string_view msg) { write(LogLevel::Info, tag, msg); }
    static void warning(std::string_view tag, std::string_view msg) { write(LogLevel::Warning, tag, msg); }
    static void error(std::string_view tag, std::string_view msg) { write(LogLevel::Error, tag, msg); }

    // Lines at or above this level are printed to stderr. Default: Info.
    static void setPrintLevel(LogLevel level);
    static LogLevel printLevel();
    static bool parseLevel(std::string_view text, LogLevel& out);
    static const char* levelName(LogLevel level);

    // Total number of lines ever written; tail entries are numbered from it.
    static std::size_t count();
    // The entry with the given sequence number, if it is still in the tail.
    static const LogEntry* entry(std::size_t seq);
    static std::size_t firstRetained();
    static std::vector<LogEntry> tail(std::size_t maxLines = 200);
    static void clearTail();
    static void setFrame(long frame);

    // An extra listener (the scenario runner's --verbose, tests). Returns an id for removal.
    static int addListener(std::function<void(const LogEntry&)> fn);
    static void removeListener(int id);
};

}  // namespace engine
