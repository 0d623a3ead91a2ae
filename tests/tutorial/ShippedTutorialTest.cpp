// Every forced first move of the shipped campaign is a move the real board accepts and the
// tutorial lets through: a level cannot open on a step the player is unable to play.
#include "board/CandyList.h"
#include "gameplay_views/LayerFixture.h"
#include "level/LevelManager.h"
#include "pro/Util.h"

#include <fstream>
#include <rapidjson/document.h>
#include <sstream>

namespace {

class ShippedTutorialTest : public LayerFixture {
protected:
    int shippedLevelCount() const {
        std::ifstream in(assetRoot + "level/levels.txt");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document list;
        list.Parse(text.str().c_str());
        // A missing or malformed list leaves the document without an object and gives 0, which the
        // caller's ASSERT_GT reports instead of looping over nothing.
        return list.IsObject() && list.HasMember("levels") ? int(list["levels"].Size()) : 0;
    }
};

TEST_F(ShippedTutorialTest, ForcedFirstMovesAreAcceptedByTheBoard) {
    const int count = shippedLevelCount();
    ASSERT_GT(count, 0);
    int forcedMoves = 0;
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        loadShippedLevel(n);
        const TutorialInfo* first = level->info.getTutorialInfo(0);
        // Skipped levels leave before a layer or board is built, so they don't need the TearDown
        // and SetUp at the end of the loop.
        if (!first || first->mode != 1 || first->positions.count != 2) continue;
        ++forcedMoves;
        makeLayer();
        buildBoard();
        step();
        const pro::IntVec2 from = first->positions.items[0];
        const pro::IntVec2 to = first->positions.items[1];
        // The drag's y is the row difference negated: (4,3) to (4,4) gives (1, 0), and (4,3) to
        // (5,3) gives (0, -1).
        const engine::Vec2 drag(float(to.col - from.col), float(from.row - to.row));
        CandySprite* other = nullptr;
        int result = board->canSwapCandies(from, pro::Util::getDirection(drag), &other, true, true, nullptr);
        board->checkTutorial(result, board->getCandy(from.row, from.col), other);
        EXPECT_GT(result, 0);
        for (CandyList* list : board->pendingLists)
            delete list;
        // Emptied after the deletes so that the board holds no freed lists when TearDown runs.
        board->pendingLists.clear();
        TearDown();
        SetUp();
    }
    // Without this floor the test would pass even if the filter above matched no level.
    EXPECT_GE(forcedMoves, 10);
}

} // namespace
