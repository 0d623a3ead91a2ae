#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

// What came back for one request. succeeded is true only when the transfer completed and the
// server answered 2xx: a 404 page has a body but is not a success.
struct HttpResponse {
    std::shared_ptr<const HttpRequest> request;
    bool succeeded = false;
    long responseCode = 0; // 0 when no HTTP answer arrived (refused, timed out, bad URL)
    std::vector<uint8_t> body;
    std::string errorText; // empty on success
};

} // namespace engine
