#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "platform/audio/AudioModule.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"
#include "scenes/GameContent.h"
#include "world/BoxController.h"

namespace {

using Painting = game::GameContent::Painting;

/// A sound card for tests: heard, so the content makes its sounds ahead, and otherwise silent.
class HeardDevice final : public engine::AudioDevice {
public:
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>&, float) override {}
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>&, float) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
    bool Audible() const override { return true; }
};

/// An engine with a headless renderer, drawing or not, and a sound device, heard or not.
void AddOutputs(engine::Engine& engine, bool drawn, bool heard) {
    engine.AddModule(std::make_unique<engine::RenderModule>(engine::Renderer::CreateHeadless(64, 64)))->drawing = drawn;
    engine.AddModule(std::make_unique<engine::AudioModule>(
        heard ? std::unique_ptr<engine::AudioDevice>(std::make_unique<HeardDevice>())
              : std::make_unique<engine::RecordingAudioDevice>()));
}

/// The content a test compares with the serial one: made on eight threads, now, or when needed with the
/// first frame drawn and heard (the work ahead) or not (each read on the test's thread).
struct Made {
    const char* name;
    Painting painting;
    /// A first frame ended, drawn and heard, before the pixels are read.
    bool frameEnded;
};

void PrintTo(const Made& made, std::ostream* out) { *out << made.name; }

class GameContentTest : public testing::TestWithParam<Made> {};

/// The pictures and sounds made on eight threads, at once, ahead or on first read, are the ones made on one,
/// pixel for pixel and sample for sample, at the size each picture had before it was painted.
TEST_P(GameContentTest, DrawingOnSeveralThreadsGivesTheSerialPictures) {
    engine::Engine serialEngine;
    engine::Engine parallelEngine;
    AddOutputs(parallelEngine, true, true);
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
        EXPECT_EQ(b.texture->Level(0).Width(), b.texture->Width()) << "painted at another size than it was given";
        EXPECT_EQ(b.texture->Level(0).Height(), b.texture->Height()) << "painted at another size than it was given";
    }
    ASSERT_EQ(serial.effects.size(), parallel.effects.size());
    for (std::size_t i = 0; i < serial.effects.size(); ++i) {
        EXPECT_EQ(serial.effects[i]->Name(), parallel.effects[i]->Name());
        EXPECT_EQ(serial.effects[i]->Samples(), parallel.effects[i]->Samples());
    }
    ASSERT_TRUE(parallel.music);
    EXPECT_EQ(serial.music->Samples(), parallel.music->Samples());
}

INSTANTIATE_TEST_SUITE_P(Ways, GameContentTest,
                         testing::Values(Made{"Now", Painting::Now, false},
                                         Made{"AheadAfterADrawnAndHeardFrame", Painting::WhenNeeded, true},
                                         Made{"OnFirstRead", Painting::WhenNeeded, false}),
                         [](const testing::TestParamInfo<Made>& info) { return std::string(info.param.name); });

// Made when needed, the pictures are painted ahead only after a drawn first frame and the sounds only after
// one heard; a run neither drawn nor heard makes nothing until something reads it, and then only that.
TEST(GameContentAheadTest, PaintsAheadOnlyWhatTheFirstFrameCallsFor) {
    struct Case {
        bool drawn, heard;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawn ? "drawn" : "undrawn") + (c.heard ? ", heard" : ", silent"));
        engine::Engine engine;
        AddOutputs(engine, c.drawn, c.heard);
        game::GameContent content(engine, 2, Painting::WhenNeeded);
        EXPECT_TRUE(content.snakes[0]) << "the templates are built at once";
        content.Draw();
        content.Draw();
        content.Finish();
        const auto painted = [](const game::GameContent::SpritePtr& p) { return p->texture->Painted(); };
        const auto made = [](const game::GameContent::ClipPtr& clip) { return clip->Made(); };
        EXPECT_EQ(std::all_of(content.pictures.begin(), content.pictures.end(), painted), c.drawn);
        EXPECT_EQ(std::count_if(content.pictures.begin(), content.pictures.end(), painted),
                  c.drawn ? static_cast<std::ptrdiff_t>(content.pictures.size()) : 1)
            << "only the white square is painted at once";
        EXPECT_EQ(content.music->Made(), c.heard);
        EXPECT_EQ(std::all_of(content.effects.begin(), content.effects.end(), made), c.heard);
        if (c.drawn) continue;
        const auto& box = content.sprites.boxes[0][0];
        EXPECT_GT(box->size.x, 0.0f) << "sized before it is painted";
        EXPECT_EQ(box->texture->Level(0).Width(), box->texture->Width());
        EXPECT_TRUE(box->texture->Painted());
        EXPECT_FALSE(content.sprites.boxes[0][1]->texture->Painted());
    }
}

// The content destroyed while its work ahead runs drops what has not started and waits for the rest.
TEST(GameContentAheadTest, DestroyedWhilePaintingAheadStopsCleanly) {
    engine::Engine engine;
    AddOutputs(engine, true, true);
    auto content = std::make_unique<game::GameContent>(engine, 2, Painting::WhenNeeded);
    content->Draw();
    content.reset();
}

// A hit squeezes the box's picture, and the picture is back at its full size the frame after the hit ends,
// also when the hit was seen only in frames that took no time.
TEST(GameContentBoxTest, TheEndOfAHitBringsThePictureBackToItsFullSize) {
    struct Case {
        const char* name;
        float hitFrame;
    } cases[] = {{"frames of play", 1.0f / 64.0f}, {"a frame of no time", 0.0f}};
    engine::Engine engine;
    AddOutputs(engine, false, false);
    const game::GameContent content(engine, 1, Painting::WhenNeeded);
    engine::GameObject* box = engine.Instantiate(*content.box, {}, 0.0f);
    auto* controller = box->GetComponent<game::BoxController>();
    engine::GameObject* picture = box->Child(0);
    ASSERT_TRUE(controller && picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->Activate_Animator();
        engine.RunFrame(c.hitFrame);
        engine.RunFrame(c.hitFrame);
        EXPECT_LT(picture->LocalScale().x, 1.0f) << "a hit squeezes the picture";
        controller->Deactivate_Animator();
        controller->timeAnimator = 0.0f;
        engine.RunFrame(1.0f / 64.0f);
        EXPECT_EQ(picture->LocalScale().x, 1.0f);
        EXPECT_EQ(picture->LocalScale().y, 1.0f);
    }
}

}  // namespace
