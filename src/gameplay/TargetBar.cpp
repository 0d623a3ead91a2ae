/*
 * Drives the bar that shows a level's moves or time, goals, score and stars. initWithLevel comes
 * first: it finds the layout's nodes and splits the star scores into a first score and two gaps,
 * from which both getPercent and updateScore work. After that the update methods push single
 * values into the widgets, and updateScore also brings out the stars as they are passed. The last
 * methods give world positions of the counter and the goal icons, for effects drawn outside the
 * bar.
 */
#include "gameplay/TargetBar.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "level/Level.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr int kStarSound = 38; // "music/Show-Star.mp3"
// Names the pending text update, so that updateScore can tell one is already queued.
constexpr const char* kScoreTextKey = "score_text";

// Null when the node is missing or of another type, so a layout may leave widgets out and callers
// must check.
template <typename T> T* child(engine::Node* bar, const std::string& name) {
    return dynamic_cast<T*>(pro::Util::getChildByName(bar, name));
}

} // namespace

void TargetBar::initWithLevel(Level* lvl, engine::Node* bar) {
    level = lvl;
    // Star scores of 1000, 2500 and 4000 give a first score of 1000 and gaps of 1500 and 1500.
    const int* scores = level->info.starScores;
    star1Score = scores[0];
    star2Gap = scores[1] - scores[0];
    star3Gap = scores[2] - scores[1];
    starsShown = 0;
    if (auto* label = child<engine::Text>(bar, "lbl_level"))
        label->setString("Level " + std::to_string(level->index));
    moveLabel = child<engine::TextBMFont>(bar, "lbl_move");
    scoreBar = child<engine::LoadingBar>(bar, "score_bar");
    if (scoreBar) scoreBar->setPercent(0.0f);
    for (int k = 0; k < 3; ++k) {
        // Nodes are numbered from 1 in the layout, the arrays from 0.
        starMarks[k] = pro::Util::getChildByName(bar, "star_undone" + std::to_string(k + 1));
        starIcons[k] = pro::Util::getChildByName(bar, "star_done" + std::to_string(k + 1));
        if (starIcons[k]) starIcons[k]->setVisible(false);
    }
    engine::Node* box = pro::Util::getChildByName(bar, "TargetNodeBox");
    // The used count sets the centring below: three goals sit at -1, 0 and 1 spacings, two at -0.5
    // and 0.5.
    const int n = level->info.targetCount;
    for (int i = 0; i < kItemCount; ++i) {
        engine::Node* node = pro::Util::getChildByName(box, "Target" + std::to_string(i + 1));
        if (!node) continue;
        // The layout holds a node for each slot; those beyond the level's goals are hidden.
        if (i >= n) {
            node->setVisible(false);
            continue;
        }
        // The used icons are centred in the box.
        node->setPositionX((float(i) + 0.5f - float(n) / 2.0f) * kItemSpacing);
        items[i].initWithType(level->info.targets[i].id, level->info.targets[i].count, false, node);
    }
    scoreLabel = child<engine::Text>(bar, "lbl_score");
    if (scoreLabel) scoreLabel->setString("0");
    // Fills the counter at once, so the layout's sample text does not show until the first move.
    updateMoveTime();
    for (const char* lantern : {"denglong", "denglong1"})
        runLantern(bar, lantern);
}

void TargetBar::runLantern(engine::Node* bar, const char* name) {
    engine::Node* node = pro::Util::getChildByName(bar, name);
    if (!node) return;
    engine::Timeline* timeline = engine::LayoutReader::createTimeline("images/plist/character/denglong.csb");
    timeline->playRange(0, timeline->getDuration(), true);
    node->runAction(timeline);
}

void TargetBar::showMoveText(const std::string& text) {
    if (moveLabel) moveLabel->setString(text);
}

void TargetBar::updateMove() {
    showMoveText(pro::Util::getString(level->remainingMoves));
}

// A timed level keeps its remaining time in remainingMoves too; only the format differs.
void TargetBar::updateTime() {
    showMoveText(pro::Util::getTimeString(level->remainingMoves, false));
}

void TargetBar::updateMoveTime() {
    // May be called before a level is set; it then does nothing.
    if (!level) return;
    level->info.moveLimited ? updateMove() : updateTime();
}

void TargetBar::updateTarget(int index, int remaining) {
    // An index outside the slots is ignored.
    if (index >= 0 && index < kItemCount) items[index].setCount(remaining);
}

// Maps the score to the bar piece by piece, so each star mark keeps its place however unevenly the
// star scores are spread. With stars at 1000, 2500 and 4000, a score of 1750 is halfway through
// the second piece: kStarPercent[0] + 15.5.
float TargetBar::getPercent(int score) const {
    // Star scores that do not rise leave a gap of 0: the bar then jumps to the next mark.
    auto part = [](float a, int gap) { return gap > 0 ? a / float(gap) : (a > 0.0f ? 1.0f : 0.0f); };
    const float s = float(score);
    // A score equal to a star score still belongs to the piece below it, here and in the next two
    // tests. The clamp also holds a negative score at 0.
    if (s <= float(star1Score)) return std::clamp(kStarPercent[0] * part(s, star1Score), 0.0f, 100.0f);
    const float a = s - float(star1Score);
    if (a <= float(star2Gap)) return kStarPercent[0] + 31.0f * part(a, star2Gap);
    const float b = a - float(star2Gap);
    if (b <= float(star3Gap)) return kStarPercent[1] + 28.0f * part(b, star3Gap);
    // Past the last star there is no further mark, so the third gap sets the pace again until the
    // bar is full.
    return std::min(100.0f, kStarPercent[2] + 28.0f * part(b - float(star3Gap), star3Gap));
}

void TargetBar::updateScore(int score) {
    // Stored first: the queued text update reads it when it runs, not when it is queued.
    shownScore = score;
    // A cascade changes the score many times a frame, and every change of the text renders it
    // again: the text follows once, on the next frame, with the last score.
    if (scoreLabel && !scoreLabel->isScheduled(kScoreTextKey))
        scoreLabel->scheduleOnce(
            [this](float) { scoreLabel->setString(pro::Util::getCommaString(shownScore, ",")); }, 0.0f,
            kScoreTextKey);
    // A star shows on the bar once the score is strictly above its star score; several passed
    // in one change each come in order with their own sound.
    const int thresholds[3] = {star1Score, star1Score + star2Gap, star1Score + star2Gap + star3Gap};
    // starsShown only grows here, so no star is shown twice and a falling score takes none back.
    // With stars at 1000, 2500 and 4000, a jump from 0 to 2600 shows two; exactly 2500 shows one.
    while (starsShown < 3 && score > thresholds[starsShown]) {
        pro::SoundManager::playEffectSound(kStarSound);
        showStarGainAction(starsShown);
        ++starsShown;
    }
    if (scoreBar) scoreBar->setPercent(getPercent(score));
}

void TargetBar::showStarGainAction(int k) {
    engine::Node* icon = starIcons[k];
    engine::Node* mark = starMarks[k];
    // A layout without these nodes skips the animation, but the caller still counts the star and
    // plays its sound.
    if (!icon || !mark) return;
    icon->setVisible(true);
    // Built only when the icon has landed, 2 seconds after the start. It is a child of the mark,
    // so half the mark's size is its centre.
    auto* sparkle = engine::CallFunc::create([mark] {
        engine::Node* effect = pro::Util::loadCsb("effect/efx_score_star_small.csb", "", false);
        const engine::Size size = mark->getContentSize();
        effect->setPosition(size.width / 2.0f, size.height / 2.0f);
        mark->addChild(effect);
        effect->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
    });
    // The icon swells, flies to the mark, rocks 30 degrees out and back, and shrinks to 0.7. The
    // target is the mark's position as it stands, so icon and mark need the same parent space.
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 2.0f), engine::ScaleTo::create(0.7f, 1.0f),
        engine::MoveTo::create(0.5f, mark->getPosition()),
        engine::Spawn::create(engine::RotateBy::create(0.2f, 30.0f), engine::ScaleTo::create(0.2f, 1.1f)),
        engine::Spawn::create(engine::RotateBy::create(0.2f, -30.0f), engine::ScaleTo::create(0.2f, 1.0f)),
        engine::ScaleTo::create(0.2f, 0.7f), sparkle));
}

engine::Vec2 TargetBar::getMoveWorldPos() const {
    // Without a counter this gives the origin, the same value as a counter placed there.
    return moveLabel ? pro::Util::getWorldPosition(moveLabel) : engine::Vec2();
}

// A bad index or a slot without an icon gives the origin; callers cannot tell it from a real
// position.
engine::Vec2 TargetBar::getIconWorldPos(int index) const {
    if (index < 0 || index >= kItemCount || !items[index].icon) return {};
    return pro::Util::getWorldPosition(items[index].icon);
}

std::vector<engine::Rect> TargetBar::getGoalWorldBoxes() const {
    // The count sits on the icon's lower right: a square half as wide again covers both.
    constexpr float kWithCount = 1.5f;
    std::vector<engine::Rect> boxes;
    // Without a level there are no boxes, and never more than there are slots.
    const int used = level ? std::min(level->info.targetCount, kItemCount) : 0;
    for (int i = 0; i < used; ++i) {
        const engine::Sprite* icon = items[i].icon;
        if (!icon) continue;
        const engine::Size size = icon->getContentSize();
        // Two opposite corners in world space take in the scale of the bar and its parents.
        const engine::Vec2 low = icon->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = icon->convertToWorldSpace(engine::Vec2(size.width, size.height));
        // The longer side counts, so an icon of 60 by 40 gets a square of 90 around its centre.
        // The absolute values keep a mirrored icon's size positive.
        const float side = std::max(std::fabs(high.x - low.x), std::fabs(high.y - low.y)) * kWithCount;
        const engine::Vec2 centre = (low + high) * 0.5f;
        boxes.push_back({centre.x - side / 2, centre.y - side / 2, side, side});
    }
    return boxes;
}
