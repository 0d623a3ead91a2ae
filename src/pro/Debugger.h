#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace pro {

// A plain-text diagnostic log, "debugger.log" in the writable directory, one line per call marked
// with its severity. Each line is flushed at once so the file is complete even after a crash.
// Lines are assembled in one shared buffer: use it from one thread.
class Debugger {
public:
    // Creates the logger on first use, emptying any earlier log.
    static Debugger& getInstance();
    static Debugger* _instance;

    void LogInfo(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The writer behind the three: prefix (may be null), then the message cut to fit the buffer.
    void Log(const char* prefix, const char* format, va_list args);

    // Empties the log; the next line is written from the start.
    void ClearLog();
    // Opens path for writing, emptying it; used when no file is open.
    void OpenLog();

    const std::string& getPath() const { return path; }

    // Deleting the instance (tests do) lets the next getInstance() start a new log.
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

private:
    Debugger();

    std::string path;
    FILE* file = nullptr;
};

} // namespace pro
