/*
 * Checks how ZipTools unpacks a downloaded archive into one named folder of the writable
 * directory, and what remains there after bad input. Tests build archives in a scratch directory,
 * store the bytes in writable as a download would, unpack them, and compare the whole directory
 * listing with the expected one. unZip does its work before it returns, while startUnZip hands it
 * to a thread, so tests of the latter must call waitUntilIdle before they look at files. An
 * unreadable archive is removed without writing anything, whereas one whose folder or thread
 * cannot be created is kept.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bridge/TestArchive.h"
#include "bridge/ZipTools.h"
#include "engine/platform/FileUtils.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/PeakMemory.h"
#include "engine_platform/TempDir.h"
#include "engine_services/ZipBomb.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using Entry = TestArchive::Entry;

namespace {

class ZipToolsTest : public testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance().setWritablePath(writable.path()); }
    // ZipTools is shared by the whole process, so unfinished jobs must end before this test's
    // directories are destroyed.
    void TearDown() override { zip().waitUntilIdle(); }

    static ZipTools& zip() { return *ZipTools::getInstance(); }

    // The archive stored in the writable directory, as a download leaves it.
    std::string store(const std::vector<uint8_t>& bytes, const std::string& name = "archive") {
        const std::string path = writable.path() + name;
        FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(), path);
        return path;
    }
    std::string storeArchive(const std::vector<Entry>& entries, const std::string& name = "archive") {
        // The archive is assembled in scratch and only its bytes are stored in writable, so
        // contents() shows no build file.
        return store(TestArchive::make(entries, scratch.path() + "build.zip"), name);
    }
    void unpack(const std::string& path, const std::string& folder) {
        zip().unZip(path, "", folder);
        zip().waitUntilIdle();
    }

    // Everything in the writable directory, relative, folders ending with "/".
    std::set<std::string> contents() const {
        std::set<std::string> found;
        // The walk includes subfolders, so a stray file at any depth makes a comparison with the
        // expected set fail.
        for (const auto& item : fs::recursive_directory_iterator(writable.path())) {
            std::string name = fs::relative(item.path(), writable.path()).string();
            // The slash tells a folder from a file of the same name, which matters where a file
            // blocks the folder's path.
            found.insert(item.is_directory() ? name + "/" : name);
        }
        return found;
    }
    std::string text(const std::string& name) const {
        return FileUtils::getInstance().getStringFromFile(writable.path() + name);
    }

    TempDir writable;
    TempDir scratch;
};

} // namespace

TEST_F(ZipToolsTest, UnpacksItsFolderWithItsStructureAndRemovesTheArchive) {
    const std::string layout = TestArchive::content("layout", 3000);
    const std::string path = storeArchive({{"Promo/", ""},
                                           {"Promo/index.csb", layout},
                                           {"Promo/img/", ""},
                                           {"Promo/img/a.png", "png"},
                                           {"Promo/img/empty.png", ""},
                                           {"Promo/sub/b.txt", "no folder entry before me"}});
    unpack(path, "Promo");
    // The stored archive is missing from the expected set, so this also checks that it was removed
    // after unpacking.
    EXPECT_EQ(contents(), (std::set<std::string>{"Promo/", "Promo/index.csb", "Promo/img/", "Promo/img/a.png",
                                                 "Promo/img/empty.png", "Promo/sub/", "Promo/sub/b.txt"}));
    // file_size throws when the file is missing, so this proves that an empty entry still creates
    // its file.
    EXPECT_EQ(fs::file_size(writable.path() + "Promo/img/empty.png"), 0u);
    EXPECT_EQ(text("Promo/index.csb"), layout);
    EXPECT_EQ(text("Promo/img/a.png"), "png");
    EXPECT_EQ(text("Promo/sub/b.txt"), "no folder entry before me");
}

TEST_F(ZipToolsTest, EntriesOutsideTheirOwnFolderAreSkipped) {
    // The process id keeps test runs at the same time from finding each other's file outside the
    // temporary directory.
    const std::string escape = "gs-escape-" + std::to_string(getpid()) + ".txt";
    // A real file beside the promotion folder, so an entry that gets out of its folder would
    // visibly overwrite it.
    store({'o', 'k'}, "settings.db");
    // The bad entries climb out directly, climb out through Promo, use an absolute path, reach
    // settings.db by two routes, and name another folder. Promotion/ starts with the same letters
    // as Promo, so it is caught only if the comparison includes the slash.
    const std::string path = storeArchive({{"Promo/index.csb", "layout"},
                                           {"../" + escape, "out"},
                                           {"Promo/../../" + escape, "out"},
                                           {"/tmp/" + escape, "out"},
                                           {"Promo/../settings.db", "lost"},
                                           {"settings.db", "lost"},
                                           {"Other/index.csb", "other"},
                                           {"Promotion/index.csb", "prefix only"}});
    LogCapture log;
    unpack(path, "Promo");
    // Skipping entries does not fail the archive: the good one is unpacked and the archive is
    // still removed.
    EXPECT_EQ(contents(), (std::set<std::string>{"Promo/", "Promo/index.csb", "settings.db"}));
    EXPECT_EQ(text("settings.db"), "ok");
    // The writable path ends with a slash, so the first parent_path only strips that and the
    // second reaches the directory above, where both climbing entries would land.
    EXPECT_FALSE(fs::exists(fs::path(writable.path()).parent_path().parent_path() / escape));
    EXPECT_FALSE(fs::exists("/tmp/" + escape));
    EXPECT_TRUE(log.contains("archive entry settings.db lies outside Promo/, skipped"));
}

TEST_F(ZipToolsTest, AnArchiveThatCannotBeReadWholeWritesNothing) {
    const std::string layout = TestArchive::content("layout", 200);
    // The intact a.txt comes before the entry that gets damaged, so unpacking that wrote files as
    // it read them would leave a.txt behind.
    std::vector<uint8_t> good = TestArchive::make(
        {{"Promo/", ""}, {"Promo/a.txt", "fine"}, {"Promo/index.csb", layout}}, scratch.path() + "good.zip");
    std::vector<uint8_t> damaged = good;
    const std::string needle = "layout line 100";
    // The entry is stored uncompressed, so its text can be found in the archive's bytes. Flipping
    // one bit of the first letter turns l into L: the length stays right and only the checksum is
    // wrong.
    auto at = std::search(damaged.begin(), damaged.end(), needle.begin(), needle.end());
    ASSERT_NE(at, damaged.end());
    *at ^= 0x20; // the stored bytes no longer match their checksum

    // Small to download, too large to unpack.
    const std::string zeros(ZipTools::kMaxUnpackedBytes / 2 + 1, '\0');
    // Each entry is just over half the limit and would pass alone; together they exceed it by a
    // byte or two. This shows that the limit applies to the sum over the archive.
    const std::vector<uint8_t> bomb =
        TestArchive::make({{"Promo/a", zeros, true}, {"Promo/b", zeros, true}}, scratch.path() + "bomb.zip");

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason; // logged besides the outcome
    };
    // A zip keeps its directory of entries at the end, so cutting the archive in half loses it
    // even though the first entries are intact.
    const std::vector<Case> cases = {
        {"not an archive", {'n', 'o', 't', ' ', 'z', 'i', 'p'}, "zip: "},
        {"empty", {}, ""},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), "zip: "},
        {"damaged entry", damaged, "zip: damaged entry Promo/index.csb"},
        {"unpacks to too much", bomb, "unpacks to more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier case cannot satisfy the
        // checks of this one.
        LogCapture log;
        // Each case reuses the same archive name, and the removal checked below leaves the
        // directory empty for the next.
        unpack(store(c.bytes), "Promo");
        EXPECT_TRUE(contents().empty()) << "nothing unpacked, the archive removed";
        EXPECT_TRUE(log.contains("not a readable archive, nothing unpacked"));
        EXPECT_TRUE(log.contains(c.reason));
    }
}

// Inflating must stop at the cap and at the entry's declared size, not after the whole entry.
TEST_F(ZipToolsTest, BombsStopInflatingAtTheirLimit) {
    constexpr uint32_t kHuge = 256u << 20;
    // The first two entries understate their size and must stop at the size they declare; the
    // third is honest and must stop at the total limit. The 60 MiB case gets its own reason only
    // because 60 MiB is still within that limit.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"declares 10 bytes, holds 256 MiB", ZipBomb::make("Promo/a", kHuge, 10),
         "does not match its declared size"},
        {"declares 60 MiB, holds 256 MiB", ZipBomb::make("Promo/a", kHuge, 60u << 20),
         "does not match its declared"},
        {"declares and holds 256 MiB", ZipBomb::make("Promo/a", kHuge, kHuge), "unpacks to more than"},
    };
    // Read after the cases are built, so the memory used to build them is already part of the
    // starting peak.
    const long before = peakMemory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Deflate can shrink data about a thousandfold, so 256 MiB fits in well under 1 MiB.
        ASSERT_LT(c.bytes.size(), 1u << 20) << "a small download";
        LogCapture log;
        unpack(store(c.bytes), "Promo");
        EXPECT_TRUE(contents().empty());
        EXPECT_TRUE(log.contains(c.reason));
    }
    // The peak does not go down between cases, so a single one that inflates too far fails this
    // check.
    EXPECT_LT(peakMemory() - before, kMemoryBudget) << "inflated far past the limit";
}

// The files are written by the unpacking pass itself, not by a thread per file: all are there when
// unZip returns, however many there are.
TEST_F(ZipToolsTest, TheFilesAreWrittenBeforeUnZipReturns) {
    std::vector<Entry> entries = {{"Promo/", ""}};
    for (int i = 0; i < 2000; ++i)
        entries.push_back({"Promo/f" + std::to_string(i), std::to_string(i)});
    const std::string path = storeArchive(entries);
    // Calls unZip directly, because the unpack helper also waits for idle and would hide files
    // that were written late.
    zip().unZip(path, "", "Promo");
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(text("Promo/f" + std::to_string(i)), std::to_string(i)) << i;
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ZipToolsTest, AFolderThatCannotBeCreatedStopsTheUnpacking) {
    store({'x'}, "Promo"); // a file where the folder should go
    const std::string path = storeArchive({{"Promo/", ""}, {"Promo/index.csb", "layout"}});
    LogCapture log;
    unpack(path, "Promo");
    // The message holds a double slash, since the writable path already ends with one and another
    // is added before the folder.
    EXPECT_TRUE(log.contains("can not create directory " + writable.path() + "/Promo/"));
    // The blocking file is left in place as well.
    EXPECT_EQ(contents(), (std::set<std::string>{"Promo", "archive"})) << "the archive stays";
}

TEST_F(ZipToolsTest, ArchivesUnpackedAtTheSameTimeComeOutWhole) {
    constexpr int kArchives = 8;
    constexpr int kFiles = 5;
    std::set<std::string> expected;
    for (int a = 0; a < kArchives; ++a) {
        const std::string folder = "P" + std::to_string(a);
        std::vector<Entry> entries = {{folder + "/", ""}};
        expected.insert(folder + "/");
        for (int f = 0; f < kFiles; ++f) {
            const std::string name = folder + "/f" + std::to_string(f);
            // The file's own name is the seed, so data written to the wrong file by a parallel job
            // would differ from what is expected.
            entries.push_back({name, TestArchive::content(name, 2000)});
            expected.insert(name);
        }
        // The archives need different names because earlier jobs may still be reading theirs while
        // the next one is stored.
        ASSERT_TRUE(zip().startUnZip(storeArchive(entries, "archive" + std::to_string(a)), "", folder));
    }
    zip().waitUntilIdle();
    // Eight folders and forty files, with none of the eight archives left.
    EXPECT_EQ(contents(), expected);
    for (int a = 0; a < kArchives; ++a)
        for (int f = 0; f < kFiles; ++f) {
            const std::string name = "P" + std::to_string(a) + "/f" + std::to_string(f);
            EXPECT_EQ(text(name), TestArchive::content(name, 2000)) << name;
        }
}

// A process out of threads: the unpacking is reported as not started, and nothing waits for it.
TEST_F(ZipToolsTest, AThreadThatCannotStartIsReportedAndNothingWaitsForIt) {
    const std::string path = storeArchive({{"Promo/", ""}, {"Promo/index.csb", "layout"}});
    pthread_attr_t normal, huge;
    ASSERT_EQ(pthread_getattr_default_np(&normal), 0);
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    // A stack no address space can hold makes every new thread fail to start.
    ASSERT_EQ(pthread_attr_setstacksize(&huge, size_t(1) << 46), 0);
    // This changes the default for the whole process, so just one call is made before the normal
    // value returns.
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    LogCapture log;
    const bool started = zip().startUnZip(path, "", "Promo");
    // Restored before the first check on the outcome, so a failure cannot leave later tests unable
    // to start threads.
    pthread_setattr_default_np(&normal);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&normal);

    EXPECT_FALSE(started);
    EXPECT_TRUE(log.contains("promotion: cannot start a thread"));
    zip().waitUntilIdle(); // returns at once: no job is counted
    EXPECT_EQ(contents(), (std::set<std::string>{"archive"})) << "nothing unpacked, the archive kept";

    // Uses the archive the failed start left behind, which shows that a caller can simply try
    // again.
    EXPECT_TRUE(zip().startUnZip(path, "", "Promo")) << "threads start again";
    zip().waitUntilIdle();
    EXPECT_EQ(text("Promo/index.csb"), "layout");
}

TEST_F(ZipToolsTest, WritingReplacesTheFileAndAFailedWriteCreatesNothing) {
    store({'o', 'l', 'd'}, "kept");
    const std::string data = "new";
    LogCapture log;
    // The parent folder does not exist. The listing below shows that the failed write creates
    // neither the folder nor a file.
    zip().writeToLocal(writable.path() + "missing/file", data.data(), 1, int(data.size()));
    zip().writeToLocal(writable.path() + "kept", data.data(), 1, int(data.size()));
    EXPECT_EQ(contents(), (std::set<std::string>{"kept"}));
    EXPECT_EQ(text("kept"), "new");
    EXPECT_TRUE(log.contains("cannot write"));
}
