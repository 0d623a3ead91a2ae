#include "gameplay/GameDialogs.h"

#include "engine/scene/Director.h"

pro::Popup* GameDialogs::pending(const char* name) {
    engine::Director::getInstance().trace(std::string("dialog ") + name + " pending");
    return nullptr;
}

pro::Popup* GameDialogs::createOpenLevelDialog(int, std::function<void()>) {
    return pending("OpenLevelDialog");
}

pro::Popup* GameDialogs::createLevelTaskDialog(Level*, std::function<void()>) {
    return pending("LevelTaskDialog");
}

pro::Popup* GameDialogs::createPauseDialog(std::function<void()>, std::function<void()>) {
    return pending("GamePauseDialog");
}

pro::Popup* GameDialogs::createOutOfMoveDialog(Level*, bool, std::function<void(int)>,
                                               std::function<void()>) {
    return pending("OutOfMoveDialog");
}

pro::Popup* GameDialogs::createLoseDialog(Level*, std::function<void()>, std::function<void()>) {
    return pending("GameLoseDialog");
}

pro::Popup* GameDialogs::createWinDialog(Level*, std::function<void()>, std::function<void()>,
                                         std::function<void()>) {
    return pending("GameWinDialog");
}

pro::Popup* GameDialogs::createTutorialDialog(const TutorialInfo&, Board*) {
    return pending("TutorialDialog");
}
