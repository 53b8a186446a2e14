/*
 * Passes a source's plays and volume to the audio module's device, and does without sound when the
 * engine has no such module. Music follows the enabled state: OnEnable starts the clip and
 * OnDisable stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioModule.h"

namespace engine {

namespace {
AudioDevice* DeviceOf(const Component& c) {
    auto* module = c.GetEngine().GetModule<AudioModule>();
    return module ? &module->Device() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float value) {
    volume = value;
    // An inactive source leaves the device's music alone; its stored volume is used when OnEnable
    // next starts the clip.
    if (music && IsActive())
        if (AudioDevice* device = DeviceOf(*this)) device->SetMusicVolume(volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot) {
    if (!oneShot) return;
    if (AudioDevice* device = DeviceOf(*this)) device->PlayOneShot(oneShot, volume);
}

void AudioSource::OnEnable() {
    if (music && clip)
        if (AudioDevice* device = DeviceOf(*this)) device->PlayMusic(clip, volume);
}

void AudioSource::OnDisable() {
    if (music)
        if (AudioDevice* device = DeviceOf(*this)) device->StopMusic();
}

}  // namespace engine
