#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A mistake on the command line: printed as one line, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A small argument reader: each command takes the options it knows, then asks for the rest,
// which fails on anything left that looks like an option.
class Args {
public:
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
    bool flag(const std::string& name);
    std::optional<std::string> value(const std::string& name);
    std::vector<std::string> values(const std::string& name);
    std::optional<long> integer(const std::string& name, long min, long max);
    std::optional<double> number(const std::string& name, double min, double max);
    // The positional arguments; unknown options are an error.
    std::vector<std::string> rest();
    bool empty() const { return args_.empty(); }

private:
    std::vector<std::string> args_;
};

}  // namespace app
