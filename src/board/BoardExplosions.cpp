#include "board/Board.h"

#include "board/BoardRules.h"
#include "board/CandyList.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "level/Level.h"
#include "pro/RulesRandom.h"

// Special candies: what a group becomes, what each member scores, the combinations of two specials
// and the conversion that places a special.

using board_rules::isStill;

const int gnScoresOfMakingSpecials[6] = {0, 300, 300, 300, 600, 300};

namespace {

// Every candy of a turn's first group scores 610, of its second 620, and so on.
constexpr int kGroupBaseScore = 600;
constexpr int kCascadeStep = 10;

// What a candy brings to a combination.
enum class Role { Plain, Striped, Bomb, Rainbow };

Role roleOf(const CandySprite* candy) {
    switch (candy->kind.type) {
    case CandyType::Horizontal:
    case CandyType::Vertical:
        return Role::Striped;
    case CandyType::Bomb:
        return Role::Bomb;
    case CandyType::Rainbow:
        return Role::Rainbow;
    default:
        return Role::Plain;
    }
}

// The pattern a rainbow fires with the colour of a partner in this role.
CandyFunction rainbowFunctionWith(Role partner) {
    switch (partner) {
    case Role::Striped:
        return CandyFunction::HorizontalLine;
    case Role::Bomb:
        return CandyFunction::BombPattern;
    default:
        return CandyFunction::Default;
    }
}

// The pattern the dragged candy of two striped candies or bombs fires; b is absorbed.
CandyFunction pairFunction(Role a, Role b, bool sameRow) {
    if (a == Role::Striped && b == Role::Striped) return CandyFunction::Cross;
    if (a == Role::Bomb && b == Role::Bomb) return CandyFunction::BigBomb;
    return sameRow ? CandyFunction::BombLineH : CandyFunction::BombLineV;
}

bool isStripedOrBomb(Role role) {
    return role == Role::Striped || role == Role::Bomb;
}

} // namespace

// --- Exploding a group ---

void Board::explodeCandyList(CandyList& list) {
    const int base = kGroupBaseScore + kCascadeStep * (turns ? turns->raiseCascadeCount() : 1);
    if (list.candies.count == 2 && explodeSpecialCandies(list, base)) return;
    CandySprite* target = nullptr;
    int bonus = 0;
    if (list.convertType != ConvertType::None && list.candies.count > 0) {
        // The player's own swap places the special where the moved candy landed.
        target = list.byUser ? list.candies[0] : list.candies[context.random->random(list.candies.count)];
        bonus = gnScoresOfMakingSpecials[int(list.convertType)];
    }
    for (CandySprite* member : list.candies) {
        const int score = base + (member == target ? bonus : 0);
        explodeCandy(member, list.uid, list.reason, list.convertType, target, score, list.hasTile);
        if (turns && !turns->isBoosterRunning()) turns->addTurnScore(score);
    }
}

bool Board::explodeSpecialCandies(CandyList& list, int score) {
    if (list.candies.count != 2) return false;
    CandySprite* a = list.candies[0];
    CandySprite* b = list.candies[1];
    const Role ra = roleOf(a), rb = roleOf(b);
    auto fire = [&](CandySprite* candy) {
        candy->destroy(list.uid, list.reason, score, list.hasTile, CandyColor::None);
    };
    if (ra == Role::Rainbow && rb == Role::Rainbow) {
        b->function = CandyFunction::Absorbed;
        a->function = CandyFunction::AllBoard;
        fire(a);
        b->destroyImmediately(false, true);
        return true;
    }
    if (ra == Role::Rainbow || rb == Role::Rainbow) {
        // The rainbow clears its partner's colour, turning it first into the partner's special.
        CandySprite* rainbow = ra == Role::Rainbow ? a : b;
        const CandySprite* partner = ra == Role::Rainbow ? b : a;
        rainbow->function = rainbowFunctionWith(roleOf(partner));
        rainbow->targetColor = partner->kind.color;
        fire(rainbow);
        return true;
    }
    if (!isStripedOrBomb(ra) || !isStripedOrBomb(rb)) return false;
    b->function = CandyFunction::Absorbed;
    a->function = pairFunction(ra, rb, a->row == b->row);
    fire(a);
    b->destroyImmediately(false, true);
    return true;
}

void Board::explodeCandy(CandySprite* candy, int uid, ExplosionReason reason, ConvertType type,
                         CandySprite* target, int score, bool hasTile) {
    if (!candy || !isStill(candy)) return;
    if (candy->reserved) {
        // A special born earlier in this step, or a primed bomb: it survives this explosion.
        candy->reserved = false;
        return;
    }
    if (type == ConvertType::None || !target) {
        candy->destroy(uid, reason, score, hasTile, CandyColor::None);
    } else if (candy == target) {
        const pro::IntVec2 pos{candy->row, candy->col};
        const CandyColor color = candy->kind.color;
        candy->destroy(uid, reason, score, hasTile, CandyColor::None);
        if (CandySprite* special = convertCandy(pos, color, type, 0, false)) special->reserved = true;
    } else {
        candy->destroy(uid, reason, score, hasTile, pro::IntVec2{target->row, target->col});
    }
}

void Board::clearCandiesReserved() {
    for (auto& row : candies)
        for (CandySprite* candy : row)
            if (candy && !(candy->kind.type == CandyType::Bomb && candy->kind.level == 1))
                candy->reserved = false;
}

// --- Score ---

void Board::addScore(int score, const engine::Vec2& pos, CandyColor color) {
    if (score <= 0) return;
    if (level) level->addScore(score);
    if (layer) layer->showScoreLabel(score, pos, color);
}

// --- Placing a special candy ---

CandySprite* Board::convertCandy(const pro::IntVec2& pos, CandyColor color, ConvertType type, int score,
                                 bool noFlash) {
    if (CandySprite* old = getCandy(pos.row, pos.col)) old->destroyImmediately(false, true);
    const int t = int(type);
    if (t <= 0 || t > int(ConvertType::ToLava) || !layer) return nullptr;
    const engine::Vec2 p = getCellPos(float(pos.row), float(pos.col));
    addScore(score, p, color);
    if (type != ConvertType::ToLava && !noFlash) layer->showEffect(kConvertFlashFile, "", p, 1.0f, {}, 0);
    if (const int sound = getConvertSound(type); sound >= 0) context.sound->playEffect(sound);
    CandySprite* candy = addNewCandy(pos.row, pos.col, getConvertedKind(type, color));
    if (!candy) return nullptr;
    candy->markConverted();
    return candy;
}
