// A separate process that writes progress the way the game does, for the tests that kill it or
// let it vanish without a clean shutdown.
//   gamedata_writer DB pass N  wins the top level again and again, reporting each finished win
//                              (its level number as a raw int on stdout), until SIGKILL stops it
//                              just before its N-th file write
//   gamedata_writer DB op NAME runs one operation, then ends at once without flushing
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/platform/SettingsStore.h"
#include "engine_platform/FaultyVfs.h"
#include "meta/GameData.h"

namespace {

void passForever(GameData& data) {
    for (;;) {
        const int level = data.topLevel;
        data.onLevelPass(level, 1000 + level, 3);
        if (write(STDOUT_FILENO, &level, sizeof level) != sizeof level) _exit(3);
    }
}

const std::map<std::string, std::function<void(GameData&)>>& operations() {
    static const std::map<std::string, std::function<void(GameData&)>> ops = {
        {"onLevelPass", [](GameData& d) { d.onLevelPass(d.topLevel, 500, 3); }},
        {"incTopLevel", [](GameData& d) { d.incTopLevel(); }},
        {"clear", [](GameData& d) { d.clear(); }},
        {"setLevelMaxScore", [](GameData& d) { d.setLevelMaxScore(4, 777); }},
        {"setTotalGold", [](GameData& d) { d.setTotalGold(1234); }},
        {"setTotalStar", [](GameData& d) { d.setTotalStar(42); }},
        {"addBoosterCount", [](GameData& d) { d.addBoosterCount(BoosterType::Bomb, 5); }},
        {"decBoosterCount", [](GameData& d) { d.decBoosterCount(BoosterType::Rainbow); }},
        {"setLastDailyRewardTime", [](GameData& d) { d.setLastDailyRewardTime(1700000000); }},
        {"clearSequenceDay", [](GameData& d) { d.clearSequenceDay(); }},
        {"increaseSequenceDay", [](GameData& d) { d.increaseSequenceDay(); }},
        {"onCoinBonus", [](GameData& d) { d.onCoinBonus(17); }},
        {"setHeartCount", [](GameData& d) { d.setHeartCount(6); }},
    };
    return ops;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    // The kill lands at a chosen file write, so a run repeats exactly.
    const bool pass = std::strcmp(argv[2], "pass") == 0 && argc == 4;
    FaultyVfs vfs({0, pass ? std::atol(argv[3]) : 0});
    if (!engine::SettingsStore::getInstance().open(argv[1])) return 2;
    GameData& data = *GameData::getInstance();
    if (pass) passForever(data);
    if (argc < 4 || std::strcmp(argv[2], "op") != 0) return 2;
    auto op = operations().find(argv[3]);
    if (op == operations().end()) return 2;
    op->second(data);
    _exit(0); // no destructors: only what the operation flushed may survive
}
