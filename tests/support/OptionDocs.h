#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

// A program's options as its --help prints them and as the README's table lists them, so a test
// can hold the two together: option with its value name ("--assets DIR") -> meaning, words
// joined by single spaces.
using OptionRows = std::map<std::string, std::string>;

inline std::string joinWords(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string word; in >> word;)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// The rows below "options:" of a help text: "  --name VALUE   meaning", continued on indented lines.
inline OptionRows helpRows(const std::string& help) {
    OptionRows rows;
    std::istringstream in(help.substr(help.find("\noptions:\n") + 1));
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("  --", 0) == 0) {
            const size_t gap = line.find("  ", 2);
            current = line.substr(2, gap - 2);
            rows[current] = line.substr(gap);
        } else if (!current.empty()) {
            rows[current] += " " + line;
        }
    }
    for (auto& [option, meaning] : rows)
        meaning = joinWords(meaning);
    return rows;
}

// The rows "| `--name VALUE` | meaning |" of the first table below the line `heading` of a
// Markdown file, backticks dropped.
inline OptionRows markdownRows(const std::string& path, const std::string& heading) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line != heading) {
    }
    OptionRows rows;
    bool inTable = false;
    while (std::getline(in, line)) {
        const bool tableLine = line.rfind("|", 0) == 0;
        if (inTable && !tableLine) break;
        inTable = tableLine;
        if (line.rfind("| `--", 0) != 0) continue;
        std::string plain;
        for (char c : line)
            if (c != '`') plain += c;
        const size_t split = plain.find(" | ");
        rows[joinWords(plain.substr(1, split - 1))] =
            joinWords(plain.substr(split + 3, plain.rfind('|') - split - 3));
    }
    return rows;
}

// The help text lists what the README's table below `heading` lists, word for word, and fits an
// 80-column terminal; `source` names the file that holds the program's table.
inline void expectHelpAsDocumented(const std::string& help, const std::string& readme,
                                   const std::string& heading, const std::string& source) {
    const OptionRows printed = helpRows(help);
    const OptionRows documented = markdownRows(readme, heading);
    ASSERT_FALSE(documented.empty()) << "no option table below " << heading;
    for (const auto& [option, meaning] : documented)
        EXPECT_EQ(printed.count(option) ? printed.at(option) : "(not in --help)", meaning)
            << option << ": README.md and " << source << " must say the same";
    for (const auto& [option, meaning] : printed)
        EXPECT_TRUE(documented.count(option)) << option << " is missing from README.md";
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

// The options a man page describes: the ".B \-\-name" and ".BI \-\-name ..." lines of its
// OPTIONS section.
inline std::set<std::string> manPageOptions(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line != ".SH OPTIONS") {
    }
    std::set<std::string> options;
    while (std::getline(in, line) && line.rfind(".SH", 0) != 0) {
        const size_t at = line.find("\\-\\-");
        if (at == std::string::npos || (line.rfind(".B ", 0) != 0 && line.rfind(".BI ", 0) != 0)) continue;
        std::string name;
        for (size_t i = at; i < line.size() && line[i] != ' ' && line[i] != '"'; ++i)
            if (line[i] != '\\') name += line[i];
        options.insert(name);
    }
    return options;
}

// The option names of a help text ("--assets", not "--assets DIR").
inline std::set<std::string> helpOptionNames(const std::string& help) {
    std::set<std::string> names;
    for (const auto& [option, meaning] : helpRows(help))
        names.insert(option.substr(0, option.find(' ')));
    return names;
}
