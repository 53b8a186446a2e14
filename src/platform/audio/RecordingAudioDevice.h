#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

/// One sound started through a RecordingAudioDevice.
struct RecordedSound {
    std::string name;
    /// The volume as passed by the caller.
    float volume = 0.0f;
};

/// The headless device: plays nothing and remembers what would have played, for tests and the
/// trace writer. Volumes are kept as passed, unclamped, so callers' mistakes stay visible.
class RecordingAudioDevice final : public AudioDevice {
public:
    /// How long one-shots are remembered: a test reads a whole run; a game played for hours keeps only
    /// the frame being made, so its memory stays flat.
    enum class Keep { AllFrames, ThisFrame };

    explicit RecordingAudioDevice(Keep kept = Keep::AllFrames) : keep(kept) {}

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    /// With Keep::ThisFrame, forgets the one-shots of the frames before.
    void BeginFrame() override;

    /// Every one-shot so far (with Keep::ThisFrame, of this frame), oldest first.
    const std::vector<RecordedSound>& OneShots() const { return oneShots; }
    /// Name of the music looping now; empty when none plays.
    const std::string& MusicName() const { return musicName; }
    bool MusicPlaying() const { return musicPlaying; }
    /// The last music volume set, by PlayMusic or SetMusicVolume; 1 before any.
    float MusicVolume() const { return musicVolume; }
    /// Forgets the recorded one-shots; the music state stays.
    void ClearOneShots() { oneShots.clear(); }

    /// Optional; called with the clip's name at every one-shot and every music start.
    std::function<void(const std::string& name)> onPlay;

private:
    Keep keep;
    std::vector<RecordedSound> oneShots;
    std::string musicName;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
};

}  // namespace engine
