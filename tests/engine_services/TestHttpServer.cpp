/*
 * Answers HTTP requests from canned replies, using one accepting thread and one further thread per
 * connection. The constructor binds the port and starts the acceptor; each connection thread reads
 * a request head, counts the hit, copies the matching reply under the mutex, then writes it and
 * closes the socket. Routes and hit counts are shared with the test's own thread, so they are
 * touched only under that mutex. The atomic stop flag ends the loops, and the destructor joins the
 * acceptor before the connection threads.
 */
#include "engine_services/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Waits are cut into slices this long so that a loop with nothing to read soon looks at the stop
// flag again.
constexpr int kPollMs = 20;
constexpr auto kLifetime = std::chrono::seconds(60);

int listenOnLoopback(int backlog) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel choose a free port, which portOf reads back once bind has succeeded.
    address.sin_port = 0;
    // A backlog of 0 skips listen, leaving a port that is bound but accepts no connections.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (backlog > 0 && listen(fd, backlog) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

int portOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A hang-up or socket error also counts as readable, because poll reports those unasked; the recv
// that follows then returns 0 or less. A timeout gives false.
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, kPollMs) > 0;
}

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

TestHttpServer::TestHttpServer() {
    _listener = listenOnLoopback(16);
    _port = portOf(_listener);
    _acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    _stopping = true;
    // Only the acceptor appends to _connections, so once it has been joined the vector can be
    // walked without the lock.
    _acceptor.join();
    close(_listener);
    for (auto& connection : _connections)
        connection.join();
}

void TestHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(reply);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int TestHttpServer::hits(const std::string& path) {
    std::lock_guard lock(_mutex);
    return _hits[path];
}

int TestHttpServer::closedPort() {
    const int fd = listenOnLoopback(0);
    const int port = portOf(fd);
    close(fd);
    return port;
}

void TestHttpServer::acceptLoop() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!_stopping && std::chrono::steady_clock::now() < end) {
        if (!readable(_listener)) continue;
        const int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, connection] { serve(connection); });
    }
    // Reached by timeout too, where setting the flag also releases connection threads that are
    // stalling or sending endlessly.
    _stopping = true;
}

void TestHttpServer::serve(int connection) {
    std::string request;
    char buffer[4096];
    while (!_stopping && request.find("\r\n\r\n") == std::string::npos) {
        if (!readable(connection)) continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". With no space at
    // all, npos + 1 wraps to 0 and the whole text becomes the path, so a client that sends nothing
    // counts as a hit on "".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "no such page", "", false, "", false};
    {
        std::lock_guard lock(_mutex);
        ++_hits[path];
        if (auto found = _routes.find(path); found != _routes.end()) reply = found->second;
    }
    while (reply.stall && !_stopping) {
        if (readable(connection) && recv(connection, buffer, sizeof buffer, 0) <= 0) break; // client gave up
    }
    if (!reply.stall) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        // Without a length the client has to read until the connection closes, which is what lets
        // an endless body go on.
        if (!reply.endless) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n" + reply.headers;
        if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
        bool open = sendAll(connection, head + "\r\n" + reply.body);
        while (reply.endless && open && !_stopping)
            open = sendAll(connection, reply.body);
    }
    close(connection);
}
