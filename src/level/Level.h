#pragma once

#include <functional>
#include <string>

#include "level/CandyKind.h"
#include "level/ILevel.h"
#include "level/LevelInfo.h"
#include "level/LevelTarget.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

// One level in play: the parsed file plus the state of one attempt (moves, score, goal progress,
// drops still to feed in) and the rules that turn the file into candies. Main thread only.
namespace pro {
class RulesRandom;
}

class Level : public pro::ILevel {
public:
    LevelInfo info;
    // The level number, 1 for the first level.
    int index = 0;
    // Won whatever the goals say / lost even with moves left.
    bool forcedSuccess = false;
    bool forcedFailure = false;
    // How often the out-of-moves offer was opened in this attempt.
    int continueCount = 0;
    // Moves left, or time ticks left on a level that is not move-limited.
    int remainingMoves = 0;
    int score = 0;
    // One per accepted goal of the file, in file order; the first info.targetCount are used.
    LevelTarget targets[LevelInfo::kMaxTargets];
    // Coins won in this attempt.
    int bonusGold = 0;
    // Set by the match controller while the end-of-level bonus time runs: new candies then take a
    // uniformly random colour.
    bool bonusTime = false;

    // The screen of the attempt sets these after reset(), which empties them.
    std::function<void(int targetIndex, int remaining)> targetListener;
    std::function<void(int score)> scoreListener;
    std::function<void(int remainingMoves)> movesListener;
    // Told each gain of bonusGold as it happens, so the coins can be paid the moment they are won.
    std::function<void(int gained)> bonusGoldListener;

    // How many more drops the spawners may feed in before one is collected.
    int dropAllowance = 1;
    pro::List<CandyKind> pendingDrops;

    // Reads "level/<number>.txt" through the engine's file access; false (logged, naming the file
    // and the problem) when it is missing or malformed.
    bool init(int number, const rapidjson::Value& entry) override;
    // The same from level text already in memory; source names it in log messages.
    bool initWithText(int number, const std::string& text, const std::string& source);
    void reset() override;
    int getIndex() const override { return index; }

    bool isSuccess() const;
    // 0..3 by the star thresholds.
    int getStar() const;
    void addScore(int points);
    // Coins won: bonusGold grows by n and bonusGoldListener hears of it.
    void addBonusGold(int n);

    // One player move on a move-limited level / one clock tick on a timed level.
    void onNewTurn();
    void onTick();
    // Take up to n moves (ticks) off, tell movesListener and return the amount taken.
    int decRemainMove(int n);
    int decRemainTime(int n);
    void incRemainMove(int n);

    // Index of the first used goal that still needs the kind, or -1.
    int getAcceptableTarget(const CandyKind& kind, bool unused = true) const;
    // Counts a collected candy for the first goal that still needs it.
    void onCandyAcquired(const CandyKind& kind);
    // Raises the first unmet goal that counts the kind by n.
    void addTarget(CandyKind kind, int n);

    // The starting candy of a cell; a random colour avoids avoidA (the candy above) and avoidB
    // (the candy to the left) so that the starting board holds no ready-made match.
    CandyKind getInitCandyKind(pro::RulesRandom& random, const BoardInfo& board, pro::IntVec2 pos,
                               CandyColor avoidA, CandyColor avoidB);
    // A weighted random colour of the level other than avoidA and avoidB; None when the level has
    // no colours.
    CandyColor getRandomColor(pro::RulesRandom& random, CandyColor avoidA, CandyColor avoidB) const;
    // The next candy a spawner feeds in: sometimes a pending drop, else a coloured candy.
    CandyKind generateNewCandy(pro::RulesRandom& random, bool noDrop, CandyColor avoidA, CandyColor avoidB);

private:
    int usedTargetCount() const { return info.targetCount; }
    int takeMoves(int n);
    void appendDrops(int level, int count);
    // The level's colours other than avoidA and avoidB, with their weights; returns how many.
    int collectColors(CandyColor avoidA, CandyColor avoidB, CandyColor* colors, int* weights) const;
};
