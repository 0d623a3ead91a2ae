#pragma once

#include <functional>
#include <string>

namespace engine {

struct HttpResponse;

// A GET to send with HttpClient. The handler runs on the main thread with the response, which
// points back at this request.
struct HttpRequest {
    std::string url;
    std::string tag; // free text the handler may use to tell requests apart; may be empty
    std::function<void(const HttpResponse&)> onResponse;
};

} // namespace engine
