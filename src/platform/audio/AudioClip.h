#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Lazy.h"

namespace engine {

/// A sound held in memory: mono 16-bit samples, given at once or made on the first read of them (Samples,
/// Seconds or Make), from any thread; the name is known from the start, so a clip that nothing plays aloud
/// is never made. Immutable; shared as std::shared_ptr<const AudioClip>; a device may keep its own
/// converted copy per clip.
class AudioClip {
public:
    /// A clip of `samples` at `sampleRate` samples per second; the defaults give an empty clip.
    explicit AudioClip(std::string name = {}, int sampleRate = 44100, std::vector<std::int16_t> samples = {})
        : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}
    /// A clip whose samples `make` builds on the first read of them, on the reading thread (others wait).
    AudioClip(std::string name, int sampleRate, std::function<std::vector<std::int16_t>()> make)
        : name(std::move(name)), sampleRate(sampleRate), samples(std::move(make)) {}

    /// The lookup name the game plays the clip by.
    const std::string& Name() const { return name; }
    /// Samples per second.
    int SampleRate() const { return sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return samples.Get(); }
    /// Makes the samples now if they are not yet: for work done ahead, on a thread of its own.
    void Make() const { samples.Get(); }
    /// True once the samples exist.
    bool Made() const { return samples.Made(); }

    /// Length in seconds; 0 for an empty clip or a non-positive sample rate.
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(Samples().size()) / static_cast<float>(sampleRate) : 0.0f;
    }

private:
    std::string name;
    int sampleRate;
    Lazy<std::vector<std::int16_t>> samples;
};

}  // namespace engine
