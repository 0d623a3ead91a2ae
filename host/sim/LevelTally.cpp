/*
 * Collects the games of one level and reports them as a text line or CSV rows. add only stores a
 * game; sum walks the stored games afresh for each report, so the totals cannot fall out of step
 * with them. A single game with a level error turns the report line and the level's CSV row into
 * an error, whatever the other games did.
 */
#include "LevelTally.h"

#include <algorithm>
#include <cstdio>

namespace {

// A count of zero gives 0.0, so a level without a win reports moves-left 0.0 instead of dividing
// by zero.
double mean(double sum, unsigned count) {
    return count ? sum / count : 0.0;
}

template <typename... Args> std::string format(const char* pattern, Args... args) {
    // Text past 255 characters is cut. That can shorten the error in line(); csvRows appends its
    // errors outside format, so they stay whole.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// A CSV field that may hold commas or quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

void LevelTally::add(unsigned game, uint32_t seed, const GameResult& result) {
    _games.push_back({game, seed, result});
}

LevelTally::Sums LevelTally::sum() const {
    Sums s;
    for (const Game& game : _games) {
        const GameResult& r = game.result;
        switch (r.outcome) {
        case GameOutcome::Won:
            ++s.won;
            s.movesLeftWon += r.movesLeft;
            // The clamp keeps the index inside the four slots; slot 0 is counted but not reported.
            s.stars[std::clamp(r.stars, 0, 3)] += 1;
            // A win is also a finished game, so its score and frames join the averages: two wins
            // and a loss give won 2, finished 3.
            [[fallthrough]];
        case GameOutcome::Lost:
            ++s.finished;
            s.score += r.score;
            s.frames += r.frames;
            break;
        case GameOutcome::Unfinished:
            ++s.unfinished;
            break;
        case GameOutcome::Crashed:
            ++s.crashed;
            break;
        case GameOutcome::LevelError:
            // Keeps the first error as a pointer into _games, so a Sums must not be used after
            // another add.
            if (!s.levelError) s.levelError = &r;
            break;
        }
    }
    return s;
}

bool LevelTally::ranFully() const {
    const Sums s = sum();
    return !s.levelError && s.crashed == 0;
}

uint64_t LevelTally::frames() const {
    uint64_t total = 0;
    // Counts unfinished games too, unlike the frames in Sums, which cover decided games only.
    for (const Game& game : _games)
        total += game.result.frames;
    return total;
}

std::string LevelTally::line() const {
    const Sums s = sum();
    if (s.levelError) return format("level %d error %s", _level, s.levelError->error.c_str());
    const unsigned n = unsigned(_games.size());
    // The rate divides by all games, the score and frames by finished ones: 2 won, 1 lost and 1
    // unfinished give rate 0.50 and a score averaged over 3.
    std::string text = format("level %d games %u won %u rate %.2f stars1 %u stars2 %u stars3 %u", _level, n,
                              s.won, mean(s.won, n), s.stars[1], s.stars[2], s.stars[3]);
    text += format(" moves-left %.1f score %.0f frames %.0f", mean(s.movesLeftWon, s.won),
                   mean(s.score, s.finished), mean(s.frames, s.finished));
    if (s.unfinished) text += format(" unfinished %u", s.unfinished);
    if (s.crashed) text += format(" crashed %u", s.crashed);
    return text;
}

std::string LevelTally::csvHeader() {
    return "kind,level,game,seed,outcome,games,won,rate,stars1,stars2,stars3,stars,moves_left,score,frames,"
           "unfinished,crashed,error\n";
}

std::string LevelTally::csvRows() const {
    const Sums s = sum();
    const unsigned n = unsigned(_games.size());
    std::string rows;
    if (s.levelError) {
        rows = format("level,%d,,,error,%u,,,,,,,,,,,,", _level, n) + quoted(s.levelError->error) + "\n";
    } else {
        rows = format("level,%d,,,,%u,%u,%.4f,%u,%u,%u,,%.2f,%.1f,%.1f,%u,%u,\n", _level, n, s.won,
                      mean(s.won, n), s.stars[1], s.stars[2], s.stars[3], mean(s.movesLeftWon, s.won),
                      mean(s.score, s.finished), mean(s.frames, s.finished), s.unfinished, s.crashed);
    }
    for (const Game& game : _games) {
        const GameResult& r = game.result;
        // The empty fields keep every row at the header's 18 columns: a game fills the single
        // stars column and leaves the totals blank, a level does the reverse.
        rows += format("game,%d,%u,%u,%s,,,,,,,%d,%d,%d,%u,,,", _level, game.index, game.seed,
                       GameResult::outcomeName(r.outcome), r.stars, r.movesLeft, r.score, r.frames);
        rows += (r.error.empty() ? std::string() : quoted(r.error)) + "\n";
    }
    return rows;
}
