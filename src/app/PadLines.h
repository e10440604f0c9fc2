#pragma once
// The lines of --virtual-pad: "CONTROL VALUE" ("a 1", "leftx -0.5"), read from a pipe that may
// send anything. One frame takes at most kMaxReadPerFrame bytes, a line longer than kMaxLine is
// dropped (with one warning), and a value must be a finite number: a source without newlines
// (/dev/zero) or a NaN can neither grow memory nor reach the controller.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class PadLines {
public:
    static constexpr std::size_t kMaxLine = 256;
    static constexpr std::size_t kMaxReadPerFrame = 64 * 1024;

    struct Command {
        std::string control;
        float value = 0;
    };
    // Takes bytes as they come; whole lines become commands or problems.
    void feed(std::string_view bytes);
    std::vector<Command> commands;
    std::vector<std::string> problems;  // one line each: what was refused and why

    // "CONTROL VALUE" with a finite value; false with `why` otherwise.
    static bool parse(std::string_view line, Command& out, std::string& why);

private:
    void finishLine();
    std::string partial_;
    bool dropping_ = false;  // inside a line already too long: skip to its end
};
