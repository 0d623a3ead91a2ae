/*
 * Runs the SDL player on real encoded files without needing a sound card, and holds it against the
 * null player on the state both keep. SoundFiles writes the tones and points the shared search
 * path at them, so it has to exist before a player is asked for a file by its bare name.
 * openPlayer chooses the SDL driver through the environment and then creates the player; on the
 * disk driver the mixed sound lands in a file that outputBecomesAudible polls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine_audio/ToneFiles.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"

using namespace std::chrono_literals;
using engine::AudioEngine;
using engine::NullAudioEngine;
using engine::SdlAudioEngine;

namespace {

// Sound files made once per test in a temporary asset folder.
class SoundFiles {
public:
    // broken.ogg can be found but not decoded, which makes it a different failure from a file that
    // is missing.
    SoundFiles() {
        writeOggTone(dir.path() + "tone.ogg", 1.0f);
        writeMp3Tone(dir.path() + "tone.mp3", 1.0f);
        std::ofstream(dir.path() + "broken.ogg") << "this is not an ogg stream, only text";
        engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    }
    // The search paths live in a singleton that outlasts this object, so they are emptied here,
    // while dir still exists.
    ~SoundFiles() { engine::FileUtils::getInstance().setSearchPaths({}); }

    TempDir dir;
};

// A player on SDL's disk driver, which writes what it mixes to a raw file we can inspect
// (or on the silent dummy driver when no output file is given).
std::unique_ptr<SdlAudioEngine> openPlayer(const std::string& outputFile = "") {
    // SDL reads these variables when it opens its audio, so they must be set before create(). The
    // final 1 overwrites whatever an earlier test left there.
    setenv("SDL_AUDIODRIVER", outputFile.empty() ? "dummy" : "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
    return SdlAudioEngine::create();
}

// Waits (bounded) until the mixer has written a clearly audible 16-bit sample.
bool outputBecomesAudible(const std::string& file) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        // The mixer is still writing, so the file is opened and read whole on each round. While it
        // does not exist yet, the read gives no bytes and the loop simply waits.
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // The bytes are read as 16-bit integers in the machine's own order. Halving the size drops
        // a half-written last sample: 5 bytes give 2 samples.
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
        for (size_t i = 0; i < bytes.size() / 2; ++i)
            if (std::abs(samples[i]) > 2000) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

} // namespace

TEST(SdlAudioEngineTest, DecodesAndMixesRealOggAndMp3AsMusicAndEffects) {
    SoundFiles files;
    struct Case {
        std::string file;
        bool music;
    };
    const std::vector<Case> cases = {
        {"tone.ogg", true}, {"tone.mp3", true}, {"tone.ogg", false}, {"tone.mp3", false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file + (c.music ? " as music" : " as effect"));
        // A separate output file and player for each case, so sound left from the case before
        // cannot make this one pass.
        const std::string output = files.dir.path() + "out" + std::to_string(i) + ".raw";
        std::unique_ptr<SdlAudioEngine> player = openPlayer(output);
        ASSERT_NE(player, nullptr);
        if (c.music) {
            EXPECT_TRUE(player->preloadMusic(c.file));
            player->playMusic(c.file);
            EXPECT_TRUE(player->isMusicPlaying());
        } else {
            EXPECT_TRUE(player->preloadEffect(c.file));
            // Looped, so that the one-second tone cannot run out before the checks below.
            const int id = player->playEffect(c.file, true);
            EXPECT_NE(id, AudioEngine::kInvalidEffect);
            EXPECT_TRUE(player->isEffectPlaying(id));
        }
        EXPECT_TRUE(outputBecomesAudible(output));
    }
}

TEST(SdlAudioEngineTest, MissingAndBrokenFilesAreLoggedOnceAndSkipped) {
    SoundFiles files;
    std::unique_ptr<SdlAudioEngine> player = openPlayer();
    ASSERT_NE(player, nullptr);
    LogCapture log;

    EXPECT_FALSE(player->preloadMusic("missing.ogg"));
    player->playMusic("missing.ogg");
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_FALSE(player->preloadEffect("broken.ogg"));
    EXPECT_EQ(player->playEffect("broken.ogg"), AudioEngine::kInvalidEffect);
    // Asked for twice on purpose: both plays must fail, yet missingLines below has to come out as
    // 1.
    EXPECT_EQ(player->playEffect("missing.mp3"), AudioEngine::kInvalidEffect);
    EXPECT_EQ(player->playEffect("missing.mp3"), AudioEngine::kInvalidEffect);

    int missingLines = 0;
    for (const std::string& line : log.lines)
        missingLines += line.find("audio: skipping missing.mp3") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
    EXPECT_TRUE(log.contains("audio: skipping broken.ogg"));
    EXPECT_TRUE(log.contains("audio: skipping missing.ogg"));

    // The player goes on with the files that are there.
    player->playMusic("tone.ogg");
    EXPECT_TRUE(player->isMusicPlaying());
    EXPECT_NE(player->playEffect("tone.mp3"), AudioEngine::kInvalidEffect);
    // A music file that cannot be played still ends the music before it: tone.ogg was playing, and
    // now nothing is.
    player->playMusic("missing.ogg");
    EXPECT_FALSE(player->isMusicPlaying());
}

TEST(SdlAudioEngineTest, StoppingAnOldIdLeavesTheEffectNowOnItsChannelPlaying) {
    SoundFiles files;
    std::unique_ptr<SdlAudioEngine> player = openPlayer();
    ASSERT_NE(player, nullptr);

    const int first = player->playEffect("tone.mp3", true);
    player->stopEffect(first);
    EXPECT_FALSE(player->isEffectPlaying(first));
    const int second = player->playEffect("tone.mp3", true); // takes the channel first had
    // first is an old id by now. Stopping has to go by the id and not by the channel alone, or
    // this call would silence second.
    player->stopEffect(first);
    EXPECT_TRUE(player->isEffectPlaying(second));

    const int third = player->playEffect("tone.ogg", true);
    player->stopAllEffects();
    EXPECT_FALSE(player->isEffectPlaying(second));
    EXPECT_FALSE(player->isEffectPlaying(third));
}

// The real player and its null twin keep the same music state and volumes.
class AudioEngineContractTest : public testing::TestWithParam<bool> {
protected:
    // The parameter picks the player: true for SDL on the dummy driver, false for the null one. A
    // failed ASSERT here keeps the test body from running with a null player.
    void SetUp() override {
        if (GetParam()) {
            player = openPlayer();
            ASSERT_NE(player, nullptr);
        } else {
            player = std::make_unique<NullAudioEngine>();
        }
    }

    // Declared before player, so it is built first and destroyed last: the player is gone before
    // the search paths are emptied.
    SoundFiles files;
    std::unique_ptr<AudioEngine> player;
};

TEST_P(AudioEngineContractTest, MusicPausesResumesAndSurvivesTheBackground) {
    // Each step pairs a call with what isMusicPlaying must say right after it. The steps build on
    // each other, so their order is part of the test.
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[&] { player->playMusic("tone.ogg"); }, true},
        {[&] { player->pauseAll(); }, false},
        {[&] { player->resumeAll(); }, true},
        {[&] { player->pauseMusic(); }, false},
        // Music the game paused stays paused when the application comes back.
        {[&] { player->pauseAll(); }, false},
        {[&] { player->resumeAll(); }, false},
        {[&] { player->resumeMusic(); }, true},
        {[&] { player->playMusic("tone.mp3"); }, true},
        {[&] { player->stopMusic(); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(player->isMusicPlaying(), steps[i].second) << "after step " << i;
    }
}

TEST_P(AudioEngineContractTest, VolumesAreClampedToZeroToOne) {
    // Pairs of the volume asked for and the volume kept: 1.5 comes back as 1 and -0.2 as 0.
    const std::vector<std::pair<float, float>> cases = {
        {0.7f, 0.7f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [asked, kept] : cases) {
        player->setMusicVolume(asked);
        player->setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(player->getMusicVolume(), kept) << asked;
        EXPECT_FLOAT_EQ(player->getEffectsVolume(), kept) << asked;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, AudioEngineContractTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sdl" : "Null"; });

// No sound device (ALSA given a configuration without one): the game says so in one line of its
// own, and the sound library's own error printing stays quiet.
TEST(SdlAudioEngineTest, NoSoundDeviceIsOneLineOfOurs) {
    const TempDir dir;
    // The unnamed stream closes at the end of this statement, so the configuration is complete on
    // disk before ALSA reads it.
    std::ofstream(dir.path() + "asound.conf") << "# no cards, no default device\n";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", (dir.path() + "asound.conf").c_str(), 1);
    // The capture redirects the stderr descriptor itself, so what a C library prints directly is
    // caught along with our own line.
    testing::internal::CaptureStderr();
    const std::unique_ptr<SdlAudioEngine> player = SdlAudioEngine::create();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(player, nullptr);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the output begins with this text.
    EXPECT_EQ(printed.rfind("audio: no sound device could be opened (", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}
