/*
 * Plays effects by case-insensitive clip name and keeps two volumes in step between memory, the
 * audio sources and the player's store. Start fills the name table and reads the stored volumes,
 * so names find nothing before it has run.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioSource.h"
#include "platform/storage/PrefsModule.h"

namespace game {

namespace {
// Players' saved volumes lie under these keys; renaming one loses the saved value.
constexpr const char* kMusicKey = "MUSIC_VOLUME";
constexpr const char* kEffectKey = "EFFECT_VOLUME";

std::string Lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Null without a PrefsModule; volumes then start at their defaults and changes last for this run.
engine::PrefsStore* Store(const engine::Component& c) {
    auto* prefs = c.GetEngine().GetModule<engine::PrefsModule>();
    return prefs ? &prefs->Store() : nullptr;
}
}  // namespace

void AudioManager::Start() {
    for (const ClipPtr& clip : audioClips)
        if (clip) dicClips.emplace(Lower(clip->Name()), clip);  // the first of two colliding names wins
    engine::PrefsStore* store = Store(*this);
    musicVolume = store ? store->GetFloat(kMusicKey, musicVolumeDefault) : musicVolumeDefault;
    effectVolume = store ? store->GetFloat(kEffectKey, effectVolumeDefault) : effectVolumeDefault;
    // The effect volume needs no such step, as Play sets it on the source before each sound.
    if (musicSource) musicSource->SetVolume(musicVolume);
}

void AudioManager::Play(const std::string& name) { Play(name, audioSource); }

void AudioManager::Play(const std::string& name, engine::AudioSource* A_Source) {
    if (!A_Source) return;
    A_Source->SetVolume(effectVolume);
    auto it = dicClips.find(Lower(name));
    if (it != dicClips.end()) A_Source->PlayOneShot(it->second);  // an unknown name stays silent
}

void AudioManager::SetMusicVolume(float value) { SetVolume(musicVolume, musicSource, kMusicKey, value); }

void AudioManager::SetEffectVolume(float value) { SetVolume(effectVolume, audioSource, kEffectKey, value); }

void AudioManager::SetVolume(float& volume, engine::AudioSource* source, const char* key, float value) {
    // The value is taken as given, without clamping.
    volume = value;
    if (source) source->SetVolume(value);
    if (engine::PrefsStore* store = Store(*this)) store->SetFloat(key, value);
}

bool AudioManager::IsOn(AudioChannel channel) const {
    return (channel == AudioChannel::Music ? musicVolume : effectVolume) > 0.0f;
}

// Switching on does not bring back an earlier choice: music set to 0.3, then switched off and on,
// returns at the default 0.6.
void AudioManager::SwitchOn(AudioChannel channel, bool on) {
    if (channel == AudioChannel::Music)
        SetMusicVolume(on ? musicVolumeDefault : 0.0f);
    else
        SetEffectVolume(on ? effectVolumeDefault : 0.0f);
}

void AudioManager::RemapReferences(const engine::CloneMap& map) {
    map.Fix(audioSource);
    map.Fix(musicSource);
}

}  // namespace game
