#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a command printed on stdout and how it ended.
struct CommandOutput {
    // The exit code; -1 when the command did not exit by itself (a signal) or could not start.
    int code = -1;
    std::string out;
};

// Runs a shell command line (redirections included) and gathers its standard output.
inline CommandOutput runCommand(const std::string& command) {
    CommandOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.out += buffer.data();
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
