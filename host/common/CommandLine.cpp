/*
 * Matches an argument list against a table of flags and options and prints that same table as
 * usage text. Declaring an entry adds a lookup record for parse() and a row for the help and
 * missing(), joined by name. Callers declare entries, mark the required ones, then parse and ask
 * missing(), since parse() succeeds without them. Values go straight to the bound pointer or
 * callback, whose targets must outlive the table's use.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

namespace {

// A terminal of 80 columns shows the help without a wrapped line.
constexpr size_t kHelpWidth = 79;

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The words laid out after a first line that already holds `used` columns, every further line
// indented by `indent` columns.
std::string wrap(const std::vector<std::string>& words, size_t used, size_t indent) {
    std::string out;
    size_t column = used;
    for (size_t i = 0; i < words.size(); ++i) {
        // The first word never moves to a new line, even when it is too wide. A later word also
        // needs a column for its space: from column 20, one of 58 letters ends at 79 and stays,
        // one of 59 wraps.
        if (i > 0 && column + 1 + words[i].size() > kHelpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (i > 0) {
            out += ' ';
            ++column;
        }
        out += words[i];
        column += words[i].size();
    }
    return out;
}

} // namespace

void CommandLine::flag(const std::string& name, bool& target, std::string meaning) {
    _flags[name] = &target;
    _rows.push_back({name, "", std::move(meaning)});
}

void CommandLine::option(const std::string& name, const char* value, const char* expected,
                         std::string meaning, Apply apply) {
    _options[name] = {expected, std::move(apply)};
    _rows.push_back({name, value, std::move(meaning)});
}

// The entry must be declared before this call; a name without a row changes nothing.
void CommandLine::require(const std::string& name) {
    for (Row& row : _rows)
        if (row.name == name) row.required = true;
}

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    // Only the record of seen names starts afresh; bound targets keep what earlier calls or
    // arguments stored.
    _seen.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto flag = _flags.find(arg); flag != _flags.end()) {
            *flag->second = true;
            _seen.insert(arg);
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
        // The next argument is the value whatever it looks like, even when it starts with dashes.
        const std::string& value = args[++i];
        if (!option->second.apply(value)) {
            error = arg + " needs " + option->second.expected + ", got \"" + value + "\"";
            return false;
        }
        _seen.insert(arg);
    }
    return true;
}

std::string CommandLine::missing() const {
    for (const Row& row : _rows)
        if (row.required && !_seen.count(row.name)) return row.name;
    return {};
}

std::string CommandLine::synopsis(const std::string& program) const {
    std::vector<std::string> items;
    for (const Row& row : _rows) {
        // Name and value form one item, so wrapping cannot part --assets from DIR.
        const std::string item = row.value.empty() ? row.name : row.name + " " + row.value;
        items.push_back(row.required ? item : "[" + item + "]");
    }
    const std::string lead = "usage: " + program + " ";
    return lead + wrap(items, lead.size(), lead.size()) + "\n";
}

std::string CommandLine::help(const std::string& program) const {
    size_t column = 0;
    // With --screenshot FILE as the widest entry, 12 + 1 + 4 is 17 and the padding makes 21,
    // leaving 58 columns for the meaning.
    for (const Row& row : _rows)
        column = std::max(column, row.name.size() + 1 + row.value.size());
    column += 4; // two spaces before the name, two after the widest
    std::string text = synopsis(program) + "\noptions:\n";
    for (const Row& row : _rows) {
        std::string head = "  " + row.name + (row.value.empty() ? "" : " " + row.value);
        head.resize(column, ' ');
        text += head + wrap(splitWords(row.meaning), column, column) + "\n";
    }
    return text;
}

std::optional<uint64_t> CommandLine::parseUnsigned(const std::string& text, uint64_t max) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow in ec and stops at the first character that is not a digit, so
    // "12x" fails because ptr is short of end.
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
    // A bare name such as "shot.png" has an empty parent and means the current folder. With ec, a
    // failed lookup counts as not a directory instead of throwing.
    return !path.empty() && !fs::is_directory(path, ec) && (parent.empty() || fs::is_directory(parent, ec));
}
