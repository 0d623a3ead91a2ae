/*
 * Checks the log file that Debugger writes under the writable path. Debugger is a singleton that
 * opens its file when first asked for, so every test gets its own temporary directory and begins
 * and ends without an instance. The tests then log through it and read the file back while it is
 * still open, which shows what has really been flushed.
 */
#include "pro/Debugger.h"
#include "engine/platform/FileUtils.h"
#include "engine_platform/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using pro::Debugger;

namespace {

class DebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        // The next getInstance() builds a new logger on the path set above, so no test may ask for
        // it before this point.
        delete Debugger::_instance;
    }
    void TearDown() override { delete Debugger::_instance; }

    std::string logText() const {
        // Binary mode keeps the "\r\n" line ends as they are on disk.
        std::ifstream in(dir.path() + "debugger.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempDir dir;
};

// Log takes a va_list, so a test needs a variadic function to make one.
void logWithPrefix(const char* prefix, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Debugger::getInstance().Log(prefix, format, args);
    va_end(args);
}

} // namespace

TEST_F(DebuggerTest, WritesPrefixedLinesAndEmptiesAnEarlierLog) {
    std::ofstream(dir.path() + "debugger.log") << "left from the last run\r\n";
    Debugger& debugger = Debugger::getInstance();
    EXPECT_EQ(&debugger, Debugger::_instance);
    EXPECT_EQ(&Debugger::getInstance(), &debugger);
    EXPECT_EQ(debugger.getPath(), dir.path() + "debugger.log");
    // Creating the logger has already emptied the file, before any line is written.
    EXPECT_EQ(logText(), "");

    debugger.LogWarning("moves left %d", 3);
    EXPECT_EQ(logText(), "WARNING: moves left 3\r\n") << "flushed at once";
    debugger.LogInfo("%s", "hello");
    debugger.LogError("code %x", 255);
    EXPECT_EQ(logText(), "WARNING: moves left 3\r\nINFO: hello\r\nERROR: code ff\r\n");

    debugger.ClearLog();
    EXPECT_EQ(logText(), "");
    debugger.LogInfo("again");
    // Writing restarts at the top of the emptied file, with no gap where the old text stood.
    EXPECT_EQ(logText(), "INFO: again\r\n");
}

TEST_F(DebuggerTest, LongLinesAreCutToTheBuffer) {
    std::string longText(5000, 'a');
    Debugger::getInstance().LogError("%s", longText.c_str());
    std::string prefix(5000, 'p');
    logWithPrefix(prefix.c_str(), "%s", "message");

    std::string text = logText();
    // The limit of 4091 characters covers prefix and message together: 7 for "ERROR: " leave 4084,
    // and the line end is still added after the cut.
    std::string first = "ERROR: " + std::string(4091 - 7, 'a') + "\r\n";
    ASSERT_EQ(text.substr(0, first.size()), first);
    // A prefix that fills the buffer by itself leaves no room for the message, yet the line is
    // still ended properly.
    EXPECT_EQ(text.substr(first.size()), std::string(4091, 'p') + "\r\n");
}

TEST_F(DebuggerTest, AnUnopenableLogIgnoresEveryCall) {
    // A directory of the same name makes opening the file fail, whatever rights the user has.
    std::filesystem::create_directory(dir.path() + "debugger.log");
    Debugger& debugger = Debugger::getInstance();
    debugger.LogInfo("nothing %d", 1);
    debugger.ClearLog();
    debugger.LogError("still nothing");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "debugger.log"));
}
