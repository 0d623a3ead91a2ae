// HttpClient in a web page: the browser's fetch carries the transfers. The page has one thread, so
// fetch's callbacks already run on it; responses still go through the poster so that handlers run
// from the main-thread queue, in the same place as on the desktop.
#include "engine/services/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Only http and https: URLs come from servers, and a page must not reach blob: or data: contents.
bool isHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

struct HttpClient::Transfer {
    HttpClient* client = nullptr;
    HttpResponse response;
    emscripten_fetch_t* fetch = nullptr;

    static void onDone(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        transfer->fetch = fetch;
        transfer->client->finish(transfer, fetch->status);
    }
};

// Here, where Transfer is complete: the members' clean-up on a throw needs it.
HttpClient::HttpClient(Poster poster) : _poster(std::move(poster)) {}

HttpClient::~HttpClient() {
    _stopping = true;
    // Closing a fetch in flight aborts it without calling back.
    for (auto& transfer : _running)
        emscripten_fetch_close(transfer->fetch);
    _running.clear();
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    // The browser sets its own connect timeout; the whole transfer's limit is ours.
    _connectTimeout = connect;
    _totalTimeout = total;
}

void HttpClient::send(std::shared_ptr<const HttpRequest> request) {
    if (!isHttpUrl(request->url)) {
        HttpResponse response;
        response.request = std::move(request);
        response.errorText = "only http and https URLs are fetched";
        deliver(std::move(response));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->response.request = std::move(request);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(_totalTimeout.count());
    attributes.onsuccess = Transfer::onDone;
    attributes.onerror = Transfer::onDone;
    attributes.userData = transfer.get();
    const std::string& url = transfer->response.request->url;
    Transfer* started = transfer.get();
    _running.push_back(std::move(transfer));
    // The transfer is listed before fetch starts, in case fetch calls back before it returns.
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    const bool stillRunning = std::any_of(_running.begin(), _running.end(), [started](const auto& running) {
        return running.get() == started;
    });
    if (stillRunning) started->fetch = fetch;
}

void HttpClient::finish(Transfer* transfer, int status) {
    HttpResponse& response = transfer->response;
    const emscripten_fetch_t* fetch = transfer->fetch;
    response.responseCode = status;
    const size_t size = fetch ? static_cast<size_t>(fetch->numBytes) : 0;
    if (size > response.request->maxBodyBytes) {
        response.errorText =
            "the body is larger than " + std::to_string(response.request->maxBodyBytes) + " bytes, refused";
    } else if (status == 0) {
        response.errorText = "no answer (refused, timed out, or blocked by the browser)";
    } else {
        // A 404 keeps its page, as with curl; only 2xx is a success.
        if (size) response.body.assign(fetch->data, fetch->data + size);
        response.succeeded = status >= 200 && status <= 299;
        if (!response.succeeded) response.errorText = "HTTP status " + std::to_string(status);
    }
    deliver(std::move(response));
    if (fetch) emscripten_fetch_close(const_cast<emscripten_fetch_t*>(fetch));
    std::erase_if(_running, [transfer](const auto& running) { return running.get() == transfer; });
}

} // namespace engine
