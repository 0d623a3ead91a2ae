#pragma once

#include "pro/ILocalized.h"
#include "pro/List.h"

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace pro {

// The platform's language codes; 0 is English.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN
};

// One string table per supported language, loaded from a file; the chosen index is kept in the
// settings store and registered screens hear of every change.
class Localization {
public:
    enum DataFormat { TEXT = 0, JSON = 1 };

    static Localization* getInstance();
    static void destroyInstance();

    void init(int count, const LanguageType* languageCodes, const char** fileNames, DataFormat dataFormat,
              const char* key);
    void readSettings();
    void saveSettings();
    void loadData(int index);

    // Valid until the table is reloaded.
    const char* getString(const char* key);

    LanguageType getCurrentLanguage() const;
    LanguageType getSupportedLanguage(int i) const { return languages.get(i); }
    int getCurrentIndex() const { return currentIndex; }
    bool changeLanguage(LanguageType lang);
    bool changeLanguage(int index);
    void onLanguageChanged();

    void registerLocalized(ILocalized* localized);
    void unregisterLocalized(ILocalized* localized);

    // Parses the text format into table: "key = value" lines, "//" comments; a repeated key
    // replaces the earlier value.
    static void parseText(const std::string& text, std::map<std::string, std::string>& table);

    ~Localization();

private:
    Localization() = default;
    bool isValidIndex(int index) const { return index >= 0 && index < languages.count; }
    void clearFiles();

    List<LanguageType> languages;
    List<char*> files;
    std::string settingsKey = "cur_lang_index";
    int currentIndex = 0;
    DataFormat format = TEXT;
    rapidjson::Document document;
    std::map<std::string, std::string> textTable;
    List<ILocalized*> localizeds;

    static Localization* _instance;
};

} // namespace pro
