// Arbitrary bytes as a language file, in both formats the game reads: "key = value" text and JSON.
#include "FuzzFiles.h"

#include <map>

#include "engine/platform/SettingsStore.h"
#include "pro/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, ahead of the first use of Localization.
    static const bool store = engine::SettingsStore::getInstance().open(":memory:");
    (void)store;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> table;
    pro::Localization::parseText(text, table);

    // The same bytes now take the file route: parseText() got them as a string, init() gets the
    // name of the file written here.
    fuzz::write("fuzz.lang", data, size);
    static const pro::LanguageType languages[] = {pro::LanguageType::ENGLISH};
    static const char* files[] = {"fuzz.lang"};
    pro::Localization* localization = pro::Localization::getInstance();
    localization->init(1, languages, files, pro::Localization::JSON, "");
    (void)localization->getString("play");
    // Destroys the singleton so that the next input starts with a fresh one.
    pro::Localization::destroyInstance();
    return 0;
}
