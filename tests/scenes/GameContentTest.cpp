#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace {

using Painting = game::GameContent::Painting;

/// The content a test compares with the serial one: made on eight threads, now or aside.
struct Made {
    const char* name;
    Painting painting;
    /// Frames ended before the content is finished: none, or one, after which the work aside runs.
    bool frameEnded;
};

void PrintTo(const Made& made, std::ostream* out) { *out << made.name; }

class GameContentTest : public testing::TestWithParam<Made> {};

/// The pictures and sounds drawn on eight threads, at once or aside while the loading screen shows, are the
/// ones drawn on one, pixel for pixel and sample for sample, whatever order the jobs ran in.
TEST_P(GameContentTest, DrawingOnSeveralThreadsGivesTheSerialPictures) {
    engine::Engine serialEngine;
    engine::Engine parallelEngine;
    const game::GameContent serial(serialEngine, 1);
    game::GameContent parallel(parallelEngine, 8, GetParam().painting);
    if (GetParam().frameEnded) parallel.Draw();
    parallel.Finish();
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
        EXPECT_EQ(a.texture->Level(0).Unpack().rgba, b.texture->Level(0).Unpack().rgba);
    }
    ASSERT_EQ(serial.effects.size(), parallel.effects.size());
    for (std::size_t i = 0; i < serial.effects.size(); ++i)
        EXPECT_EQ(serial.effects[i]->samples, parallel.effects[i]->samples);
    ASSERT_TRUE(parallel.music);
    EXPECT_EQ(serial.music->samples, parallel.music->samples);
}

INSTANTIATE_TEST_SUITE_P(Ways, GameContentTest,
                         testing::Values(Made{"Now", Painting::Now, false}, Made{"AsideAfterAFrame", Painting::Aside, true},
                                         Made{"AsideFinishedBeforeAnyFrame", Painting::Aside, false}),
                         [](const testing::TestParamInfo<Made>& info) { return std::string(info.param.name); });

// Painting aside, the loading screen's pictures are ready at once and the rest only once finished; the
// content ended while the rest is being drawn drops what has not started.
TEST(GameContentAsideTest, TheLoadingScreensPicturesComeFirst) {
    engine::Engine engine;
    auto content = std::make_unique<game::GameContent>(engine, 2, Painting::Aside);
    const auto& s = content->sprites;
    for (const auto* first : {&s.flash, &s.heads[0][0], &s.uiWhite}) EXPECT_TRUE((*first)->texture);
    EXPECT_FALSE(s.boxes[0][0]->texture) << "drawn before the first frame ended";
    EXPECT_FALSE(content->music);
    EXPECT_TRUE(content->snakes[0]) << "the templates are built at once";
    content->Draw();
    content.reset();
}

}  // namespace
