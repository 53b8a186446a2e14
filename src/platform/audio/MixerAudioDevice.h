#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

/// Plays through the sound card with SDL_mixer: 44100 Hz, 16-bit stereo, one channel kept for
/// music and the rest for overlapping one-shots. SDL_mixer has a single global output, so at
/// most one MixerAudioDevice lives at a time. Call from the frame loop thread only.
class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    /// Mixer channels; one is the music's, the others carry one-shots.
    static constexpr int kChannels = 32;

    /// Opens the default output. Null when no output can be opened (the caller then falls back
    /// to a RecordingAudioDevice) or when another MixerAudioDevice is alive.
    static std::unique_ptr<MixerAudioDevice> Create();
    /// Why the last Create returned null, in one line; empty after one that succeeded.
    static const std::string& LastError();
    /// Stops every sound and closes the output.
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    /// When every one-shot channel is busy, the oldest one-shot is cut for the new one.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    /// An empty clip stops the music.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool Audible() const override { return true; }

    /// Clips converted to the output format so far; each clip is converted once, on first play.
    std::size_t CachedClipCount() const { return cache.size(); }

private:
    struct Converted {
        /// Held so the clip, and so its address (the cache key), outlives the entry.
        std::shared_ptr<const AudioClip> clip;
        /// Interleaved stereo frames at kSampleRate; the chunk points into it.
        std::vector<std::int16_t> frames;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioDevice() = default;
    /// The clip's chunk, converting it on first use; null for an empty clip.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    std::unordered_map<const AudioClip*, Converted> cache;
};

}  // namespace engine
