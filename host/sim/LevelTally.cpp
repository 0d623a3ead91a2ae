/*
 * Collects the results of one player's games of one level and reports them as a text line, CSV
 * rows or a JSON object. add() stores the games as they come; figures() goes through them afresh
 * on each call and works out the counts, means, percentiles and interval that line(), csvRows()
 * and json() print. Nothing is cached, so a report can be asked for between two calls of add().
 * One game with a level error turns the summary of the whole level into an error.
 */
#include "LevelTally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The 95% score interval of a rate.
constexpr double kZ = 1.959964;

// 0 without a count, as 0 / 0 would print as nan, which JSON has no number for.
double mean(double sum, unsigned count) {
    return count ? sum / count : 0.0;
}

// The arguments go through C varargs, so pass numbers and C strings, not std::string. Output is
// cut at 511 characters; the CSV and JSON writers append error messages outside it and keep them
// whole.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char buffer[512];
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

// A JSON string.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast a UTF-8 byte above 0x7F is negative where char is signed and would be
        // taken for a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += format("\\u%04x", c);
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The nearest-rank percentile p (0..100) of values (sorted here); 0 without values.
int percentile(std::vector<int> values, int p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Of 5 values, p 50 gives 2.5, rounded up to rank 3, so index 2. The clamp lifts rank 0, which
    // p 0 gives, to the first value.
    const size_t rank = size_t(std::ceil(double(p) / 100.0 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Wilson's score interval of won out of n.
void interval(unsigned won, unsigned n, double& low, double& high) {
    if (n == 0) {
        low = high = 0;
        return;
    }
    // z2 is kZ squared over n. 10 wins of 10 give p 1, z2 0.384, centre 0.861 and half 0.139, so
    // 0.72 to 1.00: ten wins do not prove a rate of 1.
    const double p = double(won) / n, z2 = kZ * kZ / n;
    const double centre = (p + z2 / 2) / (1 + z2);
    const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n)) / (1 + z2);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

} // namespace

void LevelTally::add(unsigned game, uint32_t seed, const GameResult& result) {
    _games.push_back({game, seed, result});
}

// levelError points into _games, so the figures must not be kept across an add(), which may move
// the games.
LevelTally::Figures LevelTally::figures() const {
    Figures f;
    std::vector<int> movesLeft, scores;
    double goalShares = 0;
    for (const Game& game : _games) {
        const GameResult& r = game.result;
        switch (r.outcome) {
        case GameOutcome::Won:
            ++f.won;
            f.movesLeftWon += r.movesLeft;
            // The clamp keeps any star count inside the four slots; a win without stars lands in
            // slot 0, which the reports do not print.
            f.stars[std::clamp(r.stars, 0, 3)] += 1;
            movesLeft.push_back(r.movesLeft);
            scores.push_back(r.score);
            // A win also counts as finished and adds its score and frames; the check below then
            // leaves before the part for losses.
            [[fallthrough]];
        case GameOutcome::Lost:
            ++f.finished;
            f.score += r.score;
            f.frames += r.frames;
            if (r.outcome == GameOutcome::Won) break;
            ++f.lost;
            ++f.lostBy[size_t(r.lossCause)];
            // 3 of 4 goals done adds 0.75; a game without goals adds 0 and avoids the division by
            // zero.
            goalShares += r.goalsTotal > 0 ? double(r.goalsDone) / r.goalsTotal : 0.0;
            break;
        case GameOutcome::Unfinished:
            ++f.unfinished;
            break;
        case GameOutcome::Crashed:
            ++f.crashed;
            break;
        case GameOutcome::LevelError:
            if (!f.levelError) f.levelError = &r;
            break;
        }
    }
    const unsigned n = unsigned(_games.size());
    // The rate is over all games, so unfinished and crashed ones pull it down: 4 won, 4 lost and 2
    // unfinished give 0.40, not 0.50. Score and frames are averaged over the 8 finished.
    f.rate = mean(f.won, n);
    interval(f.won, n, f.rateLow, f.rateHigh);
    // 4 wins in 10 games make 2.5 attempts. Without a win it stays empty, which the line shows as
    // "-", the CSV as an empty field and the JSON as null.
    if (f.won) f.attempts = double(n) / f.won;
    f.leftP10 = percentile(movesLeft, 10);
    f.leftP50 = percentile(movesLeft, 50);
    f.leftP90 = percentile(movesLeft, 90);
    f.scoreP30 = percentile(scores, 30);
    f.scoreP50 = percentile(scores, 50);
    f.scoreP80 = percentile(scores, 80);
    f.goalsAtLoss = mean(goalShares, f.lost);
    return f;
}

// Unfinished games do not count against it, and a tally without games passes.
bool LevelTally::ranFully() const {
    const Figures f = figures();
    return !f.levelError && f.crashed == 0;
}

uint64_t LevelTally::frames() const {
    return sum([](const GameResult& r) { return r.frames; });
}

double LevelTally::rate() const {
    return figures().rate;
}

uint64_t LevelTally::movesMade() const {
    // sum() casts to unsigned, where a negative count would turn into a huge one.
    return sum([](const GameResult& r) { return std::max(0, r.moves); });
}

uint64_t LevelTally::thinkMicros() const {
    return sum([](const GameResult& r) { return r.thinkMicros; });
}

uint64_t LevelTally::trials() const {
    return sum([](const GameResult& r) { return r.trials; });
}

std::string LevelTally::line(bool withPlayer) const {
    const Figures f = figures();
    const std::string who = withPlayer ? std::string(" player ") + PlayerKinds::name(_player) : "";
    if (f.levelError) return format("level %d%s error %s", _level, who.c_str(), f.levelError->error.c_str());
    const unsigned n = unsigned(_games.size());
    std::string text = format("level %d%s games %u won %u rate %.2f stars1 %u stars2 %u stars3 %u", _level,
                              who.c_str(), n, f.won, f.rate, f.stars[1], f.stars[2], f.stars[3]);
    text += format(" moves-left %.1f score %.0f frames %.0f", mean(f.movesLeftWon, f.won),
                   mean(f.score, f.finished), mean(f.frames, f.finished));
    // The string made by the inner format() lives until the whole statement ends, so its c_str()
    // is still valid in the outer call.
    text += format(" rate95 %.2f-%.2f attempts %s", f.rateLow, f.rateHigh,
                   f.attempts ? format("%.1f", *f.attempts).c_str() : "-");
    text += format(" left-p10 %d left-p50 %d left-p90 %d", f.leftP10, f.leftP50, f.leftP90);
    text += format(" goals-at-loss %.2f lost-moves %u lost-timebomb %u lost-no-move %u", f.goalsAtLoss,
                   f.lostBy[size_t(LossCause::Moves)], f.lostBy[size_t(LossCause::Timebomb)],
                   f.lostBy[size_t(LossCause::NoMove)]);
    text += format(" win-score-p30 %d win-score-p50 %d win-score-p80 %d", f.scoreP30, f.scoreP50, f.scoreP80);
    // Shares are of the wins, and a win without stars is in none of the three, so they can add up
    // to less than 1.
    text += format(" star-shares %.2f/%.2f/%.2f", mean(f.stars[1], f.won), mean(f.stars[2], f.won),
                   mean(f.stars[3], f.won));
    if (f.unfinished) text += format(" unfinished %u", f.unfinished);
    if (f.crashed) text += format(" crashed %u", f.crashed);
    return text;
}

// These 38 columns fix the place of every field: the row formats in csvRows() and the comma count
// of LevelReport's gap row have to change with them.
std::string LevelTally::csvHeader() {
    return "kind,level,game,seed,outcome,games,won,rate,stars1,stars2,stars3,stars,moves_left,score,frames,"
           "unfinished,crashed,error,player,moves,goals_done,goals_total,loss_cause,rate_low,rate_high,"
           "attempts,left_p10,left_p50,left_p90,goals_at_loss,lost_moves,lost_timebomb,lost_no_move,"
           "win_score_p30,win_score_p50,win_score_p80,skill_gap,luck\n";
}

std::string LevelTally::csvRows() const {
    const Figures f = figures();
    const unsigned n = unsigned(_games.size());
    const char* player = PlayerKinds::name(_player);
    std::string rows;
    if (f.levelError) {
        // Only the game count, the message and the player are filled in; the commas keep error in
        // column 18 and player in 19.
        rows = format("level,%d,,,error,%u,,,,,,,,,,,,", _level, n) + quoted(f.levelError->error) +
               format(",%s,,,,,,,,,,,,,,,,,,,\n", player);
    } else {
        rows = format("level,%d,,,,%u,%u,%.4f,%u,%u,%u,,%.2f,%.1f,%.1f,%u,%u,", _level, n, f.won, f.rate,
                      f.stars[1], f.stars[2], f.stars[3], mean(f.movesLeftWon, f.won),
                      mean(f.score, f.finished), mean(f.frames, f.finished), f.unfinished, f.crashed);
        rows +=
            format(",%s,,,,,%.4f,%.4f,%s,%d,%d,%d,%.4f,%u,%u,%u,%d,%d,%d,,\n", player, f.rateLow, f.rateHigh,
                   f.attempts ? format("%.2f", *f.attempts).c_str() : "", f.leftP10, f.leftP50, f.leftP90,
                   f.goalsAtLoss, f.lostBy[size_t(LossCause::Moves)], f.lostBy[size_t(LossCause::Timebomb)],
                   f.lostBy[size_t(LossCause::NoMove)], f.scoreP30, f.scoreP50, f.scoreP80);
    }
    // Written after an error row too, so each game's own outcome and message are still there.
    for (const Game& game : _games) {
        const GameResult& r = game.result;
        rows += format("game,%d,%u,%u,%s,,,,,,,%d,%d,%d,%u,,,", _level, game.index, game.seed,
                       GameResult::outcomeName(r.outcome), r.stars, r.movesLeft, r.score, r.frames);
        rows += r.error.empty() ? std::string() : quoted(r.error);
        rows += format(",%s,%d,%d,%d,%s,,,,,,,,,,,,,,,\n", player, r.moves, r.goalsDone, r.goalsTotal,
                       GameResult::lossCauseName(r.lossCause));
    }
    return rows;
}

std::string LevelTally::json() const {
    const Figures f = figures();
    const unsigned n = unsigned(_games.size());
    std::string out = format("{\"player\": \"%s\", \"games\": %u", PlayerKinds::name(_player), n);
    // The object ends here on an error, so a reader must look for "error" before the figures.
    if (f.levelError) return out + ", \"error\": " + jsonString(f.levelError->error) + "}";
    out += format(", \"won\": %u, \"rate\": %.4f, \"rate95\": [%.4f, %.4f], \"attempts\": %s", f.won, f.rate,
                  f.rateLow, f.rateHigh, f.attempts ? format("%.4f", *f.attempts).c_str() : "null");
    out += format(", \"stars\": [%u, %u, %u], \"star_shares\": [%.4f, %.4f, %.4f]", f.stars[1], f.stars[2],
                  f.stars[3], mean(f.stars[1], f.won), mean(f.stars[2], f.won), mean(f.stars[3], f.won));
    out += format(", \"moves_left_mean\": %.4f, \"moves_left\": {\"p10\": %d, \"p50\": %d, \"p90\": %d}",
                  mean(f.movesLeftWon, f.won), f.leftP10, f.leftP50, f.leftP90);
    out += format(", \"score_mean\": %.1f, \"win_score\": {\"p30\": %d, \"p50\": %d, \"p80\": %d}",
                  mean(f.score, f.finished), f.scoreP30, f.scoreP50, f.scoreP80);
    out +=
        format(", \"frames_mean\": %.1f, \"goals_at_loss\": %.4f", mean(f.frames, f.finished), f.goalsAtLoss);
    out += format(", \"lost\": {\"moves\": %u, \"timebomb\": %u, \"no_move\": %u}",
                  f.lostBy[size_t(LossCause::Moves)], f.lostBy[size_t(LossCause::Timebomb)],
                  f.lostBy[size_t(LossCause::NoMove)]);
    return out + format(", \"unfinished\": %u, \"crashed\": %u}", f.unfinished, f.crashed);
}
