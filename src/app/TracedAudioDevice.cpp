/*
 * Stands in front of a real audio device, reporting the name of each clip to a callback before
 * passing the call on. It owns the wrapped device, which must not be null because every call goes
 * straight to it.
 */
#include "app/TracedAudioDevice.h"

#include <utility>

namespace game {

TracedAudioDevice::TracedAudioDevice(std::unique_ptr<engine::AudioDevice> device,
                                     std::function<void(const std::string&)> played)
    : inner(std::move(device)), onPlay(std::move(played)) {}

void TracedAudioDevice::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    // A null clip or an empty callback skips only the report; the call still reaches the inner
    // device, which decides what to do with it.
    if (clip && onPlay) onPlay(clip->Name());
    inner->PlayOneShot(clip, volume);
}

void TracedAudioDevice::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (clip && onPlay) onPlay(clip->Name());
    inner->PlayMusic(clip, volume);
}

void TracedAudioDevice::SetMusicVolume(float volume) { inner->SetMusicVolume(volume); }

void TracedAudioDevice::StopMusic() { inner->StopMusic(); }

void TracedAudioDevice::BeginFrame() { inner->BeginFrame(); }

}  // namespace game
