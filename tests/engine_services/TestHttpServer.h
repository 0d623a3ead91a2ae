#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A minimal HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests: each path answers with
// a fixed status and body, a redirect, or never answers (to make clients time out). It stops when
// destroyed, and on its own after a minute so a stuck test cannot leave it running.
class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location; // sent as Location when not empty
        bool stall = false;   // read the request, then say nothing until the server stops
        std::string headers;  // more header lines, each ending in "\r\n"
        bool endless = false; // no length; the body repeats until the client or the server stops
    };
    // A 200 with body, more header lines and endless as given.
    static Reply answer(std::string body, std::string headers = "", bool endless = false) {
        return {200, std::move(body), "", false, std::move(headers), endless};
    }

    TestHttpServer();
    ~TestHttpServer();

    void route(const std::string& path, Reply reply);
    int port() const { return _port; }
    std::string url(const std::string& path) const;
    // How many requests asked for path so far.
    int hits(const std::string& path);

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int connection);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::map<std::string, Reply> _routes;
    std::map<std::string, int> _hits;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};
