#include "platform/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(100, 0);
    return clip;
}

TEST(RecordingAudioDeviceTest, RecordsOneShotsInOrderWithVolumesAndReportsEach) {
    engine::RecordingAudioDevice device;
    std::vector<std::string> played;
    device.onPlay = [&](const std::string& name) { played.push_back(name); };

    device.PlayOneShot(Clip("Khoan"), 1.0f);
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

TEST(RecordingAudioDeviceTest, TracksMusicAcrossReplaceVolumeAndStop) {
    engine::RecordingAudioDevice device;
    std::vector<std::string> played;
    device.onPlay = [&](const std::string& name) { played.push_back(name); };

    device.PlayMusic(Clip("Music"), 0.6f);
    EXPECT_TRUE(device.MusicPlaying());
    EXPECT_EQ(device.MusicName(), "Music");
    EXPECT_EQ(device.MusicVolume(), 0.6f);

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
    EXPECT_EQ(played, (std::vector<std::string>{"Music", "Other"}));
}

}  // namespace
