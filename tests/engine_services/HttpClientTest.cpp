/*
 * Runs the HTTP client against a local test server and checks what reaches the response handlers,
 * and on which thread. The client passes finished work to a post function; in the fixture that
 * fills a MainQueue, and the test thread empties it by pumping. Handlers therefore run inside the
 * pump and append to a plain vector of deliveries, which the test then inspects. One test uses the
 * shared client instead and pumps the Director. Routes must be set before the requests that use
 * them are sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"
#include "engine_services/TestHttpServer.h"
#include "engine_services/ZipBomb.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

constexpr auto kPumpLimit = 10s; // only reached when a test is failing

// What a handler saw, including the thread it ran on.
struct Delivery {
    HttpResponse response;
    std::thread::id thread;
};

// Work posted for the main thread, run when the test pumps it.
class MainQueue {
public:
    // The client may post from a thread other than the one pumping, so the list is touched only
    // under the mutex.
    void post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _work.push_back(std::move(work));
    }
    void run() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(_mutex);
            // Taking the whole list first lets the work run without the lock. An item that posts
            // again would otherwise deadlock on the mutex; as it is, its new work waits for the
            // next run.
            work.swap(_work);
        }
        for (auto& item : work)
            item();
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _work;
};

std::shared_ptr<HttpRequest> makeRequest(const std::string& url, std::vector<Delivery>& deliveries,
                                         const std::string& tag = "") {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->tag = tag;
    // The vector is captured by reference and has no lock, so it must outlive any handler call and
    // relies on handlers running on the pumping thread. The response is copied because the
    // reference need not stay valid after the handler returns.
    request->onResponse = [&deliveries](const HttpResponse& response) {
        deliveries.push_back({response, std::this_thread::get_id()});
    };
    return request;
}

// Runs pump on this (the main) thread until count deliveries arrived or the limit passed.
bool pumpUntil(const std::function<void()>& pump, const std::vector<Delivery>& deliveries, size_t count) {
    // The limit has to exceed the client timeouts in use, or a request that is meant to time out
    // would look as if it had never been answered. A single pump may bring more deliveries than
    // asked for, which still counts as success.
    const auto end = std::chrono::steady_clock::now() + kPumpLimit;
    while (deliveries.size() < count && std::chrono::steady_clock::now() < end) {
        pump();
        std::this_thread::sleep_for(1ms);
    }
    return deliveries.size() >= count;
}

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() { client.setTimeouts(1000ms, 3000ms); }

    bool deliver(size_t count) {
        return pumpUntil([this] { queue.run(); }, deliveries, count);
    }

    // Members are destroyed in reverse order, so the client goes before the queue it posts into
    // and before the server it talks to. Work still queued by then is dropped without being run,
    // so no handler touches the vector that is already gone.
    TestHttpServer server;
    MainQueue queue;
    HttpClient client{[this](std::function<void()> work) { queue.post(std::move(work)); }};
    std::vector<Delivery> deliveries;
    const std::thread::id mainThread = std::this_thread::get_id();
};

std::string patternBody(size_t size) {
    std::string body(size, '\0');
    // The i / 251 term stops the pattern repeating every 256 bytes: byte 0 is 0 while byte 256 is
    // (1792 + 1) & 0xff = 1. Lost or swapped blocks therefore show up in a comparison.
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return body;
}

} // namespace

// The game's own client hands responses to the Director's main-thread queue.
TEST(HttpClientDirectorTest, LargeBodyArrivesWholeOnTheMainThreadThroughTheDirector) {
    TestHttpServer server;
    const std::string body = patternBody(5 * 1024 * 1024);
    // The first four route values are the status, the body, the redirect target and whether the
    // server stalls instead of answering.
    server.route("/big", {200, body, "", false, "", false});
    std::vector<Delivery> deliveries;
    auto request = makeRequest(server.url("/big"), deliveries, "big");
    HttpClient::getInstance().send(request);

    // Stepping the Director stands in for the game loop; without it the queued response would
    // never be handed over.
    ASSERT_TRUE(pumpUntil([] { engine::Director::getInstance().step(1.0f / 60); }, deliveries, 1));
    const Delivery& got = deliveries.front();
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_TRUE(got.response.succeeded);
    EXPECT_EQ(got.response.responseCode, 200);
    EXPECT_EQ(got.response.errorText, "");
    EXPECT_EQ(got.response.request, request);
    EXPECT_EQ(got.response.request->tag, "big");
    ASSERT_EQ(got.response.body.size(), body.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two bodies of 5 MiB.
    EXPECT_TRUE(std::string(got.response.body.begin(), got.response.body.end()) == body);
}

TEST_F(HttpClientTest, FailuresAreReportedWithCodeAndErrorText) {
    server.route("/slow", {200, "", "", true, "", false});
    server.route("/loop", {302, "", "/loop", false, "", false});
    server.route("/to-file", {302, "", "file:///etc/hostname", false, "", false});
    // The shorter second timeout makes the stalled route fail after about 300 ms instead of the
    // fixture's 3 seconds.
    client.setTimeouts(1000ms, 300ms);
    struct Case {
        std::string url;
        long code;
        std::string errorPart;
        std::string body;
    };
    // The code is 0 where no HTTP answer arrived and 302 where the transfer broke off after a
    // redirect. Error texts are matched by a fragment; "onnect" fits both "Connect" and "connect".
    const std::vector<Case> cases = {
        {server.url("/missing"), 404, "404", "no such page"},
        {"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/", 0, "onnect", ""},
        {server.url("/slow"), 0, "timed out", ""},
        {server.url("/loop"), 302, "redirects", ""},
        // Only http and https may be fetched, also through a redirect.
        {"file:///etc/hostname", 0, "file", ""},
        {server.url("/to-file"), 302, "file", ""},
    };
    for (const Case& c : cases)
        client.send(makeRequest(c.url, deliveries, c.url));
    ASSERT_TRUE(deliver(cases.size()));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Requests run side by side and may finish in any order, so each result is found by its
        // tag, which was set to the URL.
        auto got = std::find_if(deliveries.begin(), deliveries.end(),
                                [&](const Delivery& d) { return d.response.request->tag == c.url; });
        ASSERT_NE(got, deliveries.end());
        EXPECT_EQ(got->thread, mainThread);
        EXPECT_FALSE(got->response.succeeded);
        EXPECT_EQ(got->response.responseCode, c.code);
        EXPECT_NE(got->response.errorText.find(c.errorPart), std::string::npos) << got->response.errorText;
        EXPECT_EQ(std::string(got->response.body.begin(), got->response.body.end()), c.body);
    }
}

// A body past the request's cap ends the transfer, whether its length is announced, never ends, or
// unfolds from a small gzip reply; none of it is kept.
TEST_F(HttpClientTest, BodiesPastTheCapAreRefused) {
    // One GiB of zeros; the check below makes sure it really packs into less than 2 MiB.
    const std::vector<uint8_t> gzip = ZipBomb::gzipZeros(1u << 30);
    ASSERT_LT(gzip.size(), 2u << 20);
    server.route("/announced", TestHttpServer::answer(std::string(300000, 'a')));
    server.route("/endless", TestHttpServer::answer(std::string(65536, 'e'), "", true));
    server.route("/gzip",
                 TestHttpServer::answer(std::string(gzip.begin(), gzip.end()), "Content-Encoding: gzip\r\n"));
    server.route("/fits", TestHttpServer::answer(std::string(200000, 'f')));
    for (const char* path : {"/announced", "/endless", "/gzip", "/fits"}) {
        auto request = makeRequest(server.url(path), deliveries, path);
        request->maxBodyBytes = 200000;
        client.send(request);
    }
    ASSERT_TRUE(deliver(4));
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.response.request->tag);
        // This body is exactly as long as the cap, which shows that the cap itself is still
        // allowed and only a longer body is refused.
        if (d.response.request->tag == "/fits") {
            EXPECT_TRUE(d.response.succeeded);
            EXPECT_EQ(d.response.body.size(), 200000u);
            continue;
        }
        EXPECT_FALSE(d.response.succeeded);
        EXPECT_NE(d.response.errorText.find("larger than 200000 bytes"), std::string::npos)
            << d.response.errorText;
        EXPECT_TRUE(d.response.body.empty());
    }
}

TEST_F(HttpClientTest, RedirectIsFollowedToTheFinalPage) {
    server.route("/old", {302, "", "/new", false, "", false});
    server.route("/new", {200, "moved here", "", false, "", false});
    client.send(makeRequest(server.url("/old"), deliveries));
    ASSERT_TRUE(deliver(1));

    const HttpResponse& response = deliveries.front().response;
    EXPECT_TRUE(response.succeeded);
    // The code and body belong to the last hop, not to the 302 before it.
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "moved here");
    EXPECT_EQ(server.hits("/old"), 1);
    EXPECT_EQ(server.hits("/new"), 1);
}

TEST_F(HttpClientTest, AStalledServerDoesNotHoldUpOtherRequests) {
    server.route("/slow", {200, "", "", true, "", false});
    server.route("/fast", {200, "quick", "", false, "", false});
    client.setTimeouts(500ms, 800ms);
    client.send(makeRequest(server.url("/slow"), deliveries, "slow"));
    client.send(makeRequest(server.url("/fast"), deliveries, "fast"));
    ASSERT_TRUE(deliver(2));

    // The stalled request was sent first, so a client working through its requests one by one
    // would deliver it first. The order of deliveries is what proves they overlap.
    EXPECT_EQ(deliveries[0].response.request->tag, "fast");
    EXPECT_TRUE(deliveries[0].response.succeeded);
    EXPECT_EQ(deliveries[1].response.request->tag, "slow");
    EXPECT_FALSE(deliveries[1].response.succeeded);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsTransfersWithoutCallingHandlers) {
    server.route("/slow", {200, "", "", true, "", false});
    {
        HttpClient shortLived([this](std::function<void()> work) { queue.post(std::move(work)); });
        shortLived.send(makeRequest(server.url("/slow"), deliveries));
        // Waiting for the server to see the request makes sure the client is destroyed in the
        // middle of a transfer, not before it has begun.
        const auto end = std::chrono::steady_clock::now() + kPumpLimit;
        while (server.hits("/slow") == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(server.hits("/slow"), 1);
    }
    // Anything the client posted before it went would still be waiting here; running the queue
    // brings such a handler call to light.
    queue.run();
    EXPECT_TRUE(deliveries.empty());
}
