#pragma once

#include <string>

class LevelInfo;

// Writes a level back as a level file that reads as the same level: one board row a line, the
// layout the campaign script writes, so a file written by the tools diffs cleanly against it.
// Only what the reader keeps is written: skipped goals and colour pairs are gone, unused goal
// entries are filled with zeros, and line breaks of tutorial texts become "\n" escapes again.
class LevelWriter {
public:
    static std::string write(const LevelInfo& info);
};
