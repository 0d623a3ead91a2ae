/*
 * Plays tasks in forked worker processes, so that a game that crashes or hangs costs one result
 * and not the run. Each worker holds one end of a socket pair: feed sends it a line with level,
 * seed and player, serve plays the game and answers with one result line, and receive passes that
 * on and feeds the next task. run polls the busy workers until none has a task. A worker that
 * dies, answers badly or misses its deadline goes through reap, then replace, which reports its
 * task as crashed and starts another worker while tasks remain.
 */
#include "WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes all of text; false when the other end has gone.
bool sendAll(int fd, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
        // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
        // reader into an error return instead of a SIGPIPE, which by default would end this
        // process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

std::string describeExit(int status) {
    if (WIFSIGNALED(status))
        return "worker killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "worker exited with code " + std::to_string(WEXITSTATUS(status));
    return "worker ended";
}

std::string describe(WorkerPool::Clock::duration timeout) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(timeout).count());
    return text;
}

} // namespace

WorkerPool::WorkerPool(unsigned jobs, GamePlayerFactory factory, Clock::duration gameTimeout)
    : _jobs(std::max(jobs, 1u)), _factory(std::move(factory)), _gameTimeout(gameTimeout) {}

// run empties _workers at its end, so this finds workers only when run was left by an exception.
WorkerPool::~WorkerPool() {
    for (Worker& worker : _workers)
        reap(worker, true);
}

void WorkerPool::run(size_t count, const std::function<GameTask(size_t)>& taskAt,
                     const ResultHandler& onResult) {
    _owner = ::getpid();
    _next = 0;
    _count = count;
    _taskAt = &taskAt;
    _onResult = &onResult;
    // Not resized until the run ends, so the pointers in polled stay valid.
    _workers.assign(std::min<size_t>(_jobs, count), Worker{});
    for (Worker& worker : _workers) {
        if (spawn(worker)) feed(worker);
    }
    while (anyBusy()) {
        std::vector<pollfd> fds;
        std::vector<Worker*> polled;
        for (Worker& worker : _workers) {
            if (!worker.task) continue;
            fds.push_back({worker.fd, POLLIN, 0});
            polled.push_back(&worker);
        }
        if (::poll(fds.data(), fds.size(), pollTimeoutMs()) < 0 && errno != EINTR) break;
        const Clock::time_point now = Clock::now();
        for (size_t i = 0; i < polled.size(); ++i) {
            Worker& worker = *polled[i];
            // Checked before the deadline, so an answer that has arrived counts even when late. A
            // dead worker shows up here too, as a hang-up that makes receive return false.
            if (fds[i].revents != 0) {
                if (!receive(worker)) replace(worker, reap(worker, true));
            } else if (now >= worker.deadline) {
                reap(worker, true);
                replace(worker, "worker gave no answer within " + describe(_gameTimeout) + " and was killed");
            }
        }
    }
    for (Worker& worker : _workers)
        reap(worker, false);
    _workers.clear();
}

bool WorkerPool::anyBusy() const {
    return std::any_of(_workers.begin(), _workers.end(), [](const Worker& w) { return w.task.has_value(); });
}

int WorkerPool::pollTimeoutMs() const {
    Clock::time_point soonest = Clock::time_point::max();
    for (const Worker& worker : _workers)
        if (worker.task) soonest = std::min(soonest, worker.deadline);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
    // The cast drops fractions of a millisecond; the added 1 keeps poll from waking just before
    // the deadline and spinning. 1500.4 ms left become 1501, and a deadline 5 ms past gives 0.
    return int(std::clamp<long long>(wait + 1, 0, 60'000));
}

bool WorkerPool::spawn(Worker& worker) {
    // Only the process running the pool starts workers: one that ever came back here ends at once
    // instead of multiplying.
    if (::getpid() != _owner) std::_Exit(EXIT_FAILURE);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
    // A child must not write this process's unflushed output a second time when it exits.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return false;
    }
    if (pid == 0) {
        ::close(pair[0]);
        becomeWorker(pair[1]);
    }
    ::close(pair[1]);
    worker = Worker{};
    worker.pid = pid;
    worker.fd = pair[0];
    return true;
}

void WorkerPool::becomeWorker(int fd) {
    // Other workers' sockets stay open only in this process, or they would never see it close.
    for (const Worker& other : _workers)
        if (other.fd >= 0) ::close(other.fd);
    // Whatever the game prints goes with its log lines, never into the report.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    int code = EXIT_FAILURE;
    if (std::unique_ptr<GamePlayer> player = _factory ? _factory() : nullptr) code = serve(fd, *player);
    ::close(fd);
    // Through exit(), so that the game's own teardown and the sanitizers' leak check run.
    std::exit(code);
}

void WorkerPool::feed(Worker& worker) {
    worker.task.reset();
    if (_next >= _count) {
        // No more games: closing the socket lets the worker finish; it is reaped at the end.
        if (worker.fd >= 0) ::close(worker.fd);
        worker.fd = -1;
        return;
    }
    const size_t index = _next++;
    const GameTask task = (*_taskAt)(index);
    worker.task = index;
    worker.deadline = Clock::now() + _gameTimeout;
    // reap keeps worker.task, so replace can still report the game that was not delivered.
    if (!sendAll(worker.fd, std::to_string(task.level) + " " + std::to_string(task.seed) + " " +
                                PlayerKinds::name(task.player) + "\n"))
        replace(worker, reap(worker, true));
}

bool WorkerPool::receive(Worker& worker) {
    char buffer[512];
    const ssize_t n = ::recv(worker.fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    worker.received.append(buffer, size_t(n));
    const size_t end = worker.received.find('\n');
    if (end == std::string::npos) return true;
    const std::optional<GameResult> result = GameResult::fromLine(worker.received.substr(0, end));
    // One task is out at a time, so a second line is as wrong as an unreadable one.
    if (!result || end + 1 != worker.received.size()) return false;
    worker.received.clear();
    (*_onResult)(*worker.task, *result);
    // Comes last: it overwrites worker.task, which the handler call above needs, and may replace
    // the whole worker.
    feed(worker);
    return true;
}

void WorkerPool::replace(Worker& worker, const std::string& why) {
    const std::optional<size_t> task = worker.task;
    worker.task.reset();
    if (task) {
        GameResult crashed;
        crashed.outcome = GameOutcome::Crashed;
        crashed.error = why;
        (*_onResult)(*task, crashed);
    }
    // The lost game is not played again, so the calls between feed and replace go on to a new
    // index each time and end when _next reaches _count.
    if (_next < _count && spawn(worker)) feed(worker);
}

// Closing the socket comes before the wait: an idle worker reads end of file and exits, while
// waitpid would otherwise block on it. pid becomes -1, so a second call does no harm.
std::string WorkerPool::reap(Worker& worker, bool kill) {
    if (worker.fd >= 0) ::close(worker.fd);
    worker.fd = -1;
    if (worker.pid <= 0) return "worker ended";
    if (kill) ::kill(worker.pid, SIGKILL);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker.pid = -1;
    return describeExit(status);
}

// Counts only children already waited for, so ask after run. ru_maxrss is that of the largest
// child, in KiB on Linux.
long WorkerPool::peakWorkerMemoryKib() {
    rusage usage{};
    return ::getrusage(RUSAGE_CHILDREN, &usage) == 0 ? usage.ru_maxrss : 0;
}

int WorkerPool::serve(int fd, GamePlayer& player) {
    // The duplicate belongs to the stream: fclose closes it, and fd stays open for sendAll and the
    // caller.
    std::FILE* in = ::fdopen(::dup(fd), "r");
    if (!in) return EXIT_FAILURE;
    int level = 0;
    unsigned long seed = 0;
    char name[16] = {};
    bool ok = true;
    // Ends when the pool closes its end. %15s leaves room for the terminator in name, and the
    // newline after the name is what tells fscanf that the word is complete.
    while (ok && std::fscanf(in, "%d %lu %15s", &level, &seed, name) == 3) {
        const std::optional<PlayerKind> kind = PlayerKinds::fromName(name);
        if (!kind) break;
        const GameResult result = player.play({level, uint32_t(seed), *kind});
        ok = sendAll(fd, result.toLine() + "\n");
    }
    std::fclose(in);
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
