/*
 * Exercises file lookup, reading, writing and removal on real files in a temporary directory. Two
 * search roots, a and b, share one file name with different text, so the text read back shows
 * which root answered. FileUtils is a single shared instance, so the fixture saves the search
 * paths before replacing them and puts them back after each test.
 */
#include "engine/platform/FileUtils.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = files().getSearchPaths();
        fs::create_directories(dir.path() + "a/level");
        fs::create_directories(dir.path() + "b/level");
        put("a/level/1.txt", "from a");
        put("b/level/1.txt", "from b");
        put("b/level/2.txt", "only b");
        // Given without trailing slashes, which the first test expects to be added.
        files().setSearchPaths({dir.path() + "a", dir.path() + "b"});
    }
    void TearDown() override { files().setSearchPaths(saved); }

    static FileUtils& files() { return FileUtils::getInstance(); }
    void put(const std::string& name, const std::string& text) { std::ofstream(dir.path() + name) << text; }

    TempDir dir;
    std::vector<std::string> saved;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files().getSearchPaths().front(), dir.path() + "a/");
    EXPECT_EQ(files().getStringFromFile("level/1.txt"), "from a");
    EXPECT_EQ(files().getStringFromFile("level/2.txt"), "only b");
    EXPECT_EQ(files().fullPathForFilename("level/2.txt"), dir.path() + "b/level/2.txt");

    files().addSearchPath(dir.path() + "b", true);
    EXPECT_EQ(files().getStringFromFile("level/1.txt"), "from b");

    EXPECT_EQ(files().fullPathForFilename("level/3.txt"), "");
    // An absolute name comes back unchanged even if nothing is there, while a relative name that
    // is not found gives an empty string.
    EXPECT_EQ(files().fullPathForFilename("/no/such/absolute"), "/no/such/absolute");
    EXPECT_EQ(files().getStringFromFile(dir.path() + "a/level/1.txt"), "from a");
}

TEST_F(FileUtilsTest, ARelativeSearchPathGivesFullPathsThatResolveAgain) {
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so it is put back at the end, before the
    // temporary directory goes away.
    fs::current_path(dir.path());
    files().setSearchPaths({"b"});
    const std::string full = files().fullPathForFilename("level/2.txt");
    // A result left relative, "b/level/2.txt", would be searched for again under b and end up at
    // b/b/level/2.txt.
    EXPECT_EQ(full.front(), '/');
    EXPECT_EQ(files().getStringFromFile(full), "only b");
    fs::current_path(cwd);
}

TEST_F(FileUtilsTest, ExistenceTestsTellFilesFromDirectories) {
    EXPECT_TRUE(files().isFileExist("level/1.txt"));
    // The entry exists under both roots, so only its kind can make this false.
    EXPECT_FALSE(files().isFileExist("level"));
    EXPECT_TRUE(files().isDirectoryExist("level"));
    EXPECT_FALSE(files().isDirectoryExist("level/1.txt"));
    EXPECT_FALSE(files().isFileExist("nothing"));
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyAndALoggedError) {
    LogCapture log;
    EXPECT_TRUE(files().getDataFromFile("level/9.txt").empty());
    EXPECT_EQ(files().getStringFromFile("level"), "");
    EXPECT_TRUE(log.contains("level/9.txt"));
    // One line for the missing file and one for the directory read as a file. The count is taken
    // before the removals below, so it says nothing about their logging.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(files().removeFile(dir.path() + "none"));
    EXPECT_FALSE(files().removeDirectory(dir.path() + "none"));
}

TEST_F(FileUtilsTest, WritingCreatingAndRemoving) {
    std::string deep = dir.path() + "w/x/y/z";
    EXPECT_TRUE(files().createDirectory(deep));
    EXPECT_TRUE(files().createDirectory(deep)) << "an existing directory is fine";
    EXPECT_TRUE(files().isDirectoryExist(deep));

    const uint8_t bytes[] = {0, 1, 2, 255};
    std::string file = deep + "/f.bin";
    ASSERT_TRUE(files().writeDataToFile(bytes, sizeof bytes, file));
    ASSERT_TRUE(files().writeDataToFile(bytes, 2, file)) << "replaces";
    // Two bytes replace four; writing over the start without truncating would leave 2 and 255
    // behind.
    EXPECT_EQ(files().getDataFromFile(file), (std::vector<uint8_t>{0, 1}));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    // Writing does not create missing parent directories; createDirectory has to come first.
    EXPECT_FALSE(files().writeDataToFile(bytes, 2, dir.path() + "missing/dir/f.bin"));

    // A file is refused and left in place, as the successful removeFile that follows shows.
    EXPECT_FALSE(files().removeDirectory(file));
    EXPECT_TRUE(files().removeFile(file));
    EXPECT_FALSE(files().isFileExist(file));
    // Removal is recursive: w still holds x/y/z.
    EXPECT_TRUE(files().removeDirectory(dir.path() + "w"));
    EXPECT_FALSE(fs::exists(dir.path() + "w"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
    files().setWritablePath(dir.path() + "data");
    // Setting the path both creates the directory and adds the closing slash, so callers can
    // append a file name directly.
    EXPECT_EQ(files().getWritablePath(), dir.path() + "data/");
    EXPECT_TRUE(fs::is_directory(dir.path() + "data"));
}
