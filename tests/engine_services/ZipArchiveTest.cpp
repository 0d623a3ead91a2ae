/*
 * Checks ZipArchive against real archives that libzip writes into a temporary directory.
 * makeArchive leaves the file on disk and also returns its bytes, so a test can open either one,
 * or damage the bytes first. Failure cases capture the log around the call, since some of them
 * must name the entry or carry the zip prefix in a message.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/services/ZipArchive.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"

using engine::ZipArchive;

namespace {

using Bytes = std::vector<uint8_t>;

struct Entry {
    std::string name; // ends with "/" for a folder
    std::string content;
    bool stored = false; // no compression, so the content can be found in the archive bytes
};

// A real archive written by libzip, entries in the given order.
Bytes makeArchive(const TempDir& dir, const std::vector<Entry>& entries) {
    const std::string path = dir.path() + "fixture.zip";
    int error = 0;
    // ZIP_TRUNCATE discards an earlier fixture.zip in the same directory, so entries from a
    // previous call cannot leak in.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const Entry& entry : entries) {
        if (entry.name.back() == '/') {
            zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (entry.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The archive is written out here; reading the file any earlier would miss the entries.
    zip_close(archive);
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

std::string text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Makes 208,890 bytes: 20,000 lines of 6 fixed characters plus 88,890 digits.
std::string largeText() {
    std::string large;
    for (int i = 0; i < 20000; ++i)
        large += "line " + std::to_string(i) + "\n";
    return large;
}

} // namespace

TEST(ZipArchiveTest, ListsEntriesInOrderAndReadsThem) {
    TempDir dir;
    const std::string large = largeText();
    ZipArchive archive;
    ASSERT_TRUE(archive.openFromMemory(makeArchive(dir, {{"promo/", ""},
                                                         {"promo/index.csb", "{\"root\":1}"},
                                                         {"promo/big.txt", large},
                                                         {"empty.txt", ""},
                                                         {"a.txt", "first"}})));

    EXPECT_EQ(archive.getEntryNames(),
              (std::vector<std::string>{"promo/", "promo/index.csb", "promo/big.txt", "empty.txt", "a.txt"}));
    Bytes out;
    EXPECT_TRUE(archive.readEntry("promo/index.csb", out));
    EXPECT_EQ(text(out), "{\"root\":1}");
    EXPECT_TRUE(archive.readEntry("promo/big.txt", out));
    EXPECT_EQ(text(out), large);
    // out still holds the large text at this point, so the read has to replace the old content
    // even when the entry has no bytes.
    EXPECT_TRUE(archive.readEntry("empty.txt", out));
    EXPECT_TRUE(out.empty());

    LogCapture log;
    EXPECT_FALSE(archive.readEntry("nope.txt", out));
    EXPECT_TRUE(log.contains("nope.txt"));
}

TEST(ZipArchiveTest, OpensAnArchiveFile) {
    TempDir dir;
    makeArchive(dir, {{"a.txt", "from disk"}});
    ZipArchive archive;
    ASSERT_TRUE(archive.openFile(dir.path() + "fixture.zip"));
    Bytes out;
    EXPECT_TRUE(archive.readEntry("a.txt", out));
    EXPECT_EQ(text(out), "from disk");

    LogCapture log;
    // The object already has an archive open, so this also checks that a failed open drops the
    // earlier one along with its names.
    EXPECT_FALSE(archive.openFile(dir.path() + "missing.zip"));
    EXPECT_FALSE(archive.isOpen());
    EXPECT_TRUE(archive.getEntryNames().empty());
}

TEST(ZipArchiveTest, MalformedArchivesAreRefusedWithALoggedError) {
    TempDir dir;
    // A zip keeps its directory at the end, so half the file has none. Without a comment the
    // closing record is 22 bytes, so cutting 10 leaves its signature but not all its fields.
    const Bytes good = makeArchive(dir, {{"promo/index.csb", largeText()}, {"a.txt", "first"}});
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"garbage", Bytes(4096, 0x5a)},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"tail cut", Bytes(good.begin(), good.end() - 10)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        ZipArchive archive;
        EXPECT_FALSE(archive.openFromMemory(bytes));
        EXPECT_FALSE(archive.isOpen());
        EXPECT_TRUE(archive.getEntryNames().empty());
        EXPECT_TRUE(log.contains("zip:"));
    }
}

TEST(ZipArchiveTest, DamagedEntryFailsItsChecksumAndOthersStillRead) {
    TempDir dir;
    const std::string content = "a stored entry whose bytes we can find";
    Bytes bytes = makeArchive(dir, {{"stored.txt", content, true}, {"b.txt", "intact"}});
    auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.end());
    ASSERT_NE(at, bytes.end());
    // Index 5 is the 'r' of "stored"; flipping the bit makes it 'R' (0x72 to 0x52). Lengths and
    // headers stay valid, so the archive still opens and only the entry's CRC-32 disagrees.
    at[5] ^= 0x20;

    ZipArchive archive;
    ASSERT_TRUE(archive.openFromMemory(bytes));
    LogCapture log;
    // Filled beforehand to show that a failed read empties the buffer instead of leaving stale
    // bytes.
    Bytes out{1, 2, 3};
    EXPECT_FALSE(archive.readEntry("stored.txt", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.contains("stored.txt"));
    EXPECT_TRUE(archive.readEntry("b.txt", out));
    EXPECT_EQ(text(out), "intact");
}
