#include "board/Board.h"

#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "pro/SoundManager.h"

// Special candies: what a group becomes, what each member scores, the combinations of two specials
// and the conversion that places a special.

const int gnScoresOfMakingSpecials[6] = {0, 300, 300, 300, 600, 300};

// --- Placing a special candy ---

namespace {

// A new special counts as quiet at once but refills move it only after this.
constexpr float kConvertedTime = 0.3f;

} // namespace

CandySprite* Board::convertCandy(const pro::IntVec2& pos, CandyColor color, ConvertType type, int score,
                                 bool noFlash) {
    if (CandySprite* old = getCandy(pos.row, pos.col)) old->destroyImmediately(false, true);
    const int t = int(type);
    if (t <= 0 || t > int(ConvertType::ToLava) || !layer) return nullptr;
    const engine::Vec2 p = getCellPos(float(pos.row), float(pos.col));
    if (score > 0) layer->showScoreLabel(score, p, color);
    if (type != ConvertType::ToLava && !noFlash) layer->showEffect(kConvertFlashFile, "", p, 1.0f, {}, 0);
    if (const int sound = getConvertSound(type); sound >= 0) pro::SoundManager::playEffectSound(sound);
    CandySprite* candy = layer->addNewCandy(pos.row, pos.col, getConvertedKind(type, color), this);
    if (!candy) return nullptr;
    candy->state = CandySprite::Converted;
    // Only a candy still waiting becomes idle: one hit or moved meanwhile keeps its state.
    candy->runAction(
        engine::Sequence::create(engine::DelayTime::create(kConvertedTime), engine::CallFunc::create([candy] {
                                     if (candy->state == CandySprite::Converted)
                                         candy->state = CandySprite::Idle;
                                 })));
    return candy;
}
