#include "platform/audio/LoopWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace synth = engine::synth;

namespace {

constexpr std::size_t kLoop = 48;

/// A sound placed in the loop: thirds of odd numbers, so that sums depend on their order.
struct Placed {
    std::size_t at;
    synth::Buffer sound;
    float gain;
};

std::vector<Placed> Sounds() {
    const auto tone = [](std::size_t length, float seed) {
        synth::Buffer sound(length);
        for (std::size_t i = 0; i < length; ++i) sound[i] = (seed + 2.0f * static_cast<float>(i)) / 3.0f;
        return sound;
    };
    // Short and long ones, one past the loop's end, two wrapping round its start, one placed a loop later.
    return {{0, tone(5, 1.0f), 0.7f},   {3, tone(20, 3.0f), 0.3f},  {40, tone(15, 5.0f), 0.11f},
            {47, tone(48, 7.0f), 1.0f}, {100, tone(9, 9.0f), 0.9f}, {10, tone(1, 11.0f), 0.05f}};
}

TEST(LoopWindowTest, WindowsLaidEndToEndEqualTheWholeLoopBitForBit) {
    synth::Buffer whole(kLoop, 0.0f);
    for (const Placed& p : Sounds()) synth::MixIntoLoop(whole, p.sound, p.at, p.gain);

    struct Tiling {
        std::size_t first;
        std::size_t length;
    };
    // Windows from the loop's start and from inside it (the last one wrapping), of a length that divides the
    // loop or not, down to one sample, up to the whole loop.
    for (const Tiling tiling : {Tiling{0, 12}, {5, 12}, {0, 7}, {30, 10}, {0, 1}, {0, kLoop}, {17, kLoop}}) {
        synth::Buffer joined(kLoop, 0.0f);
        for (std::size_t done = 0; done < kLoop; done += tiling.length) {
            const std::size_t length = std::min(tiling.length, kLoop - done);
            synth::LoopWindow window(kLoop, tiling.first + done, length);
            for (const Placed& p : Sounds()) window.Add(p.at, p.sound, p.gain);
            for (std::size_t i = 0; i < length; ++i) joined[(window.Begin() + i) % kLoop] = window.Samples()[i];
        }
        EXPECT_EQ(std::memcmp(joined.data(), whole.data(), kLoop * sizeof(float)), 0)
            << "windows of " << tiling.length << " from " << tiling.first;
    }
}

TEST(LoopWindowTest, ASoundReachesTheWindowExactlyWhenAddingItChangesTheWindow) {
    struct Case {
        std::size_t begin, length, at, soundLength;
    };
    for (const Case c : {Case{10, 8, 0, 10}, {10, 8, 0, 11}, {10, 8, 17, 5}, {10, 8, 18, 5}, {44, 8, 2, 3},
                         {44, 8, 4, 3}, {0, 8, 40, 8}, {0, 8, 40, 9}, {0, 8, 88, 9}, {5, 8, 20, 0}}) {
        synth::LoopWindow window(kLoop, c.begin, c.length);
        window.Add(c.at, synth::Buffer(c.soundLength, 1.0f));
        bool changed = false;
        for (float s : window.Samples()) changed = changed || s != 0.0f;
        EXPECT_EQ(window.Reaches(c.at, c.soundLength), changed)
            << c.soundLength << " samples at " << c.at << " into " << c.length << " from " << c.begin;
    }
}

}  // namespace
