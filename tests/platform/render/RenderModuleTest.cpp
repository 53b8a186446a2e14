/*
 * Runs whole engine frames and checks what the render module draws and which objects it tells that
 * they have left the view. The drawing tests build a headless renderer and a camera, place
 * sprites, run a frame and read the pixels back, often together with the module's count of drawn
 * sprites. The visibility tests give the module no renderer, only a screen size, and count the
 * reports a probe component receives. Being seen is settled during a frame, so those tests step
 * once with the object in view before they move it away.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// The picture is white, so the renderer's tint shows as the exact colour on screen. The sprite
// from MakeSprite is copied into a mutable one so that its pivot can be set before it is shared as
// const.
std::shared_ptr<const Sprite> SolidSprite(int pixels, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>(*MakeSprite(PixelImage::Create(pixels, pixels, {255, 255, 255, 255}),
                                                       pixelsPerUnit, "solid"));
    sprite->pivot = pivot;
    return sprite;
}

/// A headless world of width x height pixels seen by a camera at the origin.
class DrawScene : public ::testing::Test {
protected:
    // Sets up module and camera, so it must run before AddSprite's results are drawn or Frame is
    // called. The orthographic size is half the view's height in world units: 40 pixels at size 2
    // gives 40 / 4 = 10 pixels per unit. The opaque black background makes an untouched pixel read
    // {0, 0, 0, 255}.
    void Build(int width, int height, float orthographicSize) {
        auto renderer = Renderer::CreateHeadless(width, height);
        ASSERT_NE(renderer, nullptr);
        module = engine.AddModule(std::make_unique<RenderModule>(std::move(renderer)));
        camera = engine.CreateObject("camera")->AddComponent<Camera>();
        camera->orthographicSize = orthographicSize;
        camera->background = {0, 0, 0, 1};
    }
    // The order of calls matters: sprites equal in sorting order and z are drawn in the order they
    // were enabled. The returned renderer lets a test change the sprite between frames.
    SpriteRenderer* AddSprite(std::shared_ptr<const Sprite> sprite, Vec3 position, Color32 color, int order = 0) {
        GameObject* object = engine.CreateObject("sprite");
        object->SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        renderer->color = color.ToColor();
        renderer->sortingOrder = order;
        return renderer;
    }
    // Advances the engine by a sixtieth of a second and returns the output as it stands after that
    // frame.
    PixelImage Frame() {
        engine.RunFrame(1.0f / 60.0f);
        return module->GetRenderer()->ReadPixels();
    }
    Engine engine;
    RenderModule* module = nullptr;
    Camera* camera = nullptr;
};

TEST_F(DrawScene, OrderBySortingOrderThenFartherFirstThenEnableOrder) {
    Build(3, 1, 0.5f);  // one pixel per world unit; pixel i spans x from i - 1.5 to i - 0.5
    auto pixel = SolidSprite(1, 1.0f);
    // Pixel 0: the nearer one wins although it registered first.
    AddSprite(pixel, {-1, 0, 0}, kRed);
    // A larger z is farther from the camera, so this blue one is drawn first and the red one
    // covers it.
    AddSprite(pixel, {-1, 0, 5}, kBlue);
    // Pixel 1: the higher sorting order wins although it is farther and registered first.
    AddSprite(pixel, {0, 0, 10}, kRed, 1);
    // Nearer than the red one at z 10, yet drawn under it, since sorting order is compared before
    // depth.
    AddSprite(pixel, {0, 0, -10}, kBlue, 0);
    // Pixel 2: equal order and z: the one enabled last wins.
    SpriteRenderer* early = AddSprite(pixel, {1, 0, 0}, kRed);
    AddSprite(pixel, {1, 0, 0}, kBlue);
    PixelImage image = Frame();
    EXPECT_EQ(image.At(0, 0), kRed);
    EXPECT_EQ(image.At(1, 0), kRed);
    EXPECT_EQ(image.At(2, 0), kBlue);

    // Switching the object off and on enables its sprite anew, which moves it behind its equal in
    // the enable order. It is now drawn last, and pixel 2 turns from blue to red.
    early->Object().SetActive(false);
    early->Object().SetActive(true);
    image = Frame();
    EXPECT_EQ(image.At(2, 0), kRed);
    EXPECT_EQ(image.At(0, 0), kRed);
    // Six sprites are counted although three are painted over: a covered sprite still counts as
    // drawn unless what covers it fills the view.
    EXPECT_EQ(module->DrawnLastFrame(), 6);
}

// Three sprites are registered and one is drawn: the second lies at x = 10, outside the view from
// -1.5 to 1.5, and the third is in view but has a tint of alpha 0.
TEST_F(DrawScene, CullsWhatIsOutOfViewOrTransparentAndDrawsOverlaysLast) {
    Build(3, 1, 0.5f);
    auto pixel = SolidSprite(1, 1.0f);
    AddSprite(pixel, {0, 0, 0}, kRed);
    AddSprite(pixel, {10, 0, 0}, kRed);
    AddSprite(pixel, {-1, 0, 0}, {255, 255, 255, 0});
    int overlayCalls = 0;
    // Overlays paint in output pixels, not world units, so this fills pixel 2. The empty second
    // function means the overlay makes no claim to hide what lies below. Overlays do not add to
    // the count of drawn sprites.
    module->overlays.push_back({[&](Renderer& renderer) {
        ++overlayCalls;
        renderer.FillRect(2, 0, 1, 1, {0, 1, 0, 1});
    }, {}});
    const PixelImage image = Frame();
    EXPECT_EQ(module->DrawnLastFrame(), 1);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(image.At(1, 0), kRed);
    EXPECT_EQ(image.At(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 0), (Color32{0, 255, 0, 255}));
}

TEST_F(DrawScene, WhatAnOpaqueBackdropCoversIsNotDrawn) {
    // Each row but the first two breaks one condition for skipping what is behind: size, opaque
    // tint, opaque picture, no turn. The turned backdrop of side 6 would in fact still cover the 4
    // x 4 view, since the view's corner (2, 2) comes to about 2.3 on its axes, within its half
    // side of 3. It is nevertheless not treated as hiding anything.
    struct Case {
        const char* name;
        int pixels;          // the backdrop's side, at one pixel per unit; the view is 4 x 4
        std::uint8_t alpha;  // the backdrop's tint
        bool holed;          // one transparent pixel in the picture
        float turn;
        bool hides;
    } cases[] = {
        {"opaque and covering", 4, 255, false, 0.0f, true},
        {"larger than the view", 6, 255, false, 0.0f, true},
        {"smaller than the view", 3, 255, false, 0.0f, false},
        {"tinted see-through", 4, 254, false, 0.0f, false},
        {"with a hole", 4, 255, true, 0.0f, false},
        {"turned", 6, 255, false, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps the sprites of earlier cases out of the count.
        Engine local;
        auto* render = local.AddModule(std::make_unique<RenderModule>(Renderer::CreateHeadless(4, 4)));
        auto* view = local.CreateObject("camera")->AddComponent<Camera>();
        view->orthographicSize = 2.0f;
        PixelImage picture = PixelImage::Create(c.pixels, c.pixels, {0, 0, 255, 255});
        // Byte 3 is the alpha of the top-left pixel. One such pixel is enough to let what lies
        // behind show through.
        if (c.holed) picture.rgba[3] = 0;
        GameObject* back = local.CreateObject("backdrop");
        back->SetRotation(c.turn);
        auto* backdrop = back->AddComponent<SpriteRenderer>();
        backdrop->sprite = MakeSprite(std::move(picture), 1.0f, "backdrop");
        backdrop->color = Color32{255, 255, 255, c.alpha}.ToColor();
        auto* behind = local.CreateObject("behind")->AddComponent<SpriteRenderer>();
        behind->sprite = SolidSprite(1, 1.0f);
        behind->sortingOrder = -1;
        auto* front = local.CreateObject("front")->AddComponent<SpriteRenderer>();
        front->sprite = SolidSprite(1, 1.0f);
        front->color = Color32{255, 0, 0, 255}.ToColor();
        front->sortingOrder = 1;
        local.RunFrame(1.0f / 60.0f);
        // The backdrop and the front sprite make 2; the sprite at order -1 is the third when it is
        // not hidden.
        EXPECT_EQ(render->DrawnLastFrame(), c.hides ? 2 : 3);
        const PixelImage image = render->GetRenderer()->ReadPixels();
        EXPECT_EQ(image.At(1, 1), kRed);
        // The corner is read only in the hiding cases: with a hole, for example, the transparent
        // pixel falls exactly there.
        if (c.hides) {
            EXPECT_EQ(image.At(0, 0), kBlue);
        }
    }
}

TEST_F(DrawScene, AnOverlayThatHidesTheOutputLeavesTheWorldAndEarlierOverlaysUndrawn) {
    Build(3, 1, 0.5f);
    AddSprite(SolidSprite(1, 1.0f), {0, 0, 0}, kRed);
    // The overlays hold this flag and the counter by reference, so each case can change them
    // without registering the overlays again.
    bool hides = false;
    int lowerCalls = 0;
    // The lower overlay paints a pixel the world also shows; the upper one covers everything when it hides.
    module->overlays.push_back({[&](Renderer& renderer) {
        ++lowerCalls;
        renderer.FillRect(0, 0, 1, 1, {0, 1, 0, 1});
    }, {}});
    // The first function paints and the second tells the module whether this overlay hides the
    // output. Both read the same flag, so the claim to hide is made only when the whole 3 x 1
    // output is filled.
    module->overlays.push_back({[&](Renderer& renderer) {
                                    if (hides) renderer.FillRect(0, 0, 3, 1, {0, 0, 1, 1});
                                },
                                [&] { return hides; }});
    struct Case {
        const char* name;
        bool hides, skipCovered;
        int drawn, lowerCalls;
        Color32 middle;
    } cases[] = {
        {"nothing hides", false, true, 1, 1, kRed},
        {"the top one hides", true, true, 0, 0, kBlue},
        {"it hides, everything drawn for reference", true, false, 1, 1, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hides = c.hides;
        // With skipping off, the world and the lower overlay are drawn even under the cover. The
        // middle pixel must be blue either way, which shows that skipping changes the work done
        // and not the picture.
        module->skipCovered = c.skipCovered;
        lowerCalls = 0;
        const PixelImage image = Frame();
        EXPECT_EQ(module->DrawnLastFrame(), c.drawn);
        EXPECT_EQ(lowerCalls, c.lowerCalls);
        EXPECT_EQ(image.At(1, 0), c.middle);
    }
}

TEST_F(DrawScene, WhatAFullScreenCoverHidesIsNotCopiedAfreshWhenItGoes) {
    // One pixel per world unit. The 4 x 4 picture at 0.5 pixels per unit is 8 units wide, so it
    // appears at twice its size.
    Build(40, 40, 20.0f);
    // Of two colours (a plain picture is filled, never copied) and scaled up on screen, so the renderer keeps a
    // scaled copy of it.
    PixelImage picture = PixelImage::Create(4, 4, {255, 255, 255, 255});
    picture.rgba[0] = 0;
    AddSprite(MakeSprite(std::move(picture), 0.5f, "two colours"), {0, 0, 0}, kRed);
    bool hides = false;
    module->overlays.push_back({[&](Renderer& renderer) {
                                    if (hides) renderer.FillRect(0, 0, 40, 40, {0, 0, 1, 1});
                                },
                                [&] { return hides; }});
    // Draws a frame and returns how many scaled copies the renderer made during it.
    const auto copiesMade = [&] {
        Frame();
        return module->GetRenderer()->MadeThisFrame().copies;
    };
    // The first frame at a size makes no copy for a picture lying inside the output; the second
    // frame makes it.
    copiesMade();
    ASSERT_EQ(copiesMade(), 1);
    // A fifteen-second video ad over the world.
    hides = true;
    // 900 frames at 60 a second, far longer than an unused copy would last if no cover were
    // declared.
    for (int i = 0; i < 900; ++i) Frame();
    hides = false;
    // A copy dropped meanwhile would be made again in the second frame that draws the sprite.
    const int made = copiesMade();
    // Both frames are added up because a lost copy would not be remade until the second one.
    // Looking at the first alone would miss it.
    EXPECT_EQ(made + copiesMade(), 0);
    EXPECT_EQ(module->DrawnLastFrame(), 1);
}

TEST_F(DrawScene, SpritePivotMirrorAndTurnFollowTheWorld) {
    Build(40, 40, 2.0f);  // ten pixels per unit, view from -2 to 2 both ways
    // A 2 x 2 sprite pinned at its bottom-left corner on the origin; quadrant names are on screen.
    enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };
    // Output pixels at the middle of each quadrant, indexed by the enum. Rows count downwards, so
    // row 10 is in the upper half.
    const int centres[4][2] = {{10, 10}, {30, 10}, {10, 30}, {30, 30}};
    // The mirror applies before the turn, and positive turns are counterclockwise. In the last
    // case the sprite starts at the top right, is mirrored about its pivot to the top left, and a
    // quarter turn then brings it to the bottom left.
    struct Case {
        const char* name;
        bool flipX;
        Vec2 scale;
        float rotation;
        Quadrant expected;
    } cases[] = {
        {"plain", false, {1, 1}, 0, TopRight},      {"flipX", true, {1, 1}, 0, TopLeft},
        {"scale -x", false, {-1, 1}, 0, TopLeft},   {"scale -y", false, {1, -1}, 0, BottomRight},
        {"turn 90", false, {1, 1}, 90, TopLeft},    {"turn -90", false, {1, 1}, -90, BottomRight},
        {"turn 180", false, {1, 1}, 180, BottomLeft}, {"flipX turn 90", true, {1, 1}, 90, BottomLeft},
    };
    SpriteRenderer* sprite = AddSprite(SolidSprite(20, 10.0f, {0, 0}), {0, 0, 0}, kRed);
    // One sprite serves all cases, so the mirror, scale and rotation are each set every time and
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        sprite->flipX = c.flipX;
        sprite->Object().SetLocalScale(c.scale);
        sprite->Object().SetRotation(c.rotation);
        const PixelImage image = Frame();
        // Exactly one quadrant may be red: the comparison also fails when the sprite shows in a
        // quadrant other than the expected one.
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(image.At(centres[q][0], centres[q][1]) == kRed, q == c.expected) << c.name << " quadrant " << q;
        const WorldRect bounds = sprite->Bounds();
        const Vec2 mid{(bounds.min.x + bounds.max.x) * 0.5f, (bounds.min.y + bounds.max.y) * 0.5f};
        // Derives the expected middle from the enum's order: odd values are on the right and
        // values below 2 are at the top. BottomLeft, which is 2, gives (-1, -1).
        const Vec2 expectedMid{c.expected % 2 ? 1.0f : -1.0f, c.expected < 2 ? 1.0f : -1.0f};
        EXPECT_NEAR(mid.x, expectedMid.x, 1e-4f) << c.name;
        EXPECT_NEAR(mid.y, expectedMid.y, 1e-4f) << c.name;
        // The sprite is 20 pixels at 10 per unit, so 2 units wide. Quarter turns and mirrors leave
        // that width unchanged.
        EXPECT_NEAR(bounds.max.x - bounds.min.x, 2.0f, 1e-4f) << c.name;
    }
}

// A sprite's bounds are kept between reads; each change that moves them must show in the next read, exactly
// as a sprite that never read them before works them out.
TEST_F(DrawScene, KeptSpriteBoundsFollowEveryMoveAndEveryChangeOfThePicture) {
    Build(4, 4, 2.0f);
    GameObject* parent = engine.CreateObject("parent");
    GameObject* other = engine.CreateObject("other");
    other->SetPosition({5.0f, -2.0f, 0.0f});
    other->SetRotation(30.0f);
    // The pivot is off centre, so mirroring or turning the sprite shifts its bounds; with a
    // centred pivot a mirror would leave them as they were.
    SpriteRenderer* sprite = AddSprite(SolidSprite(20, 10.0f, {0.25f, 0.75f}), {1.0f, 2.0f, 0.0f}, kRed);
    GameObject& object = sprite->Object();
    object.SetParent(parent);
    // The changes build on one another and run in this order. The parent's moves must come before
    // the object is given its new parent, as they would not reach it afterwards.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"object moved", [&] { object.SetPosition({-3.0f, 4.5f, 1.0f}); }},
        {"object turned", [&] { object.SetLocalRotation(17.0f); }},
        {"object scaled", [&] { object.SetLocalScale({2.0f, -0.5f}); }},
        {"parent moved", [&] { parent->SetPosition({0.75f, -1.25f, 0.0f}); }},
        {"parent turned", [&] { parent->SetRotation(-40.0f); }},
        {"parent scaled", [&] { parent->SetLocalScale({1.5f, 1.5f}); }},
        {"new parent", [&] { object.SetParent(other, false); }},
        {"mirrored", [&] { sprite->flipX = true; }},
        {"drawn at a size", [&] { sprite->drawSize = {3.0f, 1.0f}; }},
        {"size of its own", [&] { sprite->drawSize = {}; }},
        {"picture of another size", [&] { sprite->sprite = SolidSprite(30, 10.0f, {0.25f, 0.75f}); }},
        {"picture of another pivot", [&] { sprite->sprite = SolidSprite(30, 10.0f, {0.5f, 0.0f}); }},
    };
    for (const auto& c : changes) {
        // Reading before the change makes sure there are kept bounds that could go stale. Without
        // this read the next one might simply be worked out anew and prove nothing.
        sprite->Bounds();
        c.change();
        const WorldRect kept = sprite->Bounds();
        // A second renderer on the same object shares its position, turn, scale and parents, and
        // has never read its bounds. The fields that shape the bounds are copied over by hand, so
        // a new field of that kind must be copied here too.
        auto* fresh = object.AddComponent<SpriteRenderer>();
        fresh->sprite = sprite->sprite;
        fresh->flipX = sprite->flipX;
        fresh->drawSize = sprite->drawSize;
        const WorldRect worked = fresh->Bounds();
        // Compared exactly, not within a tolerance, because kept bounds must be the very numbers a
        // fresh calculation gives.
        EXPECT_EQ(kept.min.x, worked.min.x) << c.name;
        EXPECT_EQ(kept.min.y, worked.min.y) << c.name;
        EXPECT_EQ(kept.max.x, worked.max.x) << c.name;
        EXPECT_EQ(kept.max.y, worked.max.y) << c.name;
    }
}

TEST_F(DrawScene, TextureOffsetScrollsAndWraps) {
    Build(40, 40, 2.0f);
    // Top half red, bottom half blue.
    PixelImage image = PixelImage::Create(8, 8, kBlue);
    // Rows 0 to 3 are the top of the picture. Alpha stays at the 255 it was filled with.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &image.rgba[(y * 8 + x) * 4];
            p[0] = 255;
            p[2] = 0;
        }
    // At 2 pixels per unit the 8 x 8 picture is 4 units wide and fills the view. The white tint
    // leaves its colours unchanged.
    SpriteRenderer* sprite = AddSprite(MakeSprite(std::move(image), 2.0f, "halves"), {0, 0, 0}, {255, 255, 255, 255});
    PixelImage frame = Frame();
    // Rows 10 and 30 are the middles of the two halves, away from the seam. The loose threshold
    // leaves room for blending when the picture is scaled.
    EXPECT_GT(frame.At(20, 10).r, 200);
    EXPECT_GT(frame.At(20, 30).b, 200);
    // Moving the picture up by half its height brings its bottom half round to the top.
    sprite->textureOffset = {0.0f, 0.5f};
    // The offset is a share of the picture: 0.5 moves it by 4 of its 8 rows, and what leaves at
    // the top comes in again at the bottom.
    frame = Frame();
    EXPECT_GT(frame.At(20, 10).b, 200);
    EXPECT_GT(frame.At(20, 30).r, 200);
}

// The view is 20 units wide on 200 pixels, so x = -5 falls on column (-5 + 10) x 10 = 50. The
// average column of the lit pixels is compared with that.
TEST_F(DrawScene, TextMeshDrawsCentredOnItsObject) {
    Build(200, 100, 5.0f);  // ten pixels per unit
    GameObject* object = engine.CreateObject("label");
    object->SetPosition({-5.0f, 0.0f, 0.0f});
    auto* text = object->AddComponent<TextMesh>();
    text->text = "8";
    text->height = 3.0f;
    text->color = {1, 1, 1, 1};
    const PixelImage image = Frame();
    int lit = 0, sumX = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).r > 128) {
                ++lit;
                sumX += x;
            }
    // Stops the test when hardly anything was drawn, which also keeps the average below from
    // dividing by zero.
    ASSERT_GT(lit, 20);
    EXPECT_NEAR(static_cast<float>(sumX) / lit, 50.0f, 3.0f);
    WorldRect bounds;
    ASSERT_TRUE(text->GetBounds(bounds));
    // The bounds are in world units and must reach more than half a unit to either side of the
    // object at x = -5.
    EXPECT_LT(bounds.min.x, -5.5f);
    EXPECT_GT(bounds.max.x, -4.5f);
}

/// Counts the invisibility reports of its object; may put the object away like a pool does.
class InvisibleProbe : public ComponentOf<InvisibleProbe> {
public:
    int reports = 0;
    bool deactivate = false;
    // Counts before deactivating. The object may thus be switched off while the module is still
    // handing out reports, which the handler test below relies on.
    void OnBecameInvisible() override {
        ++reports;
        if (deactivate) Object().SetActive(false);
    }
};

// A module with a null renderer works out visibility without drawing anything. Having no output to
// take a size from, it is given a portrait screen size by hand, which sets the view's width
// relative to its height.
class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        module = engine.AddModule(std::make_unique<RenderModule>(nullptr));
        module->SetScreenSize(1080, 1920);
        engine.CreateObject("camera")->AddComponent<Camera>();
    }
    // The sprites are added before the probe, so they are registered before there is anything on
    // the object to hear them. Several sprites share one object when a test asks for more than
    // one.
    InvisibleProbe* Watched(Vec3 position, int sprites = 1) {
        GameObject* object = engine.CreateObject("watched");
        object->SetPosition(position);
        for (int i = 0; i < sprites; ++i) object->AddComponent<SpriteRenderer>()->sprite = unit;
        return object->AddComponent<InvisibleProbe>();
    }
    void Step() { engine.RunFrame(1.0f / 60.0f); }
    Engine engine;
    RenderModule* module = nullptr;
    std::shared_ptr<const Sprite> unit = SolidSprite(1, 1.0f);
};

TEST_F(VisibilityTest, ReportsOncePerExitAndReArmsOnReturn) {
    InvisibleProbe* probe = Watched({0, 0, 0});
    Step();
    probe->Object().SetPosition({5.8f, 0, 0});  // half inside: still seen
    Step();
    EXPECT_EQ(probe->reports, 0);
    probe->Object().SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(probe->reports, 1);
    // Moving from one place outside the view to another is not a new exit, so the count stays at 1
    // however many frames pass.
    probe->Object().SetPosition({0, -30, 0});
    Step();
    Step();
    EXPECT_EQ(probe->reports, 1);
    // The sprite is one unit tall: at 9.9 it reaches down to 9.4 and is seen again, which arms the
    // next report. At 10.2 it reaches down only to 9.7, which is already past the view's edge.
    probe->Object().SetPosition({0, 9.9f, 0});
    Step();
    probe->Object().SetPosition({0, 10.2f, 0});
    Step();
    EXPECT_EQ(probe->reports, 2);
}

TEST_F(VisibilityTest, NeverSeenOrPutAwayObjectsGetNothing) {
    InvisibleProbe* neverSeen = Watched({100, 0, 0});
    InvisibleProbe* putAway = Watched({0, 0, 0});
    Step();
    // Switching off a seen object is not an exit. It also forgets that the object was seen:
    // switched on again at x = 100, it counts as never seen and gets no report.
    putAway->Object().SetActive(false);
    putAway->Object().SetPosition({100, 0, 0});
    Step();
    putAway->Object().SetActive(true);
    Step();
    EXPECT_EQ(neverSeen->reports, 0);
    EXPECT_EQ(putAway->reports, 0);
}

TEST_F(VisibilityTest, ObjectIsToldOnceWhenItsLastSpriteLeaves) {
    InvisibleProbe* pair = Watched({0, 0, 0}, 2);
    InvisibleProbe* wide = Watched({0, 3, 0}, 2);
    std::vector<SpriteRenderer*> wideSprites;
    wide->Object().GetComponentsInChildren(wideSprites);
    // Makes the second sprite 40 units wide. With the object at x = 20 it spans 0 to 40 and is
    // still in view, while the first, from 19.5 to 20.5, has gone. At x = 60 it spans 40 to 80 and
    // has left too.
    wideSprites[1]->drawSize = {40.0f, 1.0f};
    Step();
    pair->Object().SetPosition({20, 0, 0});
    wide->Object().SetPosition({20, 3, 0});  // the wide sprite still reaches into view
    Step();
    // Two sprites leaving in the same frame give one report to their object, not one each.
    EXPECT_EQ(pair->reports, 1);
    EXPECT_EQ(wide->reports, 0);
    wide->Object().SetPosition({60, 3, 0});
    Step();
    EXPECT_EQ(wide->reports, 1);
}

TEST_F(VisibilityTest, AnObjectIsToldWhenThePicturesOnItsChildrenHaveAllLeft) {
    // The probe's object carries no picture of its own: two children do, one of them wide.
    GameObject* object = engine.CreateObject("holder");
    auto* probe = object->AddComponent<InvisibleProbe>();
    // This child has a probe of its own, so one sprite leaving can concern listeners at two
    // levels: its own object and the holder above it.
    auto* childProbe = engine.CreateObject("picture", object)->AddComponent<InvisibleProbe>();
    childProbe->Object().AddComponent<SpriteRenderer>()->sprite = unit;
    GameObject* wide = engine.CreateObject("wide", object);
    auto* wideSprite = wide->AddComponent<SpriteRenderer>();
    wideSprite->sprite = unit;
    wideSprite->drawSize = {40.0f, 1.0f};
    Step();
    object->SetPosition({20, 0, 0});  // the wide child still reaches into view
    Step();
    // The child's own picture is gone, so its probe is told, but the holder waits for the wide
    // child as well.
    EXPECT_EQ(childProbe->reports, 1);
    EXPECT_EQ(probe->reports, 0);
    object->SetPosition({60, 0, 0});
    Step();
    EXPECT_EQ(probe->reports, 1);
    EXPECT_EQ(childProbe->reports, 1);
    // A further frame with nothing in view must not repeat the report.
    Step();
    EXPECT_EQ(probe->reports, 1);
}

TEST_F(VisibilityTest, HandlersMayPutTheirObjectAway) {
    std::vector<InvisibleProbe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(Watched({static_cast<float>(i) - 2.0f, 0, 0}));
        probes.back()->deactivate = true;
    }
    Step();
    // All five leave in the same frame, and each handler switches its object off. This changes the
    // set of registered sprites while reports are being delivered, and still each probe must be
    // told exactly once.
    for (InvisibleProbe* probe : probes) probe->Object().SetPosition({0, -50, 0});
    Step();
    for (InvisibleProbe* probe : probes) {
        EXPECT_EQ(probe->reports, 1);
        EXPECT_FALSE(probe->Object().ActiveSelf());
    }
    // Switching an object off takes its sprite out of the module's register.
    EXPECT_EQ(module->RegisteredCount(), 0);
}

TEST_F(VisibilityTest, OnlyHeardSpritesAreWatchedAndOnesThatComeUnderAListenerAreHeardLeavingAtOnce) {
    // Makes an object with a picture but no probe; whether it is heard depends solely on what it
    // is placed under.
    auto sprite = [&](const char* name, GameObject* parent) {
        GameObject* object = engine.CreateObject(name, parent);
        object->AddComponent<SpriteRenderer>()->sprite = unit;
        return object;
    };
    GameObject* adopted = sprite("adopted", nullptr);
    GameObject* holder = engine.CreateObject("holder");
    holder->SetPosition({100, 0, 0});
    auto* holderProbe = holder->AddComponent<InvisibleProbe>();
    GameObject* parent = engine.CreateObject("parent");
    sprite("child", parent);
    GameObject* leaving = sprite("leaving", holder);
    leaving->SetPosition({0, 2, 0});
    // Sprites are registered whether or not anyone listens, but watched only when a probe sits on
    // their object or above it. Here that is the sprite under the holder.
    EXPECT_EQ(module->RegisteredCount(), 3);
    EXPECT_EQ(module->WatchedCount(), 1) << "only the sprite under the probe is heard";
    // Lets the three sprites be seen once, including the two that have no listener yet.
    Step();

    // Seen while no one heard it, adopted by a listener and gone in the same frame.
    adopted->SetParent(holder);
    adopted->SetPosition({0, -40, 0});
    // A listener given to the parent of a seen sprite, which leaves with it.
    auto* parentProbe = parent->AddComponent<InvisibleProbe>();
    parent->SetPosition({0, 40, 0});
    // A sprite taken from under its listener is no longer heard.
    leaving->SetParent(nullptr);
    leaving->SetPosition({0, 60, 0});
    // The adopted sprite and the parent's child are now heard, and the freed one is not: 1 + 2 - 1
    // = 2. The count is read before the next frame, so changes of parent and added listeners must
    // take effect at once.
    EXPECT_EQ(module->WatchedCount(), 2);
    Step();
    EXPECT_EQ(holderProbe->reports, 1) << "told for the adopted sprite only";
    EXPECT_EQ(parentProbe->reports, 1);
}

TEST_F(VisibilityTest, TemplateCopiesRegisterOnTheirOwn) {
    GameObject* original = engine.CreateTemplate("template");
    original->AddComponent<SpriteRenderer>()->sprite = unit;
    original->AddComponent<InvisibleProbe>();
    // A template holds its sprite and probe without registering; the copy made from it registers
    // when it is instantiated.
    EXPECT_EQ(module->RegisteredCount(), 0);
    GameObject* copy = engine.Instantiate(*original, {0, 0, 0});
    EXPECT_EQ(module->RegisteredCount(), 1);
    Step();
    copy->SetPosition({0, 40, 0});
    Step();
    // The report must arrive at the copy's own probe, not at the one on the template it came from.
    EXPECT_EQ(copy->GetComponent<InvisibleProbe>()->reports, 1);
    engine.Destroy(copy);
    // The register is read after a frame has run, by which time the destroyed copy must be gone
    // from it.
    Step();
    EXPECT_EQ(module->RegisteredCount(), 0);
}

}  // namespace
}  // namespace engine
