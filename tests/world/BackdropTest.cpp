/*
 * Checks two parts of the scenery in a bare engine, frame by frame: the random tint or hiding of a
 * sprite, and a camera that drifts the way the space object scrolls.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "world/CameraMovement.h"
#include "world/RandomColor.h"
#include "world/SpaceManager.h"

namespace {

using game::RandomColor;

TEST(RandomColorTest, HidesWithItsChanceAndOtherwiseTintsFromItsColours) {
    struct Case {
        int invisibleProbability;
        int expectedHidden;  // of 200 sprites; -1: some but not all
    };
    const engine::Color tint{0.2f, 0.4f, 0.6f, 0.8f};
    for (const Case& c : {Case{0, 0}, Case{100, 200}, Case{30, -1}}) {
        SCOPED_TRACE(c.invisibleProbability);
        engine::Engine engine;
        int hidden = 0;
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* object = engine.CreateObject("Star");
            auto* sprite = object->AddComponent<engine::SpriteRenderer>();
            auto* random = object->AddComponent<RandomColor>();
            random->invisibleProbability = c.invisibleProbability;
            random->colors = {tint};
            engine.RunFrame(1.0f / 60.0f);
            // The tint has an alpha of 0.8, so a fully zero colour can only mean a hidden sprite.
            if (sprite->color == engine::Color{0, 0, 0, 0}) ++hidden;
            else EXPECT_EQ(sprite->color, tint);
        }
        // At 30 percent about 60 of 200 are hidden with a spread near 6.5, so the limits 20 and
        // 120 leave over six spreads on either side and a chance failure is very unlikely.
        if (c.expectedHidden >= 0) EXPECT_EQ(hidden, c.expectedHidden);
        else EXPECT_TRUE(hidden > 20 && hidden < 120) << hidden;
    }
}

TEST(CameraMovementTest, DriftsAlongTheFixedDirectionOfTheSpaceBackdrop) {
    engine::Engine engine;
    auto* space = engine.CreateObject("SpaceManager")->AddComponent<game::SpaceManager>();
    space->scrollDirection = game::ScrollDirection::RightToLeft;
    engine::GameObject* camera = engine.CreateObject("Camera");
    camera->AddComponent<game::CameraMovement>()->cameraSpeed = 2.0f;
    engine.RunFrame(1.0f / 60.0f);
    space->scrollDirection = game::ScrollDirection::DownToUp;  // the direction is fixed once set
    // These frames cover 10 seconds with the changed value in place; x must still fall, and the
    // field itself must read RightToLeft again at the end.
    for (int i = 0; i < 600; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_LT(camera->Position().x, -5.0f);
    EXPECT_EQ(camera->Position().y, 0.0f);
    EXPECT_EQ(space->scrollDirection, game::ScrollDirection::RightToLeft);
}

}  // namespace
