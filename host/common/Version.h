#pragma once

#include <string>

// The project's one version, set in the top CMakeLists.txt, as every program reports it.
class Version {
public:
    // "0.1"
    static const char* number();
    // What --version prints: "gleamseeker 0.1" for the game; a helper program names the game in
    // parentheses, "gleamseeker-sim (gleamseeker) 0.1", and the number stays the last word.
    static std::string line(const std::string& program);
};
