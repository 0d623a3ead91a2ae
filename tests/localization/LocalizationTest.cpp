/*
 * Checks how Localization loads one text table per language, stores the chosen index and tells
 * registered objects about a change. The fixture cases write two small tables through
 * twoLanguages, then switch languages and read texts back. The parser case calls parseText
 * directly and needs neither store nor files. Localization is a shared instance, so the fixture
 * destroys it after each of its tests.
 */
#include "pro/Localization.h"

#include "TempStore.h"
#include "engine_platform/LogCapture.h"

#include <map>

using pro::LanguageType;
using pro::Localization;

namespace {

// Counts notifications, so a test can tell one call from two and from none.
struct Counter : pro::ILocalized {
    int calls = 0;
    void onLanguageChanged() override { ++calls; }
};

class LocalizationTest : public TempStore {
protected:
    // Goes before the base teardown so that the next test's getInstance starts with no languages,
    // index or registered objects left from this one.
    void TearDown() override {
        Localization::destroyInstance();
        TempStore::TearDown();
    }
    // Index 0 is English and index 1 French, which is what the numeric changeLanguage calls and
    // the stored index refer to. The files have to exist before init, because the tests read
    // English texts right after it.
    Localization& twoLanguages(Localization::DataFormat format, const char* en, const char* fr) {
        static const LanguageType langs[] = {LanguageType::ENGLISH, LanguageType::FRENCH};
        static const char* files[] = {"en.lang", "fr.lang"};
        writeFile("en.lang", en);
        writeFile("fr.lang", fr);
        Localization* l = Localization::getInstance();
        l->init(2, langs, files, format, "");
        return *l;
    }
};

} // namespace

// With no tables at all a lookup still returns an empty string rather than null. Both forms of
// changeLanguage, by index and by language, refuse.
TEST_F(LocalizationTest, NoLanguagesGiveEmptyTextsAndRefuseChanges) {
    Localization* l = Localization::getInstance();
    l->init(0, nullptr, nullptr, Localization::TEXT, "cur_lang_index");
    EXPECT_STREQ(l->getString("any"), "");
    EXPECT_FALSE(l->changeLanguage(0));
    EXPECT_FALSE(l->changeLanguage(1));
    EXPECT_FALSE(l->changeLanguage(LanguageType::ENGLISH));
    EXPECT_EQ(l->getCurrentLanguage(), LanguageType::ENGLISH);
}

TEST(LocalizationText, LinesSplitAtFirstEqualsWithOneSidedTrimming) {
    std::map<std::string, std::string> t;
    // The key loses its trailing blanks and the value its leading ones: "  lead=a=b" gives the key
    // "  lead" and the value "a=b". Lines that start with // or hold no equals sign are dropped, a
    // repeated key keeps its last value, and the last line needs no newline.
    Localization::parseText("title \t=  Hello \r\n"
                            "// note = ignored\n"
                            "no equals here\n"
                            "  lead=a=b\n"
                            "title=again\n"
                            "last=x",
                            t);
    std::map<std::string, std::string> expected = {{"title", "again"}, {"  lead", "a=b"}, {"last", "x"}};
    EXPECT_EQ(t, expected);

    // The repeated title above overwrote the first value, so the blank kept at the end of a value
    // is checked here on its own.
    t.clear();
    Localization::parseText("title =  Hello \n", t);
    EXPECT_EQ(t["title"], "Hello ");
}

TEST_F(LocalizationTest, ChangingLanguageLoadsStoresAndNotifiesOncePerObject) {
    Localization& l = twoLanguages(Localization::TEXT, "play=Play\n", "play=Jouer\n");
    EXPECT_STREQ(l.getString("play"), "Play");
    EXPECT_STREQ(l.getString("missing"), "");

    Counter a, b;
    // Registering twice must not notify twice, and registering null must not break the round of
    // notifications.
    l.registerLocalized(&a);
    l.registerLocalized(&a);
    l.registerLocalized(&b);
    l.registerLocalized(nullptr);

    // Neither refusal may notify: the counts of 1 further down would show it.
    EXPECT_FALSE(l.changeLanguage(LanguageType::ENGLISH)); // already current
    EXPECT_FALSE(l.changeLanguage(LanguageType::GERMAN));  // not supported
    EXPECT_TRUE(l.changeLanguage(LanguageType::FRENCH));
    EXPECT_STREQ(l.getString("play"), "Jouer");
    EXPECT_EQ(l.getCurrentLanguage(), LanguageType::FRENCH);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("cur_lang_index"), 1);

    // Going back to index 0 now reaches b alone, so a stays at 1 while b goes to 2.
    l.unregisterLocalized(&a);
    EXPECT_TRUE(l.changeLanguage(0));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST_F(LocalizationTest, StoredIndexIsReadBackAndOutOfRangeFallsToZero) {
    Localization& l = twoLanguages(Localization::TEXT, "k=en\n", "k=fr\n");
    auto& store = engine::SettingsStore::getInstance();
    // The index is written behind the object's back, so only readSettings can pick it up. With two
    // languages 1 is in range, while 7 is not and becomes 0.
    store.setIntegerForKey("cur_lang_index", 1);
    l.readSettings();
    EXPECT_EQ(l.getCurrentIndex(), 1);
    store.setIntegerForKey("cur_lang_index", 7);
    l.readSettings();
    EXPECT_EQ(l.getCurrentIndex(), 0);
}

TEST_F(LocalizationTest, JsonTablesAnswerStringMembersOnly) {
    // The value of n is the number 3, which reads as an empty text just like an absent key.
    Localization& l = twoLanguages(Localization::JSON, R"({"play":"Play","n":3})", R"({"play":"Jouer"})");
    EXPECT_STREQ(l.getString("play"), "Play");
    EXPECT_STREQ(l.getString("n"), "");
    EXPECT_STREQ(l.getString("absent"), "");
    EXPECT_TRUE(l.changeLanguage(1));
    EXPECT_STREQ(l.getString("play"), "Jouer");
}

TEST_F(LocalizationTest, MalformedOrMissingFilesGiveEmptyTexts) {
    LogCapture log;
    Localization& l = twoLanguages(Localization::JSON, "{not json", R"({"play":"Jouer"})");
    EXPECT_STREQ(l.getString("play"), "");
    EXPECT_TRUE(log.contains("'en.lang' is not a JSON object"));
    // The French file goes after init but before the first switch to it. The change still returns
    // true, and only the texts are empty.
    std::filesystem::remove(dir / "fr.lang");
    EXPECT_TRUE(l.changeLanguage(1));
    EXPECT_STREQ(l.getString("play"), "");
}

// Brackets nested past any stack are refused with a logged error, closed or not.
TEST_F(LocalizationTest, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
    // The first text has 300000 opening brackets and no closing ones, the second closes them all.
    // Balanced brackets make no difference: both end in the same logged message and an empty
    // table.
    const std::string open(300000, '['), closed = open + std::string(300000, ']');
    LogCapture log;
    Localization& l = twoLanguages(Localization::JSON, open.c_str(), closed.c_str());
    EXPECT_STREQ(l.getString("play"), "");
    EXPECT_TRUE(l.changeLanguage(1));
    EXPECT_STREQ(l.getString("play"), "");
    EXPECT_TRUE(log.contains("'en.lang' is not a JSON object"));
    EXPECT_TRUE(log.contains("'fr.lang' is not a JSON object"));
}
