/*
 * Checks how the shop's carousel drags, glides and comes to rest, and that closing the shop during
 * a drag leaves no trace. SetUp opens the shop, Drag and Release play one finger on pointer 1, and
 * the tests read the strip's position, the centred entry and the snake the shop acts on. Entry k
 * rests at minus k spacings, and its snake is numbered k + 1. The parameterised tests close the
 * shop in three ways while the drag is still held.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/UiImage.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "scenes/MenuScene.h"
#include "screens/GameMenu.h"
#include "screens/ImageSnake.h"
#include "screens/MenuFixture.h"
#include "screens/Scrollview.h"
#include "services/BackStack.h"
#include "snake/Snake.h"

namespace {

using game::Scrollview;

/// The open shop's carousel, dragged with a pointer in window pixels (1080 x 1920, one pixel per unit).
class ScrollviewTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        Launch();
        // A fatal failure here makes the test framework skip the test body.
        ASSERT_TRUE(Tap(game::kShopButton));
        Frames(30);
        centre = Carousel().Object().GetComponent<engine::UiRect>()->ScreenCentre();
    }
    Scrollview& Carousel() const { return *Scrollview::Instance(); }
    float StripX() const { return Carousel().panel->anchoredPosition.x; }
    /// Drags the strip `dx` pixels, one frame per step, and keeps holding it.
    void Drag(float dx) {
        modules.ui->PointerDown(1, centre);
        Frames(1);
        // The move is spread over ten frames: a drag of -130 pixels advances 13 pixels to the left
        // in each.
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            modules.ui->PointerMove(1, {centre.x + dx * static_cast<float>(i) / steps, centre.y});
            Frames(1);
        }
        // Release lifts the pointer at this offset, so letting go adds no movement of its own.
        held = dx;
    }
    void Release() {
        modules.ui->PointerUp(1, {centre.x + held, centre.y});
        Frames(1);
    }
    bool Ring(int k) const {
        return Carousel().bttn[static_cast<std::size_t>(k)]->GetComponent<game::ImageSnake>()->imageXoay->Object().ActiveSelf();
    }
    float Spacing() const { return static_cast<float>(Carousel().bttnDistance); }

    engine::Vec2 centre;
    float held = 0.0f;
};

TEST_F(ScrollviewTest, AtRestTheCentredEntryIsFullSizeAndItsNeighbourHalf) {
    EXPECT_EQ(Carousel().CentredEntry(), 0);
    EXPECT_FLOAT_EQ(Carousel().bttn[0]->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Carousel().bttn[1]->LocalScale().x, 0.5f);
    EXPECT_TRUE(Ring(0));
    EXPECT_FALSE(Ring(1));
}

TEST_F(ScrollviewTest, ReleasedBetweenEntriesItGlidesAndStopsExactlyOnTheNearest) {
    // At -1.3 spacings entry 1 is 0.3 away and entry 2 is 0.7 away, so the strip must settle on
    // entry 1.
    Drag(-1.3f * Spacing());
    EXPECT_EQ(Carousel().CentredEntry(), -1) << "nothing rests while dragged";
    // Entry 0 is left out here because the next check covers it.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(Ring(k) && k != 0) << "no highlight comes on during a drag";
    EXPECT_FALSE(Ring(0)) << "the entry dragged away loses its highlight";
    Release();
    Frames(3);
    EXPECT_EQ(Carousel().CentredEntry(), -1) << "still gliding";
    const float mid = StripX();
    EXPECT_LT(mid, -Spacing());
    EXPECT_GT(mid, -1.3f * Spacing() - 1.0f);
    Frames(60);
    // The exact comparison demands that the glide ends on the position itself rather than merely
    // approaching it.
    EXPECT_EQ(StripX(), -Spacing()) << "exactly on entry 1";
    EXPECT_EQ(Carousel().CentredEntry(), 1);
    EXPECT_EQ(game::GameMenu::Instance()->snake->indexSnake, 2);
    EXPECT_TRUE(Ring(1));
    EXPECT_TRUE(Shown(game::kBuyButton));
}

TEST_F(ScrollviewTest, HalfwayBetweenTwoEntriesTheHigherOneWins) {
    Carousel().StartDrag();
    // Position -2.5 is equally far from entries 2 and 3. Setting it between StartDrag and EndDrag
    // runs the frame with the drag in force.
    Carousel().panel->anchoredPosition.x = -2.5f * Spacing();
    Frames(1);
    Carousel().EndDrag();
    Frames(90);
    EXPECT_EQ(Carousel().CentredEntry(), 3);
}

TEST_F(ScrollviewTest, GoToButtonOverridesTheNearestEntryUntilTheNextDrag) {
    Carousel().GoToButton(3);
    Frames(1);
    EXPECT_EQ(game::GameMenu::Instance()->snake->indexSnake, 4) << "the shop acts on snake 4 from the next frame";
    Frames(90);
    EXPECT_EQ(Carousel().CentredEntry(), 3);
    EXPECT_EQ(StripX(), -3.0f * Spacing());

    Carousel().GoToButton(4);
    // From -3 spacings this ends at -2.8, nearest to entry 3. Had the request for entry 4 outlived
    // the drag, the strip would rest there instead.
    Drag(0.2f * Spacing());
    Release();
    Frames(90);
    EXPECT_EQ(Carousel().CentredEntry(), 3) << "the drag gave control back to the nearest entry";
}

TEST_F(ScrollviewTest, WithinTheSnapDistanceItLandsAtOnce) {
    Carousel().StartDrag();
    // Exactly the snap distance away, so the limit itself counts as within reach.
    Carousel().panel->anchoredPosition.x = -Spacing() + Scrollview::kSnapDistance;
    Frames(1);
    Carousel().EndDrag();
    Frames(1);
    EXPECT_EQ(StripX(), -Spacing());
}

/// A way of closing the shop while a finger still drags the carousel.
struct CloseMidDrag {
    const char* name;
    // A plain function pointer, so the cases must be lambdas without captures.
    void (*close)(ScrollviewTest& test);
};

// The test framework calls this to print the parameter by name in its messages.
void PrintTo(const CloseMidDrag& way, std::ostream* out) { *out << way.name; }

class ScrollviewClosedMidDragTest : public ScrollviewTest, public ::testing::WithParamInterface<CloseMidDrag> {
public:
    void TapWithSecondFinger(const std::string& name) {
        const engine::Vec2 at = Find(name)->GetComponent<engine::UiRect>()->ScreenCentre();
        // Pointer 1 still holds the drag, so the tap needs another pointer. The named button must
        // be showing.
        modules.ui->PointerDown(2, at);
        modules.ui->PointerUp(2, at);
        Frames(1);
    }
    void ReturnToMenu() { MenuFixture::ReturnToMenu(0, false); }
};

// Opened again, the shop rests on the stored selection and acts on that snake, whatever drag was cut short.
TEST_P(ScrollviewClosedMidDragTest, TheShopOpensAgainOnTheStoredSelection) {
    // Entry 2 is nearest at -1.6 spacings, so resting on entry 0 later shows that the drag was
    // forgotten.
    Drag(-1.6f * Spacing());
    GetParam().close(*this);
    ASSERT_FALSE(Shown(game::kShopPanel));
    // The dragging finger lifts only after the shop has closed, which must not disturb the next
    // opening.
    Release();
    ASSERT_TRUE(Tap(game::kShopButton));
    Frames(90);
    EXPECT_FALSE(Carousel().dragging);
    EXPECT_EQ(Carousel().CentredEntry(), 0);
    EXPECT_EQ(StripX(), 0.0f);
    EXPECT_TRUE(Ring(0));
    EXPECT_EQ(game::GameMenu::Instance()->snake->indexSnake, 1);
    EXPECT_TRUE(Shown(game::kSelectButton)) << "the first snake is owned";
}

INSTANTIATE_TEST_SUITE_P(
    Closes, ScrollviewClosedMidDragTest,
    ::testing::Values(CloseMidDrag{"BackWithASecondFinger",
                                   [](ScrollviewTest& t) {
                                       // The cast holds because these cases run only with
                                       // ScrollviewClosedMidDragTest, which makes the helpers
                                       // public.
                                       static_cast<ScrollviewClosedMidDragTest&>(t).TapWithSecondFinger(
                                           game::kCloseShopButton);
                                   }},
                      CloseMidDrag{"Escape",
                                   [](ScrollviewTest&) { game::BackStack::Instance()->Back(); }},
                      CloseMidDrag{"SceneChange",
                                   [](ScrollviewTest& t) { static_cast<ScrollviewClosedMidDragTest&>(t).ReturnToMenu(); }}),
    [](const ::testing::TestParamInfo<CloseMidDrag>& info) { return std::string(info.param.name); });

}  // namespace
