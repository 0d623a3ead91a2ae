#pragma once

#include "level/Vocabulary.h"
#include "pro/Popup.h"

// What the booster being aimed does; every touch goes through to the board meanwhile.
class BoosterExplainDialog : public pro::Popup {
public:
    static const char* const beSpriteNames[kBoosterTypeCount];
    static const char* const beLabelNames[kBoosterTypeCount];

    static BoosterExplainDialog* create();
    ~BoosterExplainDialog() override;
    bool init() override;
    void initWithType(BoosterType type);
    virtual void close(engine::FiniteTimeAction* action = nullptr);

    BoosterType type = BoosterType::Breaker;
    // The dialog currently shown, or null.
    static BoosterExplainDialog* _instance;

protected:
    BoosterExplainDialog() = default;

private:
    engine::Node* _root = nullptr;
};
