/*
 * Checks the sound synthesis on plain sample buffers, with no audio device. Tones are generated
 * from definitions, then shaped by envelopes, filtered, mixed or normalised in place, and finally
 * turned into 16-bit clips. Most checks measure a property such as peak, RMS or zero crossings;
 * exact samples are compared where the arithmetic can be done by hand.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace synth = engine::synth;

namespace {

TEST(SynthTest, EveryWaveHasTheRequestedLengthAndStaysInRange) {
    for (synth::Wave wave : {synth::Wave::Sine, synth::Wave::Square, synth::Wave::Triangle, synth::Wave::Saw,
                             synth::Wave::Noise}) {
        synth::ToneDef def;
        def.wave = wave;
        def.seconds = 0.25f;
        def.startHz = 220.0f;
        def.endHz = 1760.0f;
        def.amplitude = 0.5f;
        def.vibratoHz = 6.0f;
        def.vibratoSemitones = 0.5f;
        synth::Buffer tone = synth::Tone(def);
        SCOPED_TRACE(static_cast<int>(wave));
        // 0.25 s at 44100 samples a second.
        EXPECT_EQ(tone.size(), 11025u);
        // Allows the peak to pass the amplitude by a tenth.
        EXPECT_LE(synth::Peak(tone), 0.5f * 1.1f);
        EXPECT_GT(synth::Rms(tone), 0.1f);
    }
    EXPECT_EQ(synth::SampleCount(-1.0f), 0u);
    EXPECT_NEAR(synth::NoteHz(81.0f), 880.0f, 1e-3f);
}

TEST(SynthTest, SameDefinitionGivesSameSamplesAndTheSeedChangesNoise) {
    synth::ToneDef def;
    def.wave = synth::Wave::Noise;
    def.startHz = 44100.0f;
    def.seconds = 0.05f;
    EXPECT_EQ(synth::Tone(def), synth::Tone(def));
    synth::ToneDef other = def;
    other.seed = def.seed + 1;
    EXPECT_NE(synth::Tone(def), synth::Tone(other));
}

TEST(SynthTest, PitchGlideReachesTheEndFrequency) {
    // Counting rising zero crossings in the last 50 ms measures the pitch reached.
    synth::ToneDef def;
    def.seconds = 1.0f;
    def.startHz = 200.0f;
    def.endHz = 2000.0f;
    synth::Buffer tone = synth::Tone(def);
    const std::size_t window = synth::SampleCount(0.05f);
    int crossings = 0;
    // Each rising crossing is one cycle. Over 0.05 s one crossing stands for 20 Hz, so the
    // tolerance of 100 Hz is five crossings. The pitch is still climbing in this window, so its
    // average lies below the final 2000 Hz.
    for (std::size_t i = tone.size() - window; i < tone.size(); ++i) crossings += tone[i - 1] < 0.0f && tone[i] >= 0.0f;
    EXPECT_NEAR(crossings / 0.05f, 1950.0f, 100.0f);
}

TEST(SynthTest, EnvelopesStartAndEndSilent) {
    synth::ToneDef def;
    def.seconds = 0.2f;
    // A square wave jumps between its extremes, so zeros at both ends must come from the envelope.
    def.wave = synth::Wave::Square;
    for (int kind = 0; kind < 3; ++kind) {
        synth::Buffer tone = synth::Tone(def);
        if (kind == 0) synth::ApplyAdsr(tone, {0.01f, 0.05f, 0.5f, 0.05f});
        if (kind == 1) synth::ApplyExpDecay(tone, 0.002f, 0.03f);
        if (kind == 2) synth::FadeEdges(tone, 0.01f, 0.02f);
        SCOPED_TRACE(kind);
        EXPECT_EQ(tone.front(), 0.0f);
        EXPECT_EQ(tone.back(), 0.0f);
        EXPECT_GT(synth::Peak(tone), 0.4f);
    }
    // A release longer than the buffer still leaves a valid, silent-ended envelope.
    synth::Buffer shortTone = synth::Tone({.seconds = 0.01f});
    synth::ApplyAdsr(shortTone, {0.1f, 0.1f, 0.5f, 1.0f});
    EXPECT_EQ(shortTone.back(), 0.0f);
    EXPECT_FALSE(std::isnan(synth::Rms(shortTone)));
}

TEST(SynthTest, FiltersKeepTheirPassBandAndCutTheOther) {
    auto rmsAfter = [](float hz, bool lowPass) {
        synth::Buffer tone = synth::Tone({.seconds = 0.5f, .startHz = hz});
        if (lowPass) synth::LowPass(tone, 500.0f);
        else synth::HighPass(tone, 500.0f);
        return synth::Rms(tone);
    };
    // The RMS of a sine with amplitude 1, about 0.707. The test tones lie well to either side of
    // the 500 Hz cut-off.
    const float unfiltered = 1.0f / std::sqrt(2.0f);
    EXPECT_GT(rmsAfter(50.0f, true), 0.9f * unfiltered);
    EXPECT_LT(rmsAfter(8000.0f, true), 0.1f * unfiltered);
    EXPECT_LT(rmsAfter(50.0f, false), 0.15f * unfiltered);
    EXPECT_GT(rmsAfter(8000.0f, false), 0.9f * unfiltered);
}

TEST(SynthTest, MixingGrowsOrWrapsAndNormalizeSetsThePeak) {
    const synth::Buffer src{1.0f, 2.0f, 3.0f};
    synth::Buffer grown{1.0f};
    // Starting at 2 with three samples, the buffer grows to five, and the gap at index 1 is filled
    // with silence.
    synth::MixInto(grown, src, 2, 2.0f);
    EXPECT_EQ(grown, (synth::Buffer{1.0f, 0.0f, 2.0f, 4.0f, 6.0f}));

    synth::Buffer loop(4, 0.0f);
    // Position 6 in a loop of 4 is index 2, so the samples land on 2, 3 and then 0.
    synth::MixIntoLoop(loop, src, 6);
    EXPECT_EQ(loop, (synth::Buffer{3.0f, 0.0f, 1.0f, 2.0f}));
    synth::Buffer empty;
    // A loop without length has no place to wrap to and must stay empty.
    synth::MixIntoLoop(empty, src, 1);
    EXPECT_TRUE(empty.empty());

    synth::Normalize(loop, 0.5f);
    EXPECT_FLOAT_EQ(synth::Peak(loop), 0.5f);
    synth::Buffer silence(10, 0.0f);
    // Silence has a peak of 0, so there is no gain that could reach the target; it must stay
    // silent.
    synth::Normalize(silence, 1.0f);
    EXPECT_EQ(synth::Peak(silence), 0.0f);
}

TEST(SynthTest, ClipConversionSaturatesInsteadOfWrapping) {
    auto clip = synth::ToClip("Loud", {0.0f, 0.5f, -0.5f, 3.0f, -3.0f, 1.0f, -1.0f});
    EXPECT_EQ(clip->Name(), "Loud");
    EXPECT_EQ(clip->SampleRate(), synth::kSampleRate);
    // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded away from zero to 16384, and 3.0
    // is held at 32767, the same as 1.0.
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
    EXPECT_FLOAT_EQ(synth::ToClip("Second", synth::Buffer(44100))->Seconds(), 1.0f);
}

}  // namespace
