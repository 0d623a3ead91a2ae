/*
 * Runs the win dialog from its layout to its last coin. The level is copied into plain numbers
 * before the dialog is shown, and once it has appeared those numbers drive the star drops, the
 * gold count-up and the request for an interstitial. The stars run as engine actions, while the
 * count-up is advanced frame by frame in the update and unschedules itself at the end. The level
 * must therefore be set before the dialog is shown: without one, nothing is revealed, counted or
 * asked for.
 */
#include "gameplay/GameWinDialog.h"

#include "bridge/AdsControl.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "gameplay/GoalRow.h"
#include "gameplay/LevelDialogButtons.h"
#include "level/Level.h"
#include "meta/GameData.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

#include <string>

namespace {

constexpr const char* kLayout = "dialog/GameWinDlg.csb";
constexpr const char* kStarBurst = "effect/gamewindlg_star.csb";
// Sounds 39 to 41, "music/Star-Rating1.mp3" to "music/Star-Rating3.mp3", for stars 1 to 3.
constexpr int kStarSoundBase = 38;
constexpr float kStarDropScale = 4.0f;
constexpr float kStarDropTime = 0.5f;
constexpr float kAdDelayMin = 0.1f;
constexpr float kAdDelayMax = 0.3f;
constexpr float kAdDelayPerStar = 0.4f;
// Players past this level get the other kind of interstitial.
constexpr int kLateAdLevel = 30;

} // namespace

GameWinDialog* GameWinDialog::create() {
    auto* dialog = new GameWinDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool GameWinDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    _root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, _root);
    continueButton = LevelDialogButtons::find(_root, "btn_continue");
    closeButton = LevelDialogButtons::find(_root, "btn_close");
    replayButton = LevelDialogButtons::find(_root, "btnReplay");
    levelLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "lbl_level"));
    // Stars start hidden and only the won ones are shown later, so a one-star win leaves the
    // second and third unseen. A star absent from the layout stays null and is skipped.
    for (int k = 0; k < kStarCount; ++k) {
        stars[k] = pro::Util::getChildByName(_root, "star" + std::to_string(k + 1));
        if (stars[k]) stars[k]->setVisible(false);
    }
    coinLabel = dynamic_cast<engine::TextBMFont*>(
        pro::Util::getChildByName(pro::Util::getChildByName(_root, "coin_bar"), "lbl_coin"));
    return true;
}

void GameWinDialog::initWithLevel(Level* won) {
    level = won;
    if (!level) return;
    // What the dialog shows and pays is read now: "next level" replaces the level object while
    // this dialog is still sliding out.
    _number = level->index;
    _starsWon = level->getStar();
    _coinsWon = level->bonusGold;
    if (levelLabel) levelLabel->setString("level " + std::to_string(_number));
    // Each goal gets a count of 0 and no failure, whatever the level still holds.
    GoalRow::fill(_root, *level, [](int) { return GoalRow::GoalState{0, false}; });
    // The coins were paid as they were won: the count-up climbs to the stored balance.
    _startGold = GameData::getInstance()->getTotalGold() - _coinsWon;
    // With 30 coins won and 530 stored, the label starts at 500.
    if (coinLabel) coinLabel->setString(pro::Util::getString(_startGold));
}

void GameWinDialog::onShow() {
    Popup::onShow();
    revealStars();
}

void GameWinDialog::revealStars() {
    if (!level) return;
    const int won = _starsWon;
    // Delays are 0, 0.5 and 1 second, so with a drop of half a second the third star lands at 1.5
    // seconds, before the count-up ends. The star's scale is read here, before the effect enlarges
    // it.
    for (int k = 1; k <= won && k <= kStarCount; ++k) {
        engine::Node* star = stars[k - 1];
        if (star)
            showStarEffect(star, star->getPosition(), float(k - 1) * kStarInterval, star->getScaleX(),
                           kStarSoundBase + k);
    }
    elapsed = 0.0f;
    _counting = true;
    scheduleUpdate();
    // The delay grows with the stars: three give 1.2 seconds plus 0.1 to 0.3, so 1.3 to 1.5 in
    // all.
    if (_number >= kFirstAdLevel)
        AdsControl::delayFullAds(engine::Random::randomFloat(kAdDelayMin, kAdDelayMax) +
                                     kAdDelayPerStar * float(won),
                                 _number > kLateAdLevel ? 1 : 0);
}

void GameWinDialog::showStarEffect(engine::Node* star, const engine::Vec2& position, float delay, float scale,
                                   int sound) {
    if (!star) return;
    star->setPosition(position);
    star->setScale(kStarDropScale);
    // Runs as the star appears, not as it lands. The burst joins the star's parent, since as a
    // child of the star it would take on its enlarged scale.
    auto burst = engine::CallFunc::create([star, sound] {
        pro::SoundManager::playEffectSound(sound);
        if (engine::Node* effect = pro::Util::loadCsb(kStarBurst, "", false)) {
            effect->setPosition(star->getPosition());
            star->getParent()->addChild(effect);
        }
    });
    star->runAction(engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(delay),
                                              engine::Show::create(), burst,
                                              engine::ScaleTo::create(kStarDropTime, scale)}));
}

void GameWinDialog::update(float dt) {
    Popup::update(dt);
    if (!_counting) return;
    elapsed += dt;
    // The factor 0.5 is one over the two seconds of the count-up, and must change with that time.
    // With 30 coins won, one second in shows 15 more than the start.
    if (elapsed < kCountUpTime) {
        if (coinLabel)
            coinLabel->setString(pro::Util::getString(_startGold + int(elapsed * float(_coinsWon) * 0.5f)));
        return;
    }
    _counting = false;
    unscheduleUpdate();
    // The steps above are cut to whole coins and stop short of the full time, so the exact total
    // is set here.
    if (coinLabel) coinLabel->setString(pro::Util::getString(_startGold + _coinsWon));
}

void GameWinDialog::setOnQuitListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(closeButton, this, std::move(listener));
}

void GameWinDialog::setOnContinueListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(continueButton, this, std::move(listener));
}

void GameWinDialog::setOnRetryListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(replayButton, this, std::move(listener));
}
