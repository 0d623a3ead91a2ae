/*
 * Writes formatted lines to a log file through one instance made on first use. The three severity
 * calls pass their arguments to Log(), which joins prefix, message and line end in a shared buffer
 * and writes them in one go. If the file could not be opened, lines are dropped silently.
 */
#include "pro/Debugger.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstring>

namespace pro {

namespace {

constexpr size_t kBufferSize = 4096;
// Room for the prefix, the message and its zero; the line end and a final zero follow.
constexpr size_t kLineRoom = kBufferSize - 4;

char gBuffer[kBufferSize];

} // namespace

Debugger* Debugger::_instance = nullptr;

Debugger& Debugger::getInstance() {
    if (!_instance) _instance = new Debugger();
    return *_instance;
}

Debugger::Debugger() : path(engine::FileUtils::getInstance().getWritablePath() + "debugger.log") {
    OpenLog();
}

Debugger::~Debugger() {
    if (file) fclose(file);
    if (_instance == this) _instance = nullptr;
}

void Debugger::OpenLog() {
    // Mode "wb" truncates. A file already open is not closed here, so ClearLog() closes it first.
    file = fopen(path.c_str(), "wb");
}

void Debugger::ClearLog() {
    if (file) fclose(file);
    OpenLog();
}

#define GS_DEBUGGER_LINE(prefix)                                                                             \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    Log(prefix, format, args);                                                                               \
    va_end(args)

void Debugger::LogInfo(const char* format, ...) {
    GS_DEBUGGER_LINE("INFO: ");
}
void Debugger::LogWarning(const char* format, ...) {
    GS_DEBUGGER_LINE("WARNING: ");
}
void Debugger::LogError(const char* format, ...) {
    GS_DEBUGGER_LINE("ERROR: ");
}

#undef GS_DEBUGGER_LINE

void Debugger::Log(const char* prefix, const char* format, va_list args) {
    if (!file) return;
    // An over-long prefix is cut too, so the message write below always has room for its zero.
    size_t n = prefix ? strnlen(prefix, kLineRoom - 1) : 0;
    memcpy(gBuffer, prefix ? prefix : "", n);
    int written = vsnprintf(gBuffer + n, kLineRoom - n, format, args);
    // vsnprintf returns the uncut length, so it is capped at what fits: after "INFO: " (6) that is
    // 4092 - 6 - 1 = 4085 characters. A negative result, a formatting error, leaves just the
    // prefix.
    size_t length = n + (written < 0 ? 0 : std::min(size_t(written), kLineRoom - n - 1));
    // The third byte is the closing zero, which the write below leaves out.
    memcpy(gBuffer + length, "\r\n", 3);
    fwrite(gBuffer, 1, length + 2, file);
    fflush(file);
}

} // namespace pro
