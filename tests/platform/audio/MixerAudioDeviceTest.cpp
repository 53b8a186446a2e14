/*
 * Plays clips through a real SDL_mixer device and checks the result by asking SDL_mixer which
 * channels are playing and how loud. The fixture opens a device for each test, on SDL's dummy
 * driver unless the environment names another. Playback runs in real time, so the tests wait with
 * short delays and use clips long enough to outlast them.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/Synth.h"

namespace {

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    // The last argument of 0 keeps a driver already chosen in the environment. The variable must
    // be set before the device opens, since SDL reads it then.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        device = engine::MixerAudioDevice::Create();
        if (!device) GTEST_SKIP() << "no audio output could be opened";
    }
    std::unique_ptr<engine::MixerAudioDevice> device;
};

/// Mixer volumes of the channels playing now, in channel order.
std::vector<int> PlayingVolumes() {
    std::vector<int> volumes;
    for (int channel = 0; channel < engine::MixerAudioDevice::kChannels; ++channel)
        if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    return volumes;
}

TEST_F(MixerAudioDeviceTest, PlaysOverlappingOneShotsAndConvertsEachClipOnce) {
    auto blip = engine::synth::ToClip("Blip", engine::synth::Tone({.seconds = 0.05f}));
    auto empty = std::make_shared<engine::AudioClip>();
    auto halfRate = std::make_shared<engine::AudioClip>("Half", 22050, std::vector<std::int16_t>(2205, 1000));

    // More plays than channels: the oldest are cut, none crash.
    for (int i = 0; i < 2 * engine::MixerAudioDevice::kChannels; ++i) device->PlayOneShot(blip, i % 2 ? 1.0f : 0.25f);
    device->PlayOneShot(halfRate, 2.0f);
    device->PlayOneShot(empty, 1.0f);
    device->PlayOneShot(nullptr, 1.0f);
    // A clip made on first read is made by the play that needs its samples.
    auto lazy = std::make_shared<engine::AudioClip>("Lazy", 44100, [] { return std::vector<std::int16_t>(441, 500); });
    EXPECT_TRUE(device->Audible());
    device->PlayOneShot(lazy, 1.0f);
    EXPECT_TRUE(lazy->Made());
    SDL_Delay(60);
    // Blip, half rate, empty and lazy make four: repeated plays add no entry, nor does the null
    // clip.
    EXPECT_EQ(device->CachedClipCount(), 4u);

    auto held = engine::synth::ToClip("Held", engine::synth::Tone({.seconds = 2.0f}));
    // Silences the leftovers, so that only the two held plays are counted.
    Mix_HaltChannel(-1);
    device->PlayOneShot(held, 0.25f);
    device->PlayOneShot(held, 1.0f);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME}));
}

TEST_F(MixerAudioDeviceTest, MusicReplacesChangesVolumeAndStops) {
    auto first = engine::synth::ToClip("Music", engine::synth::Tone({.seconds = 0.02f, .startHz = 110.0f}));
    auto second = engine::synth::ToClip("Other", engine::synth::Tone({.seconds = 0.03f, .startHz = 220.0f}));
    device->SetMusicVolume(0.5f);
    device->PlayMusic(first, 0.6f);
    SDL_Delay(50);
    // Still playing after more than twice its length: it loops.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{77});
    device->SetMusicVolume(0.0f);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
    device->PlayMusic(second, -1.0f);
    device->PlayOneShot(engine::synth::ToClip("Held", engine::synth::Tone({.seconds = 2.0f})), 1.0f);
    SDL_Delay(50);
    EXPECT_EQ(PlayingVolumes().size(), 2u);
    device->StopMusic();
    EXPECT_EQ(PlayingVolumes().size(), 1u);
    device->StopMusic();
    device->PlayMusic(second, 1.0f);
    // An empty clip still replaces the music, leaving only the held one-shot playing.
    device->PlayMusic(std::make_shared<engine::AudioClip>(), 1.0f);
    EXPECT_EQ(PlayingVolumes().size(), 1u);
    EXPECT_EQ(device->CachedClipCount(), 4u);
}

TEST_F(MixerAudioDeviceTest, OnlyOneDeviceAtATimeAndItReopensAfterClosing) {
    EXPECT_EQ(engine::MixerAudioDevice::Create(), nullptr);
    // The first device must be gone before another can open.
    device.reset();
    device = engine::MixerAudioDevice::Create();
    EXPECT_NE(device, nullptr);
}

}  // namespace
