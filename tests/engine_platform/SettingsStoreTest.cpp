/*
 * Runs the settings store against a database file in a temporary directory and checks values,
 * commits, recovery from bad files and which thread does the syncing. The fixture opens the one
 * process-wide store on the test's file and afterwards moves it to an in-memory database, so no
 * test leaves it holding a file. Persistence is checked by setting, flushing, reopening and
 * reading. Tests that look at or change the raw bytes first open ":memory:" so that the store lets
 * go of the file, and tests that need faults or sync counts install a FaultyVfs before opening it.
 */
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsSync.h"
#include "engine_platform/FaultyVfs.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a store that did not open.
    void SetUp() override { ASSERT_TRUE(store().open(db)); }
    // Runs before the fixture's members are destroyed, so the store is off the file before dir
    // goes away.
    void TearDown() override { store().open(":memory:"); }

    static SettingsStore& store() { return SettingsStore::getInstance(); }
    // Re-opening the file drops everything the process holds in memory.
    void reopen() { ASSERT_TRUE(store().open(db)); }

    TempDir dir;
    // Initialized from dir, so it must be declared after it.
    std::string db = dir.path() + "settings.db";
};

// Gives an empty string when the file cannot be opened, so a comparison with non-empty bytes then
// fails instead of throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the bytes have left its buffer before a caller opens the file.
// Write errors are not reported.
void writeFile(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(path, std::ios::binary | std::ios::out | mode);
    out << bytes;
}

} // namespace

TEST_F(SettingsStoreTest, TypedValuesRoundTripThroughTheFile) {
    // The zero bytes inside would cut the value short if its length were ever taken from a
    // terminator.
    const uint8_t blob[] = {0x10, 0x00, 0xff, 0x7f, 0x00, 0x01, 0x02, 0x03};
    store().setIntegerForKey("int", -123456);
    store().setBoolForKey("bool", true);
    store().setFloatForKey("float", 0.1f);
    // The explicit length matters: built from the literal alone, the string would end at the zero
    // byte and hold just "a".
    store().setStringForKey("string", std::string("a\0b", 3));
    store().setStringForKey("empty", "");
    store().setDataForKey("data", blob, sizeof blob);
    store().setDataForKey("nodata", nullptr, 0);
    ASSERT_TRUE(store().flush());
    reopen();

    EXPECT_EQ(store().getIntegerForKey("int"), -123456);
    EXPECT_TRUE(store().getBoolForKey("bool"));
    EXPECT_EQ(store().getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store().getStringForKey("string"), std::string("a\0b", 3));
    EXPECT_TRUE(store().hasKey("empty"));
    // The default differs from the stored value, so an empty string that was stored can be told
    // from a missing key.
    EXPECT_EQ(store().getStringForKey("empty", "default"), "");
    EXPECT_EQ(store().getDataForKey("data"), std::vector<uint8_t>(blob, blob + sizeof blob));
    EXPECT_TRUE(store().hasKey("nodata"));
    EXPECT_TRUE(store().getDataForKey("nodata", {9}).empty());
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheirDefaults) {
    EXPECT_FALSE(store().hasKey("missing"));
    // These defaults are not the types' zero values, so a getter that ignored its default would be
    // caught.
    EXPECT_EQ(store().getIntegerForKey("missing", 7), 7);
    EXPECT_TRUE(store().getBoolForKey("missing", true));
    EXPECT_EQ(store().getFloatForKey("missing", 2.5f), 2.5f);
    EXPECT_EQ(store().getStringForKey("missing", "x"), "x");
    EXPECT_EQ(store().getDataForKey("missing", {1, 2}), (std::vector<uint8_t>{1, 2}));
}

TEST_F(SettingsStoreTest, OverwritingChangesTheTypeAndDeleteRemoves) {
    store().setIntegerForKey("k", 5);
    store().setStringForKey("k", "five");
    EXPECT_EQ(store().getStringForKey("k"), "five");
    // The old 5 must be gone: the key now holds text, which does not convert to a number, so the
    // default comes back.
    EXPECT_EQ(store().getIntegerForKey("k", -1), -1);
    store().deleteKey("k");
    EXPECT_FALSE(store().hasKey("k"));
    ASSERT_TRUE(store().flush());
    reopen();
    EXPECT_FALSE(store().hasKey("k"));
}

// Numbers convert among themselves, text and data among themselves; across the two the default wins.
TEST_F(SettingsStoreTest, ReadingAnotherTypeConvertsOrGivesTheDefault) {
    const uint8_t bytes[] = {'h', 'i'};
    store().setIntegerForKey("int", 3);
    store().setBoolForKey("bool", true);
    store().setFloatForKey("float", -2.75f);
    store().setFloatForKey("huge", 1e20f);
    store().setStringForKey("string", "12");
    store().setDataForKey("data", bytes, sizeof bytes);

    struct Case {
        const char* key;
        int asInt;
        bool asBool;
        float asFloat;
        std::string asString;
    };
    // -2.75 becomes -2 because conversion cuts toward zero, and 1e20 is held at the largest int,
    // since a plain cast out of range is undefined in C++. The text "12" looks like a number but
    // still gives the numeric defaults.
    const Case cases[] = {
        {"int", 3, true, 3.0f, "def"},      {"bool", 1, true, 1.0f, "def"},
        {"float", -2, true, -2.75f, "def"}, {"huge", std::numeric_limits<int>::max(), true, 1e20f, "def"},
        {"string", -1, false, -1.0f, "12"}, {"data", -1, false, -1.0f, "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The defaults passed here are the values the table expects wherever no conversion exists:
        // -1, false, -1.0 and "def".
        EXPECT_EQ(store().getIntegerForKey(c.key, -1), c.asInt);
        EXPECT_EQ(store().getBoolForKey(c.key, false), c.asBool);
        EXPECT_EQ(store().getFloatForKey(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store().getStringForKey(c.key, "def"), c.asString);
    }
    EXPECT_EQ(store().getDataForKey("string"), (std::vector<uint8_t>{'1', '2'}));
    EXPECT_EQ(store().getDataForKey("int", {0}), std::vector<uint8_t>{0});
}

// One pass reads a run of numbered keys; keys that only look alike are left out.
TEST_F(SettingsStoreTest, NumberedKeysReadInOnePass) {
    store().setIntegerForKey("star1", 2);
    // Only star1 is committed; the later keys stay pending, so the pass has to see both kinds.
    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("star3", 3); // unflushed
    store().setFloatForKey("star4", 1.5f);
    store().setStringForKey("star5", "3");
    store().setIntegerForKey("star10", 1);
    store().setIntegerForKey("star12", 9); // past the last
    store().setIntegerForKey("star0", 9);  // before the first
    store().setIntegerForKey("star02", 9);
    store().setIntegerForKey("star2x", 9);
    store().setIntegerForKey("stars", 9);
    store().setIntegerForKey("sta6", 9);
    // Both ends are included, so 1 to 11 gives eleven slots and star10 lands at index 9. star4 is
    // cut from 1.5 to 1, star5 is text and gives -1 like the missing numbers, and star02 and
    // star2x must not fill the slot of star2.
    EXPECT_EQ(store().getIntegersForNumberedKeys("star", 1, 11, -1),
              (std::vector<int>{2, -1, 3, 1, -1, -1, -1, -1, -1, 1, -1}));
    EXPECT_EQ(store().getIntegersForNumberedKeys("star", 3, 3), std::vector<int>{3});
    // A range whose last number lies before its first is empty, not an error.
    EXPECT_TRUE(store().getIntegersForNumberedKeys("star", 5, 4).empty());
}

TEST_F(SettingsStoreTest, UnflushedValuesAreVisibleButNotCommitted) {
    store().setIntegerForKey("kept", 1);
    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("pending", 2);
    EXPECT_EQ(store().getIntegerForKey("pending"), 2);

    // The files copied mid-transaction are what a kill would leave on disk.
    std::string copy = dir.path() + "snapshot.db";
    fs::copy_file(db, copy);
    // SQLite finds a log by the database's name plus "-wal", so the copy is named to match. The
    // commit of "kept" may still be only in that log.
    if (fs::exists(db + "-wal")) fs::copy_file(db + "-wal", copy + "-wal");
    ASSERT_TRUE(store().open(copy));
    EXPECT_EQ(store().getIntegerForKey("kept"), 1);
    EXPECT_FALSE(store().hasKey("pending"));
}

// A host that copies the file out after each commit hears of every commit that wrote, and of none else.
TEST_F(SettingsStoreTest, TheCommitListenerHearsEachCommitThatWrote) {
    int commits = 0;
    // The listener refers to a local variable while the store outlives the test, so it has to be
    // removed before the test returns.
    store().setCommitListener([&commits] { ++commits; });
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(commits, 0) << "nothing was set";
    store().setIntegerForKey("topLevel", 3);
    store().setStringForKey("name", "x");
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(commits, 1) << "one commit for both values";
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(commits, 1);
    // A delete counts as a write, so the next flush commits and is heard.
    store().deleteKey("name");
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(commits, 2);
    store().setCommitListener(nullptr);
    store().setIntegerForKey("topLevel", 4);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(commits, 2);
}

TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndAFreshStoreBegins) {
    // A multi-page store to damage in the middle.
    for (int i = 0; i < 300; ++i)
        store().setStringForKey("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    ASSERT_TRUE(store().flush());
    store().open(":memory:");
    std::string good = readFile(db);
    // The damage needs two full pages of 4096 bytes: one case overwrites bytes 4096 to 8191, the
    // other cuts the file at 5000, inside the second page.
    ASSERT_GT(good.size(), 8192u);

    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string pagesWiped = good;
    // The first page, with the database header, stays intact, so this damage cannot be noticed
    // from the header alone.
    std::memset(pagesWiped.data() + 4096, 0x5a, 4096);
    const Damage damages[] = {
        {"not a database", "this is a text file, not settings"},
        {"wiped page", pagesWiped},
        {"truncated", good.substr(0, 5000)},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Starting from an empty directory leaves no log from the round before and makes the moved
        // file ".corrupt-1" every time.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        writeFile(db, damage.bytes);

        LogCapture log;
        // Succeeds despite the damage, because the fresh store that replaces the file is kept on
        // disk; the reopen below proves it.
        EXPECT_TRUE(store().open(db));
        EXPECT_TRUE(log.contains("is unusable: "));
        EXPECT_TRUE(log.contains("moved the unusable store"));
        EXPECT_EQ(readFile(db + ".corrupt-1"), damage.bytes) << "kept for inspection";
        EXPECT_FALSE(store().hasKey("key0"));
        store().setIntegerForKey("fresh", 1);
        EXPECT_TRUE(store().flush());
        reopen();
        EXPECT_EQ(store().getIntegerForKey("fresh"), 1);
        store().open(":memory:");
    }
}

// A full disk makes SQLite fail to map the log's index (SQLITE_IOERR_SHMSIZE). That is not damage:
// the file must stay, this run goes on defaults in memory, and the next launch finds the progress.
TEST_F(SettingsStoreTest, AnIoErrorKeepsTheFileForTheNextLaunch) {
    store().setIntegerForKey("topLevel", 42);
    ASSERT_TRUE(store().flush());
    store().open(":memory:");
    const std::string before = readFile(db);

    {
        // Installed before the open, since a connection takes its VFS when it is opened.
        FaultyVfs fullDisk({.shmMapError = SQLITE_IOERR_SHMSIZE});
        LogCapture log;
        EXPECT_FALSE(store().open(db));
        EXPECT_EQ(log.lines.size(), 1u)
            << "one line for the whole run: " << testing::PrintToString(log.lines);
        EXPECT_TRUE(log.contains("running on defaults"));
        // The 42 is still in the file, but this run must not pretend to have read it, so the
        // default comes back.
        EXPECT_EQ(store().getIntegerForKey("topLevel", -1), -1);
        store().setIntegerForKey("topLevel", 7);
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(store().getIntegerForKey("topLevel", -1), 7);
        EXPECT_EQ(log.lines.size(), 1u);
        // Drops the store used under the faulty layer while that layer is still registered.
        store().open(":memory:");
    }
    EXPECT_FALSE(fs::exists(db + ".corrupt-1"));
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(readFile(db) == before) << "the file was changed";
    reopen();
    EXPECT_EQ(store().getIntegerForKey("topLevel"), 42);
}

TEST_F(SettingsStoreTest, AnUnusablePlaceFallsBackToAStoreInMemory) {
    // A regular file stands where the path needs a directory, so the open fails even for root,
    // whom permissions would not stop.
    writeFile(dir.path() + "file", "x");
    LogCapture log;
    EXPECT_FALSE(store().open(dir.path() + "file/settings.db"));
    EXPECT_TRUE(log.contains("will not be kept"));
    store().setIntegerForKey("k", 4);
    EXPECT_EQ(store().getIntegerForKey("k"), 4);
    EXPECT_TRUE(store().flush());
}

// The frame that stores a result must not wait for storage: the flush only commits, and the store's
// own thread syncs the log and checkpoints it into the database file.
TEST_F(SettingsStoreTest, AFlushLeavesTheSyncsToTheStoresOwnThread) {
    FaultyVfs counting({});
    // SetUp opened the file before the counting layer existed; only a new connection goes through
    // it.
    ASSERT_TRUE(store().open(db));
    // Opening may itself sync on this thread, so the flushes are measured against a reading taken
    // after it.
    const long openingSyncs = FaultyVfs::syncsOnThisThread();
    for (int i = 1; i <= 5; ++i) {
        store().setIntegerForKey("score" + std::to_string(i), i * 100);
        store().setIntegerForKey("toplevel", i + 1);
        ASSERT_TRUE(store().flush());
        // Each flush copied into the database before the next: the log would start afresh (and
        // sync its header on this thread) unless the store's thread held it.
        store().waitUntilDurable();
    }
    EXPECT_EQ(FaultyVfs::syncsOnThisThread(), openingSyncs) << "a flush waited for storage";
    // Five flushes with at least one sync of the log and one of the database each make ten.
    EXPECT_GE(FaultyVfs::syncs(), 2 * 5) << "the log and the database synced after every flush";

    // The database file alone, without its log, holds the last flush: it was checkpointed.
    const std::string alone = dir.path() + "alone.db";
    fs::copy_file(db, alone);
    sqlite3* copy = nullptr;
    // Read with plain SQLite, so that nothing the store does on opening can help the value appear.
    ASSERT_EQ(sqlite3_open_v2(alone.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(copy, "SELECT value FROM settings WHERE key = 'toplevel'", -1, &row, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    // The last round, i = 5, stored i + 1.
    EXPECT_EQ(sqlite3_column_int(row, 0), 6);
    sqlite3_finalize(row);
    sqlite3_close(copy);
    store().open(":memory:");
}

namespace {

// Makes a file read-only for this process while it lives: its permissions for a user, the
// immutable flag for root (who ignores permissions). False from made() where neither works.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : _fd(::open(path.c_str(), O_RDONLY)) {
        if (geteuid() != 0) {
            _made = chmod(path.c_str(), 0444) == 0;
            return;
        }
        if (_fd >= 0 && ioctl(_fd, FS_IOC_GETFLAGS, &_flags) == 0) {
            // Added to the flags already read, so the file's other attributes stay as they are.
            const long immutable = _flags | FS_IMMUTABLE_FL;
            _made = ioctl(_fd, FS_IOC_SETFLAGS, &immutable) == 0;
        }
    }
    ~ReadOnlyFile() {
        if (_made && geteuid() == 0) ioctl(_fd, FS_IOC_SETFLAGS, &_flags);
        if (_fd >= 0) ::close(_fd);
    }
    bool made() const { return _made; }

private:
    int _fd;
    long _flags = 0;
    bool _made = false;
};

} // namespace

TEST_F(SettingsStoreTest, AFileThatCanOnlyBeReadIsRunOnFromACopyAndKept) {
    store().setIntegerForKey("toplevel", 5);
    store().setStringForKey("name", "Ada");
    ASSERT_TRUE(store().flush());
    // Permission bits are checked when a file is opened, so a descriptor the store still held
    // could go on writing after the change.
    store().open(":memory:");
    const std::string before = readFile(db);
    {
        const ReadOnlyFile readOnly(db);
        if (!readOnly.made()) GTEST_SKIP() << "no way to make a file read-only here";
        LogCapture log;
        // False although the values can be read: the result tells whether this run's changes will
        // be kept.
        EXPECT_FALSE(store().open(db)) << "not kept after this run";
        ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
        EXPECT_TRUE(log.contains("settings.db is read-only: running on a copy of its values"));
        EXPECT_EQ(store().getIntegerForKey("toplevel"), 5);
        EXPECT_EQ(store().getStringForKey("name"), "Ada");
        // This write goes to the copy, so it must succeed and read back while the file's own bytes
        // stay the same.
        store().setIntegerForKey("toplevel", 6);
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(store().getIntegerForKey("toplevel"), 6);
        EXPECT_EQ(log.lines.size(), 1u) << "no line per write";
        store().open(":memory:");
    }
    EXPECT_TRUE(readFile(db) == before) << "the file was changed";
    reopen();
    EXPECT_EQ(store().getIntegerForKey("toplevel"), 5);
}

// The log the sync thread holds open is truncated on that thread once it is long, and begun again
// there, so a long session's saves neither grow it without end nor ever wait for storage.
TEST_F(SettingsStoreTest, TheLogIsTruncatedOnceItIsLongOffTheFlushingThread) {
    FaultyVfs counting({});
    ASSERT_TRUE(store().open(db));
    const long openingSyncs = FaultyVfs::syncsOnThisThread();
    const std::string megabyte(1 << 20, 'x');
    const auto logBytes = [this] { return fs::exists(db + "-wal") ? fs::file_size(db + "-wal") : 0; };
    // Each frame in SQLite's log is a 24-byte header followed by one page, here 4096 bytes, which
    // turns the frame limit into a file size.
    const uintmax_t limit = uintmax_t(engine::SettingsSync::kMostLogFrames) * (4096 + 24);
    bool grew = false, truncated = false;
    for (int i = 0; i < 40; ++i) {
        // The number at the end makes every value differ from the one before, so each round has
        // about 1 MiB to write.
        store().setStringForKey("blob", megabyte + std::to_string(i));
        ASSERT_TRUE(store().flush());
        // Lets the store's thread finish with this flush, so the size read next is not taken
        // halfway through its work.
        store().waitUntilDurable();
        const uintmax_t bytes = logBytes();
        grew = grew || bytes > limit / 2;
        // A log under 4 MiB counts only after it has grown, because it is also that short in the
        // first rounds, before any truncation.
        truncated = truncated || (grew && bytes < (4u << 20));
    }
    EXPECT_TRUE(grew && truncated) << "40 MiB were written; the log was never cut back";
    // Checked before the file is opened again, as opening may sync on this thread and spoil the
    // comparison.
    EXPECT_EQ(FaultyVfs::syncsOnThisThread(), openingSyncs) << "a flush waited for storage";
    store().open(":memory:");
    reopen();
    // The last round's value must come back whole, which shows that cutting the log lost nothing
    // committed.
    EXPECT_EQ(store().getStringForKey("blob"), megabyte + "39");
}
