/*
 * Builds sounds as float buffers at kSampleRate and turns them into clips. A buffer can start as a
 * Tone, be shaped in place by envelopes, fades and filters, and be summed with others by the
 * mixing functions. Levels may pass 1 on the way, as samples are clamped only in ToSamples, so
 * Normalize belongs before it. No state is kept between calls and noise comes from a seed, so
 * equal input gives equal output.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Removes the step discontinuity of a naive wave at phase 0 (phase and step in periods).
double PolyBlep(double phase, double step) {
    // Just after the jump the correction climbs from -1 to 0 within one step. The saw subtracts
    // it, so its raw -1 at phase 0 becomes 0, the middle of the jump. A step of 0 enters neither
    // branch, so nothing is divided by it.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the jump it climbs from 0 towards 1.
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Per-sample factor that takes `from` to `to` over `count` samples.
double GlideFactor(double from, double to, std::size_t count) {
    // A ratio can't start from or reach zero, and one sample leaves no interval to glide over, so
    // these cases stay constant. Otherwise 100 to 400 over 3 samples gives 4^(1/2) = 2: 100, 200,
    // 400.
    if (count < 2 || from <= 0.0 || to <= 0.0) return 1.0;
    return std::pow(to / from, 1.0 / static_cast<double>(count - 1));
}

/// One-pole smoothing coefficient for a cutoff in Hz.
float PoleCoefficient(double cutoffHz) {
    // Runs from 0 at a cutoff of 0, where the filter's output never moves, towards 1, where it
    // follows the input.
    return static_cast<float>(1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 0.0) / kSampleRate));
}

class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

template <typename PerSample>
void Shape(Buffer& buffer, PerSample gainAt) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] *= gainAt(static_cast<float>(i) / kSampleRate);
}

}  // namespace

std::size_t SampleCount(float seconds) {
    // Written as a negated test so that NaN also gives 0 samples.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

// Twelve semitones double the frequency: note 69 is 440 Hz and note 81 is 880 Hz.
float NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

Buffer Tone(const ToneDef& def) {
    Buffer out(SampleCount(def.seconds));
    // An end frequency of 0 or less means no glide.
    const double endHz = def.endHz > 0.0f ? def.endHz : def.startHz;
    const double glide = GlideFactor(def.startHz, endHz, out.size());
    const double duty = std::clamp(static_cast<double>(def.duty), 0.01, 0.99);
    NoiseSource noise(def.seed);
    float held = noise.Next();
    double hz = def.startHz;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Vibrato bends only this copy; hz carries the plain glide, so the bends don't build up
        // from sample to sample.
        double f = hz;
        if (def.vibratoSemitones != 0.0f) {
            const double t = static_cast<double>(i) / kSampleRate;
            f *= std::exp2(def.vibratoSemitones / 12.0 * std::sin(kTwoPi * def.vibratoHz * t));
        }
        // Held to one period per sample, so the single subtraction below is enough to wrap the
        // phase.
        const double step = std::min(std::max(f, 0.0) / kSampleRate, 1.0);
        double v = 0.0;
        switch (def.wave) {
            case Wave::Sine: v = std::sin(kTwoPi * phase); break;
            case Wave::Square:
                // The wave jumps twice a period: up at phase 0 and down at duty. The fmod measures
                // phase from the falling edge, so with duty 0.25 a phase of 0.25 becomes 0, and
                // that correction is subtracted because the jump goes down.
                v = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), step);
                break;
            case Wave::Triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
            case Wave::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, step); break;
            // One random value is held for a whole period, so the frequency sets how often the
            // noise changes.
            case Wave::Noise: v = held; break;
        }
        out[i] = static_cast<float>(v) * def.amplitude;
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
            held = noise.Next();
        }
        hz *= glide;
    }
    return out;
}

void ApplyAdsr(Buffer& buffer, const Adsr& env) {
    const std::size_t count = buffer.size();
    // When the buffer is too short, release keeps its length first, then attack, then decay. For 1
    // s with release 0.3, attack 0.5 and decay 0.4, room is 0.7 and decay is cut to 0.2.
    const std::size_t release = std::min(SampleCount(env.release), count);
    const float room = static_cast<float>(count - release) / kSampleRate;
    const float attack = std::clamp(env.attack, 0.0f, room);
    const float decay = std::clamp(env.decay, 0.0f, room - attack);
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    Shape(buffer, [&](float t) {
        // With an attack or decay of 0 its test is never true, so neither division can be by zero.
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0f + (sustain - 1.0f) * (t - attack) / decay;
        return sustain;
    });
    // The release ramps whatever level was reached down to 0 at the last sample.
    for (std::size_t i = count - release; i < count; ++i)
        buffer[i] *= static_cast<float>(count - 1 - i) / static_cast<float>(release);
}

void ApplyExpDecay(Buffer& buffer, float attack, float decay) {
    if (buffer.empty()) return;
    const float last = static_cast<float>(buffer.size() - 1) / kSampleRate;
    const float rise = std::clamp(attack, 0.0f, last);
    const float tau = std::max(decay, 1e-4f);
    // The exponential's value at the last sample. Subtracting it and dividing by span stretches
    // the curve to run from 1 at the end of the rise to exactly 0, so the sound doesn't end in a
    // click.
    const float floor = std::exp(-(last - rise) / tau);
    const float span = 1.0f - floor;
    Shape(buffer, [&](float t) {
        if (t < rise) return t / rise;
        // The rise fills the whole buffer, leaving no decay to scale.
        if (span <= 0.0f) return 0.0f;
        return std::max(0.0f, (std::exp(-(t - rise) / tau) - floor) / span);
    });
}

void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut) {
    const std::size_t count = buffer.size();
    // Each fade is cut to the buffer's length on its own; where the two overlap, both gains
    // multiply.
    const std::size_t in = std::min(SampleCount(fadeIn), count);
    const std::size_t out = std::min(SampleCount(fadeOut), count);
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    for (std::size_t i = 0; i < out; ++i)
        buffer[count - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
}

void LowPass(Buffer& buffer, float fromHz, float toHz) {
    const double glide = GlideFactor(fromHz, toHz, buffer.size());
    double hz = fromHz;
    float a = PoleCoefficient(hz);
    float y = 0.0f;
    for (float& x : buffer) {
        // Moves the output the fraction a of the way to the input, starting from silence.
        y += a * (x - y);
        x = y;
        // The coefficient needs an exp, so it is worked out again only while the cutoff glides.
        if (glide != 1.0) {
            hz *= glide;
            a = PoleCoefficient(hz);
        }
    }
}

void HighPass(Buffer& buffer, float fromHz, float toHz) {
    // What the low-pass removes is the high part, so a filtered copy is subtracted from the
    // original.
    Buffer low = buffer;
    LowPass(low, fromHz, toHz);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    // The destination grows to fit and never shrinks; the gap before a late offset is silent.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void MixIntoLoop(Buffer& loop, const Buffer& src, std::size_t offset, float gain) {
    if (loop.empty()) return;
    // An offset past the end wraps, and a source longer than the loop goes round and adds onto
    // itself.
    std::size_t at = offset % loop.size();
    for (float s : src) {
        loop[at] += s * gain;
        if (++at == loop.size()) at = 0;
    }
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // A silent buffer has no level to scale from and is left as it is.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : buffer) s *= scale;
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const Buffer& buffer) {
    if (buffer.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

std::vector<std::int16_t> ToSamples(const Buffer& buffer) {
    std::vector<std::int16_t> samples;
    samples.reserve(buffer.size());
    // Clamping comes before scaling so loud peaks flatten instead of overflowing 16 bits; -1
    // becomes -32767, the mirror of 1.
    for (float s : buffer) samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return samples;
}

std::shared_ptr<const AudioClip> ToClip(std::string name, const Buffer& buffer) {
    return std::make_shared<AudioClip>(std::move(name), kSampleRate, ToSamples(buffer));
}

}  // namespace engine::synth
