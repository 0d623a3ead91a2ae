/*
 * Builds a small asset tree on disk for each case, runs AssetList::check on it and compares the
 * verdict and a piece of the error text.
 */
#include "AssetList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* list; // null: no list at all
    bool accepted;
    const char* reason; // a piece of the error
};

} // namespace

TEST(AssetListTest, AcceptsOnlyAFinishedTreeAndSaysWhatIsMissing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "asset-list-tree";
    // Comment lines and blank lines name no file, and a space inside a path belongs to it. A
    // folder does not count as a listed file, so the last case has two missing, reported in list
    // order.
    const Case cases[] = {
        {"no list (an empty folder)", nullptr, false, "has no asset-list.txt"},
        {"every listed file present", "# header\ndialog/a.csb\nimages/b c.png\n\n", true, ""},
        {"an empty list", "# nothing\n", true, ""},
        {"one file missing", "dialog/a.csb\nmusic/gone.mp3\n", false,
         "1 listed file is missing, the first \"music/gone.mp3\""},
        {"a folder where a file should be", "dialog\nx/y.png\n", false,
         "2 listed files are missing, the first \"dialog\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from nothing keeps the list of the case before from reaching a case that has
        // none.
        fs::remove_all(dir);
        fs::create_directories(dir / "dialog");
        fs::create_directories(dir / "images");
        std::ofstream(dir / "dialog" / "a.csb") << "x";
        std::ofstream(dir / "images" / "b c.png") << "x";
        // The temporary stream closes at the end of the statement, so the list is on disk before
        // the check reads it.
        if (c.list) std::ofstream(dir / AssetList::kFileName) << c.list;
        std::string error;
        EXPECT_EQ(AssetList::check(dir.string(), error), c.accepted);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    fs::remove_all(dir);
}
