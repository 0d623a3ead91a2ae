#include "HostOptions.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

namespace {

// Digits only (no sign, no spaces), within max.
std::optional<uint64_t> parseUnsigned(const std::string& text, uint64_t max) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > max) return std::nullopt;
    return value;
}

bool positiveInteger(const std::string& text, std::optional<unsigned>& out) {
    auto value = parseUnsigned(text, std::numeric_limits<unsigned>::max());
    if (!value || *value == 0) return false;
    out = static_cast<unsigned>(*value);
    return true;
}

} // namespace

const char* HostOptions::usage() {
    return "usage: gleamseeker [--assets DIR] [--data-dir DIR] [--headless] [--frames N] [--seed S]\n"
           "                   [--input FILE] [--screenshot FILE] [--trace] [--stats] [--level N]\n"
           "                   [--autoplay]\n";
}

bool HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    namespace fs = std::filesystem;
    using Check = std::function<bool(const std::string&)>;
    struct Valued {
        const char* expected;
        Check apply;
    };
    const std::map<std::string, bool*> flags = {{"--headless", &headless},
                                                {"--trace", &trace},
                                                {"--stats", &stats},
                                                {"--help", &help},
                                                {"--autoplay", &autoplay}};
    const std::map<std::string, Valued> valued = {
        {"--assets",
         {"an existing directory",
          [&](const std::string& v) {
              assetsDir = v;
              return fs::is_directory(v);
          }}},
        {"--data-dir",
         {"a directory path",
          [&](const std::string& v) {
              dataDir = v;
              return !v.empty() && !fs::is_regular_file(v);
          }}},
        {"--frames",
         {"a positive integer", [&](const std::string& v) { return positiveInteger(v, frames); }}},
        {"--seed",
         {"an unsigned 32-bit integer",
          [&](const std::string& v) {
              auto value = parseUnsigned(v, std::numeric_limits<uint32_t>::max());
              if (value) seed = static_cast<uint32_t>(*value);
              return value.has_value();
          }}},
        {"--input",
         {"a readable file",
          [&](const std::string& v) {
              inputFile = v;
              std::error_code ec;
              return fs::is_regular_file(v, ec);
          }}},
        {"--screenshot",
         {"a file path in an existing directory",
          [&](const std::string& v) {
              screenshotFile = v;
              const fs::path parent = fs::path(v).parent_path();
              return !v.empty() && !fs::is_directory(v) && (parent.empty() || fs::is_directory(parent));
          }}},
        {"--level", {"a positive integer", [&](const std::string& v) { return positiveInteger(v, level); }}},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto flag = flags.find(arg); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        auto option = valued.find(arg);
        if (option == valued.end()) {
            error = "unknown argument \"" + arg + "\" (try --help)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs " + option->second.expected;
            return false;
        }
        const std::string& value = args[++i];
        if (!option->second.apply(value)) {
            error = arg + " needs " + option->second.expected + ", got \"" + value + "\"";
            return false;
        }
    }
    return true;
}
