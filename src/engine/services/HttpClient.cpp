#include "engine/services/HttpClient.h"

// Calls go through the table below; the macro wrappers of curl's type checks would name the
// linked functions.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kPollMilliseconds = 1000; // the worker sleeps this long at most when nothing happens
#ifdef __ANDROID__
constexpr const char* kCurlLibrary = "libcurl.so";
#else
constexpr const char* kCurlLibrary = "libcurl.so.4";
#endif

// libcurl is opened by the first request, not linked: most runs send none, and it brings two dozen
// libraries of its own into the process.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    bool loaded = false;
};

template <typename Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Curl loadCurl() {
    Curl api;
    // The library is not closed again, so the pointers in the table stay valid while the process
    // runs.
    void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log("HttpClient: cannot load %s (%s): requests fail", kCurlLibrary, dlerror());
        return api;
    }
    // The chain stops at the first missing symbol. global_init comes last, since it can be called
    // only once its pointer is found; loaded turns true if it succeeds too.
    api.loaded = bind(library, "curl_global_init", api.global_init) &&
                 bind(library, "curl_easy_init", api.easy_init) &&
                 bind(library, "curl_easy_setopt", api.easy_setopt) &&
                 bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
                 bind(library, "curl_easy_strerror", api.easy_strerror) &&
                 bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
                 bind(library, "curl_multi_init", api.multi_init) &&
                 bind(library, "curl_multi_add_handle", api.multi_add_handle) &&
                 bind(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                 bind(library, "curl_multi_perform", api.multi_perform) &&
                 bind(library, "curl_multi_info_read", api.multi_info_read) &&
                 bind(library, "curl_multi_poll", api.multi_poll) &&
                 bind(library, "curl_multi_wakeup", api.multi_wakeup) &&
                 bind(library, "curl_multi_cleanup", api.multi_cleanup) &&
                 api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!api.loaded) log("HttpClient: %s is not a usable libcurl: requests fail", kCurlLibrary);
    return api;
}

// Loaded once, on first use, by whichever thread gets there (the worker only starts after).
const Curl& curl() {
    static const Curl api = loadCurl();
    return api;
}

} // namespace

// One request in flight: its curl handle, the response being filled and the error buffer. curl
// holds raw pointers to this object and into it, so it must stay at one address; it lives behind a
// unique_ptr and cannot be copied.
struct HttpClient::Transfer {
    CURL* easy = curl().easy_init();
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // Takes the bytes curl hands over (decoded), up to the request's cap; past it, ends the transfer.
    static size_t appendBody(char* data, size_t size, size_t count, void* userData) {
        auto* transfer = static_cast<Transfer*>(userData);
        std::vector<uint8_t>& body = transfer->response.body;
        const size_t n = size * count;
        // The body never grows past the cap, so the subtraction cannot go below zero. With a cap
        // of 100 and 90 bytes held, a chunk of 10 is taken and one of 11 is refused whole.
        if (n > transfer->response.request->maxBodyBytes - body.size()) {
            transfer->tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        body.insert(body.end(), data, data + n);
        return n;
    }

    Transfer(std::shared_ptr<const HttpRequest> request, long connectMs, long totalMs) {
        response.request = std::move(request);
        curl().easy_setopt(easy, CURLOPT_URL, response.request->url.c_str());
        curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Only http and https, also after a redirect: URLs come from servers, and a file:// or
        // other scheme there must not reach local files or other services.
        curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
        curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // signals cannot reach a worker thread safely
        // Compressed bodies are accepted, but the cap counts the decoded bytes, so a small gzip
        // reply cannot unfold into gigabytes; a body announced larger than the cap is refused at once.
        curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                           static_cast<curl_off_t>(response.request->maxBodyBytes));
        curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // Lets run find the Transfer again from the handle in a finished message.
        curl().easy_setopt(easy, CURLOPT_PRIVATE, this);
    }
    // Runs before the members are destroyed, so the error buffer still exists while curl closes
    // the handle. The handle must have left the multi handle by then.
    ~Transfer() { curl().easy_cleanup(easy); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

// Here, where Transfer is complete: the members' clean-up on a throw needs it.
HttpClient::HttpClient(Poster poster) : _poster(std::move(poster)) {}

// Shuts down in a fixed order: set the flag, wake the worker, join it, and only then touch
// _running, which belongs to the worker until it ends. Each easy handle is removed from the multi
// handle before its Transfer frees it, and multi_cleanup follows that.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (!_multi) return; // nothing was ever sent
    curl().multi_wakeup(_multi);
    if (_worker.joinable()) _worker.join();
    for (auto& transfer : _running)
        curl().multi_remove_handle(_multi, transfer->easy);
    _running.clear();
    curl().multi_cleanup(_multi);
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    std::lock_guard lock(_mutex);
    _connectTimeout = connect;
    _totalTimeout = total;
}

void HttpClient::send(std::shared_ptr<const HttpRequest> request) {
    // Without the library the failure is posted from the calling thread and no worker starts.
    if (!curl().loaded) {
        HttpResponse response;
        response.request = std::move(request);
        response.errorText = "no HTTP library";
        deliver(std::move(response));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // Made before the worker starts, because run uses _multi without the lock.
        if (!_multi) _multi = curl().multi_init();
        // The timeouts are copied here under the lock, so a later setTimeouts leaves this request
        // as it is.
        _queued.push_back(std::make_unique<Transfer>(std::move(request),
                                                     static_cast<long>(_connectTimeout.count()),
                                                     static_cast<long>(_totalTimeout.count())));
        if (!_worker.joinable()) _worker = std::thread([this] { run(); });
    }
    // If the worker is not polling yet, curl remembers the wakeup and the next poll returns at
    // once, so the request does not wait out the poll time.
    curl().multi_wakeup(_multi);
}

void HttpClient::run() {
    for (;;) {
        startQueued();
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        int stillRunning = 0;
        curl().multi_perform(_multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl().multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is passed by value because removing the handle in finish invalidates
            // message.
            finish(transfer, message->data.result);
        }
        // Returns early on socket activity, a curl timer or a wakeup from send or the destructor.
        curl().multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpClient::startQueued() {
    std::vector<std::unique_ptr<Transfer>> queued;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the queue in one step, so send is not held up while curl takes the
        // handles.
        queued.swap(_queued);
    }
    for (auto& transfer : queued) {
        curl().multi_add_handle(_multi, transfer->easy);
        _running.push_back(std::move(transfer));
    }
}

void HttpClient::finish(Transfer* transfer, int curlResult) {
    curl().multi_remove_handle(_multi, transfer->easy);
    HttpResponse& response = transfer->response;
    curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // Checked first, because a body stopped by appendBody also arrives as a curl write error and
    // would get a vaguer text.
    if (transfer->tooLarge || curlResult == CURLE_FILESIZE_EXCEEDED) {
        response.errorText =
            "the body is larger than " + std::to_string(response.request->maxBodyBytes) + " bytes, refused";
        response.body.clear();
        response.body.shrink_to_fit();
    } else if (curlResult != CURLE_OK) {
        const auto code = static_cast<CURLcode>(curlResult);
        response.errorText = transfer->error[0] ? transfer->error : curl().easy_strerror(code);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        // The body stays in the response here, so the handler can read what the server sent with
        // the error.
        response.errorText = "HTTP status " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
    }
    deliver(std::move(response));
    // Destroys the Transfer, so transfer and response must not be used after this.
    std::erase_if(_running, [transfer](const auto& running) { return running.get() == transfer; });
}

} // namespace engine
