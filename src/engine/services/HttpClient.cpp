#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <string>

#include "engine/platform/Scheduler.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr int kPollMilliseconds = 1000; // the worker sleeps this long at most when nothing happens

} // namespace

struct HttpClient::Transfer {
    CURL* easy = curl_easy_init();
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // Takes the bytes curl hands over (decoded), up to the request's cap; past it, ends the transfer.
    static size_t appendBody(char* data, size_t size, size_t count, void* userData) {
        auto* transfer = static_cast<Transfer*>(userData);
        std::vector<uint8_t>& body = transfer->response.body;
        const size_t n = size * count;
        if (n > transfer->response.request->maxBodyBytes - body.size()) {
            transfer->tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        body.insert(body.end(), data, data + n);
        return n;
    }

    Transfer(std::shared_ptr<const HttpRequest> request, long connectMs, long totalMs) {
        response.request = std::move(request);
        curl_easy_setopt(easy, CURLOPT_URL, response.request->url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Only http and https, also after a redirect: URLs come from servers, and a file:// or
        // other scheme there must not reach local files or other services.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // signals cannot reach a worker thread safely
        // Compressed bodies are accepted, but the cap counts the decoded bytes, so a small gzip
        // reply cannot unfold into gigabytes; a body announced larger than the cap is refused at once.
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(response.request->maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    }
    ~Transfer() { curl_easy_cleanup(easy); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client([](std::function<void()> work) {
        Director::getInstance().getScheduler().performFunctionInMainThread(std::move(work));
    });
    return client;
}

HttpClient::HttpClient(Poster poster) : _poster(std::move(poster)) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    if (_worker.joinable()) _worker.join();
    for (auto& transfer : _running)
        curl_multi_remove_handle(_multi, transfer->easy);
    _running.clear();
    curl_multi_cleanup(_multi);
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    std::lock_guard lock(_mutex);
    _connectTimeout = connect;
    _totalTimeout = total;
}

void HttpClient::send(std::shared_ptr<const HttpRequest> request) {
    {
        std::lock_guard lock(_mutex);
        _queued.push_back(std::make_unique<Transfer>(std::move(request),
                                                     static_cast<long>(_connectTimeout.count()),
                                                     static_cast<long>(_totalTimeout.count())));
        if (!_worker.joinable()) _worker = std::thread([this] { run(); });
    }
    curl_multi_wakeup(_multi);
}

void HttpClient::run() {
    for (;;) {
        startQueued();
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            finish(transfer, message->data.result);
        }
        curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpClient::startQueued() {
    std::vector<std::unique_ptr<Transfer>> queued;
    {
        std::lock_guard lock(_mutex);
        queued.swap(_queued);
    }
    for (auto& transfer : queued) {
        curl_multi_add_handle(_multi, transfer->easy);
        _running.push_back(std::move(transfer));
    }
}

void HttpClient::finish(Transfer* transfer, int curlResult) {
    curl_multi_remove_handle(_multi, transfer->easy);
    HttpResponse& response = transfer->response;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    if (transfer->tooLarge || curlResult == CURLE_FILESIZE_EXCEEDED) {
        response.errorText =
            "the body is larger than " + std::to_string(response.request->maxBodyBytes) + " bytes, refused";
        response.body.clear();
        response.body.shrink_to_fit();
    } else if (curlResult != CURLE_OK) {
        const auto code = static_cast<CURLcode>(curlResult);
        response.errorText = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.errorText = "HTTP status " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
    }
    auto handler = response.request->onResponse;
    if (handler) {
        // shared_ptr because std::function must be copyable.
        auto delivered = std::make_shared<HttpResponse>(std::move(response));
        _poster([handler = std::move(handler), delivered] { handler(*delivered); });
    }
    std::erase_if(_running, [transfer](const auto& running) { return running.get() == transfer; });
}

} // namespace engine
