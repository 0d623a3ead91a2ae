/*
 * Turns a game result into one line of text and back: outcome name, four figures, then an optional
 * error. toLine and fromLine must keep the same field order, and an error of several lines comes
 * back as its first line alone.
 */
#include "GameResult.h"

#include <array>
#include <sstream>

namespace {

// Both arrays follow the enum's order: outcomeName indexes the names by enum value, and fromLine
// uses an index found among the names to pick the outcome.
constexpr std::array<GameOutcome, 5> kOutcomes = {GameOutcome::Won, GameOutcome::Lost,
                                                  GameOutcome::Unfinished, GameOutcome::Crashed,
                                                  GameOutcome::LevelError};
constexpr std::array<const char*, 5> kOutcomeNames = {"won", "lost", "unfinished", "crashed", "error"};

} // namespace

const char* GameResult::outcomeName(GameOutcome outcome) {
    return kOutcomeNames[static_cast<size_t>(outcome)];
}

std::string GameResult::toLine() const {
    std::ostringstream out;
    out << outcomeName(outcome) << ' ' << stars << ' ' << movesLeft << ' ' << score << ' ' << frames;
    // The error goes last so that it may hold spaces; a newline would end the record.
    if (!error.empty()) out << ' ' << error.substr(0, error.find('\n'));
    return out.str();
}

std::optional<GameResult> GameResult::fromLine(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    GameResult result;
    if (!(in >> name >> result.stars >> result.movesLeft >> result.score >> result.frames))
        return std::nullopt;
    size_t index = 0;
    while (index < kOutcomeNames.size() && name != kOutcomeNames[index])
        ++index;
    if (index == kOutcomeNames.size()) return std::nullopt;
    result.outcome = kOutcomes[index];
    in >> std::ws;
    // With no text left the error stays empty, so "won 3 5 1200 900" reads back as a complete
    // result.
    std::getline(in, result.error);
    return result;
}
