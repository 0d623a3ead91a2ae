#pragma once

// What the board asks of the turn in play: the match controller keeps the turn's ledger (its count,
// score and groups, and whether a booster is being applied). A board without a ledger is always in
// its first turn, never applying a booster, and counts each group as the turn's first.
class ITurnLedger {
public:
    virtual ~ITurnLedger() = default;

    // Turns started so far (0 during the first): picks the tutorial step in force.
    virtual int getTurnCount() const = 0;
    // A booster is being applied: a shuffle that finds nothing to shuffle does not lose the level,
    // and explosion points are kept out of the turn's score. The board clears it after a booster.
    virtual bool isBoosterRunning() const = 0;
    virtual void setBoosterRunning(bool running) = 0;
    // One more group exploded this turn; returns the turn's count of groups (1 for the first).
    virtual int raiseCascadeCount() = 0;
    // Points scored by the explosions of the turn.
    virtual void addTurnScore(int points) = 0;
};
