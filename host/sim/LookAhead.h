#pragma once

#include "gameplay/AutoPlayer.h"

#include <chrono>
#include <cstdint>
#include <vector>

class GamePlayScene;

// The expert player's look-ahead. Each candidate move is played out in a forked copy of this
// worker, through the game's own code (the same drag, cascades, specials, goal flights, per-turn
// rules), until the board takes input again or the level is decided; the copy sends back what it
// reached and ends. Candies that fall in during a trial come from the rules' generator reseeded
// apart from the game's seed, and a copy's memory is its own: the trials know the rules, not the
// next refill, and leave the game in this process exactly as it was.
class LookAhead {
public:
    // How far a trial got; better compares greater: fewer goal units left, then more special
    // candies on the board, then more score.
    struct Reach {
        int goalsLeft = 0;
        int specials = 0;
        int score = 0;
        bool operator<(const Reach& other) const;
    };

    // A trial still running after this much play has found a board that never rests.
    static constexpr unsigned kTrialFrameCap = 60 * 60;
    // A copy that has not answered by then is killed and its move counted as the worst.
    static constexpr std::chrono::seconds kTrialTimeout{30};

    // A new game of scene from seed; the trials of each move are seeded from it.
    void startGame(GamePlayScene* scene, uint32_t seed);
    // The AutoPlayer's look-ahead: the index of the candidate whose trial reached furthest (the
    // first of equals, so the greedy order breaks ties).
    size_t choose(const std::vector<AutoPlayer::Move>& candidates);
    // Called after every frame of a game: in a trial copy, ends the copy once its trial is over
    // (decided: the level's outcome was told).
    void afterFrame(bool decided);

    // This game's cost: trials played and the wall time they took.
    unsigned trials() const { return _trials; }
    uint64_t thinkMicros() const { return _thinkMicros; }
    // The candidate each move of the last game took.
    const std::vector<size_t>& choices() const { return _choices; }
    // The next game takes these choices, move by move, without looking ahead: played so, a game
    // shows what its trials changed of it (nothing) and costs no trial.
    void replay(std::vector<size_t> choices) { _pendingReplay = std::move(choices); }

private:
    // Forks a copy to play a candidate: the copy returns true, the parent false with the
    // trial's reach.
    bool runTrial(Reach& reach);
    Reach measure() const;
    [[noreturn]] void finishTrial();

    GamePlayScene* _scene = nullptr;
    uint32_t _seed = 0;
    unsigned _trials = 0;
    uint64_t _thinkMicros = 0;
    std::vector<size_t> _choices, _pendingReplay, _replay;
    bool _replaying = false;
    // In a trial copy: the pipe to the parent and the frames played since the move.
    int _trialFd = -1;
    unsigned _trialFrames = 0;
};
