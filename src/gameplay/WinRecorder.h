#pragma once

// What one attempt at a level has stored of its win, so that a process killed at any moment after
// the goals are met keeps the win and every coin shown, and nothing is paid twice:
// - the goals met: the pass (the next level unlocked), its score and stars, and the gold of a first
//   win, in one commit;
// - each bonus coin as it appears, in a commit of its own;
// - the bonus phase over: the final score and stars raise what was stored (and a third star
//   reached only by the bonus pays its gold then).
// A plain object held by the gameplay scene; the progress store is the only thing it writes.
class WinRecorder {
public:
    // The gold a level won for the first time pays besides its bonus coins.
    static constexpr int kFirstWinGold = 20;

    // The goals of level are met with score and stars: stored now; later calls do nothing.
    void recordWin(int level, int score, int stars);
    // The bonus phase has ended: the result stored at the win grows to score and stars.
    void raiseResult(int score, int stars);
    // Coins won after the win, paid at once.
    void payCoins(int coins);

    bool isRecorded() const { return _recorded; }
    // Whether the recorded win was the level's first (it had not been passed before).
    bool isFirstWin() const { return _firstWin; }

private:
    bool _recorded = false;
    bool _firstWin = false;
    int _level = 0;
    int _stars = 0;
};
