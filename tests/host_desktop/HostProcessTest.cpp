#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int code;
    std::string out;
};

// Runs the real host with arguments and stderr folded into the captured output.
Result runHost(const std::string& args) {
    const std::string command = std::string(GS_HOST_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Result result{-1, {}};
    if (!pipe) return result;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.out += buffer.data();
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

TEST(HostProcessTest, RunsHeadlessForTheGivenFramesAndTracesScenes) {
    const std::string dataDir = testing::TempDir() + "/host-data";
    const Result r = runHost("--headless --frames 120 --seed 1 --trace --assets " + testing::TempDir() +
                             " --data-dir " + dataDir);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frame 0 scene SplashScene\n"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir + "/settings.db"));
}

TEST(HostProcessTest, BadArgumentsExitWithTwoAndOneLine) {
    for (const char* args : {"--frames abc", "--headless --seed x", "--nonsense", "--input /nonexistent"}) {
        const Result r = runHost(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(countLines(r.out), 1) << r.out;
    }
}
