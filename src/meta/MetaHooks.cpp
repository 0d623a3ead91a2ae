/*
 * Gives the shared hooks their storage; each starts empty, and calling an empty std::function
 * directly throws.
 */
#include "meta/MetaHooks.h"

std::function<pro::Popup*(int, std::function<void()>)> MetaHooks::createLevelDialog;
std::function<engine::Scene*()> MetaHooks::createGameScene;
std::function<void()> MetaHooks::hideBanner;
std::function<void()> MetaHooks::showPopWindow;
std::function<void()> MetaHooks::rateApp;
std::function<void()> MetaHooks::quitGame;
