#pragma once

#include <cstdint>
#include <vector>

#include "pro/Direction.h"
#include "pro/List.h"

namespace engine {
class FiniteTimeAction;
}

class Board;

// The motion a candy collects while the board plans its fall: delays, straight or diagonal moves
// and warp hops. Consecutive steps of one kind merge, so a long fall becomes a single timed move.
class CandyPath {
public:
    enum StepKind : int16_t { Delay = 0, Move = 1, WarpIn = 2, WarpOut = 3 };

    struct STEP {
        int16_t kind = Delay;
        int16_t spare = 0;
        union {
            float delay;
            struct {
                // A Direction, or a vertical one combined with a horizontal one (3, 6, 9, 12).
                int16_t dir;
                // Move: cells moved. WarpOut: the target row.
                int16_t count;
            } move;
        };
        // WarpOut: the target column.
        int32_t value = 0;

        STEP() : delay(0.0f) {}
    };
    static_assert(sizeof(STEP) == 12);

    CandyPath();

    void addStep(const STEP& s);
    void addDelay(float t);
    void addMove(int dRow, int dCol, int value);
    void addHole(int row, int col, pro::Direction in, pro::Direction out);
    void clear() { steps.clear(); }
    void addPath(const CandyPath& other);
    void copyTo(CandyPath& other) const;

    // One timed action per step, appended to actions; the cell size and positions come from the
    // board's view.
    void makeAction(std::vector<engine::FiniteTimeAction*>& actions, Board* board) const;
    // Seconds the whole path takes, as its actions take it.
    float getDuration() const;

    int getCount() const { return steps.count; }
    const STEP& getStep(int i) const { return steps[i]; }

    pro::List<STEP> steps;
};
