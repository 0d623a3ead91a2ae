// Feeds arbitrary bytes to the level file reader: it must reject or read them without crashing,
// reading out of bounds or hanging. Whatever it accepts is then played the way a board would start
// it, so the level rules meet the same hostile input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "level/Level.h"

namespace {

void startBoards(Level& level) {
    for (const BoardInfo* board : level.info.boards) {
        BoardInfo copy;
        copy.copyFrom(*board);
        CandyColor above[kBoardCols] = {};
        for (int r = 0; r < kBoardRows; ++r) {
            CandyColor left = CandyColor::None;
            for (int c = 0; c < kBoardCols; ++c)
                above[c] = left = level.getInitCandyKind(copy, {r, c}, above[c], left).color;
        }
    }
}

// What the reader promises of every level it accepts: the limits the game relies on.
void checkLimits(const LevelInfo& info) {
    if (info.boardCount < 1 || info.boardCount > LevelInfo::kMaxBoards) std::abort();
    if (info.tutorials.count > LevelInfo::kMaxTutorialSteps) std::abort();
    for (const TutorialInfo& step : info.tutorials) {
        if (step.text && std::strlen(step.text) > TutorialInfo::kMaxTextBytes) std::abort();
        if (step.mode == TutorialInfo::kMoveMode && step.positions.count == 0) std::abort();
        for (const pro::IntVec2& p : step.positions)
            if (p.row < 0 || p.row >= kBoardRows || p.col < 0 || p.col >= kBoardCols) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    Level level;
    if (!level.initWithText(1, std::string(reinterpret_cast<const char*>(data), size), "fuzz")) return 0;
    checkLimits(level.info);
    startBoards(level);
    for (int i = 0; i < 16; ++i) {
        const CandyKind kind = level.generateNewCandy(false, CandyColor::Red, CandyColor::Blue);
        level.onCandyAcquired(kind);
    }
    for (int i = 0; i < level.info.tutorials.count; ++i)
        (void)level.info.getTutorialInfo(i)->text;
    return 0;
}
