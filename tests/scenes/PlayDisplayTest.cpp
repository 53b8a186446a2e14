#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "scenes/BotPlay.h"
#include "snake/Snake.h"
#include "world/BoxController.h"

namespace {

using engine::FRect;
using engine::GameObject;

bool Overlap(const FRect& a, const FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// What of the display covers the window: plain opaque rectangles, behind which the world is out of
/// sight, and every other shown picture or text. Overlays across the window (dims of panels, which leave
/// out only the banner's band) are left out.
struct Cover {
    std::vector<FRect> opaque;
    std::vector<std::pair<std::string, FRect>> shown;
};

Cover DisplayCover(engine::Engine& engine, float width, float height) {
    Cover cover;
    for (GameObject* object : engine.AllObjects()) {
        const auto* rect = object->GetComponent<engine::UiRect>();
        if (!rect || !object->ActiveInHierarchy()) continue;
        const FRect r = rect->ScreenRect();
        if (r.x <= 0.0f && r.x + r.w >= width && r.h >= height * 0.5f) continue;
        const auto* image = object->GetComponent<engine::UiImage>();
        const auto* text = object->GetComponent<engine::UiText>();
        if (image && !image->sprite && image->color.a >= 1.0f)
            cover.opaque.push_back(r);
        else if ((image && image->color.a > 0.0f) || (text && !text->text.empty() && text->color.a > 0.0f))
            cover.shown.emplace_back(object->name, r);
    }
    return cover;
}

/// The window rectangle of each box number ahead of the head that the camera shows.
std::vector<FRect> NumbersAhead(engine::Engine& engine, const engine::Camera& camera, float headY) {
    std::vector<FRect> numbers;
    const engine::WorldRect view = camera.ViewBounds();
    for (GameObject* object : engine.AllObjects()) {
        const auto* box = object->GetComponent<game::BoxController>();
        if (!box || !object->ActiveInHierarchy() || object->Position().y <= headY || !box->txtNumber) continue;
        engine::WorldRect bounds;
        if (box->txtNumber->text.empty() || !box->txtNumber->GetBounds(bounds)) continue;
        if (bounds.min.y < view.min.y || bounds.max.y > view.max.y) continue;
        const engine::Vec2 a = camera.WorldToDrawPoint(bounds.min);
        const engine::Vec2 b = camera.WorldToDrawPoint(bounds.max);
        numbers.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return numbers;
}

/// On each screen shape the bot plays the start of a game; from the tap-to-play screen on, every box
/// number ahead of the head that is in sight is clear of the score, the stars, the buttons and the rest.
TEST(PlayDisplayTest, NoBoxNumberAheadIsHiddenByTheDisplay) {
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{1080, 1920}, Shape{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << shape.width << 'x' << shape.height);
        engine::Engine engine;
        ASSERT_TRUE(scenetest::StartBotPlay(engine, shape.width, shape.height).sceneFound);
        int checked = 0;
        for (int frame = 0; frame < 1200; ++frame) {
            engine.RunFrame(1.0f / 60.0f);
            const game::Snake* snake = game::Snake::Instance();
            const engine::Camera* camera = engine::Camera::Main(engine);
            if (frame % 4 != 0 || !snake || !camera || snake->stateSnake != game::StateSnake::Alive) continue;
            const Cover cover = DisplayCover(engine, static_cast<float>(shape.width), static_cast<float>(shape.height));
            for (const FRect& number : NumbersAhead(engine, *camera, snake->Object().Position().y)) {
                bool outOfSight = false;
                for (const FRect& opaque : cover.opaque) outOfSight = outOfSight || Overlap(number, opaque);
                if (outOfSight) continue;
                ++checked;
                for (const auto& [name, r] : cover.shown)
                    EXPECT_FALSE(Overlap(number, r)) << name << " covers a box number at frame " << frame << ", ("
                                                     << number.x << ", " << number.y << ")";
            }
        }
        EXPECT_GT(checked, 100) << "the run should have shown boxes ahead";
    }
}

}  // namespace
