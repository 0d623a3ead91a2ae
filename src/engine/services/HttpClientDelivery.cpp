// What both transports of HttpClient share: the game's instance and the hand-over of responses to
// the main thread. The transfers themselves live in HttpClient.cpp (libcurl) and
// HttpClientFetch.cpp (a web page's fetch).
#include "engine/services/HttpClient.h"

#include "engine/platform/Scheduler.h"
#include "engine/scene/Director.h"

namespace engine {

HttpClient& HttpClient::getInstance() {
    static HttpClient client([](std::function<void()> work) {
        Director::getInstance().getScheduler().performFunctionInMainThread(std::move(work));
    });
    return client;
}

void HttpClient::deliver(HttpResponse response) {
    auto handler = response.request ? response.request->onResponse : nullptr;
    if (!handler) return;
    // shared_ptr because std::function must be copyable.
    auto delivered = std::make_shared<HttpResponse>(std::move(response));
    _poster([handler = std::move(handler), delivered] { handler(*delivered); });
}

} // namespace engine
