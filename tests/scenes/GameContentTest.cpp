#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace {

/// The pictures and sounds drawn on eight threads are the ones drawn on one, pixel for pixel and sample
/// for sample, whatever order the jobs ran in.
TEST(GameContentTest, DrawingOnSeveralThreadsGivesTheSerialPictures) {
    engine::Engine serialEngine;
    engine::Engine parallelEngine;
    const game::GameContent serial(serialEngine, 1);
    const game::GameContent parallel(parallelEngine, 8);
    ASSERT_EQ(serial.pictures.size(), parallel.pictures.size());
    ASSERT_GT(serial.pictures.size(), 60u);
    for (std::size_t i = 0; i < serial.pictures.size(); ++i) {
        const auto& a = *serial.pictures[i];
        const auto& b = *parallel.pictures[i];
        SCOPED_TRACE(a.name + " (picture " + std::to_string(i) + ")");
        ASSERT_TRUE(a.texture && b.texture);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.size.x, b.size.x);
        EXPECT_EQ(a.size.y, b.size.y);
        EXPECT_EQ(a.texture->Width(), b.texture->Width());
        EXPECT_EQ(a.texture->Level(0).rgba, b.texture->Level(0).rgba);
    }
    ASSERT_EQ(serial.effects.size(), parallel.effects.size());
    for (std::size_t i = 0; i < serial.effects.size(); ++i)
        EXPECT_EQ(serial.effects[i]->samples, parallel.effects[i]->samples);
    EXPECT_EQ(serial.music->samples, parallel.music->samples);
}

}  // namespace
