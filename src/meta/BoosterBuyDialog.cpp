/*
 * Sells packs of one booster type for the player's gold. After create, call initWithType to choose
 * the booster and fill in its picture, price and explanation; init sets only the default type and
 * the gold label. The price shown and the price charged both come from packPrice, so they can't
 * drift apart.
 */
#include "meta/BoosterBuyDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <string>

// Price of a single booster, not of the pack; row 0 belongs to None.
const int BoosterBuyDialog::kPrices[kBoosterTypeCount] = {0, 250, 350, 500, 700};

const char* const BoosterBuyDialog::szBoosterSprteNames[kBoosterTypeCount] = {
    "images/background/bg_gua6.png",        "images/plist/img_atlas2/Item_1_1.png",
    "images/plist/img_atlas2/Item_2_1.png", "images/plist/img_atlas2/Item_4_1.png",
    "images/plist/img_atlas2/Item_3_1.png",
};

const char* const BoosterBuyDialog::szBoosterExplainText[kBoosterTypeCount] = {
    "",
    "The pickax can remove a block.",
    "The Cross Bomb will remove the\n blocks on the line you choose.",
    "The Bomb will remove neighbor\n blocks.",
    "The Rainbow Bomb will remove\n all the blocks of the color\n you chosen from the field.",
};

namespace {

constexpr const char* kLayout = "dialog/BoosterBuyDlg.csb";

// Values outside the enum use row 0, which keeps the price, picture and text lookups inside their
// tables.
int typeIndex(BoosterType type) {
    const int i = int(type);
    return i >= 0 && i < kBoosterTypeCount ? i : 0;
}

} // namespace

BoosterBuyDialog* BoosterBuyDialog::create() {
    auto* dialog = new BoosterBuyDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool BoosterBuyDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    type = BoosterType::Breaker;
    _root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, _root);
    _goldLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "lbl_totalGold"));
    updateGold();
    DialogButtons::bind(_root, "btn_close", true, [this] { close(); });
    DialogButtons::bind(_root, "btn_buy", true, [this] { DoBuy(); });
    return true;
}

void BoosterBuyDialog::initWithType(BoosterType booster) {
    // Must be set before the price label is written, because packPrice reads the member and not
    // the parameter.
    type = booster;
    const int i = typeIndex(booster);
    if (auto* picture = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(_root, "pic_explain"))) {
        // The type-0 picture is a whole file, the boosters are sheet frames.
        if (i == 0)
            picture->setTexture(szBoosterSprteNames[i]);
        else
            picture->setSpriteFrame(szBoosterSprteNames[i]);
    }
    if (auto* price = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "lbl_price")))
        price->setString(std::to_string(packPrice()) + " Buy");
    if (auto* text = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "lbl_explain")))
        text->setString(szBoosterExplainText[i]);
}

// Copies the stored total into the label; it doesn't follow later changes until called again.
void BoosterBuyDialog::updateGold() {
    if (_goldLabel) _goldLabel->setString(std::to_string(GameData::getInstance()->getTotalGold()));
}

// A Rainbow pack costs 3 * 700 = 2100 gold.
int BoosterBuyDialog::packPrice() const {
    return kPackSize * kPrices[typeIndex(type)];
}

void BoosterBuyDialog::DoBuy() {
    GameData* data = GameData::getInstance();
    const int gold = data->getTotalGold();
    // Having exactly the price is enough: 1050 gold buys a CrossLines pack (3 * 350) and leaves 0.
    // With 1049 the dialog stays open and neither gold nor boosters change.
    if (gold < packPrice()) return;
    data->setTotalGold(gold - packPrice());
    data->addBoosterCount(type, kPackSize);
    close();
}
