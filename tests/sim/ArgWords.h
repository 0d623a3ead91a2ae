#pragma once

#include <sstream>
#include <string>
#include <vector>

// A command line written as one string, split at spaces as a shell would without quotes.
inline std::vector<std::string> argWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}
