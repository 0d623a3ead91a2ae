#pragma once

#include "gameplay/BoosterInfo.h"
#include "pro/List.h"

// The process-wide table of boosters, fixed at construction. Main thread only.
class BoosterManager {
public:
    // A booster aimed at one candy.
    static constexpr int kPhaseOneCandy = 1;

    static BoosterManager* getInstance();
    // Deletes the singleton (the application does at exit).
    static void destroyInstance();
    ~BoosterManager();
    BoosterManager(const BoosterManager&) = delete;
    BoosterManager& operator=(const BoosterManager&) = delete;

    // The i-th booster (from 0, in table order) offered on the bar; None past the end or for i < 0.
    BoosterType getInGameItemType(int i) const;
    // The same over the boosters offered before a level.
    BoosterType getStartItemType(int i) const;
    // The first row of type; row 0 (None) when there is none.
    BoosterInfo& getItem(BoosterType type);
    int getItemPhase(BoosterType type);
    int getItemCost(BoosterType type);
    const char* getItemImageFilename(BoosterType type);

    pro::List<BoosterInfo> items;

private:
    BoosterManager();
    BoosterType nthType(int i, bool BoosterInfo::*offered) const;

    static BoosterManager* _instance;
};
