#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono 16-bit samples. Clips are immutable once built and shared
/// as std::shared_ptr<const AudioClip>; a device may keep its own converted copy per clip.
struct AudioClip {
    /// The lookup name the game plays the clip by.
    std::string name;
    /// Samples per second.
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    /// Length in seconds; 0 for an empty clip or a non-positive sample rate.
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
