/*
 * Feeds pointer presses, moves, releases and cancels to the canvas module and checks what buttons,
 * scroll areas and sliders make of them. Each fixture lays out its widgets in a half-size window,
 * so a pointer movement of one pixel is two canvas units. Callbacks bump counters or fill a list,
 * which the tests read after the gesture. A press carries a finger id, and its later moves and
 * release must use the same id to belong to it. Tests that depend on time, such as guards and
 * gliding, run engine frames between the pointer calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiScrollArea.h"
#include "platform/render/UiSlider.h"
#include "platform/render/UiText.h"
#include "platform/render/UiTestCanvas.h"

namespace engine {
namespace {

// The window is half the reference size, so window pixels are half canvas units.
constexpr Vec2 kInside{270.0f, 480.0f};     // centre of the button
// Still within the button's 220..320 x 455..505, so a press and release may differ in position and
// count as one click.
constexpr Vec2 kInsideToo{310.0f, 470.0f};  // near its corner
// Level with the button but 80 pixels past its right edge.
constexpr Vec2 kOutside{400.0f, 480.0f};

class UiPointerTest : public UiTestCanvas {
protected:
    // Half of the 1080 x 1920 reference on both sides, so the canvas keeps its reference size and
    // the scale is 0.5.
    UiPointerTest() { render->SetScreenSize(540, 960); }

    /// A 200 x 100 button at the centre of the canvas (window pixels 220..320 x 455..505) counting clicks.
    UiButton* MakeButton(int& clicks, const std::string& name = "button", GameObject* parent = nullptr) {
        GameObject* object = Box(name, {}, {200.0f, 100.0f}, parent);
        object->AddComponent<UiImage>();
        UiButton* button = object->AddComponent<UiButton>();
        // The counter is captured by reference, so it has to outlive every click on the button.
        button->onClick = [&clicks] { ++clicks; };
        return button;
    }
};

enum class Step { Down, Move, Up };
// The position is in window pixels; the id names the finger and is 0 for gestures of a single one.
struct PointerStep {
    Step step;
    Vec2 px;
    int id = 0;
};
struct ClickCase {
    // Used as the test's name suffix, so it must be unique and made of characters allowed in a
    // test name.
    const char* name;
    std::vector<PointerStep> steps;
    int clicks;
};

class UiButtonClickTest : public UiPointerTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(UiButtonClickTest, ClicksOnlyWhenThePointerGoesDownAndUpOnIt) {
    int clicks = 0;
    UiButton* button = MakeButton(clicks);
    // An icon on the button: a hit on it is a hit on the button.
    GameObject* icon = Box("icon", {60.0f, 0.0f}, {40.0f, 40.0f}, &button->Object());
    // The icon has an image to be hit but no button of its own, so the press has to find its way
    // to the parent's button.
    icon->AddComponent<UiImage>();
    for (const PointerStep& s : GetParam().steps) {
        if (s.step == Step::Down) ui->PointerDown(s.id, s.px);
        if (s.step == Step::Move) ui->PointerMove(s.id, s.px);
        if (s.step == Step::Up) ui->PointerUp(s.id, s.px);
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    // Each gesture leaves no finger pressed, so a button still held here would have missed a
    // release.
    EXPECT_FALSE(button->IsHeld());
}

// The icon sits 60 units right of the button's centre, which is 270 + 30 = 300 in window pixels.
constexpr Vec2 kIcon{300.0f, 480.0f};

// Leaving the button and coming back still clicks, because the release position decides. A release
// by finger 1 does not finish finger 0's press, while two fingers pressed and released on the
// button make two clicks.
INSTANTIATE_TEST_SUITE_P(
    Gestures, UiButtonClickTest,
    testing::Values(ClickCase{"DownUpInside", {{Step::Down, kInside}, {Step::Up, kInsideToo}}, 1},
                    ClickCase{"UpOutside", {{Step::Down, kInside}, {Step::Up, kOutside}}, 0},
                    ClickCase{"DownOutside", {{Step::Down, kOutside}, {Step::Up, kInside}}, 0},
                    ClickCase{"OutAndBackIn",
                              {{Step::Down, kInside}, {Step::Move, kOutside}, {Step::Move, kInsideToo}, {Step::Up, kInside}},
                              1},
                    ClickCase{"DownOnTheIcon", {{Step::Down, kIcon}, {Step::Up, kInside}}, 1},
                    ClickCase{"UpOfAnotherFinger",
                              {{Step::Down, kInside, 0}, {Step::Up, kInside, 1}, {Step::Up, kOutside, 0}},
                              0},
                    ClickCase{"TwoFingersEachClick",
                              {{Step::Down, kInside, 0}, {Step::Down, kIcon, 1}, {Step::Up, kInside, 0}, {Step::Up, kIcon, 1}},
                              2},
                    ClickCase{"UpWithoutDown", {{Step::Up, kInside}}, 0}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(UiPointerTest, HeldButtonDarkensUntilReleasedOrCancelled) {
    int clicks = 0;
    UiButton* button = MakeButton(clicks);
    ui->PointerDown(0, kInside);
    EXPECT_TRUE(button->IsHeld());
    EXPECT_EQ(button->DrawTint(), button->pressedTint);
    // A cancel ends the hold without a click, and the release that follows finds no press to
    // complete.
    ui->PointerCancel(0);
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(button->DrawTint(), Color{});
    ui->PointerUp(0, kInside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, ButtonThatIsNotInteractableNeitherClicksNorDarkens) {
    int clicks = 0;
    UiButton* button = MakeButton(clicks);
    // Set before the press, so both the tint on press and the click on release are tested for
    // being ignored.
    button->interactable = false;
    ui->PointerDown(0, kInside);
    EXPECT_EQ(button->DrawTint(), Color{});
    ui->PointerUp(0, kInside);
    EXPECT_EQ(clicks, 0);
}

// A guarded button that just appeared ignores presses that begin within its guard, whichever finger.
TEST_F(UiPointerTest, AButtonThatJustAppearedIgnoresPressesWithinItsGuard) {
    int clicks = 0;
    UiButton* button = MakeButton(clicks);
    button->appearGuardSeconds = 0.3f;
    // A frame runs between press and release, so each tap also moves the guard's clock on by a
    // sixtieth of a second.
    auto tap = [&](int id) {
        ui->PointerDown(id, kInside);
        engine.RunFrame(1.0f / 60.0f);
        ui->PointerUp(id, kInside);
    };
    // The button was already active when the guard time was set, so it is hidden and shown again
    // to make it appear with the guard in force.
    button->Object().SetActive(false);
    button->Object().SetActive(true);
    tap(0);
    tap(1);
    EXPECT_EQ(clicks, 0) << "a double tap's second tap";
    // Two taps and these 18 frames make 20 frames, about 0.33 seconds, which is just past the
    // guard of 0.3.
    for (int f = 0; f < 18; ++f) engine.RunFrame(1.0f / 60.0f);
    tap(0);
    EXPECT_EQ(clicks, 1) << "past the guard a press counts";
    // Starts the guard anew on a button that stays visible, without hiding it first.
    button->Guard();
    tap(0);
    EXPECT_EQ(clicks, 1) << "guarded again when it changes meaning";
}

TEST_F(UiPointerTest, TopmostButtonTakesThePress) {
    int lowerClicks = 0, upperClicks = 0, topClicks = 0;
    // One stretched root holds both buttons, so the first half compares siblings and the second
    // half compares roots.
    GameObject* canvas = Box("canvas", {}, {});
    RectOf(canvas).Stretch();
    MakeButton(lowerClicks, "lower", canvas);
    MakeButton(upperClicks, "upper", canvas);  // a later sibling is drawn over the earlier one
    ui->PointerDown(0, kInside);
    ui->PointerUp(0, kInside);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_EQ(upperClicks, 1);

    // A root of a higher sorting order lies over every root of a lower one, whenever it was made.
    UiButton* top = MakeButton(topClicks, "top");
    RectOf(&top->Object()).sortingOrder = 1;
    // The canvas root now has order 2 against 1 for the newer button, so the upper sibling still
    // gets the click. Creation order alone would have given it to the newer one.
    RectOf(canvas).sortingOrder = 2;
    ui->PointerDown(0, kInside);
    ui->PointerUp(0, kInside);
    EXPECT_EQ(upperClicks, 2);
    EXPECT_EQ(topClicks, 0);
}

TEST_F(UiPointerTest, ButtonHiddenByItsClickIsNoLongerHit) {
    int clicks = 0;
    UiButton* button = MakeButton(clicks);
    // The callback deactivates the very button that is calling it, so the release has to cope with
    // its target vanishing. The second tap lands on empty canvas and leaves the count at 1.
    button->onClick = [button, &clicks] {
        ++clicks;
        button->Object().SetActive(false);
    };
    ui->PointerDown(0, kInside);
    ui->PointerUp(0, kInside);
    ui->PointerDown(0, kInside);
    ui->PointerUp(0, kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui->IsPointerOverUi(kInside));
}

TEST_F(UiPointerTest, PointerOverUiCountsOnlyActiveRaycastTargets) {
    GameObject* target = Box("target", {-300.0f, 0.0f}, {100.0f, 100.0f});  // window x 95..145
    target->AddComponent<UiImage>();
    GameObject* seeThrough = Box("seeThrough", {0.0f, 0.0f}, {100.0f, 100.0f});  // window x 245..295
    // An image that is drawn but opts out of hits, so the point in its centre must report no UI.
    seeThrough->AddComponent<UiImage>()->raycastTarget = false;
    GameObject* label = Box("label", {0.0f, 300.0f}, {100.0f, 100.0f});  // window y 305..355
    // A text with no image beside it does not count as UI under the pointer.
    label->AddComponent<UiText>()->text = "label";
    GameObject* hidden = Box("hidden", {300.0f, 0.0f}, {100.0f, 100.0f});  // window x 395..445
    hidden->AddComponent<UiImage>();
    hidden->SetActive(false);
    GameObject* hiddenParent = Box("hiddenParent", {0.0f, -300.0f}, {100.0f, 100.0f});  // window y 605..655
    GameObject* child = Box("child", {}, {100.0f, 100.0f}, hiddenParent);
    child->AddComponent<UiImage>();
    // The child stays active itself; the inactive parent alone must keep it from being hit.
    hiddenParent->SetActive(false);

    EXPECT_TRUE(ui->IsPointerOverUi({120.0f, 480.0f}));
    EXPECT_FALSE(ui->IsPointerOverUi({160.0f, 480.0f}));
    EXPECT_FALSE(ui->IsPointerOverUi({270.0f, 480.0f}));
    EXPECT_FALSE(ui->IsPointerOverUi({270.0f, 330.0f}));
    EXPECT_FALSE(ui->IsPointerOverUi({420.0f, 480.0f}));
    EXPECT_FALSE(ui->IsPointerOverUi({270.0f, 630.0f}));

    // The same two points now report UI, which shows that the earlier misses came from the
    // inactive state and not from the layout.
    hidden->SetActive(true);
    hiddenParent->SetActive(true);
    EXPECT_TRUE(ui->IsPointerOverUi({420.0f, 480.0f}));
    EXPECT_TRUE(ui->IsPointerOverUi({270.0f, 630.0f}));
}

/// A 400 x 200 view at the centre (window pixels 170..370 x 430..530) scrolling a 1200-wide strip whose
/// left edge starts at the view's left edge.
class UiScrollTest : public UiPointerTest {
protected:
    UiScrollTest() {
        GameObject* view = Box("view", {}, {400.0f, 200.0f});
        view->AddComponent<UiImage>();
        scroll = view->AddComponent<UiScrollArea>();
        GameObject* strip = Box("strip", {}, {1200.0f, 200.0f}, view);
        content = &RectOf(strip);
        // With the anchor and pivot at the left edge, anchoredPosition.x is the offset of the
        // strip's left edge from the view's. It runs from 0 down to 400 - 1200 = -800, where the
        // right edges meet.
        content->anchorMin = content->anchorMax = content->pivot = {0.0f, 0.5f};
        scroll->content = content;
        scroll->onBeginDrag = [this] { ++begins; };
        scroll->onEndDrag = [this] { ++ends; };
    }

    UiScrollArea* scroll;
    UiRect* content;
    // Counted separately from the dragging state, so a begin or end reported twice is noticed.
    int begins = 0;
    int ends = 0;
};

TEST_F(UiScrollTest, DragMovesTheContentOncePastTheThresholdAndReportsBeginAndEnd) {
    ui->PointerDown(0, {270.0f, 480.0f});
    ui->PointerMove(0, {266.0f, 480.0f});  // 8 canvas units: not yet a drag
    EXPECT_EQ(begins, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    ui->PointerMove(0, {216.0f, 482.0f});
    ui->PointerMove(0, {206.0f, 470.0f});  // sideways only
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(scroll->IsDragging());
    // The 8 units moved before the drag began are not made up: the next moves of 50 and 10 pixels
    // give 100 + 20 = 120 units, not the full 128 from the press.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -120.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
    ui->PointerUp(0, {206.0f, 470.0f});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(UiScrollTest, ADragCutShortByADisableEndsOnceAndItsFingerMovesNothingAfter) {
    ui->PointerDown(0, {270.0f, 480.0f});
    // 40 pixels are 80 canvas units, well past the threshold, so the drag is under way before the
    // view is disabled.
    ui->PointerMove(0, {230.0f, 480.0f});
    ASSERT_EQ(begins, 1);
    const float held = content->anchoredPosition.x;
    scroll->Object().SetActive(false);
    EXPECT_EQ(ends, 1) << "the end of the drag is reported when the view goes";
    EXPECT_FALSE(scroll->IsDragging());
    scroll->Object().SetActive(true);
    ui->PointerMove(0, {150.0f, 480.0f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, held) << "the finger of the old drag is not a new one";
    // The finger was down all along, so its late release must not report a second end.
    ui->PointerUp(0, {150.0f, 480.0f});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(UiScrollTest, DragThatStartsOnAButtonInsideTakesTheClickAway) {
    int clicks = 0;
    UiRect& entry = RectOf(&MakeButton(clicks, "entry", &content->Object())->Object());
    entry.anchorMin = entry.anchorMax = {0.0f, 0.5f};
    entry.anchoredPosition = {100.0f, 0.0f};  // window pixels 170..270 x 455..505
    ui->PointerDown(0, {180.0f, 460.0f});
    ui->PointerUp(0, {180.0f, 460.0f});
    EXPECT_EQ(clicks, 1);
    ui->PointerDown(0, {180.0f, 460.0f});
    // 10 pixels are 20 canvas units, enough to begin a drag. Moving back to the starting point
    // does not undo that, so the release over the button gives no click.
    ui->PointerMove(0, {190.0f, 460.0f});
    ui->PointerMove(0, {180.0f, 460.0f});
    ui->PointerUp(0, {180.0f, 460.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(UiScrollTest, ContentOutsideTheViewIsNeitherHitNorOverTheUi) {
    GameObject* far = Box("far", {1000.0f, 0.0f}, {100.0f, 100.0f}, &content->Object());
    RectOf(far).anchorMin = RectOf(far).anchorMax = {0.0f, 0.5f};  // canvas x 1290..1390: past the view
    far->AddComponent<UiImage>();
    // The view's own image would answer for points inside it, so it is switched off to leave the
    // far box as the only possible hit.
    scroll->Object().GetComponent<UiImage>()->raycastTarget = false;
    EXPECT_FALSE(ui->IsPointerOverUi({670.0f, 480.0f}));
    // The box centre moves from canvas x 1340 to 540, which is 270 in window pixels.
    content->anchoredPosition.x = -800.0f;  // now canvas x 490..590, inside the view
    EXPECT_TRUE(ui->IsPointerOverUi({270.0f, 480.0f}));
}

TEST_F(UiScrollTest, ClampedContentStopsAtItsEdges) {
    scroll->clamped = true;
    ui->PointerDown(0, {270.0f, 480.0f});
    // A pull of 200 units to the right would open a gap at the left edge, so the content stays at
    // 0.
    ui->PointerMove(0, {370.0f, 480.0f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    // This reaches 670 pixels left of the press, 1340 units, far beyond the 800 the content can
    // travel, so it stops with the right edges aligned.
    ui->PointerMove(0, {-300.0f, 480.0f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);
    ui->PointerUp(0, {-300.0f, 480.0f});
}

TEST_F(UiScrollTest, NormalizedPositionRunsFromLeftEdgeToRightEdge) {
    scroll->SetHorizontalNormalizedPosition(0.25f);
    // A quarter of the 800 units of travel, negative because the content moves left to show its
    // right end.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.25f);
    // Moved behind the scroll area's back: the normalized position must follow from where the
    // content stands and not from the last value set.
    content->anchoredPosition.x = -800.0f;
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);
}

TEST_F(UiScrollTest, ReleasedContentGlidesOnAndSlowsDownUnlessInertiaIsOff) {
    for (bool inertia : {true, false}) {
        SCOPED_TRACE(inertia);
        scroll->inertia = inertia;
        // The first pass leaves the content where its glide was stopped, so each pass begins from
        // the left edge again.
        content->anchoredPosition.x = 0.0f;
        Vec2 px{300.0f, 480.0f};
        ui->PointerDown(0, px);
        for (int frame = 0; frame < 10; ++frame) {
            px.x -= 10.0f;
            ui->PointerMove(0, px);
            // A frame after each move gives the drag a speed over time: 10 pixels, or 20 canvas
            // units, per frame to the left.
            engine.RunFrame(1.0f / 60.0f);
        }
        ui->PointerUp(0, px);
        const float released = content->anchoredPosition.x;
        engine.RunFrame(1.0f / 60.0f);
        const float firstStep = content->anchoredPosition.x - released;
        engine.RunFrame(1.0f / 60.0f);
        const float secondStep = content->anchoredPosition.x - released - firstStep;
        if (inertia) {
            EXPECT_LT(firstStep, 0.0f);
            EXPECT_LT(secondStep, 0.0f);
            // Both steps are negative, so their signs are flipped to compare lengths; the second
            // must be the shorter.
            EXPECT_LT(-secondStep, -firstStep);
        } else {
            EXPECT_EQ(firstStep, 0.0f);
            EXPECT_EQ(secondStep, 0.0f);
        }
        ui->PointerDown(0, px);  // a touch stops the glide
        // Checked before the release. Lifting the finger without moving it then gives the glide no
        // new start.
        EXPECT_EQ(scroll->Velocity(), 0.0f);
        ui->PointerUp(0, px);
    }
}

/// A 400 x 40 slider at the centre: window pixels 170..370.
class UiSliderTest : public UiPointerTest {
protected:
    UiSliderTest() {
        GameObject* object = Box("slider", {}, {400.0f, 40.0f});
        object->AddComponent<UiImage>();
        slider = object->AddComponent<UiSlider>();
        fill = &RectOf(Box("fill", {}, {}, object));
        // The fill begins stretched over the slider, so moving its right anchor to the value
        // shortens it to that share of the width.
        fill->Stretch();
        handle = &RectOf(Box("handle", {}, {20.0f, 40.0f}, object));
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged = [this](float v) { reported.push_back(v); };
    }

    UiSlider* slider;
    UiRect* fill;
    UiRect* handle;
    // Keeps each reported value in order, so both a missing and a repeated report change the list.
    std::vector<float> reported;
};

TEST_F(UiSliderTest, PressAndDragSetTheValueWithinRange) {
    ui->PointerDown(0, {220.0f, 480.0f});
    // 220 lies 50 pixels into the 200-pixel slider, so the value is 0.25. The fill ends there, and
    // both anchors of the handle move there so that it keeps its width.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.25f);
    // A drag beyond the right end is held at 1 and still belongs to the slider that took the
    // press.
    ui->PointerMove(0, {500.0f, 480.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    ui->PointerMove(0, {520.0f, 480.0f});  // still 1: no report
    ui->PointerUp(0, {520.0f, 480.0f});
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f}));

    // Values set by code are clamped as well, -3 to 0, and move the fill, but the list of reports
    // stays at two entries.
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    EXPECT_EQ(reported.size(), 2u);

    slider->interactable = false;
    // The middle of the slider would give 0.5, so an ignored press is told apart from one that
    // happens to set 0.
    ui->PointerDown(0, {270.0f, 480.0f});
    ui->PointerUp(0, {270.0f, 480.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiSliderTest, CopyOfATemplateMovesItsOwnFillAndHandle) {
    GameObject* original = engine.CreateTemplate("slider");
    original->AddComponent<UiRect>()->sizeDelta = {400.0f, 40.0f};
    UiSlider* source = original->AddComponent<UiSlider>();
    GameObject* sourceFill = engine.CreateTemplate("fill", original);
    source->fillRect = sourceFill->AddComponent<UiRect>();
    GameObject* copy = engine.Instantiate(*original, {});
    UiSlider* copied = copy->GetComponent<UiSlider>();
    copied->SetValue(0.8f);
    // The copied pointer has to be redirected to the copy's own child; left as it was, it would
    // still name the template's fill.
    EXPECT_EQ(copied->fillRect, copy->Child(0)->GetComponent<UiRect>());
    EXPECT_FLOAT_EQ(copied->fillRect->anchorMax.x, 0.8f);
    // The template's fill has not followed the copy to 0.8, so the two do not share a rectangle.
    EXPECT_FLOAT_EQ(source->fillRect->anchorMax.x, 0.5f);
}

}  // namespace
}  // namespace engine
