#include "candy/TimebombCandySprite.h"

#include <memory>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "level/Level.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundTick = 22;
constexpr const char* kBangEffect = "effect/timeBomb_bang.csb";
constexpr float kRemoveDelay = 0.13f;

// The bang's play, in seconds that end on the step its timeline reaches its last frame.
float bangTime() {
    return engine::Timeline::secondsToPlay(kBangEffect,
                                           engine::Director::getInstance().getAnimationInterval());
}

void loseLevel(const Board* board) {
    if (board && board->context.level) board->context.level->forcedFailure = true;
}

} // namespace

bool TimebombCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!ColorCandySprite::initWithKind(k, b)) return false;
    timeLabel = dynamic_cast<engine::Text*>(image ? pro::Util::getChildByName(image, "lbl") : nullptr);
    showCount();
    return true;
}

void TimebombCandySprite::showCount() {
    if (timeLabel) timeLabel->setString(pro::Util::getString(kind.level));
}

bool TimebombCandySprite::updateTime() {
    // A spent countdown stops here, so the bang is not started again: 1 drops to 0 and bursts, and
    // the next call just returns false.
    if (kind.level <= 0) return false;
    --kind.level;
    updateText();
    return kind.level > 0;
}

void TimebombCandySprite::updateText() {
    playSound(kSoundTick);
    showCount();
    if (kind.level > 0) return;
    if (!board) return;
    // The turn cycle waits for the bang; the level is lost when it has played: its length is the
    // effect's, whether or not a view shows it.
    Board* b = board;
    ++b->busyCount;
    if (b->layer) b->layer->showEffect(kBangEffect, "", getPosition(), 1.0f, {}, 0);
    auto token = std::make_shared<char>(); // an owner of its own, as the effect's node was
    b->runLater(token.get(), bangTime(), [b, token] {
        --b->busyCount;
        loseLevel(b);
    });
}

float TimebombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool,
                                             CandyColor hitColor) {
    playSound(kSoundTick);
    ColorCandySprite::destroyByFunction(uid, reason, countsForGoal, false, hitColor);
    return kRemoveDelay;
}
