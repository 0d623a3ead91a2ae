/*
 * Runs the daily-bonus streak on top of GameData. Opening the dialog reads the last collection
 * time and the streak position, drops a broken streak and lays out one node per day of the
 * schedule. From then on update() compares the clock with lastRewardTime and switches the claim
 * button on once a day has passed. A claim advances the streak and stores the new time before it
 * pays. Boosters are credited at once, while gold waits in _pendingGold until the last coin lands
 * or the dialog exits.
 */
#include "meta/DailyBonusDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <cstdio>
#include <string>

// Slot i is day i + 1. Slot 5, {3, 2}, makes day 6 pay two boosters of type 3.
const DailyBonusDialog::Reward DailyBonusDialog::kSchedule[kDayCount] = {
    {0, 50}, {1, 1}, {0, 100}, {2, 1}, {0, 200}, {3, 2}, {0, 300}, {4, 2}, {0, 500},
};

DailyBonusDialog* DailyBonusDialog::_instance = nullptr;

namespace {

constexpr const char* kLayout = "dialog/DailyBonusDlg.csb";
constexpr const char* kCoinLayout = "effect/efx_flying_coin.csb";
constexpr int kGold = 0;
constexpr int kCoinZOrder = 100;
// The coins swing out to the left on their way.
constexpr float kCurveSwing = 70.0f;
constexpr float kCurveLift = 20.0f;

// What the countdown line and the claim button say while a gift is ready, while the player waits
// for the next one, and once today's gift has been taken in this opening.
constexpr const char* kReadyText = "Your gift is ready!";
constexpr const char* kWaitText = "Next gift in";
constexpr const char* kClaimText = "Claim";
constexpr const char* kClaimedText = "Collected";

// update() reads the enabled flag back to choose between the ready text and the countdown, so this
// switch decides more than whether taps work.
void setClaimable(engine::Widget* button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setBright(on);
}

void setText(engine::Text* label, const char* text) {
    if (label) label->setString(text);
}

} // namespace

DailyBonusDialog* DailyBonusDialog::create() {
    auto* dialog = new DailyBonusDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

DailyBonusDialog::~DailyBonusDialog() {
    // A newer dialog may already have put itself in _instance; its pointer must survive this one's
    // end.
    if (_instance == this) _instance = nullptr;
}

bool DailyBonusDialog::init() {
    if (!initWithMask(false, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    _instance = this;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    closeButton = DialogButtons::bind(root, "btn_close", false, [this] { close(); });
    GameData* data = GameData::getInstance();
    // The stored time is a midnight. With 24-hour days, a gift taken on Monday keeps the streak up
    // to Wednesday 00:00, so all of Tuesday is open for the next one. The reset must come before
    // refresh(), which draws the streak position.
    lastRewardTime = data->getLastDailyRewardTime();
    // More than two days after the midnight that began the last collection day: a day was missed.
    if (GameData::now() - lastRewardTime > 2 * GameData::kDaySeconds) data->clearSequenceDay();
    claimButton = DialogButtons::bind(root, "btnClaim", false, [this] { onCollectBtnClicked(); });
    // Off until update() finds the gift due.
    setClaimable(claimButton, false);
    timeLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_time"));
    nextLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_next"));
    claimTitle =
        claimButton ? dynamic_cast<engine::Text*>(pro::Util::getChildByName(claimButton, "title")) : nullptr;
    for (int n = 1; n <= kDayCount; ++n) {
        BonusNode* node = BonusNode::create();
        // The layout's children "1" to "9" only mark places: each hands its position and scale to
        // a BonusNode and is removed.
        if (engine::Node* place = root->getChildByName(std::to_string(n))) {
            node->setPosition(place->getPosition());
            node->setScale(place->getScaleX(), place->getScaleY());
            place->removeFromParent();
        }
        root->addChild(node);
        nodes[n - 1] = node;
    }
    refresh(false);
    scheduleUpdate();
    return true;
}

// sequenceDayCount is also the index of the next day to collect. At 3, days 1 to 3 are ticked and
// day 4 pulses; at 0 nothing is ticked and day 1 pulses.
void DailyBonusDialog::refresh(bool) {
    const int next = GameData::getInstance()->sequenceDayCount;
    for (int i = 0; i < kDayCount; ++i) {
        BonusNode* node = nodes[i];
        node->day = i + 1;
        node->type = kSchedule[i].type;
        node->amount = kSchedule[i].amount;
        node->stopAllActions();
        node->claimed = i < next;
        node->updateState();
        if (i != next) continue;
        // ScaleTo takes absolute scales, so the node's own scale is the base: a node at 0.5 swings
        // between 0.5 and 0.55.
        const float sx = node->getScaleX(), sy = node->getScaleY();
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kPulseTime, sx * kPulseScale, sy * kPulseScale),
                                     engine::ScaleTo::create(kPulseTime, sx, sy))));
    }
}

void DailyBonusDialog::update(float dt) {
    Popup::update(dt);
    // Seconds until one day after the stored midnight. At 18:30:00, 66600 seconds in, 19800 are
    // left, shown as 05:30:00.
    int64_t wait = lastRewardTime + GameData::kDaySeconds - GameData::now();
    if (wait < 0) {
        setClaimable(claimButton, true);
        setText(claimTitle, kClaimText);
        wait = 0;
    }
    // A countdown of zeros while the gift waits reads as broken: say it is ready instead.
    const bool ready = claimButton ? claimButton->isEnabled() : wait == 0;
    setText(nextLabel, ready ? kReadyText : kWaitText);
    if (!timeLabel) return;
    timeLabel->setVisible(!ready);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(wait / 3600), int(wait / 60 % 60), int(wait % 60));
    timeLabel->setString(text);
}

void DailyBonusDialog::onCollectBtnClicked() {
    setClaimable(claimButton, false);
    setText(claimTitle, kClaimedText);
    GameData* data = GameData::getInstance();
    data->increaseSequenceDay();
    // Today's midnight is stored, not the moment of the tap, so the next gift comes due at the
    // same point of the day however late this one was taken. The member must change too, or the
    // next update() would switch the button on again.
    lastRewardTime = GameData::todayMidnight();
    data->setLastDailyRewardTime(lastRewardTime);
    // The streak has already moved on, so the day just collected is one behind it. Going from 3 to
    // 4 pays slot 3; a wrap from 8 to 0 pays the last slot, 8.
    const int day = data->sequenceDayCount == 0 ? kDayCount - 1 : data->sequenceDayCount - 1;
    const Reward& reward = kSchedule[day];
    if (reward.type == kGold)
        flyCoins(nodes[day], reward.amount);
    else
        data->addBoosterCount(BoosterType(reward.type), reward.amount);
    nodes[day]->claim();
    refresh(false);
    if (LevelSelectScene::_instance) LevelSelectScene::_instance->refreshDaily();
}

void DailyBonusDialog::flyCoins(BonusNode* from, int gold) {
    // Booked before the first coin flies, so that onExit() can pay it at any point of the flight.
    _pendingGold += gold;
    const engine::Vec2 start = convertToNodeSpace(pro::Util::getWorldPosition(
        from->icon ? static_cast<engine::Node*>(from->icon) : static_cast<engine::Node*>(from)));
    engine::Node* coinIcon =
        LevelSelectScene::_instance ? LevelSelectScene::_instance->getCoinIcon() : nullptr;
    // The coins are children of this dialog but fly to an icon on the map, so both ends are
    // converted to the dialog's space. Without a map icon they return to where they started.
    const engine::Vec2 target = coinIcon ? convertToNodeSpace(pro::Util::getWorldPosition(coinIcon)) : start;
    engine::BezierConfig curve;
    curve.controlPoint1 = engine::Vec2(start.x - kCurveSwing, start.y + kCurveLift);
    curve.controlPoint2 = engine::Vec2(target.x - kCurveSwing, target.y - kCurveLift);
    curve.endPosition = target;
    for (int i = 0; i < kCoinCount; ++i) {
        engine::Node* coin = pro::Util::loadCsb(kCoinLayout, "", true);
        auto* trail = dynamic_cast<engine::ParticleSystem*>(pro::Util::getChildByName(coin, "particle"));
        if (trail) trail->pause();
        coin->setVisible(false);
        coin->setPosition(start);
        addChild(coin, kCoinZOrder);
        const bool last = i == kCoinCount - 1;
        // Coin i leaves after i * 0.1 seconds. The tenth leaves at 0.9 and lands at 1.6, and that
        // landing alone credits the gold.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(float(i) * kCoinInterval), engine::CallFunc::create([coin, trail] {
                coin->setVisible(true);
                if (!trail) return;
                trail->resume();
                trail->resetSystem();
            }),
            engine::BezierTo::create(kCoinFlight, curve), engine::CallFunc::create([this, coin, trail, last] {
                coin->setVisible(false);
                if (trail) trail->pause();
                if (last) creditPendingGold();
            })));
    }
}

void DailyBonusDialog::creditPendingGold() {
    if (_pendingGold == 0) return;
    GameData* data = GameData::getInstance();
    const int gold = _pendingGold;
    // Cleared before the balance is written, because setTotalGold() calls the gold listener. A
    // later call, such as the one from onExit(), then finds zero and pays nothing twice.
    _pendingGold = 0;
    data->setTotalGold(data->getTotalGold() + gold);
}

void DailyBonusDialog::onExit() {
    // Closing before the coins land still pays the day that was marked collected.
    creditPendingGold();
    Popup::onExit();
}
