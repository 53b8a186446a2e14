/*
 * Notes plays by clip name and volume without reading any samples, so a clip made on demand stays
 * unmade.
 */
#include "platform/audio/RecordingAudioDevice.h"

namespace engine {

void RecordingAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    oneShots.push_back({clip->Name(), volume});
    // Called after the sound is stored, so the callback already finds it in OneShots.
    if (onPlay) onPlay(clip->Name());
}

void RecordingAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    musicName = clip->Name();
    musicPlaying = true;
    musicVolume = volume;
    if (onPlay) onPlay(clip->Name());
}

void RecordingAudioDevice::SetMusicVolume(float volume) { musicVolume = volume; }

void RecordingAudioDevice::BeginFrame() {
    if (keep == Keep::ThisFrame) oneShots.clear();
}

void RecordingAudioDevice::StopMusic() {
    // The volume is left alone: MusicVolume still gives the last one set.
    musicName.clear();
    musicPlaying = false;
}

}  // namespace engine
