#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The two volumes a player switches on and off.
enum class AudioChannel { Music, Effects };

/// Plays the game's effects by name and keeps the music and effect volumes in the player's store.
class AudioManager : public engine::ComponentOf<AudioManager, Singleton<AudioManager>> {
public:
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    std::vector<ClipPtr> audioClips;
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    /// Lower-cased clip name to clip.
    std::unordered_map<std::string, ClipPtr> dicClips;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    float effectVolumeDefault = 1.0f;
    float musicVolumeDefault = 0.6f;

    /// Plays the named effect once on the manager's own source.
    void Play(const std::string& name);
    /// Plays the named effect once on the caller's source.
    void Play(const std::string& name, engine::AudioSource* A_Source);
    float GetMusicVolume() const { return musicVolume; }
    float GetEffectVolume() const { return effectVolume; }
    void SetMusicVolume(float value);
    void SetEffectVolume(float value);
    /// Whether `channel` is heard: its volume is above 0.
    bool IsOn(AudioChannel channel) const;
    /// Sets `channel` to its default volume when `on`, else to 0, and stores it.
    void SwitchOn(AudioChannel channel, bool on);

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Sets `volume` to `value`, applies it to `source` and stores it under `key`.
    void SetVolume(float& volume, engine::AudioSource* source, const char* key, float value);
};

}  // namespace game
