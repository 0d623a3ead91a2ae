/*
 * Writes a game's result as one line of space-separated text and reads it back, and maps outcomes
 * and loss causes to their words. The fields carry no labels, so toLine and fromLine must keep the
 * same order.
 */
#include "GameResult.h"

#include <array>
#include <sstream>

namespace {

// A word's place is its enum value, so both arrays must follow the order of their enums:
// "unfinished" at index 2 is GameOutcome::Unfinished.
constexpr std::array<const char*, 5> kOutcomeNames = {"won", "lost", "unfinished", "crashed", "error"};
constexpr std::array<const char*, 4> kCauseNames = {"", "moves", "timebomb", "no-move"};
// The cause's place in a worker's line, where a word cannot be empty.
constexpr const char* kNoCause = "-";

template <typename Enum, size_t N>
std::optional<Enum> findName(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return Enum(i);
    return std::nullopt;
}

} // namespace

const char* GameResult::outcomeName(GameOutcome outcome) {
    return kOutcomeNames[size_t(outcome)];
}

std::optional<GameOutcome> GameResult::outcomeFromName(const std::string& name) {
    return findName<GameOutcome>(kOutcomeNames, name);
}

const char* GameResult::lossCauseName(LossCause cause) {
    return kCauseNames[size_t(cause)];
}

std::optional<LossCause> GameResult::lossCauseFromName(const std::string& name) {
    return findName<LossCause>(kCauseNames, name);
}

std::string GameResult::toLine() const {
    std::ostringstream out;
    // A win with 3 stars and 5 moves left may read "won 3 5 1200 900 20 40 40 - 0 0".
    out << outcomeName(outcome) << ' ' << stars << ' ' << movesLeft << ' ' << score << ' ' << frames << ' '
        << moves << ' ' << goalsDone << ' ' << goalsTotal << ' '
        << (lossCause == LossCause::None ? kNoCause : lossCauseName(lossCause)) << ' ' << trials << ' '
        << thinkMicros;
    // The error goes last so that it may hold spaces; a newline would end the record.
    if (!error.empty()) out << ' ' << error.substr(0, error.find('\n'));
    return out.str();
}

std::optional<GameResult> GameResult::fromLine(const std::string& line) {
    std::istringstream in(line);
    std::string name, cause;
    GameResult result;
    // A missing field or a word where a number belongs fails the stream, and the whole line is
    // refused.
    if (!(in >> name >> result.stars >> result.movesLeft >> result.score >> result.frames >> result.moves >>
          result.goalsDone >> result.goalsTotal >> cause >> result.trials >> result.thinkMicros))
        return std::nullopt;
    const std::optional<GameOutcome> outcome = outcomeFromName(name);
    // The dash is turned back first, because the name table holds an empty word for None and would
    // not find it.
    const std::optional<LossCause> loss = cause == kNoCause ? LossCause::None : lossCauseFromName(cause);
    if (!outcome || !loss) return std::nullopt;
    result.outcome = *outcome;
    result.lossCause = *loss;
    in >> std::ws;
    // The rest of the line is the error, spaces included; with nothing left it stays empty.
    std::getline(in, result.error);
    return result;
}
