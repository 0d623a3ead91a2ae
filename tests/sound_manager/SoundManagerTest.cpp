/*
 * Checks the sound manager against a silent audio engine that records each call, and a settings
 * store in a temporary file. The manager, the store, the engine and the director are reached as
 * shared instances or static functions, so the fixture sets up the store and the engine before
 * each test and cleans up after it. A test writes any stored settings first, then calls init(),
 * which reads them, and last looks at the engine's state or its recorded calls.
 */
#include "pro/SoundManager.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::AudioOp;
using pro::SoundManager;

namespace {

const char* kMusic[] = {"music/Bgm1.ogg", "music/Bgm2.ogg"};
// The counts passed in init() must match the lengths of these two tables; valid effect numbers
// here are 0 to 2.
const char* kSounds[] = {"music/Break-BigStar.mp3", "music/Break-Block.mp3", "music/Click-Button.mp3"};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("gs_sound_" + std::to_string(::getpid()) + ".db");
        // A file left behind by an earlier process with the same id would bring its settings
        // along, and the tests of the defaults need an empty store.
        std::filesystem::remove(path);
        ASSERT_TRUE(engine::SettingsStore::getInstance().open(path.string()));
        engine::AudioEngine::setInstance(
            std::make_unique<engine::NullAudioEngine>(engine::NullAudioEngine::Recording::On));
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::AudioEngine::setInstance(nullptr);
        std::filesystem::remove(path);
    }
    // The cast is unchecked and holds only while the engine installed by SetUp is in place.
    engine::NullAudioEngine& audio() {
        return static_cast<engine::NullAudioEngine&>(engine::AudioEngine::getInstance());
    }
    // Not part of SetUp, because some tests must store settings before the manager reads them.
    void init() { SoundManager::init(2, kMusic, 3, kSounds); }

    std::filesystem::path path;
};

} // namespace

TEST_F(SoundManagerTest, DefaultsApplyAndOutOfRangeEffectsPlayNothing) {
    init();
    EXPECT_TRUE(SoundManager::isBgMusicOn());
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);

    // 3 is the first number past the table's end. The count of one PlayEffect below shows that
    // none of these reached the engine.
    for (int n : {3, -1, 47})
        EXPECT_EQ(SoundManager::playEffectSound(n), SoundManager::kNoSound) << n;
    EXPECT_NE(SoundManager::playEffectSound(2), SoundManager::kNoSound);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect), 1);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect, "music/Click-Button.mp3"), 1);
    EXPECT_FALSE(audio().getCalls().back().loop) << "an effect plays once, it does not loop";
}

TEST_F(SoundManagerTest, StoredVolumesApplyAtLaunch) {
    auto& store = engine::SettingsStore::getInstance();
    // The two values differ from each other and from the default 0.7, so swapped or ignored keys
    // would be noticed.
    store.setFloatForKey("bgMusicVolume", 0.25f);
    store.setFloatForKey("effectsVolume", 0.4f);
    init();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.4f);
}

TEST_F(SoundManagerTest, SwitchedOffMusicStartsPausedAndStaysPausedUntilSwitchedOn) {
    auto& store = engine::SettingsStore::getInstance();
    store.setBoolForKey("bgMusicOn", false);
    store.setBoolForKey("effectsOn", false);
    init();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::playEffectSound(0), SoundManager::kNoSound);

    // While music is off the track is still handed to the engine but kept paused, so that
    // switching on can resume it. Resuming alone must not override the switch.
    SoundManager::playBgMusic(0);
    EXPECT_EQ(audio().getMusicFile(), "music/Bgm1.ogg");
    EXPECT_FALSE(audio().isMusicPlaying());
    SoundManager::resumeBgMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.7f);
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(store.getBoolForKey("bgMusicOn", false));
    EXPECT_EQ(audio().countCalls(AudioOp::PlayMusic), 1); // same track, resumed not restarted
}

TEST_F(SoundManagerTest, TogglesPersistAndEffectsOffStopsPlayingSounds) {
    init();
    SoundManager::playBgMusic(1);
    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(audio().isMusicPlaying());
    SoundManager::toggleEffectsOn();
    EXPECT_EQ(audio().countCalls(AudioOp::StopAllEffects), 1);

    // Volumes are clamped to the range 0 to 1: 1.5 becomes 1 and -2 becomes 0.
    SoundManager::setBgMusicVolume(1.5f);
    SoundManager::setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), 0.0f);
    SoundManager::saveSettings();

    // Reads the settings back from the store, so the checks below see what was saved.
    SoundManager::readSettings();
    EXPECT_FALSE(SoundManager::isBgMusicOn());
    EXPECT_FALSE(SoundManager::isEffectsOn());
    EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), 1.0f);
}

TEST_F(SoundManagerTest, PreloadsEveryFileInTableOrder) {
    init();
    // Drops what init() recorded, so that index 0 is the first preload. Two music files come
    // first, then three effects; entries 1 and 2 are the boundary between them.
    audio().clearCalls();
    SoundManager::preloadSounds();
    const auto& calls = audio().getCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].file, "music/Bgm1.ogg");
    EXPECT_EQ(calls[1].op, AudioOp::PreloadMusic);
    EXPECT_EQ(calls[2].op, AudioOp::PreloadEffect);
    EXPECT_EQ(calls[4].file, "music/Click-Button.mp3");
}

TEST_F(SoundManagerTest, DelayedSoundPlaysAfterItsDelayUnlessTheNodeLeavesFirst) {
    init();
    auto& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    engine::Node* kept = engine::Node::create();
    engine::Node* removed = engine::Node::create();
    director.getRunningScene()->addChild(kept);
    director.getRunningScene()->addChild(removed);

    SoundManager::playEffectSoundDelay(0, 0.5f, kept);
    SoundManager::playEffectSoundDelay(1, 0.5f, removed);
    // With a delay but no node to carry it, nothing is played; with a delay of zero, as at the
    // end, the sound plays at once and needs no node.
    SoundManager::playEffectSoundDelay(2, 0.5f, nullptr);
    // One frame passes before the removal, so the delay is already running when its node leaves.
    // The 40 frames after it bring the total to 41 / 60, about 0.68 s, past the 0.5 s delay.
    director.step(1.0f / 60);
    removed->removeFromParent();
    for (int i = 0; i < 40; ++i)
        director.step(1.0f / 60);

    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect, kSounds[0]), 1);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect, kSounds[1]), 0);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect, kSounds[2]), 0);

    SoundManager::playEffectSoundDelay(2, 0.0f, nullptr);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect, kSounds[2]), 1);
}
