#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

/// A sound source on an object. One-shots mix over whatever the source already plays;
/// a source marked `music` loops its clip as the background music while it is enabled.
class AudioSource : public ComponentOf<AudioSource> {
public:
    /// 0 to 1; applies to one-shots started afterwards, and to the music at once.
    float volume = 1.0f;
    std::shared_ptr<const AudioClip> clip;
    bool music = false;

    void SetVolume(float value);
    /// Starts `oneShot` once at the source's volume.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
