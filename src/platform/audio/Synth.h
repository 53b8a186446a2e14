#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

/// Building blocks for sounds made by code: oscillators, envelopes, filters and mixing on float
/// buffers, then conversion to a clip. Everything is deterministic: the same calls give the same
/// samples on every run.
namespace engine::synth {

/// Every buffer runs at this rate, in samples per second.
constexpr int kSampleRate = 44100;

/// Mono samples, nominally -1..1; sums may exceed that until Normalize or ToClip.
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One oscillator note.
struct ToneDef {
    Wave wave = Wave::Sine;
    /// Length in seconds.
    float seconds = 0.1f;
    /// Pitch in Hz, gliding exponentially from startHz to endHz over the length; endHz 0 holds startHz.
    /// For Noise: how often a new random value is drawn (held between, the 8-bit way); at or
    /// above kSampleRate it is white noise.
    float startHz = 440.0f;
    float endHz = 0.0f;
    float amplitude = 1.0f;
    /// Square only: the fraction of each period spent high, 0..1.
    float duty = 0.5f;
    /// Vibrato rate in Hz and depth in semitones; depth 0 for none.
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    /// Noise only: the same seed gives the same samples.
    std::uint32_t seed = 0x5eed1234u;
};

/// Attack, decay and release in seconds; sustain is a level 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// Samples in `seconds`, rounded; 0 for a negative length.
std::size_t SampleCount(float seconds);

/// Frequency in Hz of a MIDI note number (69 is A4 = 440 Hz).
float NoteHz(float midiNote);

/// A buffer of SampleCount(def.seconds) samples.
Buffer Tone(const ToneDef& def);

/// Rises from 0 over attack, falls to sustain over decay and holds; the last release seconds
/// then ramp to 0 at the last sample. Attack and decay shrink to fit a short buffer.
void ApplyAdsr(Buffer& buffer, const Adsr& env);
/// Rises linearly over `attack` seconds, then decays exponentially with time constant `decay`
/// seconds (the 1/e time), bent so that the last sample is exactly 0.
void ApplyExpDecay(Buffer& buffer, float attack, float decay);
/// Raised-cosine ramps from 0 over the first `fadeIn` and to 0 over the last `fadeOut` seconds.
void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut);

/// One-pole low-pass; the cutoff glides exponentially from fromHz to toHz over the buffer.
void LowPass(Buffer& buffer, float fromHz, float toHz);
inline void LowPass(Buffer& buffer, float cutoffHz) { LowPass(buffer, cutoffHz, cutoffHz); }
/// One-pole high-pass (the input less its low-pass); the cutoff glides like LowPass's.
void HighPass(Buffer& buffer, float fromHz, float toHz);
inline void HighPass(Buffer& buffer, float cutoffHz) { HighPass(buffer, cutoffHz, cutoffHz); }

/// Adds src x gain into dst from sample `offset` on, growing dst as needed.
void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain = 1.0f);
/// Adds src x gain into the loop from sample `offset` on, wrapping past its end to its start,
/// so tails that run over the loop point sound at the top of the next pass. No-op on an empty loop.
void MixIntoLoop(Buffer& loop, const Buffer& src, std::size_t offset, float gain = 1.0f);
/// Scales so the largest magnitude is `peak`; silence stays silent.
void Normalize(Buffer& buffer, float peak);

/// Largest magnitude; 0 for an empty buffer.
float Peak(const Buffer& buffer);
/// Root mean square; 0 for an empty buffer.
float Rms(const Buffer& buffer);

/// The buffer's samples clamped to -1..1 and scaled to 16 bits.
std::vector<std::int16_t> ToSamples(const Buffer& buffer);
/// A clip named `name` at kSampleRate of the buffer's ToSamples.
std::shared_ptr<const AudioClip> ToClip(std::string name, const Buffer& buffer);

}  // namespace engine::synth
