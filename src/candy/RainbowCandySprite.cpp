#include "candy/RainbowCandySprite.h"

#include <cmath>
#include <memory>
#include <utility>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/LayerColor.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/RulesRandom.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBigStar = 0;
constexpr int kSoundBreakBomb = 2;
constexpr int kSoundBreakStar = 21;
// Shared by the big rainbow's removal delay, the time busyCount is held and the base of the blast
// delays.
constexpr float kBigRainbowDelay = 2.6f;
constexpr float kBigRainbowStep = 0.06f;
// Outlasts the 2.6 s burst by 0.4 s, long enough to cover blasts up to about 6.6 cells away (0.4 /
// 0.06).
constexpr float kDarkenTime = 3.0f;
constexpr uint8_t kDarkenOpacity = 100;
// Beams leave one after another, 0.08 s apart; each takes 0.3 s to reach its target.
constexpr float kBeamStart = 0.3f;
// Enters a beam's start, its hold and the total time, so changing it keeps the beams in step.
constexpr float kBeamStagger = 0.08f;
constexpr float kBeamTravel = 0.3f;
constexpr float kBeamHold = 0.8f;
// Time the warming picture stands with no targets; 0.08 s per target is added.
constexpr float kWarmingBase = 0.9f;
constexpr float kWarmingScale = 1.3f;
constexpr float kTailScale = 1.5f;
// The beam picture is this long at scale 1.
constexpr float kBeamLength = 74.0f;
constexpr const char* kBeam = "effect/explode_rainbow_light_zoo.csb";
constexpr const char* kBeamTail = "effect/explode_rainbow_light_tail_zoo.csb";
constexpr const char* kWarming = "effect/explode_rainbow_warming_zoo.csb";
constexpr const char* kBurst = "effect/explode_rainbow_zoo.csb";
constexpr const char* kBigBurst = "effect/explode_bigrainbow_zoo.csb";
constexpr const char* kRainbowFrame = "images/plist/img_candy/rainbow_%d.png";

// Candies in other states, such as Destroying, are passed over.
bool isWaiting(const CandySprite* candy) {
    return candy->state == CandySprite::Converted || candy->state == CandySprite::Idle;
}

// What a target turns into before it is blasted, drawn per target.
ConvertType conversionFor(CandyFunction function, pro::RulesRandom& random) {
    switch (function) {
    case CandyFunction::BombPattern:
        return ConvertType::ToBomb;
    case CandyFunction::HorizontalLine:
    case CandyFunction::VerticalLine:
        return random.random() ? ConvertType::ToHorizontal : ConvertType::ToVertical;
    default:
        return ConvertType::None;
    }
}

void shuffle(pro::List<CandySprite*>& targets, pro::RulesRandom& random) {
    const int n = targets.count;
    for (int draw = 0; draw < n - 1; ++draw) {
        const int i = random.random(n), j = random.random(n);
        if (i != j) std::swap(targets[i], targets[j]);
    }
}

engine::Node* loadLooping(const char* file) {
    return pro::Util::loadCsb(file, "", true);
}

// Keeps the board busy until the rainbow's burst and the blast of every beam are done: the beams
// land half a second after the burst, and a turn judged over before that would miss their blasts
// (and let the refill carry targets away from them).
class BusyHold {
public:
    BusyHold(Board* board, int parts) : board(board), pending(parts) { ++board->busyCount; }
    void done() {
        if (--pending == 0) --board->busyCount;
    }

private:
    Board* board;
    int pending;
};

// One beam from the rainbow at centre to target k of n: it grows toward the target, optionally
// converts it, and blasts it once the last beam has arrived.
void sendBeam(Board* board, const engine::Vec2& centre, CandySprite* target, int k, int n,
              ConvertType conversion, int uid, bool withTile, const std::shared_ptr<BusyHold>& busy) {
    IBoardView* view = board->layer;
    const engine::Vec2 p = target->getPosition();
    const float d = (p - centre).length();
    const float hold = kBeamHold + kBeamStagger * float(n - k);
    // The candy the last step blasts: the target, or what it was turned into. A target removed
    // meanwhile is gone for the beam, even when its pool has handed the object out again since
    // (the use count tells).
    struct Aim {
        CandySprite* candy;
        unsigned use;
        bool stillThere() const { return candy->useCount == use && !candy->destroyed; }
    };
    auto hit = std::make_shared<Aim>(Aim{target, target->useCount});

    const float start = kBeamStart + kBeamStagger * float(k);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(start));
    steps.push_back(engine::CallFunc::create([view, centre, p, hold] {
        view->showEffect(loadLooping(kBeamTail), centre, 0.0f, kTailScale,
                         engine::Sequence::create(engine::MoveTo::create(kBeamTravel, p),
                                                  engine::DelayTime::create(hold),
                                                  engine::RemoveSelf::create()),
                         1);
    }));
    steps.push_back(engine::Spawn::create(engine::ScaleTo::create(kBeamTravel, d / kBeamLength, 1.0f),
                                          engine::MoveTo::create(kBeamTravel, (centre + p) * 0.5f)));
    steps.push_back(engine::DelayTime::create(hold));
    steps.push_back(engine::RemoveSelf::create());
    view->showEffect(loadLooping(kBeam), centre, pro::Math::getRotation(centre, p) + 90.0f, 0.0f,
                     engine::Sequence::create(steps), 1);

    // What the beam does is the rules' own: each beam is an owner of its own on the clock.
    const double arrives = double(start) + double(kBeamTravel);
    if (conversion != ConvertType::None)
        board->runLater(hit.get(), float(arrives), [board, hit, conversion, uid, withTile] {
            if (!hit->stillThere()) return;
            CandySprite* old = hit->candy;
            const pro::IntVec2 pos{old->row, old->col};
            if (Cell* cell = board->getCell(pos)) cell->destroyBottom(uid, withTile);
            if (CandySprite* special = board->convertCandy(pos, old->kind.color, conversion, 0, true))
                *hit = Aim{special, special->useCount};
        });
    board->runLater(hit.get(), float(arrives + double(hold)), [hit, uid, withTile, busy] {
        if (hit->stillThere())
            hit->candy->destroy(uid, ExplosionReason::ColorBlast, BlastPattern::kBlastScore, withTile,
                                CandyColor::None);
        busy->done();
    });
}

} // namespace

bool RainbowCandySprite::initWithKind(const CandyKind& k, Board* b) {
    CandySprite::initWithKind(k, b);
    // A pooled object may hold the colour of its last use; None lets destroyRainbow draw one
    // unless a caller sets it.
    targetColor = CandyColor::None;
    return true;
}

float RainbowCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal,
                                            bool withTile, CandyColor) {
    // Blasts, neighbours, the board and the bonus leave a rainbow standing.
    if (reason != ExplosionReason::Match && reason != ExplosionReason::Booster) return -1.0f;
    switch (function) {
    case CandyFunction::Absorbed:
        // Goes at once, with no beams or burst of its own.
        return 0.0f;
    case CandyFunction::AllBoard:
        destroyBigRainbow(row, col, board, uid, reason, countsForGoal, withTile);
        return kBigRainbowDelay;
    default:
        return destroyRainbow(row, col, targetColor, board, function, uid, reason, countsForGoal, withTile);
    }
}

float RainbowCandySprite::destroyRainbow(int row, int col, CandyColor color, Board* board,
                                         CandyFunction function, int uid, ExplosionReason, bool,
                                         bool withTile) {
    IBoardView* view = BlastPattern::viewOf(board);
    if (!view) return kWarmingBase;
    if (color == CandyColor::None && board->level)
        color = board->level->getRandomColor(*board->context.random, CandyColor::None, CandyColor::None);
    const engine::Vec2 centre = board->getCellPos(float(row), float(col));

    pro::List<CandySprite*> targets;
    // Without a colour to aim at (no level colours), nothing is a target.
    if (color != CandyColor::None)
        board->getAliveCandies(
            [color](Cell* cell, CandySprite* candy) {
                return cell->matchBlock <= 0 && candy->kind.color == color && candy->isMatchable() &&
                       isWaiting(candy);
            },
            targets, false);
    shuffle(targets, *board->context.random);
    const int n = targets.count;
    // The turn waits for the burst and for every beam.
    auto busy = std::make_shared<BusyHold>(board, n + 1);
    for (int k = 0; k < n; ++k)
        sendBeam(board, centre, targets[k], k, n, conversionFor(function, *board->context.random), uid,
                 withTile, busy);

    const unsigned sound = board->context.sound->playEffect(kSoundBreakStar);
    engine::Node* warming =
        pro::Util::loadCsb(kWarming, "", true, [color](engine::Node* node, engine::Timeline*) {
            BlastPattern::colorChildFrame(node, "rainbow", kRainbowFrame, color);
        });
    const float t = kBeamStagger * float(n) + kWarmingBase;
    board->runLater(busy.get(), t, [busy] { busy->done(); });
    pro::SoundSink* sounds = board->context.sound;
    auto* burst = engine::CallFunc::create([view, centre, sound, sounds] {
        sounds->stopEffect(sound);
        sounds->playEffect(kSoundBreakBomb);
        view->showEffect(kBurst, "", centre, BlastPattern::cellScale(), {}, 0);
    });
    view->showEffect(
        warming, centre, 0.0f, kWarmingScale * BlastPattern::cellScale(),
        engine::Sequence::create(engine::DelayTime::create(t), burst, engine::RemoveSelf::create()), 0);
    return t;
}

float RainbowCandySprite::destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                            bool withTile) {
    IBoardView* view = BlastPattern::viewOf(board);
    if (!view) return kBigRainbowDelay;
    const unsigned sound = board->context.sound->playEffect(kSoundBreakStar);
    auto* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDarkenOpacity), 720.0f, 1280.0f);
    view->showEffect(
        dark, {0.0f, 0.0f}, 0.0f, 1.0f,
        engine::Sequence::create(engine::DelayTime::create(kDarkenTime), engine::RemoveSelf::create()), 0);

    engine::Node* big =
        pro::Util::loadCsb(kBigBurst, "", false, [](engine::Node* node, engine::Timeline* timeline) {
            if (auto* sparks =
                    dynamic_cast<engine::ParticleSystem*>(pro::Util::getChildByName(node, "Particle_2")))
                sparks->setRotationIsDir(true);
            timeline->setLastFrameCallback([node] { node->removeFromParent(); });
        });
    ++board->busyCount;
    auto token = std::make_shared<char>(); // an owner of its own, as the burst's node was
    board->runLater(token.get(), kBigRainbowDelay, [board, token] { --board->busyCount; });
    auto* release = engine::CallFunc::create([board, sound] {
        board->context.sound->stopEffect(sound);
        board->context.sound->playEffect(kSoundBigStar);
    });
    view->showEffect(big, board->getCellPos(float(row), float(col)), 0.0f, BlastPattern::cellScale(),
                     engine::Sequence::create(engine::DelayTime::create(kBigRainbowDelay), release), 2);

    pro::List<CandySprite*> targets;
    board->getAliveCandies(
        [](Cell*, CandySprite* candy) { return candy->isExplodable() && isWaiting(candy); }, targets, false);
    for (CandySprite* candy : targets) {
        const float d = std::hypot(float(candy->row - row), float(candy->col - col));
        candy->destroyDelay(kBigRainbowDelay + kBigRainbowStep * d, uid, ExplosionReason::ColorBlast,
                            BlastPattern::kBlastScore, withTile, CandyColor::None);
    }
    return kBigRainbowDelay;
}
