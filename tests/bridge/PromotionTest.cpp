/*
 * Runs the promotion download from end to end against a test HTTP server: GGBridge fetches a JSON
 * list, appends its entries to BlockLinker, and downloads and unpacks the archives they name into
 * the writable directory. Responses are handled on the director's frames while unpacking runs on
 * other threads. A test therefore sets its routes first, then calls initADsForZy, then
 * handleResponses with the number of responses expected since the test began. Results are read
 * from BlockLinker, the directory, the log and the server's hit counts. Much of this state is
 * process-wide, so SetUp and TearDown reset it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/GGBridge.h"
#include "bridge/TestArchive.h"
#include "bridge/ZipTools.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine_platform/PeakMemory.h"
#include "engine_platform/TempDir.h"
#include "engine_services/TestHttpServer.h"
#include "engine_services/ZipBomb.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::FileUtils;

namespace {

constexpr auto kStepLimit = 10s; // only reached when a test is failing
constexpr const char* kListPath = "/api/blocklinker.php?v=7";

// Log lines from any thread.
class SharedLog {
public:
    SharedLog() {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(line);
        });
    }
    // The sink holds this object's address, so it has to be replaced before the mutex and the
    // lines are destroyed.
    ~SharedLog() { engine::setLogSink({}); }

    int count(const std::string& part) {
        std::lock_guard lock(_mutex);
        int n = 0;
        // Adds one per matching line, however often the text occurs in it. Lines are not removed,
        // so the result is a running total for the whole test.
        for (const std::string& line : _lines)
            n += line.find(part) != std::string::npos;
        return n;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

class PromotionTest : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(writable.path());
        // The database lives in scratch because several tests compare the full listing of
        // writable, where an extra file would make them fail.
        ASSERT_TRUE(settings().open(scratch.path() + "settings.db"));
        // With a trailing slash, as someone might well type it.
        settings().setStringForKey(GGBridge::kPromotionHostKey, server.url("/"));
        // The list is static, so entries left by an earlier test would shift the indices and
        // counts checked here.
        GGBridge::BlockLinker = pro::List<BlockLink>();
    }
    void TearDown() override {
        // A test that ends early on a failed assertion may leave an unpacking thread running; it
        // must finish before the fixture's directories are destroyed.
        ZipTools::getInstance()->waitUntilIdle();
        GGBridge::BlockLinker = pro::List<BlockLink>();
        // The store is a singleton that outlives the fixture, so it is moved off the file in this
        // test's scratch directory.
        settings().open(":memory:");
        engine::Director::getInstance().reset();
    }

    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // Runs frames until every response asked for has been handled (each logs its code once).
    void handleResponses(int responses) {
        const auto end = std::chrono::steady_clock::now() + kStepLimit;
        // The argument is a running total: a test that has handled one response and expects one
        // more passes 2. Each frame handles what has arrived, and the short sleep leaves the
        // network threads time to deliver more.
        while (log.count("response code: ") < responses && std::chrono::steady_clock::now() < end) {
            engine::Director::getInstance().step(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        // The loop also ends at the deadline, or when a frame brings more responses than expected,
        // so equality catches missing and surplus ones. A failure here returns from this helper
        // only; the calling test carries on.
        ASSERT_EQ(log.count("response code: "), responses);
        // Handling an archive's response starts its unpacking, so the files can be checked only
        // once that work is done.
        ZipTools::getInstance()->waitUntilIdle();
    }

    void serveList(const std::string& body) { server.route(kListPath, {200, body, "", false, "", false}); }
    void serveArchive(const std::string& path, const std::vector<TestArchive::Entry>& entries) {
        // Built in scratch so that the only archive that can show up in writable is the one the
        // bridge downloads.
        const std::vector<uint8_t> bytes = TestArchive::make(entries, scratch.path() + "build.zip");
        server.route(path, {200, std::string(bytes.begin(), bytes.end()), "", false, "", false});
    }
    std::string entryJson(const std::string& archivePath, const std::string& folder) const {
        // The folder name serves twice, as the end of the link and as imageName, which names the
        // folder the archive must unpack into.
        return R"({"link":"https://promo.example/)" + folder + R"(","imageUrl":")" + server.url(archivePath) +
               R"(","imageName":")" + folder + R"("})";
    }
    std::string text(const std::string& name) const {
        return FileUtils::getInstance().getStringFromFile(writable.path() + name);
    }
    // Names directly in the writable directory.
    std::vector<std::string> topNames() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(writable.path()))
            names.push_back(item.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare equal to a
        // literal vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir writable;
    TempDir scratch;
    TestHttpServer server;
    // Declared last and so destroyed first: the log sink is detached while the server and the
    // directories still exist.
    SharedLog log;
};

} // namespace

TEST_F(PromotionTest, TheListBringsArchivesThatUnpackIntoTheirFolders) {
    const std::string layout = TestArchive::content("index", 1000);
    serveArchive("/a.zip", {{"PromoA/", ""}, {"PromoA/index.csb", layout}});
    // Unlike the first archive, this one has no folder entries, so PromoB and PromoB/img must be
    // created from the file paths.
    serveArchive("/b.zip", {{"PromoB/index.csb", "b"}, {"PromoB/img/gif.png", "gif"}});
    serveList("[" + entryJson("/a.zip", "PromoA") + "," + entryJson("/b.zip", "PromoB") + "]");

    GGBridge::initADsForZy();
    // One response for the list and one for each of the two archives.
    handleResponses(3);

    ASSERT_EQ(GGBridge::BlockLinker.count, 2);
    const BlockLink& first = GGBridge::BlockLinker[0];
    EXPECT_EQ(first.link, "https://promo.example/PromoA");
    EXPECT_EQ(first.imageUrl, server.url("/a.zip"));
    EXPECT_EQ(first.imageName, "PromoA");
    EXPECT_TRUE(first.ready);
    EXPECT_TRUE(GGBridge::BlockLinker[1].ready);
    EXPECT_EQ(text("PromoA/index.csb"), layout);
    EXPECT_EQ(text("PromoB/index.csb"), "b");
    EXPECT_EQ(text("PromoB/img/gif.png"), "gif");
    EXPECT_EQ(topNames(), (std::vector<std::string>{"PromoA", "PromoB"}))
        << "the downloaded archives are gone";
    EXPECT_EQ(log.count("json completed"), 1);
    EXPECT_EQ(log.count("response code: 200"), 3);
}

TEST_F(PromotionTest, ABodyThatIsNoListAddsNothingButTheEntriesAreStillChecked) {
    // An existing folder marks the entry as already unpacked, so it can become ready without a
    // download.
    fs::create_directory(writable.path() + "Have");
    for (const char* body : {"[]", "{}", "not json"}) {
        SCOPED_TRACE(body);
        GGBridge::BlockLinker = pro::List<BlockLink>();
        GGBridge::BlockLinker.add({"l", server.url("/never.zip"), "Have", false});
        serveList(body);
        // The log keeps the lines of earlier rounds, so each round expects one response more than
        // before: 1, 2, then 3.
        const int before = log.count("response code: ");
        GGBridge::initADsForZy();
        handleResponses(before + 1);
        ASSERT_EQ(GGBridge::BlockLinker.count, 1);
        EXPECT_TRUE(GGBridge::BlockLinker[0].ready) << "its folder exists";
    }
    EXPECT_EQ(server.hits("/never.zip"), 0);
}

TEST_F(PromotionTest, ASecondListIsAppendedAfterTheFirst) {
    fs::create_directory(writable.path() + "PromoA");
    serveList("[" + entryJson("/a.zip", "PromoA") + "]");
    GGBridge::initADsForZy();
    handleResponses(1);
    GGBridge::initADsForZy();
    handleResponses(2);
    // The same entry arrives twice and is kept twice; entries are not merged by name or address.
    ASSERT_EQ(GGBridge::BlockLinker.count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(GGBridge::BlockLinker[i].imageUrl, server.url("/a.zip"));
        EXPECT_TRUE(GGBridge::BlockLinker[i].ready);
    }
    EXPECT_EQ(server.hits("/a.zip"), 0) << "a folder that exists is not downloaded";
}

TEST_F(PromotionTest, AFailedDownloadIsLoggedAndTriedAgainNextTime) {
    serveList("[" + entryJson("/a.zip", "PromoA") + "]");
    GGBridge::initADsForZy();
    // The archive has no route, so the server answers 404. That still logs a response code, which
    // makes two with the list.
    handleResponses(2);
    EXPECT_EQ(log.count("response failed"), 1);
    EXPECT_EQ(log.count("error buffer: HTTP status 404"), 1);
    ASSERT_EQ(GGBridge::BlockLinker.count, 1);
    EXPECT_FALSE(GGBridge::BlockLinker[0].ready);
    EXPECT_TRUE(topNames().empty());

    serveArchive("/a.zip", {{"PromoA/", ""}, {"PromoA/index.csb", "layout"}});
    // Works on the entries already in BlockLinker without asking for the list again, so the third
    // response is the archive's.
    GGBridge::downloadImage();
    handleResponses(3);
    EXPECT_TRUE(GGBridge::BlockLinker[0].ready);
    EXPECT_EQ(text("PromoA/index.csb"), "layout");
}

TEST_F(PromotionTest, ADownloadThatIsNoArchiveLeavesNothingBehind) {
    // The transfer itself succeeds with status 200, so the refusal has to come from the unpacking
    // step.
    server.route("/a.zip", {200, "<html>promotion moved</html>", "", false, "", false});
    serveList("[" + entryJson("/a.zip", "PromoA") + "]");
    GGBridge::initADsForZy();
    handleResponses(2);
    EXPECT_EQ(log.count("is not a readable archive, nothing unpacked"), 1);
    EXPECT_TRUE(topNames().empty());
}

TEST_F(PromotionTest, AFailedListIsLoggedAndNothingElseHappens) {
    server.route(kListPath, {500, "down", "", false, "", false});
    GGBridge::initADsForZy();
    handleResponses(1);
    EXPECT_EQ(log.count("json completed"), 1);
    EXPECT_EQ(log.count("response code: 500"), 1);
    EXPECT_EQ(log.count("response failed"), 1);
    EXPECT_EQ(GGBridge::BlockLinker.count, 0);
}

TEST_F(PromotionTest, AListLongerThanAPromotionNeedsIsRefused) {
    // One block of 65536 bytes would fit the limit, so the refusal depends on the server repeating
    // it. Four blocks make exactly 262144 bytes; anything beyond that is too much.
    server.route(kListPath, TestHttpServer::answer(std::string(65536, '['), "", true));
    GGBridge::initADsForZy();
    handleResponses(1);
    EXPECT_EQ(log.count("error buffer: the body is larger than 262144 bytes, refused"), 1) << "up to 256 KiB";
    EXPECT_EQ(GGBridge::BlockLinker.count, 0);
}

TEST_F(PromotionTest, WithoutAServiceSetNothingIsAsked) {
    settings().setStringForKey(GGBridge::kPromotionHostKey, "");
    GGBridge::initADsForZy();
    // There is no response to wait for, so a single frame stands in for handleResponses.
    engine::Director::getInstance().step(1.0f / 60);
    EXPECT_EQ(log.count("promotion: no service set"), 1);
    EXPECT_EQ(server.hits(kListPath), 0);
}

// A hostile promotion server: each attack ends in a logged refusal, the process stays within
// 100 MB of where it started (more room under the sanitizers), and nothing is left in the writable directory.
TEST_F(PromotionTest, AHostileServerGetsLoggedRefusalsAndCostsLittle) {
    const std::vector<uint8_t> deflateBomb = ZipBomb::make("Deflate/a", 256u << 20, 256u << 20);
    // The last argument is the size the entry declares: 16 bytes here, against 256 MiB of real
    // content.
    const std::vector<uint8_t> liar = ZipBomb::make("Liar/a", 256u << 20, 16);
    const std::vector<uint8_t> gzip = ZipBomb::gzipZeros(256u << 20);
    server.route("/deflate.zip", TestHttpServer::answer(std::string(deflateBomb.begin(), deflateBomb.end())));
    server.route("/liar.zip", TestHttpServer::answer(std::string(liar.begin(), liar.end())));
    server.route("/gzip.zip",
                 TestHttpServer::answer(std::string(gzip.begin(), gzip.end()), "Content-Encoding: gzip\r\n"));
    server.route("/endless.zip", TestHttpServer::answer(std::string(65536, 'e'), "", true));
    // Taken after the bombs are built, so the memory spent on making them is not charged to the
    // bridge.
    const long before = peakMemory();

    serveList("[" + entryJson("/deflate.zip", "Deflate") + "," + entryJson("/liar.zip", "Liar") + "," +
              entryJson("/gzip.zip", "Gzip") + "," + entryJson("/endless.zip", "Endless") + "]");
    GGBridge::initADsForZy();
    // One response for the list and four for the archives; a refused body counts as a response
    // too.
    handleResponses(5);
    EXPECT_EQ(log.count("the archive unpacks to more than"), 1);
    EXPECT_EQ(log.count("zip: damaged entry Liar/a"), 1);
    // An archive may be up to 32 MiB: the endless one and the gzip bomb stop there.
    EXPECT_EQ(log.count("the body is larger than 33554432 bytes, refused"), 2);

    // At 200000 bytes the body stays below the 262144 limit, so it reaches the JSON parser and
    // tests deep nesting instead of size.
    serveList(std::string(200000, '['));
    GGBridge::initADsForZy();
    handleResponses(6);
    EXPECT_EQ(log.count("the list is not a JSON array"), 1);

    EXPECT_LT(peakMemory() - before, kMemoryBudget);
    EXPECT_TRUE(topNames().empty()) << "left behind: " << testing::PrintToString(topNames());
}
