#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A host's options as a table: flags, and options that take a value with the check it must pass.
// parse() walks the arguments in order and stops at the first that does not fit, with one line
// naming it, so every host reports bad arguments the same way.
class CommandLine {
public:
    // Stores the value (or what it means) and says whether it is acceptable.
    using Apply = std::function<bool(const std::string& value)>;

    void flag(const std::string& name, bool& target);
    // expected describes an acceptable value ("a positive integer") for the error line.
    void option(const std::string& name, const char* expected, Apply apply);

    // False, with error set to one line, on an unknown argument, a missing or a rejected value.
    bool parse(const std::vector<std::string>& args, std::string& error) const;

    // Digits only (no sign, no spaces), at most max.
    static std::optional<uint64_t> parseUnsigned(const std::string& text, uint64_t max);
    // A whole number from 1 to max.
    static std::optional<unsigned> parsePositive(const std::string& text, unsigned max = UINT32_MAX);
    // A path a file can be written at: not a directory, in a directory that exists.
    static bool isFilePathInExistingDirectory(const std::string& path);

private:
    struct Valued {
        const char* expected;
        Apply apply;
    };
    std::map<std::string, bool*> _flags;
    std::map<std::string, Valued> _options;
};
