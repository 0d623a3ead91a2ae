/*
 * Tests the process-wide audio player slot and the player that makes no sound. The first test
 * installs a player, checks that it is the one handed out, then puts a null player back. The
 * second drives two local players, one without and one with recording, and reads the record back
 * by index, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioOp;
using engine::NullAudioEngine;

TEST(AudioEngineTest, CurrentPlayerIsTheNullOneUntilAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(&AudioEngine::getInstance()), nullptr);

    auto installed = std::make_unique<NullAudioEngine>();
    // Taken before the move, because installed is empty once setInstance has received it.
    NullAudioEngine* player = installed.get();
    AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(&AudioEngine::getInstance(), player);

    // Passing null brings back a null player instead of leaving the slot empty, so getInstance can
    // still return a reference.
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(&AudioEngine::getInstance(), player);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(&AudioEngine::getInstance()), nullptr);
}

TEST(NullAudioEngineTest, RecordsEveryCallInOrderOnlyWhenAskedTo) {
    NullAudioEngine silent;
    silent.playEffect("music/Swap.mp3");
    silent.playMusic("music/Bgm1.ogg");
    EXPECT_TRUE(silent.getCalls().empty()) << "the game's own silent player keeps no record";
    EXPECT_EQ(silent.getMusicFile(), "music/Bgm1.ogg");

    NullAudioEngine player(NullAudioEngine::Recording::On);
    player.preloadEffect("music/Click-Button.mp3");
    player.setEffectsVolume(0.5f);
    const int first = player.playEffect("music/Click-Button.mp3");
    const int second = player.playEffect("music/Swap.mp3", true);
    player.stopEffect(first);
    player.playMusic("music/Bgm1.ogg");
    player.pauseMusic();

    EXPECT_NE(first, AudioEngine::kInvalidEffect);
    EXPECT_NE(first, second);
    EXPECT_EQ(player.countCalls(AudioOp::PlayEffect), 2);
    EXPECT_EQ(player.countCalls(AudioOp::PlayEffect, "music/Click-Button.mp3"), 1);
    EXPECT_EQ(player.getMusicFile(), "music/Bgm1.ogg");
    EXPECT_FALSE(player.isMusicPlaying());

    const std::vector<AudioCall>& calls = player.getCalls();
    // One entry per call, setters included: preload 0, volume 1, plays 2 and 3, stop 4, music 5,
    // pause 6. ASSERT ends the test on a wrong size, since the lines below index into the record.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].op, AudioOp::PreloadEffect);
    EXPECT_EQ(calls[2].volume, 0.5f); // the effect was asked to play at the volume set before
    EXPECT_EQ(calls[3].id, second);
    EXPECT_TRUE(calls[3].loop);
    EXPECT_EQ(calls[4].op, AudioOp::StopEffect);
    EXPECT_EQ(calls[4].id, first);
    EXPECT_EQ(calls[6].op, AudioOp::PauseMusic);

    player.clearCalls();
    EXPECT_TRUE(player.getCalls().empty());
}
