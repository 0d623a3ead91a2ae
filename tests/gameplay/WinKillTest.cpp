// A win is never lost: a game process SIGKILLed at random moments between the moment a level's
// goals are met and the map keeps the level passed, with the score and stars of that moment, and
// every coin it had shown paid exactly once; a later replay pays no first-win gold again.
//
// Each game runs in a forked child on its own store file on disk and kills itself after a frame
// drawn at random; a control child plays the same seeded game to the end and reports, frame by
// frame, what the store held. Play is fixed by the seed, so the killed store must equal the
// control's at the kill's frame.
#include "GamePlayFixture.h"

#include <csignal>
#include <random>
#include <sys/wait.h>

namespace {

using namespace fixture;

// What the store holds after a frame, and where the game is.
struct Snapshot {
    int topLevel = 0;
    int score = 0;
    int stars = 0;
    int gold = 0;
    bool goalsMet = false;
    bool onMap = false;
};

constexpr int kKills = 200;
constexpr int kParallel = 8;
constexpr int kMaxFrames = 60 * 60;
constexpr int kNoMap = 3;

class WinKillTest : public GamePlayFixture {
protected:
    // Plays level 1 by the autoplay player from a fresh store at dbPath and, once the win dialog
    // opens, takes its way back to the map. After every frame onFrame is told the store's state;
    // it returns false to stop.
    template <typename Fn> void playToMap(const std::string& dbPath, Fn onFrame) {
        engine::SettingsStore::getInstance().open(dbPath);
        delete GameData::getInstance();
        startSeededAutoplay();
        openLevel();
        for (int frame = 1; frame <= kMaxFrames; ++frame) {
            step();
            engine::Scene* running = director().getRunningScene();
            const bool onMap = running && running->getDisplayName() == "LevelSelectScene";
            if (!onMap) {
                GamePlayScene* scene = GamePlayScene::fromScene(running);
                if (scene && scene->getOpenFlow() == LevelFlow::Win) scene->answerFlow(FlowAnswer::Map);
            }
            GameData& d = progress();
            const Snapshot s{d.topLevel,       d.getLevelMaxScore(1),           d.getLevelStar(1),
                             d.getTotalGold(), level() && level()->isSuccess(), onMap};
            if (!onFrame(frame, s)) return;
        }
    }

    std::string dbFile(int kill) const { return (data / ("kill" + std::to_string(kill) + ".db")).string(); }
};

TEST_F(WinKillTest, AKillAtAnyMomentAfterTheGoalsAreMetKeepsTheWinAndPaysEachCoinOnce) {
    writeLevel(fixtureLevel(9, 3));
    // The control game, frame by frame, through a pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t control = fork();
    if (control == 0) {
        close(fds[0]);
        playToMap(":memory:", [&](int, const Snapshot& s) {
            if (write(fds[1], &s, sizeof s) != sizeof s) _exit(1);
            return !s.onMap;
        });
        _exit(0);
    }
    close(fds[1]);
    std::vector<Snapshot> frames{Snapshot{}};
    for (Snapshot s; read(fds[0], &s, sizeof s) == sizeof s;)
        frames.push_back(s);
    close(fds[0]);
    int status = 0;
    waitpid(control, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(frames.back().onMap) << "the control game reached the map";
    int first = 1;
    while (!frames[size_t(first)].goalsMet)
        ++first;
    const int last = int(frames.size()) - 1;
    const Snapshot& won = frames[size_t(first)];
    const Snapshot& end = frames.back();
    std::printf("goals met at frame %d, the map at frame %d; gold %d at the win, %d at the map\n", first,
                last, won.gold, end.gold);
    // What the moment of the win stores, and what the bonus phase adds to it.
    EXPECT_EQ(won.topLevel, 2);
    EXPECT_GT(won.score, 0);
    EXPECT_GE(won.gold, 250 + WinRecorder::kFirstWinGold);
    EXPECT_GT(end.gold, won.gold) << "the bonus coins";
    EXPECT_GT(end.score, won.score) << "the bonus points";

    // The kills, kParallel at a time, at frames drawn from a fixed seed.
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> moment(first, last);
    std::vector<int> killFrames(kKills);
    for (int& k : killFrames)
        k = moment(random);
    for (int base = 0; base < kKills; base += kParallel) {
        std::vector<pid_t> children;
        for (int i = base; i < std::min(kKills, base + kParallel); ++i) {
            const int killAt = killFrames[size_t(i)];
            const pid_t pid = fork();
            if (pid == 0) {
                playToMap(dbFile(i), [killAt](int frame, const Snapshot&) {
                    if (frame == killAt) kill(getpid(), SIGKILL);
                    return true;
                });
                _exit(kNoMap);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
    }

    // Each store: the level passed, and exactly what the control game held at that frame.
    int midBonus = 0;
    for (int i = 0; i < kKills; ++i) {
        const int k = killFrames[size_t(i)];
        SCOPED_TRACE("kill " + std::to_string(i) + " at frame " + std::to_string(k));
        ASSERT_TRUE(engine::SettingsStore::getInstance().open(dbFile(i)));
        delete GameData::getInstance();
        GameData& d = progress();
        const Snapshot& expected = frames[size_t(k)];
        EXPECT_EQ(d.topLevel, 2);
        EXPECT_EQ(d.getLevelMaxScore(1), expected.score);
        EXPECT_EQ(d.getLevelStar(1), expected.stars);
        EXPECT_EQ(d.getTotalGold(), expected.gold);
        midBonus += expected.gold > won.gold && expected.gold < end.gold;
    }
    std::printf("%d kills, %d of them with part of the bonus coins paid\n", kKills, midBonus);
    EXPECT_GT(midBonus, 0);

    // A restart replays the level: a replay earns no first-win gold and no coins, only its own
    // three-star gold.
    for (int i : {0, kKills - 1}) {
        const int paid = frames[size_t(killFrames[size_t(i)])].gold;
        playToMap(dbFile(i), [](int, const Snapshot& s) { return !s.onMap; });
        EXPECT_EQ(progress().getTotalGold(),
                  paid + (level() && level()->getStar() == 3 ? GameData::kThreeStarGold : 0));
    }
}

} // namespace
