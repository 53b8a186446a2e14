#pragma once

#include <cstddef>

#include "platform/audio/Synth.h"

namespace engine::synth {

/// One stretch of a loop mixed on its own: `length` samples from loop sample `begin` on, in a loop
/// `loopLength` samples long, wrapping past its end. A sound is added as MixIntoLoop adds it to the whole
/// loop, so when every window is given the same sounds in the same order, each sample sums the same terms
/// in the same order and the windows laid end to end equal the whole loop bit for bit. A long piece can so
/// be mixed a bar at a time, with a bar's scratch instead of the whole loop's for every voice.
class LoopWindow {
public:
    /// A silent window; needs 0 < `length` <= `loopLength`.
    LoopWindow(std::size_t loopLength, std::size_t begin, std::size_t length);

    /// Whether `length` samples from loop sample `at` on reach into the window, so that a sound not yet made
    /// need not be made for it.
    bool Reaches(std::size_t at, std::size_t length) const;
    /// Adds the part of `sound` x `gain`, placed from loop sample `at` on, that falls in the window. The sound
    /// must not be longer than the loop (it would overlap itself).
    void Add(std::size_t at, const Buffer& sound, float gain = 1.0f);

    /// The loop sample the window starts at, within the loop.
    std::size_t Begin() const { return begin; }
    /// The window's samples, the first one being loop sample Begin().
    const Buffer& Samples() const { return samples; }

private:
    /// The sound's sample under the window's first one, counting on round the loop.
    std::size_t Lead(std::size_t at) const;
    /// Adds sound[from...] x gain to the window's samples [to, end), as far as the sound lasts.
    void MixPart(const Buffer& sound, std::size_t from, std::size_t to, std::size_t end, float gain);

    std::size_t loopLength;
    std::size_t begin;
    Buffer samples;
};

}  // namespace engine::synth
