/*
 * Turns a list of arguments into writes to variables the caller has registered. flag() and
 * option() fill two maps keyed by the argument's exact text, and parse() looks arguments up there,
 * flags first. The maps hold pointers and callbacks, so whatever those refer to must outlive the
 * parse() call. Targets set before a failing argument stay set.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>

void CommandLine::flag(const std::string& name, bool& target) {
    _flags[name] = &target;
}

void CommandLine::option(const std::string& name, const char* expected, Apply apply) {
    _options[name] = {expected, std::move(apply)};
}

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) const {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto flag = _flags.find(arg); flag != _flags.end()) {
            *flag->second = true;
            continue;
        }
        auto option = _options.find(arg);
        if (option == _options.end()) {
            error = "unknown argument \"" + arg + "\" (try --help)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs " + option->second.expected;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: in "--frames --trace"
        // the check for --frames receives "--trace" and refuses it.
        const std::string& value = args[++i];
        if (!option->second.apply(value)) {
            error = arg + " needs " + option->second.expected + ", got \"" + value + "\"";
            return false;
        }
    }
    return true;
}

std::optional<uint64_t> CommandLine::parseUnsigned(const std::string& text, uint64_t max) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first non-digit, so ptr != end is what refuses "12x"; a number too
    // big for 64 bits shows in ec.
    if (text.empty() || ec != std::errc() || ptr != end || value > max) return std::nullopt;
    return value;
}

std::optional<unsigned> CommandLine::parsePositive(const std::string& text, unsigned max) {
    const std::optional<uint64_t> value = parseUnsigned(text, max);
    if (!value || *value == 0) return std::nullopt;
    return static_cast<unsigned>(*value);
}

bool CommandLine::isFilePathInExistingDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent, meaning the current directory, and is
    // accepted.
    return !path.empty() && !fs::is_directory(path, ec) && (parent.empty() || fs::is_directory(parent, ec));
}
