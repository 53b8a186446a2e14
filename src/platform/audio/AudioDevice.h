#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

/// Where sounds go: a sound card (MixerAudioDevice) or a log kept for tests and traces
/// (RecordingAudioDevice). Called from the frame loop only. A null clip is ignored.
class AudioDevice {
public:
    virtual ~AudioDevice();

    /// Starts clip once, mixed over whatever already plays; volume 0..1.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    /// Loops clip as music until StopMusic; replaces any music playing.
    virtual void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    /// Changes the volume (0..1) of the music playing now; the next PlayMusic sets its own.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    /// Start of a frame, before any handler plays: a device may let go of what it kept of earlier frames.
    virtual void BeginFrame() {}
    /// True when what plays is heard, so the clips' samples are read; false for a device that only notes
    /// what plays, which never makes a clip's samples.
    virtual bool Audible() const { return false; }
};

}  // namespace engine
