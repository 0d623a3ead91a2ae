#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpResponse;

// A GET to send with HttpClient. The handler runs on the main thread with the response, which
// points back at this request.
struct HttpRequest {
    static constexpr size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;

    std::string url;
    std::string tag; // free text the handler may use to tell requests apart; may be empty
    std::function<void(const HttpResponse&)> onResponse;
    // The most body bytes taken, after any content decoding: a larger body (announced or arriving)
    // ends the transfer as a failure. Set it to what the use needs.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

} // namespace engine
