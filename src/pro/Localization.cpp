/*
 * Holds the texts of one language at a time and hands them out by key. init copies the language
 * codes and file names into two lists that share an index, then loads the first file into a JSON
 * document or a text map, depending on the format. changeLanguage replaces the table, stores the
 * index and then calls the registered screens, so they can read the new texts at once. init has to
 * come before readSettings, which checks the stored index against the language list.
 */
#include "pro/Localization.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include <cstring>

namespace pro {

Localization* Localization::_instance = nullptr;

Localization* Localization::getInstance() {
    if (!_instance) _instance = new Localization();
    return _instance;
}

void Localization::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

Localization::~Localization() {
    clearFiles();
}

// The list owns its slots but not the strings they point to, so each copy is freed before clear()
// resets the count.
void Localization::clearFiles() {
    for (char* f : files)
        delete[] f;
    files.clear();
}

void Localization::init(int count, const LanguageType* languageCodes, const char** fileNames,
                        DataFormat dataFormat, const char* key) {
    languages.clear();
    clearFiles();
    for (int i = 0; i < count; ++i) {
        languages.add(languageCodes[i]);
        char* copy = new char[std::strlen(fileNames[i]) + 1];
        std::strcpy(copy, fileNames[i]);
        files.add(copy);
    }
    format = dataFormat;
    settingsKey = key && *key ? key : "cur_lang_index";
    currentIndex = 0;
    loadData(0);
}

// Restores the index alone. The table stays the one loaded before, so loadData has to follow with
// getCurrentIndex() for the texts to match. A stored index outside the language list becomes 0.
void Localization::readSettings() {
    currentIndex = engine::SettingsStore::getInstance().getIntegerForKey(settingsKey, 0);
    if (!isValidIndex(currentIndex)) currentIndex = 0;
}

void Localization::saveSettings() {
    auto& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey(settingsKey, currentIndex);
    store.flush();
}

void Localization::loadData(int index) {
    if (!isValidIndex(index)) return;
    std::string text = engine::FileUtils::getInstance().getStringFromFile(files.get(index));
    if (format == JSON) {
        // Iterative: a file of deeply nested brackets must not exhaust the stack.
        document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
        if (!document.IsObject())
            engine::log("Localization: error: '%s' is not a JSON object of texts", files.get(index));
    } else {
        textTable.clear();
        parseText(text, textTable);
    }
}

static std::string trimRight(const std::string& s) {
    size_t end = s.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

static std::string trimLeft(const std::string& s) {
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

void Localization::parseText(const std::string& text, std::map<std::string, std::string>& table) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Files with Windows line ends leave a '\r' here that would otherwise become part of the
        // value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 2, "//") == 0) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits the line, so "a = b = c" gives key "a" and value "b = c".
        // Blanks before the key and after the value are kept.
        table[trimRight(line.substr(0, eq))] = trimLeft(line.substr(eq + 1));
    }
}

const char* Localization::getString(const char* key) {
    if (format == JSON) {
        if (!document.IsObject()) return "";
        // Looked up as a value, not compared as iterators: rapidjson's iterator comparison is
        // ambiguous to C++20 compilers that try the reversed operator.
        const rapidjson::Value* value = document.HasMember(key) ? &document[key] : nullptr;
        return value && value->IsString() ? value->GetString() : "";
    }
    // For an unknown key operator[] adds an empty entry, so the caller gets "" as in the JSON
    // case, not null.
    return textTable[key].c_str();
}

LanguageType Localization::getCurrentLanguage() const {
    return isValidIndex(currentIndex) ? languages.get(currentIndex) : LanguageType::ENGLISH;
}

bool Localization::changeLanguage(LanguageType lang) {
    int index = languages.indexOf(lang);
    if (index == -1 || index == currentIndex) return false;
    return changeLanguage(index);
}

bool Localization::changeLanguage(int index) {
    if (!isValidIndex(index) || index == currentIndex) return false;
    loadData(index);
    currentIndex = index;
    saveSettings();
    onLanguageChanged();
    return true;
}

void Localization::onLanguageChanged() {
    for (ILocalized* l : localizeds)
        l->onLanguageChanged();
}

void Localization::registerLocalized(ILocalized* localized) {
    if (localized && !localizeds.contains(localized)) localizeds.add(localized);
}

void Localization::unregisterLocalized(ILocalized* localized) {
    // A pointer that was never registered gives index -1, which removeAt ignores.
    localizeds.remove(localized);
}

} // namespace pro
