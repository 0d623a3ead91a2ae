#pragma once

#include <sys/resource.h>

// The most memory the process has held so far, in bytes.
inline long peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// What a test may let the process grow by. The sanitizer build keeps freed blocks in quarantine and
// adds shadow memory, so it gets twice the room: still far below the gigabytes a bomb would take.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryBudget = 200L << 20;
#else
constexpr long kMemoryBudget = 100L << 20;
#endif
