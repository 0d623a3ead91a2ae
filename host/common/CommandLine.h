#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A host's options as a table: flags, and options that take a value with the check it must pass,
// each with the sentence --help prints for it. parse() walks the arguments in order and stops at
// the first that does not fit, with one line naming it, so every host reports bad arguments the
// same way; help() prints the same table the host parses, so the two cannot drift apart.
class CommandLine {
public:
    // Stores the value (or what it means) and says whether it is acceptable.
    using Apply = std::function<bool(const std::string& value)>;

    void flag(const std::string& name, bool& target, std::string meaning);
    // value names the value in the synopsis ("DIR"); expected describes an acceptable value
    // ("an existing directory") for the error line.
    void option(const std::string& name, const char* value, const char* expected, std::string meaning,
                Apply apply);
    // The option must be given: the synopsis shows it without brackets and missing() names it.
    void require(const std::string& name);

    // False, with error set to one line, on an unknown argument, a missing or a rejected value.
    bool parse(const std::vector<std::string>& args, std::string& error);
    // The first required option the last parse() did not see; empty when all were given.
    std::string missing() const;

    // "usage: PROGRAM [--a DIR] [--b] ...", wrapped, then every option with its meaning.
    std::string help(const std::string& program) const;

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
    // One row of the help table, in the order the host declared it.
    struct Row {
        std::string name;
        std::string value; // empty for a flag
        std::string meaning;
        bool required = false;
    };

    std::string synopsis(const std::string& program) const;

    std::map<std::string, bool*> _flags;
    std::map<std::string, Valued> _options;
    std::vector<Row> _rows;
    std::set<std::string> _seen;
};
