/*
 * Builds the rating prompt from its layout and pays any gold offered once the player agrees to
 * rate. init() settles whether a reward is due and binds the buttons; rate() later acts on that
 * stored answer, while the other two buttons just close.
 */
#include "meta/RateDailog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "meta/MetaHooks.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

namespace {

constexpr const char* kLayout = "dialog/RateDlg.csb";

} // namespace

RateDailog* RateDailog::create() {
    auto* dialog = new RateDailog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool RateDailog::init() {
    if (!initWithMask(false, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    GameData* data = GameData::getInstance();
    // Strictly above: topLevel 15 gets no offer, 16 does if isRateClickOk() is still false. Kept
    // in a field because rate() calls clickRateOk() before it looks at the answer.
    rewardOffered = data->topLevel > kRewardAboveLevel && !data->isRateClickOk();
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    engine::Node* ui = root->getChildByName("ui");
    if (!ui) ui = root;
    if (engine::Node* reward = pro::Util::getChildByName(ui, "rewardNode")) reward->setVisible(rewardOffered);
    DialogButtons::bind(ui, "btn_rate", true, [this] { rate(); });
    DialogButtons::bind(ui, "btn_no", true, [this] { close(); });
    DialogButtons::bind(ui, "btn_close", true, [this] { close(); });
    return true;
}

void RateDailog::rate() {
    GameData* data = GameData::getInstance();
    data->clickRateOk();
    MetaHooks::call(MetaHooks::rateApp);
    close();
    // The gold listener shows the new balance on the map.
    if (rewardOffered) data->setTotalGold(data->getTotalGold() + kRewardGold);
}
