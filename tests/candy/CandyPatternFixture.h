/*
 * Runs special candies on a complete board and measures when their blasts reach each cell. A test
 * builds the board from level text, places its candies, fills the remaining cells with probes and
 * sets off a hit. runAndTimeHits then steps the game and notes the first hit of each probe by
 * cell, and expectHits compares that map with the expected times. Sounds go to a recording audio
 * engine, so a test can also count which files were played. SetUp creates the settings store and
 * the audio engine afresh, and TearDown drops them together with the probes and the view.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFixture.h"
#include "board/Cell.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/SettingsStore.h"
#include "pro/SoundManager.h"

using Pos = std::pair<int, int>;

// A board of one level shown by a recording view, sounds going to a recording audio engine, and a
// clock that notes when each probe is first hit.
class SpecialCandyTest : public BoardFixture {
protected:
    // The process id in the file name keeps test programs running at the same time from sharing
    // one settings database. A file left under the same name is deleted first, so that no settings
    // of an earlier run are read.
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped()) return;
        store =
            std::filesystem::temp_directory_path() / ("gs_specials_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(store);
        // A failed assertion leaves SetUp here, before the recording engine is installed, and the
        // test body is then not run.
        ASSERT_TRUE(engine::SettingsStore::getInstance().open(store.string()));
        engine::AudioEngine::setInstance(
            std::make_unique<engine::NullAudioEngine>(engine::NullAudioEngine::Recording::On));
        pro::SoundManager::init(0, nullptr, kSoundCount, kSounds);
    }
    void TearDown() override {
        BoardFixture::TearDown();
        // Cases of one test run one after another on a fresh board.
        probes.clear();
        // The view belongs to the board that the base class has just torn down, so the pointer
        // must not outlive it. It is set again by the next buildMapBoard.
        view = nullptr;
        // Dropping the engine also drops its recorded calls, so the counts of one case do not
        // carry over into the next.
        engine::AudioEngine::setInstance(nullptr);
        std::filesystem::remove(store);
    }

    // A full board (holes where asked) of a level with these goals, shown and settled.
    void buildBoardWith(std::initializer_list<std::pair<int, int>> goals, std::set<Pos> holes = {}) {
        buildMapBoard(goals, [&](int r, int c) { return holes.count({r, c}) ? 0 : 1; });
    }
    // The same with the map words from map (1 for a plain cell).
    void buildMapBoard(std::initializer_list<std::pair<int, int>> goals,
                       const std::function<long long(int, int)>& map) {
        // The order matters: the level has to be loaded before its layer and board are made, and
        // view can only be taken once makeLayer has set layer. The single step at the end runs one
        // frame before the test acts.
        LevelText text;
        text.targets = LevelText::targetList(goals);
        text.boards = "\"boards\": [" + boardJson(map, [](int, int) { return 255; }) + "]";
        loadLevelText(text.str());
        makeLayer();
        view = layer;
        buildBoard();
        step();
    }

    // A probe on every existing empty cell: blue unless the test recolours it.
    void fillWithProbes(CandyColor color = CandyColor::Blue) {
        // Occupied cells are left alone, so a test places its special candies first and calls this
        // afterwards. Holes have no cell to fill and are skipped too.
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                if (board->getCell(r, c)->info.exists && !board->getCandy(r, c))
                    placeProbe(r, c, kindOf(CandyType::Timebomb, color));
    }
    // Looks a probe up by its present row and column, so one that has moved is found at its new
    // cell. Destroyed probes can still be listed and are passed over; without a live probe in the
    // cell the result is null.
    ProbeCandy* probeAt(int r, int c) {
        for (ProbeCandy* p : probes)
            if (p->row == r && p->col == c && !p->destroyed) return p;
        return nullptr;
    }

    // Steps for seconds, noting the time of each probe's first hit.
    std::map<Pos, float> runAndTimeHits(float seconds) {
        std::map<Pos, float> at;
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.33 s is 19.8 frames and
        // runs 20, not 19.
        const int frames = int(seconds * 60.0f + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            step();
            // Times count from the start of this call, and a probe that was already hit before it
            // is noted at the first frame. The key is the cell where the probe is now, so a hit
            // probe that moves later gets a second entry under its new cell.
            for (ProbeCandy* p : probes)
                if (p->hits > 0 && !at.count({p->row, p->col})) at[{p->row, p->col}] = float(f) * kFrame;
        }
        return at;
    }
    // Every cell of expected was hit at its time (within the frame that passes it), and nothing else.
    static void expectHits(const std::map<Pos, float>& at, const std::map<Pos, float>& expected) {
        for (const auto& [pos, time] : expected) {
            SCOPED_TRACE(testing::Message() << "cell " << pos.first << "," << pos.second);
            auto it = at.find(pos);
            // A missing cell ends the whole comparison, because the iterator could not be read in
            // the checks below.
            ASSERT_NE(it, at.end()) << "not hit";
            // A hit is seen only at the end of a frame, so it may come late but not early. For an
            // expected 0.33 s at 60 frames a second, frames 20 (0.333 s) and 21 (0.35 s) pass,
            // while frame 22 (0.367 s) is too late.
            EXPECT_GE(it->second, time - 1e-4f);
            EXPECT_LE(it->second, time + 2 * kFrame);
        }
        // The second pass goes the other way and catches cells that were hit although the test did
        // not expect them.
        for (const auto& [pos, time] : at)
            EXPECT_TRUE(expected.count(pos))
                << "cell " << pos.first << "," << pos.second << " hit at " << time;
    }

    // The cast is unchecked and holds only while the engine installed by SetUp is in place, that
    // is, until TearDown.
    engine::NullAudioEngine& audio() {
        return static_cast<engine::NullAudioEngine&>(engine::AudioEngine::getInstance());
    }
    // The name has to be spelled as in kSounds, since calls are counted by file and not by sound
    // number.
    int played(const char* file) { return audio().countCalls(engine::AudioOp::PlayEffect, file); }

    static constexpr int kSoundCount = 47;
    // A sound's number is its position in this table, so entries must keep their order; number 1
    // is the block breaking. The short names hold the places of the other numbers. A list shorter
    // than kSoundCount would still compile and leave null names at its end.
    static inline const char* kSounds[kSoundCount] = {"music/Break-BigStar.mp3",
                                                      "music/Break-Block.mp3",
                                                      "music/Break-Bomb.mp3",
                                                      "s3",
                                                      "s4",
                                                      "s5",
                                                      "s6",
                                                      "music/Break-FindTile.mp3",
                                                      "s8",
                                                      "s9",
                                                      "s10",
                                                      "s11",
                                                      "s12",
                                                      "music/Break-Line.mp3",
                                                      "music/Break-Line3.mp3",
                                                      "s15",
                                                      "s16",
                                                      "s17",
                                                      "s18",
                                                      "s19",
                                                      "s20",
                                                      "music/Break-Star.mp3",
                                                      "s22",
                                                      "s23",
                                                      "music/Change-Item.mp3",
                                                      "music/Change-Star.mp3",
                                                      "s26",
                                                      "music/EndMove-Block.mp3",
                                                      "music/Fly.mp3",
                                                      "s29",
                                                      "s30",
                                                      "s31",
                                                      "s32",
                                                      "s33",
                                                      "s34",
                                                      "s35",
                                                      "s36",
                                                      "s37",
                                                      "s38",
                                                      "s39",
                                                      "s40",
                                                      "s41",
                                                      "s42",
                                                      "s43",
                                                      "s44",
                                                      "s45",
                                                      "music/Mission-Get.mp3"};

    static constexpr float kLine = 0.3283582f;

    // Null until buildMapBoard has run, so a test must build its board before reading what the
    // view recorded.
    RecordingView* view = nullptr;
    std::filesystem::path store;
};
