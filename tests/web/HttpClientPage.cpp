// HttpClient's fetch transport in a real browser: scripts/web --check opens this page, served by
// the check's own server, and reads its console. Each case is one line "http: CASE ok" or
// "http: CASE FAILED ..."; the last line is "http: done, N of M as expected".
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string path; // below the page's origin, or a whole URL
    size_t maxBodyBytes;
    bool succeeded;
    long responseCode;
    const char* errorStart; // what errorText begins with ("" on success)
    bool body;              // whether a body comes with the answer
};

int gAnswered = 0;
int gExpected = 0;

} // namespace

int main() {
    const std::string base = emscripten_run_script_string("location.origin");
    constexpr size_t kCap = engine::HttpRequest::kDefaultMaxBodyBytes;
    static const std::vector<Case> cases = {
        {"a file", "/HttpClientPage.js", kCap, true, 200, "", true},
        {"a missing file", "/no-such-file", kCap, false, 404, "HTTP status 404", true},
        {"a body over the cap", "/HttpClientPage.js", 16, false, 200, "the body is larger than 16 bytes",
         false},
        {"a scheme other than http", "file:///etc/passwd", kCap, false, 0, "only http and https", false},
        {"a refused connection", "http://127.0.0.1:9/", kCap, false, 0, "no answer", false},
    };
    // The page has one thread: fetch calls back on it, so handlers may run at once.
    static engine::HttpClient client([](std::function<void()> work) { work(); });
    for (const Case& c : cases) {
        auto request = std::make_shared<engine::HttpRequest>();
        request->url = c.path.starts_with("/") ? base + c.path : c.path;
        request->maxBodyBytes = c.maxBodyBytes;
        request->onResponse = [&c, total = cases.size()](const engine::HttpResponse& response) {
            const bool ok = response.succeeded == c.succeeded && response.responseCode == c.responseCode &&
                            response.errorText.starts_with(c.errorStart) && response.body.empty() != c.body;
            std::printf("http: %s %s (code %ld, %zu bytes, \"%s\")\n", c.name, ok ? "ok" : "FAILED",
                        response.responseCode, response.body.size(), response.errorText.c_str());
            gExpected += ok;
            if (++gAnswered == int(total))
                std::printf("http: done, %d of %zu as expected\n", gExpected, total);
            std::fflush(stdout);
        };
        client.send(std::move(request));
    }
    return 0;
}
