#pragma once

#include "candy/ColorCandySprite.h"

namespace engine {
class Text;
}

// A plain candy with a countdown of moves (its level): it matches like any candy of its colour, and
// when the countdown reaches zero it bursts and the level is lost.
class TimebombCandySprite : public ColorCandySprite {
public:
    static TimebombCandySprite* create() { return adopt(new TimebombCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;
    // One move off the countdown; true while moves remain.
    bool updateTime() override;
    // Shows the countdown; at zero the bang plays and then the level is lost.
    void updateText();

    engine::Text* timeLabel = nullptr;

protected:
    TimebombCandySprite() = default;

private:
    void showCount();
};
