/*
 * Holds the current theme index, backed by the settings store. init() sets the theme count before
 * reading, because the range check depends on it; changeTheme() then saves and notifies the
 * registered objects.
 */
#include "pro/ThemeManager.h"

#include "engine/platform/SettingsStore.h"

namespace pro {

ThemeManager* ThemeManager::_instance = nullptr;

ThemeManager* ThemeManager::getInstance() {
    if (!_instance) _instance = new ThemeManager();
    return _instance;
}

void ThemeManager::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

void ThemeManager::init(int count, const char* key) {
    themeCount = count;
    settingsKey = key && *key ? key : "cur_theme";
    readSettings();
}

void ThemeManager::readSettings() {
    currentTheme = engine::SettingsStore::getInstance().getIntegerForKey(settingsKey, 0);
    // With a count of 3, a stored 3 falls back to 0; with a count of 0, every value does.
    if (currentTheme < 0 || currentTheme >= themeCount) currentTheme = 0;
}

void ThemeManager::saveSettings() {
    auto& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(settingsKey, currentTheme);
    store.flush();
}

bool ThemeManager::changeTheme(int theme) {
    // Choosing the current theme again neither saves nor notifies.
    if (theme == currentTheme) return false;
    currentTheme = theme;
    saveSettings();
    onThemeChanged();
    return true;
}

void ThemeManager::onThemeChanged() {
    for (IThemed* t : themeds)
        t->onThemeChanged();
}

// The list holds plain pointers, so an object must unregister before it is deleted.
void ThemeManager::registerThemed(IThemed* themed) {
    if (themed && !themeds.contains(themed)) themeds.add(themed);
}

void ThemeManager::unregisterThemed(IThemed* themed) {
    themeds.remove(themed);
}

} // namespace pro
