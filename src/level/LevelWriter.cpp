/*
 * Turns a LevelInfo into level JSON by appending text to one output stream, section by section in
 * a fixed order. Each helper writes a whole section with its own indentation and trailing comma.
 * JSON allows no comma after the last section, so the boards helper is told whether tutorials
 * follow.
 */
#include "level/LevelWriter.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "level/LevelInfo.h"

namespace {

// A JSON string literal; CR LF (a line break the reader made from backslash-n) goes back to the
// two characters backslash and n, other control characters are \u escapes and UTF-8 stays as it is.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative without this cast and
        // land in the control-character branch.
        const unsigned char c = static_cast<unsigned char>(*p);
        // Tested before the control-character branches, which would write the pair as two separate
        // escapes.
        if (c == '\r' && p[1] == '\n') {
            // Two backslashes and an n go out; JSON decoding gives back one backslash and the n,
            // which TutorialInfo turns into CR LF again.
            out += "\\\\n";
            ++p;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Words are written unsigned, as the campaign writes them (bit 31 set gives a number above 2^31).
template <typename Row> std::string wordRow(const Row& rowOfRecords) {
    std::string out = "[";
    bool first = true;
    for (const auto& record : rowOfRecords) {
        if (!first) out += ", ";
        out += std::to_string(uint32_t(record.toWord()));
        first = false;
    }
    return out + "]";
}

template <typename Grid>
void writeGrid(std::ostringstream& out, const char* key, const Grid& grid, bool last) {
    out << "      \"" << key << "\": [\n";
    for (int r = 0; r < kBoardRows; ++r)
        out << "        " << wordRow(grid[r]) << (r + 1 < kBoardRows ? ",\n" : "\n");
    out << "      ]" << (last ? "\n" : ",\n");
}

void writeTargets(std::ostringstream& out, const LevelInfo& info) {
    out << "  \"targets\": [";
    // All kMaxTargets entries are written, but those from targetCount on are not read from info.
    for (int k = 0; k < LevelInfo::kMaxTargets; ++k) {
        const bool used = k < info.targetCount;
        out << (k ? ", " : "") << "{\"target\": " << (used ? int(info.targets[k].id) : 0)
            << ", \"count\": " << (used ? info.targets[k].count : 0) << "}";
    }
    out << "],\n";
}

// Colours and weights alternate in one flat list: colours 1 and 3 with weights 40 and 60 give [1,
// 40, 3, 60].
void writeColors(std::ostringstream& out, const LevelInfo& info) {
    out << "  \"colors\": [";
    for (int k = 0; k < info.colorCount; ++k)
        out << (k ? ", " : "") << int(info.colors[k]) << ", " << info.colorWeights[k];
    out << "],\n";
}

void writeBoards(std::ostringstream& out, const LevelInfo& info, bool last) {
    out << "  \"boards\": [\n";
    for (int b = 0; b < info.boards.count; ++b) {
        const BoardInfo& board = *info.boards.get(b);
        out << "    {\n      \"link\": " << board.link << ",\n";
        writeGrid(out, "map", board.cells, false);
        writeGrid(out, "layout", board.initCandies, true);
        out << "    }" << (b + 1 < info.boards.count ? ",\n" : "\n");
    }
    out << "  ]" << (last ? "\n" : ",\n");
}

// The num array holds the mode, the text placement and then a row and a column per cell: a move
// step with placement 1 on cells (2,3) and (2,4) becomes [1, 1, 2, 3, 2, 4].
void writeTutorials(std::ostringstream& out, const LevelInfo& info) {
    out << "  \"tutorials\": [\n";
    for (int i = 0; i < info.tutorials.count; ++i) {
        const TutorialInfo& step = info.tutorials.get(i);
        out << "    {\"num\": [" << step.mode << ", " << step.textPlacement;
        for (const pro::IntVec2& pos : step.positions)
            out << ", " << pos.row << ", " << pos.col;
        out << "]";
        if (step.text) out << ", \"key\": " << quoted(step.text);
        out << "}" << (i + 1 < info.tutorials.count ? ",\n" : "\n");
    }
    out << "  ]\n";
}

} // namespace

std::string LevelWriter::write(const LevelInfo& info) {
    std::ostringstream out;
    out << "{\n  \"movecount\": " << info.moveCount << ",\n";
    writeTargets(out, info);
    out << "  \"scores\": [" << info.starScores[0] << ", " << info.starScores[1] << ", " << info.starScores[2]
        << "],\n";
    writeColors(out, info);
    const bool hasTutorials = info.tutorials.count > 0;
    writeBoards(out, info, !hasTutorials);
    if (hasTutorials) writeTutorials(out, info);
    out << "}\n";
    return out.str();
}
