/*
 * Builds one table of boosters on first use and looks rows up by type or by their place among the
 * offered ones.
 */
#include "gameplay/BoosterManager.h"

BoosterManager* BoosterManager::_instance = nullptr;

namespace {

constexpr int kInGameCost = 50;

} // namespace

BoosterManager* BoosterManager::getInstance() {
    if (!_instance) _instance = new BoosterManager();
    return _instance;
}

void BoosterManager::destroyInstance() {
    delete _instance;
}

BoosterManager::BoosterManager() {
    // The None row must come first, since getItem falls back to row 0 for an unknown type.
    items.add(BoosterInfo{});
    for (BoosterType type :
         {BoosterType::Breaker, BoosterType::CrossLines, BoosterType::Bomb, BoosterType::Rainbow})
        items.add(
            BoosterInfo{type, false, true, kPhaseOneCandy, kInGameCost, gszBoosterSpriteNames[int(type)]});
}

BoosterManager::~BoosterManager() {
    // Clearing the pointer here lets a later getInstance build a new table instead of returning a
    // deleted one.
    if (_instance == this) _instance = nullptr;
}

BoosterType BoosterManager::nthType(int i, bool BoosterInfo::*offered) const {
    if (i < 0) return BoosterType::None;
    for (int row = 0; row < items.count; ++row) {
        if (!(items.items[row].*offered)) continue;
        // Only offered rows count i down. For i = 1 on the bar, row 0 is skipped, Breaker takes i
        // to 0 and CrossLines is returned.
        if (i-- == 0) return items.items[row].type;
    }
    return BoosterType::None;
}

BoosterType BoosterManager::getInGameItemType(int i) const {
    return nthType(i, &BoosterInfo::inGameItem);
}

BoosterType BoosterManager::getStartItemType(int i) const {
    return nthType(i, &BoosterInfo::startItem);
}

BoosterInfo& BoosterManager::getItem(BoosterType type) {
    for (int row = 0; row < items.count; ++row)
        if (items.items[row].type == type) return items.items[row];
    return items.items[0];
}

int BoosterManager::getItemPhase(BoosterType type) {
    return getItem(type).phase;
}

int BoosterManager::getItemCost(BoosterType type) {
    return getItem(type).cost;
}

const char* BoosterManager::getItemImageFilename(BoosterType type) {
    return getItem(type).image;
}
