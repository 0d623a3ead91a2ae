#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style line (no trailing newline needed) to stderr, or to the sink if one is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Routes every log line to sink instead of stderr (tests capture lines this way); an empty function
// restores stderr. Safe to call from any thread.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace engine
