#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/HttpResponse.h"

namespace engine {

// HTTP GETs. Natively on libcurl: all transfers run on one worker thread (curl's multi interface, so a slow
// server does not hold up the others); each response is handed to the main thread through the
// poster and its handler runs there. Redirects are followed (at most kMaxRedirects) over http and
// https only. In a web page the browser's fetch carries them on the page's one thread.
class HttpClient {
public:
    using Poster = std::function<void(std::function<void()>)>;
    static constexpr int kMaxRedirects = 5;

    // The game's client; it delivers through the Director's main-thread queue.
    static HttpClient& getInstance();

    // poster must run the function it is given on the main thread; it is called from the worker.
    explicit HttpClient(Poster poster);
    // Cancels the transfers still running; their handlers are never called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Applies to requests sent afterwards. Defaults: 10 s to connect, 60 s for the whole transfer.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    // Queues the request; safe from any thread. Every request sent gets exactly one response.
    void send(std::shared_ptr<const HttpRequest> request);

private:
    struct Transfer;

    void run();
    void startQueued();
    void finish(Transfer* transfer, int curlResult);
    // Hands the response to its request's handler on the poster's thread.
    void deliver(HttpResponse response);

    Poster _poster;
    void* _multi = nullptr; // CURLM*
    std::mutex _mutex;      // guards what follows
    std::vector<std::unique_ptr<Transfer>> _queued;
    std::chrono::milliseconds _connectTimeout{10000};
    std::chrono::milliseconds _totalTimeout{60000};
    bool _stopping = false;
    std::thread _worker;
    std::vector<std::unique_ptr<Transfer>> _running; // worker thread only
};

} // namespace engine
