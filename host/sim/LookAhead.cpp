/*
 * Tries each candidate move in a forked copy of the process and picks the one that got furthest.
 * runTrial() forks; the copy returns from choose() with its candidate and plays on until
 * afterFrame() or the next choose() ends it through finishTrial(), which writes one line into a
 * pipe. The parent meanwhile waits in readReach(), so trials run one after another. _trialFd tells
 * the two apart: it is set in a copy alone. startGame() has to come before the first choose() of a
 * game.
 */
#include "LookAhead.h"

#include "board/Board.h"
#include "board/BoardRules.h"
#include "engine/platform/Log.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "pro/RulesRandom.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The same trial seed for every candidate of one move, so that they meet the same kind of luck.
uint32_t trialSeed(uint32_t gameSeed, int turn) {
    return (gameSeed ^ 0x9E3779B9u) * 2654435761u + uint32_t(turn) * 40503u + 1u;
}

// Reads the copy's one line, waiting at most until deadline.
bool readReach(int fd, Clock::time_point deadline, LookAhead::Reach& reach) {
    std::string text;
    char buffer[128];
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        // Below 0 poll would wait without end, so a passed deadline becomes 0. The time left is
        // worked out again each round, so interruptions do not stretch the wait.
        const int ready = ::poll(&p, 1, int(std::max<long long>(left, 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.append(buffer, size_t(n));
    }
    return std::sscanf(text.c_str(), "%d %d %d", &reach.goalsLeft, &reach.specials, &reach.score) == 3;
}

} // namespace

bool LookAhead::Reach::operator<(const Reach& other) const {
    // Goals are negated so that fewer compares greater: 2 left with no specials beats 3 left with
    // five.
    return std::tuple(-goalsLeft, specials, score) <
           std::tuple(-other.goalsLeft, other.specials, other.score);
}

void LookAhead::startGame(GamePlayScene* scene, uint32_t seed) {
    _scene = scene;
    _seed = seed;
    _trials = 0;
    _thinkMicros = 0;
    _choices.clear();
    // Asked before the move below empties the list. The replay serves this one game; the next
    // looks ahead again unless replay() is called.
    _replaying = !_pendingReplay.empty();
    _replay = std::move(_pendingReplay);
    _pendingReplay.clear();
}

size_t LookAhead::choose(const std::vector<AutoPlayer::Move>& candidates) {
    // In a copy, being asked again means the board rests after the trial's move.
    if (_trialFd >= 0) finishTrial();
    if (_replaying) {
        // Past the end of the list the first candidate is taken, and the min below keeps a too
        // large index within the candidates.
        const size_t i = _choices.size() < _replay.size() ? _replay[_choices.size()] : 0;
        _choices.push_back(i);
        return std::min(i, candidates.size() - 1);
    }
    const Clock::time_point start = Clock::now();
    size_t best = 0;
    std::optional<Reach> bestReach;
    for (size_t i = 0; i < candidates.size(); ++i) {
        Reach reach;
        // True only in the copy, which goes off to play candidate i; the loop goes on in the
        // parent alone.
        if (runTrial(reach)) return i;
        if (!bestReach || *bestReach < reach) {
            bestReach = reach;
            best = i;
        }
    }
    _thinkMicros +=
        uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    _choices.push_back(best);
    return best;
}

bool LookAhead::runTrial(Reach& reach) {
    // A failed trial counts as no progress at all.
    reach = {1 << 30, 0, 0};
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    // Text still buffered at the fork would be in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        _trialFd = pipeFds[1];
        _trialFrames = 0;
        // The copy's log lines would only repeat the game's.
        engine::setLogSink([](const std::string&) {});
        if (MatchGameLayer* layer = _scene ? _scene->matchLayer : nullptr)
            layer->controller().context.random->seed(trialSeed(_seed, layer->controller().getTurnCount()));
        return true;
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return false;
    }
    ++_trials;
    // The parent's write end is closed by now, so a copy that dies without answering shows as end
    // of file at once, not after the timeout.
    const bool answered = readReach(pipeFds[0], Clock::now() + kTrialTimeout, reach);
    ::close(pipeFds[0]);
    if (!answered) {
        // readReach() may have filled some fields before it failed. The kill comes before the wait
        // below, which would otherwise hang on a stuck copy.
        reach = {1 << 30, 0, 0};
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

void LookAhead::afterFrame(bool decided) {
    if (_trialFd < 0) return;
    ++_trialFrames;
    const bool flowOpen = _scene && _scene->getOpenFlow() != LevelFlow::None;
    const bool ended =
        _scene && _scene->matchLayer && _scene->matchLayer->controller().context.state._isEnded;
    if (decided || ended || flowOpen || _trialFrames >= kTrialFrameCap) finishTrial();
}

LookAhead::Reach LookAhead::measure() const {
    Reach reach;
    const Level* level = _scene ? _scene->level : nullptr;
    if (!level) return reach;
    // An overshot goal counts 0: remaining -2 and 3 make 3, not 1.
    for (int i = 0; i < level->info.targetCount; ++i)
        reach.goalsLeft += std::max(0, level->targets[i].remaining);
    reach.score = level->score;
    const Board* board = _scene->matchLayer ? _scene->matchLayer->controller().getCurrentBoard() : nullptr;
    if (!board) return reach;
    for (const auto& row : board->candies)
        for (const CandySprite* candy : row)
            reach.specials += candy && board_rules::isStripedBombOrRainbow(candy);
    return reach;
}

void LookAhead::finishTrial() {
    const Reach reach = measure();
    char line[64];
    // Three ints of at most 11 characters, two spaces and the newline are 36, well inside the
    // buffer. The newline is what readReach() waits for.
    const int n =
        std::snprintf(line, sizeof line, "%d %d %d\n", reach.goalsLeft, reach.specials, reach.score);
    // The parent takes a short or missing answer as the worst reach.
    [[maybe_unused]] const ssize_t written = ::write(_trialFd, line, size_t(n));
    // No destructors, no flushing: this copy shares every open file with the worker.
    std::_Exit(EXIT_SUCCESS);
}
