#include "scenes/Sounds.h"

#include <array>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>

#include "core/SoundName.h"
#include "platform/audio/LoopWindow.h"
#include "platform/audio/Synth.h"

namespace game::sounds {

namespace {

namespace synth = engine::synth;
using synth::Buffer;
using synth::LoopWindow;
using synth::ToneDef;
using synth::Wave;

/// A noise rate that draws a new value every sample: white noise.
constexpr float kWhite = static_cast<float>(synth::kSampleRate);

/// A tone struck and left to ring: attack and decay time constant in seconds.
Buffer Struck(const ToneDef& def, float attack, float decay) {
    Buffer tone = synth::Tone(def);
    synth::ApplyExpDecay(tone, attack, decay);
    return tone;
}

/// An effect named `name`, mixed by `mix` when its samples are first read, with the finish every effect
/// shares: edges faded so they never click, then scaled to `peak`.
std::shared_ptr<const engine::AudioClip> Effect(const char* name, float peak, Buffer (*mix)()) {
    return std::make_shared<engine::AudioClip>(name, synth::kSampleRate, [mix, peak] {
        Buffer made = mix();
        synth::FadeEdges(made, 0.0005f, 0.004f);
        synth::Normalize(made, peak);
        return synth::ToSamples(made);
    });
}

/// A bell-like note: a few harmonics over a thin pulse, so it rings without getting harsh.
Buffer Chime(float hz, float seconds, float decay) {
    Buffer note = Struck({.wave = Wave::Sine, .seconds = seconds, .startHz = hz}, 0.002f, decay);
    synth::MixInto(note, Struck({.wave = Wave::Sine, .seconds = seconds, .startHz = 2.0f * hz}, 0.002f, decay * 0.5f),
                   0, 0.35f);
    synth::MixInto(note, Struck({.wave = Wave::Sine, .seconds = seconds, .startHz = 3.0f * hz}, 0.002f, decay * 0.3f),
                   0, 0.15f);
    synth::MixInto(note,
                   Struck({.wave = Wave::Square, .seconds = seconds, .startHz = hz, .duty = 0.25f}, 0.002f, decay * 0.4f),
                   0, 0.12f);
    return note;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> ClickButton() {
    return Effect(SoundName::ClickButton, 0.5f, [] {
        Buffer mix = Struck({.wave = Wave::Sine, .seconds = 0.04f, .startHz = 1500.0f, .endHz = 900.0f}, 0.001f, 0.008f);
        Buffer tick = Struck({.wave = Wave::Noise, .seconds = 0.006f, .startHz = kWhite, .seed = 11}, 0.0005f, 0.0015f);
        synth::HighPass(tick, 2000.0f);
        synth::MixInto(mix, tick, 0, 0.4f);
        synth::LowPass(mix, 7000.0f);
        return mix;
    });
}

std::shared_ptr<const engine::AudioClip> AddCoin() {
    return Effect(SoundName::AddCoin, 0.7f, [] {
        Buffer mix = Chime(synth::NoteHz(81.0f), 0.07f, 0.03f);                          // A5, the grace note
        synth::MixInto(mix, Chime(synth::NoteHz(88.0f), 0.48f, 0.12f), synth::SampleCount(0.06f));  // E6 rings on
        synth::LowPass(mix, 9000.0f);
        return mix;
    });
}

std::shared_ptr<const engine::AudioClip> EatItem() {
    return Effect(SoundName::EatItem, 0.55f, [] {
        const ToneDef body{.wave = Wave::Triangle, .seconds = 0.09f, .startHz = 700.0f, .endHz = 1400.0f};
        Buffer mix = Struck(body, 0.002f, 0.03f);
        ToneDef edge = body;
        edge.wave = Wave::Square;
        synth::MixInto(mix, Struck(edge, 0.002f, 0.02f), 0, 0.25f);
        synth::LowPass(mix, 6000.0f);
        return mix;
    });
}

std::shared_ptr<const engine::AudioClip> BomNo() {
    return Effect(SoundName::BomNo, 0.85f, [] {
        Buffer mix = Struck({.wave = Wave::Sine, .seconds = 0.3f, .startHz = 160.0f, .endHz = 40.0f, .amplitude = 0.7f},
                            0.002f, 0.07f);
        Buffer blast = Struck({.wave = Wave::Noise, .seconds = 0.45f, .startHz = kWhite, .seed = 23}, 0.001f, 0.11f);
        synth::LowPass(blast, 7000.0f, 300.0f);
        synth::MixInto(mix, blast, 0, 1.6f);
        // Coarse held noise gives the crunch of a box breaking.
        Buffer crunch = Struck({.wave = Wave::Noise, .seconds = 0.12f, .startHz = 2500.0f, .seed = 37}, 0.0005f, 0.035f);
        synth::HighPass(crunch, 800.0f);
        synth::MixInto(mix, crunch, 0, 0.6f);
        return mix;
    });
}

std::shared_ptr<const engine::AudioClip> Khoan() {
    return Effect(SoundName::Khoan, 0.5f, [] {
        // Played up to a dozen times a second, so it stays short, low and dull.
        Buffer mix = Struck({.wave = Wave::Sine, .seconds = 0.065f, .startHz = 260.0f, .endHz = 120.0f}, 0.002f, 0.018f);
        Buffer grit = Struck({.wave = Wave::Saw, .seconds = 0.05f, .startHz = 140.0f}, 0.002f, 0.015f);
        synth::LowPass(grit, 1200.0f);
        synth::MixInto(mix, grit, 0, 0.4f);
        Buffer tick = Struck({.wave = Wave::Noise, .seconds = 0.01f, .startHz = kWhite, .seed = 41}, 0.0005f, 0.003f);
        synth::HighPass(tick, 1500.0f);
        synth::LowPass(tick, 4000.0f);
        synth::MixInto(mix, tick, 0, 0.3f);
        synth::LowPass(mix, 3000.0f);
        return mix;
    });
}

std::shared_ptr<const engine::AudioClip> Hoden() {
    return Effect(SoundName::Hoden, 0.7f, [] {
        constexpr float kLength = 0.8f;
        const synth::Adsr swell{.attack = 0.35f, .decay = 0.0f, .sustain = 1.0f, .release = 0.45f};
        Buffer mix = synth::Tone({.wave = Wave::Noise, .seconds = kLength, .startHz = kWhite, .seed = 53});
        synth::LowPass(mix, 200.0f, 6000.0f);
        synth::HighPass(mix, 150.0f);
        synth::ApplyAdsr(mix, swell);
        // Two wobbling sines a fifth apart sweep up through the whoosh.
        for (float ratio : {1.0f, 1.5f}) {
            Buffer warp = synth::Tone({.wave = Wave::Sine, .seconds = kLength, .startHz = 180.0f * ratio,
                                       .endHz = 1400.0f * ratio, .vibratoHz = 9.0f, .vibratoSemitones = 1.5f});
            synth::ApplyAdsr(warp, {.attack = 0.3f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f});
            synth::MixInto(mix, warp, 0, ratio == 1.0f ? 0.35f : 0.2f);
        }
        return mix;
    });
}

namespace {

// The tune: 140 beats a minute, so a beat is exactly 18900 samples and the loop ends on a sample.
constexpr std::size_t kEighth = 9450;
constexpr std::size_t kSixteenth = kEighth / 2;
constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;
constexpr std::size_t kLoopLength = kBars * kEighthsPerBar * kEighth;
constexpr float kEighthSeconds = static_cast<float>(kEighth) / synth::kSampleRate;

struct Chord {
    int bassRoot;                 ///< MIDI note, second octave
    std::array<int, 3> triad;     ///< MIDI notes around middle C, voiced to move little
};
constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr Chord kDm{38, {62, 65, 69}};
constexpr std::array<Chord, kBars> kProgression{kC, kG, kAm, kF, kC, kG, kF, kG,
                                                kAm, kF, kC, kG, kAm, kF, kDm, kG};

constexpr int kHold = -1;
constexpr int kRest = 0;
/// One MIDI note, hold or rest per eighth.
constexpr std::array<int, kBars * kEighthsPerBar> kMelody{
    67, 72, 76, 79, kHold, 76, 72, kHold,     71, 74, 79, kHold, 77, 76, 74, kHold,
    72, 76, 81, kHold, 79, 76, 72, 76,        77, kHold, 76, kHold, 74, kHold, 72, kRest,
    67, 72, 76, 79, kHold, 76, 79, 84,        83, kHold, 81, 79, kHold, 77, 74, kHold,
    81, kHold, 79, 77, kHold, 76, 77, 81,     79, kHold, kHold, kHold, 74, kRest, 71, 74,
    76, kHold, 81, kHold, 84, kHold, 83, 81,  81, kHold, 79, kHold, 77, kHold, 72, kHold,
    76, kHold, 79, kHold, 84, kHold, 79, 76,  74, kHold, 79, kHold, 83, kHold, kHold, kRest,
    84, 83, 81, 76, kHold, 81, 84, kHold,     84, kHold, 81, kHold, 77, kHold, 81, kHold,
    86, kHold, 84, 81, kHold, 77, 74, 77,     79, kHold, kHold, kHold, 74, kHold, 71, kHold};

constexpr std::size_t kBar = kEighthsPerBar * kEighth;
/// The melody's soft echo follows it by three sixteenths.
constexpr std::size_t kEchoDelay = 3 * kSixteenth;
/// Bars mixed side by side.
constexpr int kMixThreads = 4;

/// Adds a pitched note, the tone shaped by its envelope and softened by a low-pass, when it reaches the
/// window: making the notes is most of the music's cost, so a note is made only for the bars it sounds in.
void AddNote(LoopWindow& loop, std::size_t at, const ToneDef& def, const synth::Adsr& env, float cutoffHz,
             float gain = 1.0f) {
    if (!loop.Reaches(at, synth::SampleCount(def.seconds))) return;
    Buffer note = synth::Tone(def);
    synth::ApplyAdsr(note, env);
    synth::LowPass(note, cutoffHz);
    loop.Add(at, note, gain);
}

ToneDef Voice(Wave wave, int midi, float seconds) {
    return {.wave = wave, .seconds = seconds, .startHz = synth::NoteHz(static_cast<float>(midi)), .duty = 0.25f};
}

void AddBass(LoopWindow& loop) {
    constexpr std::array<int, kEighthsPerBar> kPattern{0, 12, 0, 12, 0, 12, 7, 12};
    const synth::Adsr env{.attack = 0.003f, .decay = 0.06f, .sustain = 0.7f, .release = 0.02f};
    for (int bar = 0; bar < kBars; ++bar)
        for (int step = 0; step < kEighthsPerBar; ++step)
            AddNote(loop, (bar * kEighthsPerBar + step) * kEighth,
                    Voice(Wave::Triangle, kProgression[bar].bassRoot + kPattern[step], 0.85f * kEighthSeconds), env,
                    4000.0f, 0.5f);
}

/// Off-beat stabs in the first half, rising sixteenth arpeggios in the second.
void AddChords(LoopWindow& loop) {
    const synth::Adsr env{.attack = 0.003f, .decay = 0.04f, .sustain = 0.5f, .release = 0.03f};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const std::size_t barStart = bar * kBar;
        if (bar < kBars / 2) {
            for (int step = 1; step < kEighthsPerBar; step += 2)
                for (int midi : chord.triad)
                    AddNote(loop, barStart + step * kEighth, Voice(Wave::Square, midi, 0.5f * kEighthSeconds), env,
                            3000.0f, 0.09f);
        } else {
            const std::array<int, 4> arpeggio{chord.triad[0], chord.triad[1], chord.triad[2], chord.triad[0] + 12};
            for (int step = 0; step < 2 * kEighthsPerBar; ++step)
                AddNote(loop, barStart + step * kSixteenth,
                        Voice(Wave::Square, arpeggio[step % 4], 0.45f * kEighthSeconds), env, 3000.0f, 0.1f);
        }
    }
}

void AddMelody(LoopWindow& loop) {
    const synth::Adsr env{.attack = 0.005f, .decay = 0.08f, .sustain = 0.75f, .release = 0.03f};
    // The melody from an echo's delay before the window on, so the echo has what it repeats.
    const std::size_t from = loop.Begin() + kLoopLength - kEchoDelay;
    LoopWindow melody(kLoopLength, from, loop.Samples().size() + kEchoDelay);
    for (std::size_t start = 0; start < kMelody.size(); ++start) {
        if (kMelody[start] <= kRest) continue;
        std::size_t end = start + 1;
        while (end < kMelody.size() && kMelody[end] == kHold) ++end;
        ToneDef voice = Voice(Wave::Square, kMelody[start], static_cast<float>(end - start) * kEighthSeconds - 0.01f);
        // Only held notes get vibrato; quick ones stay crisp.
        if (end - start > 1) {
            voice.vibratoHz = 5.5f;
            voice.vibratoSemitones = 0.12f;
        }
        AddNote(melody, start * kEighth, voice, env, 5000.0f);
    }
    loop.Add(from, melody.Samples(), 0.22f);
    // A soft echo fills the gaps; it wraps round the loop point too.
    loop.Add(from + kEchoDelay, melody.Samples(), 0.05f);
}

struct DrumKit {
    Buffer kick;
    Buffer snare;
    Buffer hat;
};

DrumKit MakeDrumKit() {
    DrumKit kit;
    kit.kick = Struck({.wave = Wave::Sine, .seconds = 0.16f, .startHz = 140.0f, .endHz = 45.0f}, 0.001f, 0.04f);
    kit.snare = Struck({.wave = Wave::Noise, .seconds = 0.12f, .startHz = kWhite, .seed = 71}, 0.001f, 0.035f);
    synth::HighPass(kit.snare, 1200.0f);
    synth::MixInto(kit.snare,
                   Struck({.wave = Wave::Sine, .seconds = 0.06f, .startHz = 220.0f, .endHz = 160.0f}, 0.001f, 0.02f), 0,
                   0.6f);
    kit.hat = Struck({.wave = Wave::Noise, .seconds = 0.03f, .startHz = kWhite, .seed = 83}, 0.0005f, 0.008f);
    synth::HighPass(kit.hat, 7000.0f);
    return kit;
}

void AddDrums(LoopWindow& loop, const DrumKit& kit) {
    for (int bar = 0; bar < kBars; ++bar)
        for (int step = 0; step < kEighthsPerBar; ++step) {
            const std::size_t at = (bar * kEighthsPerBar + step) * kEighth;
            if (step % 4 == 0) loop.Add(at, kit.kick, 0.6f);
            // The last bar doubles its final snare to lead back into the top.
            const bool fill = bar == kBars - 1 && step == kEighthsPerBar - 1;
            if (step % 4 == 2 || fill) loop.Add(at, kit.snare, 0.35f);
            loop.Add(at, kit.hat, step % 2 ? 0.16f : 0.09f);
        }
}

/// One bar of the tune into its place in `loop`: each voice is mixed in a bar's scratch of its own, then the
/// voices are added up bass first, then chords, melody and drums.
void MixBar(Buffer& loop, int bar, const DrumKit& kit) {
    const std::size_t begin = static_cast<std::size_t>(bar) * kBar;
    float* out = loop.data() + begin;
    const std::array<std::function<void(LoopWindow&)>, 4> voices{
        AddBass, AddChords, AddMelody, [&kit](LoopWindow& voice) { AddDrums(voice, kit); }};
    for (std::size_t v = 0; v < voices.size(); ++v) {
        LoopWindow voice(kLoopLength, begin, kBar);
        voices[v](voice);
        const Buffer& samples = voice.Samples();
        for (std::size_t i = 0; i < kBar; ++i) out[i] = v == 0 ? samples[i] : out[i] + samples[i];
    }
}

/// The music's samples, mixed a bar at a time, a few bars side by side, so the loop is held once and not once
/// per voice.
std::vector<std::int16_t> MixMusic() {
    const DrumKit kit = MakeDrumKit();
    Buffer loop(kLoopLength, 0.0f);
    const auto mixBars = [&](int first) {
        for (int bar = first; bar < kBars; bar += kMixThreads) MixBar(loop, bar, kit);
    };
    std::array<std::thread, kMixThreads - 1> helpers;
    for (std::size_t i = 0; i < helpers.size(); ++i) helpers[i] = std::thread(mixBars, static_cast<int>(i) + 1);
    mixBars(0);
    for (std::thread& helper : helpers) helper.join();
    synth::Normalize(loop, 0.6f);
    return synth::ToSamples(loop);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> Music() {
    return std::make_shared<engine::AudioClip>(SoundName::Music, synth::kSampleRate, MixMusic);
}

std::vector<std::shared_ptr<const engine::AudioClip>> AllEffects() {
    return {ClickButton(), AddCoin(), EatItem(), BomNo(), Khoan(), Hoden()};
}

}  // namespace game::sounds
