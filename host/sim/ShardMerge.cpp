/*
 * Rebuilds one run from the CSV files of its shards and writes its report anew. run reads the
 * arguments, lets readShard gather the game rows of each file into one map, has checkWhole verify
 * that map, and then feeds the games, level by level, through LevelTally and LevelReport to the
 * output and ReportFiles. The map's order, by level, then player, then game, is what the check and
 * the printing both rest on. A problem found in the arguments or shards is thrown as a MergeError,
 * which run turns into one line on stderr and exit code 2.
 */
#include "ShardMerge.h"

#include "CommandLine.h"
#include "CsvTable.h"
#include "LevelReport.h"
#include "ReportFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace {

struct MergedGame {
    uint32_t seed = 0;
    GameResult result;
};

// (level, player) -> game index -> game.
using Games = std::map<std::pair<int, PlayerKind>, std::map<unsigned, MergedGame>>;

// Thrown with the one line that says what is wrong.
struct MergeError {
    std::string text;
};

// Reads the whole text as a T. An empty text, an overflow, and for unsigned types a minus sign
// make from_chars fail; in "12x" it stops at the x, so end falls short of the text's end and the
// value is refused as well.
template <typename T> T number(const std::string& text, const std::string& where) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw MergeError{where + ": \"" + text + "\" is no number"};
    return value;
}

GameResult resultOf(const CsvTable& t, size_t row, const std::string& where) {
    GameResult r;
    const auto outcome = GameResult::outcomeFromName(t.at(row, "outcome"));
    const auto cause = GameResult::lossCauseFromName(t.at(row, "loss_cause"));
    if (!outcome || !cause) throw MergeError{where + ": an unknown outcome or cause of loss"};
    r.outcome = *outcome;
    r.lossCause = *cause;
    r.stars = number<int>(t.at(row, "stars"), where);
    r.movesLeft = number<int>(t.at(row, "moves_left"), where);
    r.score = number<int>(t.at(row, "score"), where);
    r.frames = number<unsigned>(t.at(row, "frames"), where);
    r.moves = number<int>(t.at(row, "moves"), where);
    r.goalsDone = number<int>(t.at(row, "goals_done"), where);
    r.goalsTotal = number<int>(t.at(row, "goals_total"), where);
    r.error = t.at(row, "error");
    return r;
}

void readShard(const std::string& path, Games& games) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw MergeError{"cannot read \"" + path + "\""};
    std::string error;
    const std::optional<CsvTable> table = CsvTable::parse(text.str(), error);
    if (!table) throw MergeError{"\"" + path + "\" is no CSV of the simulator: " + error};
    std::string header;
    for (const std::string& column : table->header())
        header += (header.empty() ? "" : ",") + column;
    // The columns must match in name and order; csvHeader ends in a newline, hence the one added
    // here.
    if (header + "\n" != LevelTally::csvHeader())
        throw MergeError{"\"" + path + "\" has other columns than this simulator writes"};
    for (size_t row = 0; row < table->rows(); ++row) {
        // Rows of other kinds are skipped: the levels' figures are worked out again from the
        // games.
        if (table->at(row, "kind") != "game") continue;
        const std::string where = "\"" + path + "\" row " + std::to_string(row + 2);
        const auto player = PlayerKinds::fromName(table->at(row, "player"));
        if (!player) throw MergeError{where + ": an unknown player"};
        const int level = number<int>(table->at(row, "level"), where);
        const unsigned game = number<unsigned>(table->at(row, "game"), where);
        const MergedGame merged{number<uint32_t>(table->at(row, "seed"), where),
                                resultOf(*table, row, where)};
        // emplace leaves an existing entry alone and returns false, so the same file given twice,
        // or overlapping shards, end here rather than counting a game twice.
        if (!games[{level, *player}].emplace(game, merged).second)
            throw MergeError{where + ": game " + std::to_string(game) + " of level " + std::to_string(level) +
                             " by " + PlayerKinds::name(*player) + " is in two shards"};
    }
}

// Every level of the run holds games 0..n-1 of every player, the same n and players throughout,
// and the levels follow one another: else a shard is missing or belongs to another run.
void checkWhole(const Games& games) {
    if (games.empty()) throw MergeError{"the files hold no games"};
    const size_t perLevel = games.begin()->second.size();
    std::set<PlayerKind> players;
    for (const auto& [key, played] : games)
        if (key.first == games.begin()->first.first) players.insert(key.second);
    int expected = games.begin()->first.first;
    // The inner loop moves it past one level's players, so expected goes up once per level. With
    // levels 3 and 5 in the map, expected is 4 when level 5 comes up, and level 4 is reported
    // missing.
    for (auto it = games.begin(); it != games.end(); ++expected) {
        const int level = it->first.first;
        if (level != expected)
            throw MergeError{"level " + std::to_string(expected) + " is missing: a shard is missing"};
        // The set and the map sort players alike, so both are walked in step.
        for (PlayerKind player : players) {
            if (it == games.end() || it->first != std::pair(level, player))
                throw MergeError{"level " + std::to_string(level) + " has no games by " +
                                 PlayerKinds::name(player)};
            const auto& played = it->second;
            // The indices are distinct map keys, so a count of n and a largest index of n - 1
            // leave just 0..n-1: games 0, 1 and 3 pass a count of 3 but fail on 3 + 1. readShard
            // creates an entry only to insert a game, so rbegin is valid.
            if (played.size() != perLevel || played.rbegin()->first + 1 != perLevel)
                throw MergeError{"level " + std::to_string(level) + " by " + PlayerKinds::name(player) +
                                 " has " + std::to_string(played.size()) + " of " + std::to_string(perLevel) +
                                 " games: a shard is missing"};
            ++it;
        }
        if (it != games.end() && it->first.first == level)
            throw MergeError{"level " + std::to_string(level) + " has a player the first level lacks"};
    }
}

} // namespace

std::string ShardMerge::usage() {
    return "usage: gleamseeker-sim merge [--csv FILE] [--report DIR] FILE...";
}

int ShardMerge::run(const std::vector<std::string>& args, std::FILE* out) {
    namespace fs = std::filesystem;
    std::string csvFile, reportDir;
    std::vector<std::string> shards;
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fprintf(out, "%s\n", usage().c_str());
        return 0;
    }
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const bool valued = args[i] == "--csv" || args[i] == "--report";
            // Checked before the ++i below, which would otherwise read past the last argument.
            if (valued && i + 1 == args.size()) throw MergeError{args[i] + " needs a value"};
            if (args[i] == "--csv") {
                csvFile = args[++i];
                if (!CommandLine::isFilePathInExistingDirectory(csvFile))
                    throw MergeError{"--csv: expected a file path in an existing directory"};
            } else if (args[i] == "--report") {
                reportDir = args[++i];
                if (!fs::is_directory(reportDir))
                    throw MergeError{"--report: expected an existing directory"};
            } else if (args[i].rfind("--", 0) == 0) {
                throw MergeError{"unknown option " + args[i] + " (" + usage() + ")"};
            } else {
                shards.push_back(args[i]);
            }
        }
        if (shards.empty()) throw MergeError{"no shard files given (" + usage() + ")"};
        Games games;
        for (const std::string& shard : shards)
            readShard(shard, games);
        checkWhole(games);
        // Opened only after the checks, so shards that do not fit together leave the output files
        // untouched.
        ReportFiles files(csvFile, reportDir);
        if (!files.open()) return 2;
        bool allRan = true;
        uint64_t frames = 0;
        for (auto it = games.begin(); it != games.end();) {
            std::vector<LevelTally> tallies;
            // level is fixed once per pass of the outer loop, while it runs on over the players of
            // that level and stops at the next one.
            for (const int level = it->first.first; it != games.end() && it->first.first == level; ++it) {
                LevelTally tally(level, it->first.second);
                for (const auto& [index, game] : it->second)
                    tally.add(index, game.seed, game.result);
                frames += tally.frames();
                tallies.push_back(std::move(tally));
            }
            const LevelReport report(std::move(tallies));
            std::fputs(report.lines().c_str(), out);
            files.add(report);
            allRan = allRan && report.ranFully();
        }
        std::fprintf(out, "merged %zu files: %.1f s of play\n", shards.size(), double(frames) / 60.0);
        // finish stands first so that the files are closed even when a level did not run fully.
        return files.finish() && allRan ? 0 : 1;
    } catch (const MergeError& e) {
        std::fprintf(stderr, "gleamseeker-sim merge: %s\n", e.text.c_str());
        return 2;
    }
}
