// Every forced move of the shipped tutorials teaches what its text says: a step that promises to
// make a special makes it, under the hole the next step shows, whatever the seed; a step that
// asks to swap specials has those specials under its holes.
#include "GamePlayFixture.h"

#include "candy/CandySprite.h"
#include "meta/TutorialManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace {

using namespace fixture;

enum class Special { None, Striped, Bomb, Rainbow };

// The words a text names a special by, and how it names two of them.
struct SpecialWord {
    Special special;
    const char* word;
    const char* two;
};
constexpr SpecialWord kWords[] = {{Special::Striped, "striped", "two striped"},
                                  {Special::Bomb, "bomb", "two bombs"},
                                  {Special::Rainbow, "rainbow", "two rainbows"}};
constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

Special specialOf(const CandySprite* candy) {
    if (!candy) return Special::None;
    switch (candy->kind.type) {
    case CandyType::Horizontal:
    case CandyType::Vertical:
        return Special::Striped;
    case CandyType::Bomb:
        return Special::Bomb;
    case CandyType::Rainbow:
        return Special::Rainbow;
    default:
        return Special::None;
    }
}

// The text in lower case, each run of spaces and line breaks read as one space.
std::string plainText(const std::string& text) {
    std::string plain;
    for (unsigned char c : text) {
        if (!std::isspace(c))
            plain += char(std::tolower(c));
        else if (!plain.empty() && plain.back() != ' ')
            plain += ' ';
    }
    return plain;
}

// The specials a text names, each with how many of it.
std::map<Special, int> namedSpecials(const std::string& text) {
    std::map<Special, int> named;
    for (const SpecialWord& w : kWords)
        if (text.find(w.word) != std::string::npos)
            named[w.special] = text.find(w.two) != std::string::npos ? 2 : 1;
    return named;
}

bool promisesToMake(const std::string& text) {
    return text.find("make a") != std::string::npos;
}

// A level's first step when it is a forced swap, and the hole of its next step.
struct ForcedSwap {
    pro::IntVec2 from, to;
    std::string text;
    std::optional<pro::IntVec2> nextHole;
};

class TutorialMovesTest : public GamePlayFixture {
protected:
    int shippedLevelCount() {
        pro::LevelManager* levels = pro::LevelManager::getInstance();
        levels->init(new LevelFactory(), "level/levels.txt");
        return levels->levelCount;
    }
    std::optional<ForcedSwap> forcedSwap(int n) {
        pro::LevelManager* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel;
        levels->currentLevel = nullptr;
        if (!levels->setCurrentLevel(n)) return std::nullopt;
        const TutorialInfo* step = level()->info.getTutorialInfo(0);
        if (!step || step->mode != TutorialInfo::kMoveMode || step->positions.count != 2) return std::nullopt;
        ForcedSwap forced{step->positions[0], step->positions[1], plainText(step->text ? step->text : ""),
                          std::nullopt};
        const TutorialInfo* next = level()->info.getTutorialInfo(1);
        if (next && next->positions.count == 1) forced.nextHole = next->positions[0];
        return forced;
    }
    // Level n from seed, its forced swap made by a finger, up to the next step's overlay (or the
    // end of the level, should the move's cascade win it): whether the hole ever held the special
    // and whether it holds it when the next step shows.
    struct Made {
        bool ever = false;
        bool shown = false;
    };
    Made playForcedSwap(int n, unsigned seed, const ForcedSwap& forced, Special made) {
        director().reset();
        pro::Math::sessionRandom().seed(seed);
        openLevel(n);
        drag(forced.from, forced.to);
        EXPECT_EQ(layer->controller().getMovesMade(), 1);
        const pro::IntVec2 hole = *forced.nextHole;
        auto atHole = [&] {
            return specialOf(layer->controller().getCurrentBoard()->getCandy(hole.row, hole.col)) == made;
        };
        Made result;
        for (int frame = 0; frame < 60 * 60 && !state()._isEnded; ++frame) {
            result.ever = result.ever || atHole();
            if (layer->controller().getTurnCount() == 1 && TutorialManager::_curDlg) {
                result.shown = atHole();
                return result;
            }
            step();
        }
        EXPECT_TRUE(state()._isEnded) << "the next step came";
        result.shown = true;
        return result;
    }
};

TEST_F(TutorialMovesTest, EachForcedMoveMakesOrSwapsTheSpecialsItsTextNames) {
    const int count = shippedLevelCount();
    ASSERT_GT(count, 0);
    int makers = 0, swaps = 0;
    for (int n = 1; n <= count; ++n) {
        const std::optional<ForcedSwap> forced = forcedSwap(n);
        if (!forced) continue;
        SCOPED_TRACE("level " + std::to_string(n) + ": " + forced->text);
        const std::map<Special, int> named = namedSpecials(forced->text);
        if (!promisesToMake(forced->text)) {
            // The swap is of the specials named, and of plain candies otherwise.
            openLevel(n);
            std::map<Special, int> under;
            for (const pro::IntVec2& p : {forced->from, forced->to}) {
                const Special s = specialOf(layer->controller().getCurrentBoard()->getCandy(p.row, p.col));
                if (s != Special::None) ++under[s];
            }
            EXPECT_EQ(under, named);
            ++swaps;
            continue;
        }
        ASSERT_EQ(named.size(), 1u) << "a step makes one special";
        ASSERT_TRUE(forced->nextHole.has_value()) << "the next step shows the special made";
        const Special made = named.begin()->first;
        for (unsigned seed : kSeeds) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const Made result = playForcedSwap(n, seed, *forced, made);
            EXPECT_TRUE(result.ever) << "the move made it under the next step's hole";
            // Striped candies and bombs match: a lucky cascade may fire one before the next step
            // shows. A rainbow matches nothing, made on the bottom row it can only wait there.
            if (made == Special::Rainbow) {
                EXPECT_TRUE(result.shown) << "and it is still there when that step shows";
            }
        }
        ++makers;
    }
    EXPECT_EQ(makers, 3) << "striped, bomb and rainbow";
    EXPECT_GE(swaps, 7);
}

} // namespace
