/*
 * Checks the audio device that plays nothing and instead notes what it was asked to play.
 * One-shots go into a list with their volumes, music is kept as a current name and volume, and
 * both are reported by name through one callback. The last test runs the device inside an engine
 * to see how long the list is kept.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace {

// Makes a new clip object on each call, so two plays of the same name are linked by the name
// alone.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 44100, std::vector<std::int16_t>(100, 0));
}

TEST(RecordingAudioDeviceTest, RecordsOneShotsInOrderWithVolumesAndReportsEach) {
    engine::RecordingAudioDevice device;
    std::vector<std::string> played;
    device.onPlay = [&](const std::string& name) { played.push_back(name); };

    device.PlayOneShot(Clip("Khoan"), 1.0f);
    // A silent play is still recorded, whereas the null clip below is neither recorded nor
    // reported: four calls leave three entries.
    device.PlayOneShot(Clip("Khoan"), 0.0f);
    device.PlayOneShot(nullptr, 1.0f);
    device.PlayOneShot(Clip("BomNo"), 0.5f);

    ASSERT_EQ(device.OneShots().size(), 3u);
    EXPECT_EQ(device.OneShots()[0].name, "Khoan");
    EXPECT_EQ(device.OneShots()[0].volume, 1.0f);
    EXPECT_EQ(device.OneShots()[1].volume, 0.0f);
    EXPECT_EQ(device.OneShots()[2].name, "BomNo");
    EXPECT_EQ(device.OneShots()[2].volume, 0.5f);
    EXPECT_EQ(played, (std::vector<std::string>{"Khoan", "Khoan", "BomNo"}));
    EXPECT_FALSE(device.MusicPlaying());

    device.ClearOneShots();
    EXPECT_TRUE(device.OneShots().empty());
}

// Nothing is heard, so the clips played are never made: only their names are noted.
TEST(RecordingAudioDeviceTest, NeverMakesTheClipsItPlays) {
    engine::RecordingAudioDevice device;
    // The function would run only if somebody read the samples, so an unmade clip at the end
    // proves that neither kind of play did.
    auto lazy = std::make_shared<engine::AudioClip>("Music", 44100, [] { return std::vector<std::int16_t>(441, 1); });
    device.PlayOneShot(lazy, 1.0f);
    device.PlayMusic(lazy, 1.0f);
    EXPECT_EQ(device.MusicName(), "Music");
    EXPECT_FALSE(device.Audible());
    EXPECT_FALSE(lazy->Made());
}

TEST(RecordingAudioDeviceTest, TracksMusicAcrossReplaceVolumeAndStop) {
    engine::RecordingAudioDevice device;
    std::vector<std::string> played;
    device.onPlay = [&](const std::string& name) { played.push_back(name); };

    device.PlayMusic(Clip("Music"), 0.6f);
    EXPECT_TRUE(device.MusicPlaying());
    EXPECT_EQ(device.MusicName(), "Music");
    EXPECT_EQ(device.MusicVolume(), 0.6f);

    // Volume 0 mutes the music without stopping it; only StopMusic ends it and clears the name.
    device.SetMusicVolume(0.0f);
    EXPECT_EQ(device.MusicVolume(), 0.0f);
    EXPECT_TRUE(device.MusicPlaying());

    device.PlayMusic(Clip("Other"), 0.3f);
    EXPECT_EQ(device.MusicName(), "Other");
    EXPECT_EQ(device.MusicVolume(), 0.3f);

    device.StopMusic();
    EXPECT_FALSE(device.MusicPlaying());
    EXPECT_EQ(device.MusicName(), "");
    EXPECT_TRUE(device.OneShots().empty());
    // Music is reported as it starts, but changing its volume or stopping it reports nothing, and
    // it never enters the one-shot list.
    EXPECT_EQ(played, (std::vector<std::string>{"Music", "Other"}));
}

// Plays one clip from its source every frame, as a long headless game does.
class EveryFrame : public engine::ComponentOf<EveryFrame> {
public:
    // The source is used without a null check, so the object must also carry an AudioSource.
    void Update() override { Object().GetComponent<engine::AudioSource>()->PlayOneShot(Clip("Khoan")); }
};

TEST(RecordingAudioDeviceTest, AGameKeepsOnlyTheFramesSoundsWhileATestKeepsTheRun) {
    struct Case {
        engine::RecordingAudioDevice::Keep keep;
        std::size_t keptAfterTenFrames;
    };
    // One sound a frame for ten frames: keeping only the current frame leaves 1 entry, keeping all
    // leaves 10.
    for (const Case c : {Case{engine::RecordingAudioDevice::Keep::ThisFrame, 1u},
                         Case{engine::RecordingAudioDevice::Keep::AllFrames, 10u}}) {
        engine::Engine engine;
        auto owned = std::make_unique<engine::RecordingAudioDevice>(c.keep);
        // Taken before ownership moves to the audio module. It stays valid because the engine
        // keeps that module until the end of the loop body.
        engine::RecordingAudioDevice& device = *owned;
        int heard = 0;
        device.onPlay = [&](const std::string&) { ++heard; };
        engine.AddModule(std::make_unique<engine::AudioModule>(std::move(owned)));
        engine::GameObject* player = engine.CreateObject("player");
        player->AddComponent<engine::AudioSource>();
        player->AddComponent<EveryFrame>();
        for (int frame = 0; frame < 10; ++frame) engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(device.OneShots().size(), c.keptAfterTenFrames);
        EXPECT_EQ(heard, 10) << "every sound is still reported as it starts";
    }
}

}  // namespace
