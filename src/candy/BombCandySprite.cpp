/*
 * Explodes the bomb and its combinations. destroyByFunction picks a blast from the candy's
 * function and hands position, colour and board to a static pattern, which hits the cells and
 * returns the seconds until the bomb goes. A plain or big bomb turns its first result into -1 and
 * stays, primed; the board's later trigger fires the pattern again and lets the delay through. The
 * striped combinations schedule two sets of three lines on the board instead, so they go on
 * without the candy.
 */
#include "candy/BombCandySprite.h"

#include <algorithm>
#include <cstdlib>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/HorizontalCandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/VerticalCandySprite.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr int kSoundBreakBomb = 2;
constexpr int kSoundBreakLine3 = 14;
constexpr float kBombDelay = 0.4f;
constexpr float kBombHitDelay = 0.46f;
constexpr float kRingStep = 0.06f;
constexpr float kLinearDelay = 1.1f;
// Between the bomb-with-stripe flash and its first three lines, and between the two sets of lines.
constexpr float kLinearWait = 0.4f;
constexpr const char* kBombCandyFrame = "images/plist/img_candy/block_bomb_%d.png";
constexpr const char* kBigBombEffect = "effect/explode_bigbomb_new.csb";
constexpr const char* kLinearEffects[2] = {"effect/explode_bomb_vert_new.csb",
                                           "effect/explode_bomb_hori_new.csb"};

// Three parallel lines through (row, col) and its two neighbours across them.
void threeLines(bool horizontal, int row, int col, CandyColor color, Board* board, int uid,
                ExplosionReason reason, bool countsForGoal, bool withTile) {
    // The middle line goes first, then its two neighbours: for row 4 the rows are 4, 3 and 5.
    for (int offset : {0, -1, 1}) {
        if (horizontal)
            HorizontalCandySprite::destroyHorizontally(row + offset, col, color, board, uid, reason,
                                                       countsForGoal, withTile, true);
        else
            VerticalCandySprite::destroyVertically(row, col + offset, color, board, uid, reason,
                                                   countsForGoal, withTile, true);
    }
}

float destroyBombLinear(bool rowsFirst, int row, int col, CandyColor color, Board* board, int uid,
                        ExplosionReason reason, bool countsForGoal, bool withTile) {
    IBoardView* view = BlastPattern::viewOf(board);
    if (!view) return kLinearDelay;
    board->context.sound->playEffect(kSoundBreakLine3);
    auto followBomb = [](engine::Node* node) {
        BlastPattern::forParticles(node, "Particle_1", [](engine::ParticleSystem* p) {
            p->setPositionType(engine::ParticleSystem::PositionType::Relative);
        });
    };
    view->showEffect(kLinearEffects[rowsFirst ? 1 : 0], followBomb, "",
                     board->getCellPos(float(row), float(col)), 0.0f, BlastPattern::cellScale(), {}, 1);
    // The game must not end while the sweeps are still to come.
    ++board->sweepCount;
    auto lines = [=](bool horizontal) {
        threeLines(horizontal, row, col, color, board, uid, reason, countsForGoal, withTile);
    };
    // The pattern belongs to no candy: its sweeps are the board's own events.
    board->runLater(kLinearWait, [=] { lines(rowsFirst); });
    // The crossing set comes at 0.8 s. The count raised above is lowered only once its lines are
    // launched, so the board sees a sweep pending right up to them.
    board->runLater(float(2.0 * double(kLinearWait)), [=] {
        lines(!rowsFirst);
        --board->sweepCount;
    });
    // 1.1 s keeps the candy until 0.3 s after the second set.
    return kLinearDelay;
}

} // namespace

// The base call comes first: it copies the kind, settles a missing colour and makes the image
// coloured here. Clearing the level after it makes a bomb start unprimed, even if the given kind
// says 1.
bool BombCandySprite::initWithKind(const CandyKind& k, Board* b) {
    CandySprite::initWithKind(k, b);
    kind.level = 0;
    BlastPattern::colorChildFrame(image, "candy", kBombCandyFrame, kind.color);
    return true;
}

float BombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                                         CandyColor) {
    const bool wasPrimed = isPrimed();
    // Only the board fires a primed bomb.
    if (wasPrimed && reason != ExplosionReason::BoardTrigger) return -1.0f;
    float delay = 0.0f;
    switch (function) {
    // The delay stays 0, which destroy takes as removal at once, with no blast.
    case CandyFunction::Absorbed:
        break;
    case CandyFunction::BombLineH:
        delay = destroyBombLinearH(row, col, kind.color, board, uid, reason, countsForGoal, withTile);
        break;
    case CandyFunction::BombLineV:
        delay = destroyBombLinearV(row, col, kind.color, board, uid, reason, countsForGoal, withTile);
        break;
    case CandyFunction::BigBomb:
        delay = destroyBigBomb(row, col, 0, kind.color, board, uid, reason, countsForGoal, withTile);
        break;
    default:
        delay = destroyBomb(row, col, 0, kind.color, board, uid, reason, countsForGoal, withTile);
        break;
    }
    // These bombs really go: one outside the board, an absorbed one, one already primed, and the
    // striped combinations, which fire once. Any other has just had its first blast and stays, so
    // a plain bomb returns -1 first and 0.4 on the board's trigger.
    if (placedOutside || delay == 0.0f || wasPrimed || function == CandyFunction::BombLineH ||
        function == CandyFunction::BombLineV)
        return delay;
    // From here on isPrimed is true and the check at the top turns away other hits. The function
    // is left as it is, so a big bomb covers 5 by 5 both times.
    kind.level = 1;
    reserved = true;
    playAnim("urgent", true, {});
    return -1.0f;
}

float BombCandySprite::destroyBomb(int row, int col, int, CandyColor color, Board* board, int uid,
                                   ExplosionReason, bool, bool withTile) {
    if (!board) return kBombDelay;
    board->context.sound->playEffect(kSoundBreakBomb);
    // The view serves the picture only; without one the cells are still hit.
    if (IBoardView* view = BlastPattern::pictureViewOf(board))
        if (engine::Node* blast =
                board->context.spawner->spawnEffect(EffectType::BombBlast, color, nullptr, {}))
            view->showEffect(blast, board->getCellPos(float(row), float(col)), 0.0f,
                             BlastPattern::cellScale(), nullptr, 0);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr != 0 || dc != 0)
                BlastPattern::hitCell(board, row + dr, col + dc, kBombHitDelay, uid, withTile,
                                      pro::TDirectionAll);
    return kBombDelay;
}

float BombCandySprite::destroyBigBomb(int row, int col, int, CandyColor color, Board* board, int uid,
                                      ExplosionReason, bool, bool withTile) {
    if (!board) return kBombDelay;
    board->context.sound->playEffect(kSoundBreakBomb);
    if (IBoardView* view = BlastPattern::viewOf(board))
        view->showEffect(
            kBigBombEffect,
            [color](engine::Node* node) {
                BlastPattern::colorChildFrame(node, "candy", kBombCandyFrame, color);
            },
            "", board->getCellPos(float(row), float(col)), 0.0f, BlastPattern::cellScale(), {}, 0);
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
            // The ring is the larger of the two distances: dr -2 and dc 1 give ring 2 and 0.4 +
            // 0.06 * 2 = 0.52 s, while the eight nearest cells get 0.46 s. The centre is ring 0
            // and is left out.
            const int ring = std::max(std::abs(dr), std::abs(dc));
            if (ring > 0)
                BlastPattern::hitCell(board, row + dr, col + dc, kBombDelay + kRingStep * float(ring), uid,
                                      withTile, pro::TDirectionAll);
        }
    return kBombDelay;
}

float BombCandySprite::destroyBombLinearH(int row, int col, CandyColor color, Board* board, int uid,
                                          ExplosionReason reason, bool countsForGoal, bool withTile) {
    return destroyBombLinear(true, row, col, color, board, uid, reason, countsForGoal, withTile);
}

float BombCandySprite::destroyBombLinearV(int row, int col, CandyColor color, Board* board, int uid,
                                          ExplosionReason reason, bool countsForGoal, bool withTile) {
    return destroyBombLinear(false, row, col, color, board, uid, reason, countsForGoal, withTile);
}
