/*
 * Cuts a byte stream into lines and turns each into a command or a stated problem. Since feed may
 * be handed a line in pieces, partial_ and dropping_ carry the unfinished line over to the next
 * call. At a newline finishLine trims the text and lets parse decide which list it joins.
 */
#include "app/PadLines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

void PadLines::feed(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\n') {
            if (!dropping_) finishLine();
            dropping_ = false;
            partial_.clear();
            continue;
        }
        if (dropping_) continue;
        // Tested before the append, so partial_ holds at most 256 characters and the 257th drops
        // the line.
        if (partial_.size() >= kMaxLine) {
            problems.push_back("a line longer than " + std::to_string(kMaxLine) + " characters, dropped");
            partial_.clear();
            dropping_ = true;
            continue;
        }
        partial_ += c;
    }
}

void PadLines::finishLine() {
    // A view into partial_, which feed clears only after this method has returned.
    std::string_view line = partial_;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) return;
    Command c;
    std::string why;
    if (parse(line, c, why))
        commands.push_back(std::move(c));
    else
        problems.push_back("cannot use \"" + std::string(line) + "\": " + why);
}

bool PadLines::parse(std::string_view line, Command& out, std::string& why) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    std::size_t i = 0;
    auto space = [&](std::size_t k) { return k < line.size() && (line[k] == ' ' || line[k] == '\t'); };
    while (space(i)) ++i;
    std::size_t start = i;
    while (i < line.size() && !space(i)) ++i;
    if (i == start || i - start > 63) {
        why = "expected CONTROL VALUE, such as \"a 1\" or \"leftx -0.5\"";
        return false;
    }
    out.control = std::string(line.substr(start, i - start));
    while (space(i)) ++i;
    // Takes all the rest of the line, so "a 1 2" gives "1 2" and is refused at the blank.
    std::string number(line.substr(i));
    if (number.empty()) {
        why = "no value after \"" + out.control + "\"";
        return false;
    }
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // strtof also accepts "nan", "inf" and hexadecimal such as "0x10"; the character list refuses
    // those.
    if (end != number.c_str() + number.size() || number.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        why = "\"" + number + "\" is not a number";
        return false;
    }
    // "1e99" passes the spelling test but overflows a float to infinity. errno was cleared above
    // because strtof does not reset it on success.
    if (!std::isfinite(v) || errno == ERANGE) {
        why = "\"" + number + "\" is out of range (a button takes 0 or 1, an axis -1 to 1)";
        return false;
    }
    out.value = v;
    return true;
}
