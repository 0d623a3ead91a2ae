#pragma once

#include "pro/IThemed.h"
#include "pro/List.h"

#include <string>

namespace pro {

// Keeps the chosen visual theme index in the settings store and tells registered screens when
// it changes.
class ThemeManager {
public:
    static ThemeManager* getInstance();
    static void destroyInstance();

    void init(int count, const char* key);
    void readSettings();
    void saveSettings();
    // No range check: the stored value is validated on the next readSettings().
    bool changeTheme(int theme);
    void onThemeChanged();
    int getCurrentTheme() const { return currentTheme; }
    int getThemeCount() const { return themeCount; }

    void registerThemed(IThemed* themed);
    void unregisterThemed(IThemed* themed);

private:
    ThemeManager() = default;

    int themeCount = 0;
    int currentTheme = 0;
    std::string settingsKey = "cur_theme";
    List<IThemed*> themeds;

    static ThemeManager* _instance;
};

} // namespace pro
