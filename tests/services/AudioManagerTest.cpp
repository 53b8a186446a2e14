/*
 * Plays clips by name through a real engine whose audio device only records, then checks what
 * reached that device and the preference store. The fixture registers the audio and in-memory
 * preferences modules, and Start() builds a scene's manager on top of them. Because the engine and
 * its store last for a whole test, calling Start() twice stands for moving to another scene with
 * the volumes already saved. Volumes are read back from three places: the manager, the store and
 * the device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/storage/PrefsModule.h"
#include "services/AudioManager.h"

namespace {

using game::AudioManager;

std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
    return std::make_shared<engine::AudioClip>(name, 44100, std::vector<std::int16_t>(441, 0));
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        auto recorder = std::make_unique<engine::RecordingAudioDevice>();
        // The raw pointer has to be taken before the move below hands the recorder to the audio
        // module. From then on it is borrowed and valid only while the engine lives.
        device = recorder.get();
        engine.AddModule(std::make_unique<engine::AudioModule>(std::move(recorder)));
        store = &engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()))->Store();
    }

    /// A manager with the scene's defaults (music 0.6, effects 0.8), started.
    AudioManager* Start() {
        engine::GameObject* object = engine.CreateObject("AudioManager");
        // The object stays inactive until its clips, sources and defaults are set, so activation
        // and the frame after it find the manager fully wired.
        object->SetActive(false);
        auto* manager = object->AddComponent<AudioManager>();
        manager->audioClips = {Clip("clickbutton"), Clip("BomNo")};
        manager->audioSource = object->AddComponent<engine::AudioSource>();
        auto* music = engine.CreateObject("Music", object)->AddComponent<engine::AudioSource>();
        music->music = true;
        music->clip = Clip("Theme");
        // Starting at zero means that a music volume of 0.6 on the device can only have come from
        // the manager.
        music->volume = 0.0f;
        manager->musicSource = music;
        manager->musicVolumeDefault = 0.6f;
        manager->effectVolumeDefault = 0.8f;
        object->SetActive(true);
        engine.RunFrame(1.0f / 60.0f);
        return manager;
    }

    engine::Engine engine;
    engine::RecordingAudioDevice* device = nullptr;
    engine::PrefsStore* store = nullptr;
};

TEST_F(AudioManagerTest, DefaultsApplyWhenNothingIsStoredAndStoredVolumesOtherwise) {
    AudioManager* fresh = Start();
    EXPECT_FLOAT_EQ(fresh->GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(fresh->GetEffectVolume(), 0.8f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.6f);

    fresh->SetMusicVolume(0.0f);
    fresh->SetEffectVolume(0.0f);
    // The fallback of -1 tells a stored zero from a missing key: were nothing saved, this would
    // read -1 and fail.
    EXPECT_EQ(store->GetFloat("MUSIC_VOLUME", -1.0f), 0.0f);
    EXPECT_EQ(store->GetFloat("EFFECT_VOLUME", -1.0f), 0.0f);
    EXPECT_EQ(device->MusicVolume(), 0.0f);

    // Another scene's manager finds the music still off.
    AudioManager* later = Start();
    // This manager also carries the defaults 0.6 and 0.8, so reading zero shows that a stored zero
    // counts as a value and does not fall back to the default.
    EXPECT_EQ(later->GetMusicVolume(), 0.0f);
    EXPECT_EQ(later->GetEffectVolume(), 0.0f);
    EXPECT_EQ(device->MusicVolume(), 0.0f);
}

TEST_F(AudioManagerTest, NamesMatchWhateverTheirCase) {
    AudioManager* manager = Start();
    manager->Play("ClickButton");
    manager->Play("BOMNO");
    manager->Play("Missing");
    // Three names are played but two one-shots are recorded, as the unknown name is passed over
    // without a sound. The recorded names keep the clips' own spelling.
    ASSERT_EQ(device->OneShots().size(), 2u);
    EXPECT_EQ(device->OneShots()[0].name, "clickbutton");
    EXPECT_EQ(device->OneShots()[1].name, "BomNo");
}

TEST_F(AudioManagerTest, EffectVolumeZeroSilencesTheNextEffectOnEverySource) {
    AudioManager* manager = Start();
    auto* snakeSource = engine.CreateObject("Snake")->AddComponent<engine::AudioSource>();
    manager->Play("ClickButton");
    manager->Play("BomNo", snakeSource);
    manager->SetEffectVolume(0.0f);
    manager->Play("ClickButton");
    manager->Play("BomNo", snakeSource);
    ASSERT_EQ(device->OneShots().size(), 4u);
    EXPECT_FLOAT_EQ(device->OneShots()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(device->OneShots()[1].volume, 0.8f);
    EXPECT_EQ(device->OneShots()[2].volume, 0.0f);
    EXPECT_EQ(device->OneShots()[3].volume, 0.0f) << "the snake's own source plays at the effect volume too";
}

}  // namespace
