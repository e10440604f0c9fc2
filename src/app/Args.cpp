/*
 * Reads a command line by using it up: each query erases what it matched from one shared list, and
 * rest() treats what is left as positional arguments or refuses it. integer() and number() parse
 * what value() returns, and value() is values() limited to one occurrence. Bad input is reported
 * by throwing UsageError. A command therefore has to ask for all its options before it calls
 * rest(), and asking twice for the same name finds nothing the second time.
 */
#include "app/Args.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {
// A limit as a person writes it: 10000000, 0.0001, 1 (not std::to_string's 10000000.000000).
std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
}  // namespace

bool Args::flag(const std::string& name) {
    bool found = false;
    for (auto it = args_.begin(); it != args_.end();) {
        if (*it == name) {
            found = true;
            it = args_.erase(it);
        } else if (it->rfind(name + "=", 0) == 0) {
            throw UsageError(name + " takes no value");
        } else {
            ++it;
        }
    }
    return found;
}

std::vector<std::string> Args::values(const std::string& name) {
    std::vector<std::string> out;
    for (auto it = args_.begin(); it != args_.end();) {
        if (*it == "--") break;
        if (*it == name) {
            // The next argument is taken as the value whatever it looks like, so "--level -3"
            // yields "-3" and leaves the refusal to the range check.
            if (it + 1 == args_.end()) throw UsageError(name + " needs a value");
            out.push_back(*(it + 1));
            it = args_.erase(it, it + 2);
        } else if (it->rfind(name + "=", 0) == 0) {
            out.push_back(it->substr(name.size() + 1));
            it = args_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

std::optional<std::string> Args::value(const std::string& name) {
    auto v = values(name);
    if (v.empty()) return std::nullopt;
    if (v.size() > 1) throw UsageError(name + " given more than once");
    return v.back();
}

std::optional<long> Args::integer(const std::string& name, long min, long max) {
    auto v = value(name);
    if (!v) return std::nullopt;
    // strtol sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    // *end catches trailing text as in "12abc"; the empty string needs its own test because there
    // end already points at the terminator.
    if (v->empty() || *end || errno)
        throw UsageError(name + " expects a whole number, got \"" + *v + "\"");
    if (n < min || n > max)
        throw UsageError(name + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + *v);
    return n;
}

std::optional<double> Args::number(const std::string& name, double min, double max) {
    auto v = value(name);
    if (!v) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double n = std::strtod(v->c_str(), &end);
    if (v->empty() || *end || errno) throw UsageError(name + " expects a number, got \"" + *v + "\"");
    // Written as a negation so that NaN, which strtod accepts as "nan", is refused: both of its
    // comparisons are false.
    if (!(n >= min && n <= max))
        throw UsageError(name + " must be between " + plain(min) + " and " + plain(max) + ", got " + *v);
    return n;
}

std::vector<std::string> Args::rest() {
    std::vector<std::string> out;
    bool literal = false;
    for (auto& a : args_) {
        if (!literal && a == "--") {
            literal = true;
            continue;
        }
        if (!literal && a.size() > 1 && a[0] == '-') throw UsageError("unknown option " + a);
        out.push_back(a);
    }
    args_.clear();
    return out;
}

}  // namespace app
