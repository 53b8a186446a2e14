/*
 * Mixes into one window of a loop by finding which sample of a sound lies under the window's first
 * one.
 */
#include "platform/audio/LoopWindow.h"

#include <algorithm>

namespace engine::synth {

LoopWindow::LoopWindow(std::size_t loopLength, std::size_t begin, std::size_t length)
    : loopLength(loopLength), begin(begin % loopLength), samples(length, 0.0f) {}

// In a loop of 100, a window from 10 and a sound at 90 give (10 + 100 - 90) % 100 = 20. Adding
// loopLength first keeps the unsigned subtraction from going below zero.
std::size_t LoopWindow::Lead(std::size_t at) const { return (begin + loopLength - at % loopLength) % loopLength; }

bool LoopWindow::Reaches(std::size_t at, std::size_t length) const {
    const std::size_t lead = Lead(at);
    // Either the sound is still running at the window's start, or it begins inside, at window
    // sample loopLength - lead.
    return length > 0 && (lead < length || loopLength - lead < samples.size());
}

void LoopWindow::Add(std::size_t at, const Buffer& sound, float gain) {
    const std::size_t lead = Lead(at);
    const std::size_t toLoopEnd = loopLength - lead;
    // The sound as it runs on to the loop's end, then its part that wrapped round to the loop's start.
    MixPart(sound, lead, 0, std::min(samples.size(), toLoopEnd), gain);
    if (toLoopEnd < samples.size()) MixPart(sound, 0, toLoopEnd, samples.size(), gain);
}

void LoopWindow::MixPart(const Buffer& sound, std::size_t from, std::size_t to, std::size_t end, float gain) {
    if (from >= sound.size()) return;
    end = std::min(end, to + (sound.size() - from));
    for (std::size_t k = to; k < end; ++k) samples[k] += sound[from + (k - to)] * gain;
}

}  // namespace engine::synth
