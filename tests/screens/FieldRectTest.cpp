/*
 * Puts one band object into a bare engine and changes the window size, the banner placement and
 * the custom band height step by step. After a single frame per step, the object's rectangle must
 * match what BannerBandFor gives for the same inputs. The object is kept throughout, so a value
 * left over from an earlier step would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Config.h"
#include "core/LevelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "screens/FieldRect.h"
#include "services/BannerBand.h"

namespace {

class FieldRectTest : public testing::Test {
protected:
    // These statics outlive the engine and would carry over into later tests.
    ~FieldRectTest() override {
        game::Config::STRBANNER = "BOTTOM";
        game::LevelGame::deltaYAdsBannel = 0.0f;
    }

    engine::Engine engine;
    // Must be declared before the UI module, which takes a reference to it.
    engine::RenderModule* render = engine.AddModule(std::make_unique<engine::RenderModule>(nullptr));
    engine::UiModule* ui = engine.AddModule(std::make_unique<engine::UiModule>(*render));
};

// The band under the banner follows the window's shape, the banner's placement and the menu camera's band
// from one frame to the next, whichever of them changes.
TEST_F(FieldRectTest, TheBandFollowsEachChangeOfWhatItIsMeasuredFrom) {
    struct Step {
        const char* name;
        int width, height;
        const char* banner;
        float customBandPx;
    };
    // The steps mostly change one input at a time, and one repeats its inputs. The last keeps 400
    // custom pixels while the placement is BOTTOM.
    const Step steps[] = {
        {"portrait", 1080, 1920, "BOTTOM", 0.0f},   {"same again", 1080, 1920, "BOTTOM", 0.0f},
        {"narrower", 540, 960, "BOTTOM", 0.0f},     {"landscape", 1920, 1080, "BOTTOM", 0.0f},
        {"banner on top", 1920, 1080, "TOP", 0.0f}, {"custom", 1920, 1080, "CUSTOM", 100.0f},
        {"taller custom band", 1920, 1080, "CUSTOM", 400.0f}, {"custom, portrait", 1080, 1920, "CUSTOM", 400.0f},
        {"back to the bottom", 1080, 2400, "BOTTOM", 400.0f},
    };
    engine::GameObject* object = engine.CreateObject("Band");
    auto* rect = object->AddComponent<engine::UiRect>();
    object->AddComponent<game::FieldRect>()->part = game::FieldRect::Part::Band;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        render->SetScreenSize(s.width, s.height);
        game::Config::STRBANNER = s.banner;
        game::LevelGame::deltaYAdsBannel = s.customBandPx;
        engine.RunFrame(1.0f / 60.0f);
        const game::BannerBand band =
            game::BannerBandFor(s.banner, render->Dpi() / engine::RenderModule::kDpDpi, s.customBandPx);
        // The band's height is in window pixels and sizeDelta in UI units: at a scale of 2, 100
        // pixels would be 50 units.
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, band.height / ui->Scale());
        EXPECT_EQ(rect->anchorMin.y, band.top ? 1.0f : 0.0f);
    }
}

}  // namespace
