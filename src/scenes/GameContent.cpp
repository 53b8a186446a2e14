/*
 * Builds the content that scenes copy from: the sprites, the sounds, and a template object for
 * each pooled thing, snake, rocket and flying gem. The constructor first makes sprites whose
 * pixels are not painted yet, then fetches the clips, then builds templates that hold those
 * sprites. The slow painting and synthesis become a list of jobs, run either during construction
 * or on a side thread started by the first Draw. Of waits for that thread before it hands the
 * content out, and the destructor stops and joins it.
 */
#include "scenes/GameContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/Tag.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Jobs.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "scenes/Art.h"
#include "scenes/Sounds.h"
#include "screens/ImageGem.h"
#include "snake/RocketController.h"
#include "snake/Snake.h"
#include "snake/TailSnake.h"
#include "world/BlackHole.h"
#include "world/BoxController.h"
#include "world/DeactivateBecame.h"
#include "world/DeactivateParticle.h"
#include "world/EffBreakGem.h"
#include "world/Food.h"
#include "world/Stars.h"
#include "world/StyleBoxFull.h"
#include "world/SunController.h"

namespace game {

using engine::Body2D;
using engine::Body2DDef;
using engine::BodyType;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemDef;
using engine::ShapeType;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

// Draw order of the world, back to front.
constexpr int kOrderJamb = 1;
constexpr int kOrderBox = 2;
constexpr int kOrderPickup = 3;
constexpr int kOrderText = 4;
constexpr int kOrderBody = 5;
constexpr int kOrderHead = 6;
constexpr int kOrderEffect = 8;

/// Box picture side and column width, world units.
constexpr float kBoxSize = art::kBoxUnits.x;

// The five snakes of the shop: price in gems and type.
constexpr int kSnakePrices[GameContent::kSnakeTypes] = {0, 25, 50, 75, 100};

// Returns the renderer so that a caller can keep hold of it, as BuildFood does to give it to its
// component.
SpriteRenderer* AddPicture(GameObject* object, const GameContent::SpritePtr& sprite, int order) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    return renderer;
}

Body2D* AddBody(GameObject* object, BodyType type, ShapeType shape, Vec2 size, bool trigger) {
    return object->AddComponent<Body2D>(Body2DDef::Sized(type, shape, size, trigger));
}

// The number is a child object of its own, so it can be placed apart from the picture. Only its
// height differs between uses: 0.9 on a box, 0.55 on food and 0.5 on a snake.
engine::TextMesh* AddNumber(engine::Engine& engine, GameObject* parent, float height) {
    GameObject* number = engine.CreateTemplate("Number", parent);
    auto* text = number->AddComponent<engine::TextMesh>();
    text->height = height;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->outline = {0.05f, 0.05f, 0.12f, 0.9f};
    text->outlineWidth = 0.06f;
    text->sortingOrder = kOrderText;
    return text;
}

/// A gentle turn, for stars, suns and black holes.
void AddSpin(GameObject* object, float degreesPerSecond) {
    auto* animator = object->AddComponent<engine::Animator>();
    // The turn is scaled by dt, so its speed does not depend on the frame rate. A negative speed
    // turns the other way, as for the black hole.
    animator->program = [degreesPerSecond](engine::Animator&, GameObject& o, float dt) {
        o.SetLocalRotation(o.LocalRotation() + degreesPerSecond * dt);
    };
}

/// Steps a bobbing picture's scale moves in: about a pixel of a pickup, so the renderer's copies of each
/// size are drawn again and again rather than made afresh every frame.
constexpr float kBobStep = 0.01f;

/// A soft bob of the picture child, so pickups catch the eye.
void AddBob(GameObject* picture) {
    auto* animator = picture->AddComponent<engine::Animator>();
    animator->program = [t = 0.0f](engine::Animator&, GameObject& o, float dt) mutable {
        t += dt;
        // Rounding gives whole steps from -8 to 8, so the scale takes at most 17 values between
        // 0.92 and 1.08. A sine of 0.5 gives step 4 and scale 1.04. One full bob takes about 1.26
        // seconds.
        const float s = 1.0f + std::round(8.0f * std::sin(t * 5.0f)) * kBobStep;
        o.SetLocalScale({s, s});
    };
}

/// A child of `parent` named `name` that plays `def` in front of the world.
ParticleSystem* AddParticleChild(engine::Engine& engine, GameObject* parent, const char* name,
                                 const ParticleSystemDef& def) {
    // The definition goes in when the component is made; only the draw order is set afterwards.
    auto* ps = engine.CreateTemplate(name, parent)->AddComponent<ParticleSystem>(def);
    ps->sortingOrder = kOrderEffect;
    return ps;
}

/// A self-recycling effect: a flash, and a spray of dots unless `dotCount` is 0.
struct EffectDef {
    const char* name = "";
    Color flash{};
    /// The flash's final size, world units; it starts at 0.4 of it.
    float flashSize = 1.0f;
    Color dots{};
    int dotCount = 0;
    /// The fastest dot, world units per second; the slowest makes 0.4 of it.
    float dotSpeed = 0.0f;
};

GameObject* Effect(engine::Engine& engine, const GameContent::Sprites& s, const EffectDef& e) {
    // The flash plays on the root itself, and DeactivateParticle is given that system. The dots
    // are a child, so an effect can go without them while the root still has a system to hand
    // over.
    GameObject* root = engine.CreateTemplate(e.name);
    // A single particle with no speed stays in place and only grows. With flashSize 3.2 it goes
    // from 1.28 to 3.2 units in 0.28 seconds.
    auto* ps = root->AddComponent<ParticleSystem>(ParticleSystemDef{.burstCount = 1,
                                                                    .lifetime = 0.28f,
                                                                    .speedMin = 0.0f,
                                                                    .speedMax = 0.0f,
                                                                    .sizeStart = e.flashSize * 0.4f,
                                                                    .sizeEnd = e.flashSize,
                                                                    .startColor = e.flash,
                                                                    .additive = true,
                                                                    .sprite = s.flash});
    ps->sortingOrder = kOrderEffect;
    root->AddComponent<DeactivateParticle>()->ps = ps;
    if (e.dotCount > 0)
        AddParticleChild(engine, root, "Dots",
                         {.burstCount = e.dotCount,
                          .lifetime = 0.45f,
                          .speedMin = e.dotSpeed * 0.4f,
                          .speedMax = e.dotSpeed,
                          .sizeStart = 0.28f,
                          .sizeEnd = 0.0f,
                          .startColor = e.dots,
                          .additive = true,
                          .sprite = s.dot});
    return root;
}

/// The numbered box, alone and five to a wall: its bands' pictures, its number and the squeeze of a hit.
GameObject* BuildBox(engine::Engine& engine, const GameContent::Sprites& s, int layer) {
    // The root carries the tag, layer, body and controller, while the picture is a child. The
    // squeeze scales that child alone, so the body keeps its full size and the number stays
    // readable.
    GameObject* box = engine.CreateTemplate("Box");
    box->tag = Tag::Box;
    box->layer = layer;
    AddBody(box, BodyType::Static, ShapeType::Box, {kBoxSize, kBoxSize}, false);
    // Must stay the first child created: the hit program below finds the picture as Child(0), and
    // the number is added after it.
    GameObject* picture = engine.CreateTemplate("Picture", box);
    AddPicture(picture, s.boxes[0][0], kOrderBox);
    auto* controller = box->AddComponent<BoxController>();
    for (int band = 0; band < art::kBandCount; ++band) {
        // The set holds every stage of one band in stage order. The chain below picks the list to
        // fill: band 0 goes to theSpriteBox1s, and whatever is past band 3 goes to theSpriteBox5s.
        BoxController::SpriteSet set(s.boxes[band].begin(), s.boxes[band].end());
        (band == 0   ? controller->theSpriteBox1s
         : band == 1 ? controller->theSpriteBox2s
         : band == 2 ? controller->theSpriteBox3s
         : band == 3 ? controller->theSpriteBox4s
                     : controller->theSpriteBox5s) = set;
    }
    // The box starts on the first band's list, which matches the picture given to the renderer
    // above.
    controller->theSpriteBoxs = controller->theSpriteBox1s;
    controller->txtNumber = AddNumber(engine, box, 0.9f);
    // A hit squeezes the picture while the box is being eaten.
    auto* animator = box->AddComponent<engine::Animator>();
    // The program keeps two things between frames: the time since the hit began, and whether the
    // picture was last left squeezed.
    animator->program = [t = 0.0f, squeezed = false, hit = engine::Animator::Parameter(BoxController::kHitFlag)](
                            engine::Animator& a, GameObject& o, float dt) mutable {
        const bool hitNow = a.GetBool(hit);
        // A box at rest already shows its full size: its picture, and the program, wait for the next hit.
        if (!hitNow && !squeezed) {
            // Reached only after a frame that has put the scale back to 1, because squeezed stays
            // true until then. Resting any sooner would leave the picture small.
            a.Rest();
            return;
        }
        // The time restarts with each new hit, so every squeeze begins at the same point of the
        // wave, with a scale of 0.98.
        t = hitNow ? t + dt : 0.0f;
        // While hit, the scale swings between 0.88 and 0.98, a little over six times a second. The
        // first frame after the hit sets it to exactly 1.
        const float s = hitNow ? 0.93f + 0.05f * std::cos(t * 40.0f) : 1.0f;
        if (GameObject* picture = o.Child(0)) picture->SetLocalScale({s, s});
        squeezed = hitNow;
    };
    controller->theAnimator = animator;
    controller->indextDefault = controller->indext = 1.0f;
    return box;
}

/// A wall: five copies of `box` side by side, standing on its own position (the bottom of its row).
GameObject* BuildWall(engine::Engine& engine, const GameObject& box) {
    // The wall has no body or picture of its own: both come with the boxes copied into it. The
    // style component keeps the copies by column, from left to right.
    GameObject* wall = engine.CreateTemplate("Wall");
    auto* style = wall->AddComponent<StyleBoxFull>();
    // The integer division centres the row: with five columns, k - 2 runs from -2 to 2, so the
    // middle box stands at x = 0. Half a box of height puts the bottom edges at the wall's own y.
    for (int k = 0; k < kLaneColumns; ++k)
        style->arrBox[static_cast<std::size_t>(k)] = engine.CopyIntoTemplate(
            box, *wall, {static_cast<float>(k - kLaneColumns / 2) * kBoxSize, kBoxSize * 0.5f, 0.0f});
    return wall;
}

/// Food shows the snake's own segment and its number.
GameObject* BuildFood(engine::Engine& engine, const GameContent::Sprites& s) {
    // The body is a trigger one unit across. Only the ring bobs; the segment and the number are
    // separate children and keep still, so the number is easy to read.
    GameObject* food = engine.CreateTemplate("Food");
    food->tag = Tag::Food;
    AddBody(food, BodyType::Static, ShapeType::Circle, {1.0f, 1.0f}, true);
    GameObject* glow = engine.CreateTemplate("Glow", food);
    AddPicture(glow, s.foodRing, kOrderPickup);
    AddBob(glow);
    GameObject* picture = engine.CreateTemplate("Picture", food);
    auto* component = food->AddComponent<Food>();
    // The first snake's segment is the starting picture. The component gets the renderer itself,
    // and so has a way to change what is shown.
    component->theRenderer = AddPicture(picture, s.segments[0][0], kOrderPickup);
    // The label object carries the offset above the food, and the number sits at its origin.
    GameObject* label = engine.CreateTemplate("Label", food);
    label->SetLocalPosition({0.0f, 0.75f, 0.0f});
    component->txtNumber = AddNumber(engine, label, 0.55f);
    return food;
}

/// The explosion burns hot yellow, so that its fading tail reads as light and not as soot, and
/// throws a shock ring.
GameObject* BuildExplosion(engine::Engine& engine, const GameContent::Sprites& s) {
    // Effect supplies the flash and the dots, and the shock ring is added as one more child. The
    // ring grows sixfold, from 0.6 to 3.6 units, and ends slightly wider than the flash.
    GameObject* explosion = Effect(engine, s,
        {.name = "Explosion", .flash = {1.0f, 0.8f, 0.4f, 1.0f}, .flashSize = 3.2f,
         .dots = {1.0f, 0.68f, 0.25f, 1.0f}, .dotCount = 22, .dotSpeed = 8.0f});
    AddParticleChild(engine, explosion, "Shock",
                     {.burstCount = 1,
                      .lifetime = 0.3f,
                      .speedMin = 0.0f,
                      .speedMax = 0.0f,
                      .sizeStart = 0.6f,
                      .sizeEnd = 3.6f,
                      .startColor = {1.0f, 0.8f, 0.45f, 0.7f},
                      .additive = true,
                      .sprite = s.ring});
    return explosion;
}

/// The box-break effect: its particle systems are children 1 and 2, tinted with the band colour.
GameObject* BuildBoxBreak(engine::Engine& engine, const GameContent::Sprites& s) {
    // Built by hand and not through Effect, since the order of its children matters and its ring
    // is drawn without additive light.
    GameObject* brk = engine.CreateTemplate("BoxBreak");
    auto* ps = brk->AddComponent<ParticleSystem>(ParticleSystemDef{.burstCount = 1,
                                                                   .lifetime = 0.3f,
                                                                   .speedMin = 0.0f,
                                                                   .speedMax = 0.0f,
                                                                   .sizeStart = 0.8f,
                                                                   .sizeEnd = 3.0f,
                                                                   .startColor = {1.0f, 1.0f, 1.0f, 0.8f},
                                                                   .sprite = s.ring});
    ps->sortingOrder = kOrderEffect;
    brk->AddComponent<DeactivateParticle>()->ps = ps;
    brk->AddComponent<EffBreakGem>();
    // An empty object that takes child index 0, which puts the chunks at 1 and the sparks at 2.
    // Removing it or creating it later would shift both.
    engine.CreateTemplate("Anchor", brk);
    // The chunks start white so that a tint shows as its own colour. Gravity pulls them down as
    // they shrink, while the sparks fly faster, weigh nothing and die sooner.
    AddParticleChild(engine, brk, "Chunks",
                     {.burstCount = 14,
                      .lifetime = 0.6f,
                      .speedMin = 3.0f,
                      .speedMax = 8.0f,
                      .sizeStart = 0.55f,
                      .sizeEnd = 0.1f,
                      .startColor = {1.0f, 1.0f, 1.0f, 1.0f},
                      .gravity = -14.0f,
                      .sprite = s.dot});
    AddParticleChild(engine, brk, "Sparks",
                     {.burstCount = 10,
                      .lifetime = 0.4f,
                      .speedMin = 5.0f,
                      .speedMax = 10.0f,
                      .sizeStart = 0.25f,
                      .sizeEnd = 0.0f,
                      .startColor = {1.0f, 1.0f, 1.0f, 1.0f},
                      .additive = true,
                      .sprite = s.dot});
    return brk;
}

/// A body segment; the snake gives it its own picture.
GameObject* BuildSegment(engine::Engine& engine, const GameContent::Sprites& s) {
    // A segment has no body, so physics does not see it. The picture set here is the first
    // snake's, just to start with.
    GameObject* segment = engine.CreateTemplate("Segment");
    AddPicture(segment, s.segments[0][0], kOrderBody);
    segment->AddComponent<TailSnake>();
    return segment;
}

/// A jamb: a thin bar on the boundary between two columns.
GameObject* BuildJamb(engine::Engine& engine, const GameContent::Sprites& s) {
    // The bar is solid, not a trigger, as tall as a box and 0.18 units wide.
    GameObject* jamb = engine.CreateTemplate("Jamb");
    jamb->tag = Tag::Jamp;
    AddBody(jamb, BodyType::Static, ShapeType::Box, {0.18f, kBoxSize}, false);
    AddPicture(jamb, s.jamb, kOrderJamb);
    jamb->AddComponent<DeactivateBecame>();
    return jamb;
}

/// A round piece of the world: its body, and its picture on a child that turns at `spin` degrees a
/// second, or bobs when `spin` is 0.
GameObject* BuildPiece(engine::Engine& engine, const char* name, const char* tag, BodyType type, float diameter,
                       bool trigger, const GameContent::SpritePtr& sprite, float spin) {
    // The root holds the tag and the body, and the animation runs on the child. Turning or bobbing
    // therefore never changes the shape that physics sees.
    GameObject* object = engine.CreateTemplate(name);
    object->tag = tag;
    AddBody(object, type, ShapeType::Circle, {diameter, diameter}, trigger);
    GameObject* picture = engine.CreateTemplate("Picture", object);
    AddPicture(picture, sprite, kOrderPickup);
    // Exactly 0 selects the bob, so a piece always has one of the two movements and never both.
    if (spin != 0.0f)
        AddSpin(picture, spin);
    else
        AddBob(picture);
    return object;
}

/// A pickup: a bobbing piece the snake passes through, recycled once it leaves the view.
GameObject* BuildPickup(engine::Engine& engine, const char* name, const char* tag,
                        const GameContent::SpritePtr& sprite) {
    // A spin of 0 asks for the bob, and the trigger flag lets the snake pass through. The 1.1 unit
    // circle is the same for all pickups.
    GameObject* item = BuildPiece(engine, name, tag, BodyType::Static, 1.1f, true, sprite, 0.0f);
    item->AddComponent<DeactivateBecame>();
    return item;
}

/// The rocket flies straight up and breaks what it meets; it never touches the snake.
GameObject* BuildRocket(engine::Engine& engine, const GameContent::Sprites& s, int layer) {
    // The body definition is filled in by hand here because AddBody has no way to set the bullet
    // flag. The layer comes from the caller, so physics can tell the rocket from other things.
    GameObject* rocket = engine.CreateTemplate("Rocket");
    rocket->tag = Tag::Rocket;
    rocket->layer = layer;
    Body2DDef def;
    def.type = BodyType::Dynamic;
    def.shape = ShapeType::Box;
    def.size = {0.5f, 1.2f};
    def.bullet = true;
    rocket->AddComponent<Body2D>(def);
    AddPicture(rocket, s.rocket, kOrderHead);
    GameObject* flame = engine.CreateTemplate("Flame", rocket);
    flame->SetLocalPosition({0.0f, -0.7f, 0.0f});
    // No burst, just a steady stream: 40 particles a second that live 0.3 seconds keep about 12
    // alive. They leave downwards from below the rocket and are drawn behind it.
    flame->AddComponent<ParticleSystem>(ParticleSystemDef{.burstCount = 0,
                                                          .rate = 40.0f,
                                                          .loop = true,
                                                          .lifetime = 0.3f,
                                                          .speedMin = 1.0f,
                                                          .speedMax = 2.5f,
                                                          .directionDegrees = -90.0f,
                                                          .spreadDegrees = 40.0f,
                                                          .sizeStart = 0.35f,
                                                          .sizeEnd = 0.0f,
                                                          .startColor = {1.0f, 0.6f, 0.2f, 1.0f},
                                                          .additive = true,
                                                          .sprite = s.dot})
        ->sortingOrder = kOrderBody;
    rocket->AddComponent<RocketController>();
    return rocket;
}

/// The snake of `type` (1 to 5): a head with a face, its label of segments and its reference point.
GameObject* BuildSnake(engine::Engine& engine, const GameContent::Sprites& s, int type, int layer,
                       GameObject* rocket) {
    // Types count from 1 and the arrays from 0, and type is not clamped here, so it must lie
    // between 1 and kSnakeTypes. In each pair, index 0 is the plain picture and 1 the power one.
    const auto& heads = s.heads[type - 1];
    const auto& segments = s.segments[type - 1];
    GameObject* head = engine.CreateTemplate("Snake");
    head->tag = Tag::Player;
    head->layer = layer;
    AddPicture(head, heads[0], kOrderHead);
    Body2DDef def;
    def.type = BodyType::Dynamic;
    def.shape = ShapeType::Circle;
    // The head's circle is given by its radius, unlike the other round pieces, which pass a
    // diameter through AddBody.
    def.radius = GameContent::kHeadRadius;
    def.bullet = true;
    head->AddComponent<Body2D>(def);
    head->AddComponent<engine::AudioSource>();
    GameObject* holder = engine.CreateTemplate("LabelHolder", head);
    // Close over the head, so that it stays clear of the number of a box the head presses.
    holder->SetLocalPosition({0.0f, 0.8f, 0.0f});
    AddNumber(engine, holder, 0.5f);
    GameObject* reference = engine.CreateTemplate("PositionFinal", head);
    auto* snake = head->AddComponent<Snake>();
    snake->positionFinal = reference;
    snake->y_Offset = 0.8f;
    snake->speedX = 20.0f;
    snake->deltaTimeSubtractIndext = 0.09f;
    // All the snakes share this one rocket template, so it has to exist before the first snake is
    // built.
    snake->rocKet = rocket;
    snake->spritePower = heads[1];
    snake->spriteTailSnake = segments[0];
    snake->spriteTailSnakePower = segments[1];
    // The price follows from the type: type 3 reads entry 2 and costs 50, and type 1 is free.
    snake->starsSnake = kSnakePrices[type - 1];
    snake->indexSnake = type;
    snake->imageSnake = heads[0];
    return head;
}

/// The gem icon that the menu's gifts send flying to the counter.
GameObject* BuildFlyingGem(engine::Engine& engine, const GameContent::Sprites& s) {
    // This one belongs to the interface, so it has a rectangle and an image in place of a sprite
    // renderer and a body.
    GameObject* gem = engine.CreateTemplate("FlyingGem");
    gem->AddComponent<engine::UiRect>()->sizeDelta = {90.0f, 90.0f};
    auto* image = gem->AddComponent<engine::UiImage>();
    image->sprite = s.uiGem;
    // The icon takes no part in raycasts, so it does not catch presses while it flies over the
    // buttons.
    image->raycastTarget = false;
    gem->AddComponent<ImageGem>()->speed = 5.0f;
    return gem;
}

using SpritePtr = GameContent::SpritePtr;
using Sprites = GameContent::Sprites;

/// Makes each picture as a sprite of its known size, painted on the first read of its pixels, and lists them
/// in the order they are made.
struct PictureMaker {
    // Borrowed from the content, which must outlive the maker. The list fills up as the sprites
    // are made.
    std::vector<SpritePtr>& made;

    SpritePtr World(engine::Vec2 units, std::function<engine::PixelImage()> paint, const char* name) {
        // The pixel size is worked out from the world size at once, so a sprite knows its measures
        // before anything is painted.
        const art::PictureSize px = art::UnitsToPixels(units);
        return Keep(engine::MakeSprite(px.width, px.height, std::move(paint), static_cast<float>(art::kPixelsPerUnit), name));
    }
    // Backdrops have a fixed size in pixels and their own number of pixels per unit, separate from
    // that of the world pictures.
    SpritePtr Backdrop(engine::PixelImage (*paint)(), const char* name) {
        return Keep(engine::MakeSprite(art::kBackgroundPixels.width, art::kBackgroundPixels.height, paint,
                                       static_cast<float>(art::kBackgroundPixelsPerUnit), name));
    }
    /// An interface picture, sized in pixels of the reference screen.
    SpritePtr Ui(art::PictureSize px, std::function<engine::PixelImage(art::PictureSize)> paint, const char* name) {
        // The size and the painter are moved or copied into the closure, because it runs long
        // after this call has returned. At 1 pixel per unit, a picture's size in units equals its
        // size in pixels.
        return Keep(engine::MakeSprite(px.width, px.height, [px, paint = std::move(paint)] { return paint(px); }, 1.0f,
                                       name));
    }
    SpritePtr Square(int px, std::function<engine::PixelImage(int)> paint, const char* name) {
        // Passes the side on as a single number for painters that take only that.
        return Ui({px, px}, [paint = std::move(paint)](art::PictureSize size) { return paint(size.width); }, name);
    }
    // Every maker ends here. A sprite that skipped this step would be missing from the jobs of
    // WorkAhead and would be painted only when its pixels are first read.
    SpritePtr Keep(SpritePtr sprite) {
        made.push_back(sprite);
        return sprite;
    }
};

void MakeWorldPictures(PictureMaker& m, Sprites& s) {
    for (int band = 0; band < art::kBandCount; ++band)
        for (int stage = 0; stage < art::kBoxStageCount; ++stage)
            s.boxes[band][stage] = m.World(art::kBoxUnits, [=] { return art::Box(band, stage); }, "box");
    // The closures capture type and power by value, since the loops are over by the time they
    // paint. Types run from 1 for the painter and are stored at type - 1.
    for (int type = 1; type <= GameContent::kSnakeTypes; ++type)
        for (int power = 0; power < 2; ++power) {
            s.heads[type - 1][power] = m.World(art::kHeadUnits, [=] { return art::SnakeHead(type, power == 1); }, "head");
            s.segments[type - 1][power] =
                m.World(art::kSegmentUnits, [=] { return art::SnakeSegment(type, power == 1); }, "segment");
        }
    // These painters take no arguments, so they are passed as they are, without a closure.
    s.star = m.World(art::kStarUnits, art::Star, "star");
    s.sun = m.World(art::kSunUnits, art::Sun, "sun");
    s.blackHole = m.World(art::kBlackHoleUnits, art::BlackHole, "blackhole");
    s.hazard = m.World(art::kPickupUnits, art::Hazard, "hazard");
    s.magnet = m.World(art::kPickupUnits, art::Magnet, "magnet");
    s.bomb = m.World(art::kPickupUnits, art::Bomb, "bomb");
    s.bolt = m.World(art::kPickupUnits, art::Bolt, "bolt");
    s.rocketItem = m.World(art::kPickupUnits, art::RocketItem, "rocketitem");
    s.rocket = m.World(art::kRocketUnits, art::Rocket, "rocket");
    s.jamb = m.World(art::kJambUnits, art::Jamb, "jamb");
    s.foodRing = m.World(art::kPickupUnits, art::FoodRing, "foodring");
    s.dot = m.World(art::kDotUnits, art::Dot, "dot");
    s.flash = m.World(art::kFlashUnits, art::Flash, "flash");
    s.ring = m.World(art::kFlashUnits, art::Ring, "ring");
    s.background = m.Backdrop(art::Background, "bg");
    s.backgroundBlackHole = m.Backdrop(art::BackgroundBlackHole, "bgbh");
}

void MakeInterfacePictures(PictureMaker& m, Sprites& s) {
    s.uiPause = m.Square(128, art::UiPause, "pause");
    s.uiPlay = m.Square(160, art::UiPlay, "play");
    s.uiHome = m.Square(160, art::UiHome, "home");
    s.uiGift = m.Square(180, art::UiGift, "gift");
    s.uiVideo = m.Square(180, art::UiVideo, "video");
    s.uiPanel = m.Ui({840, 900}, [](art::PictureSize px) { return art::UiPanel(px.width, px.height); }, "panel");
    s.uiCircle = m.Square(256, art::UiCircle, "circle");
    s.uiHand = m.Square(200, art::UiHand, "hand");
    s.uiStar = m.Square(96, art::UiStar, "uistar");
    s.uiGem = m.Square(96, art::UiGem, "gem");
    // Sixteen pixels: painted at once.
    s.uiWhite = m.Keep(engine::MakeSprite(art::UiWhite(), 1.0f, "white"));
    // The colour is captured by value because the painting happens later. The maker is captured by
    // reference, which is enough as button is only called within this function.
    const auto button = [&m](engine::Color32 color, const char* name) {
        return m.Ui({480, 160}, [color](art::PictureSize px) { return art::UiButton(px.width, px.height, color); }, name);
    };
    s.uiButtonGreen = button({76, 196, 96, 255}, "btn-green");
    s.uiButtonBlue = button({64, 150, 235, 255}, "btn-blue");
    s.uiButtonOrange = button({245, 160, 50, 255}, "btn-orange");
    // Index 0 passes true to the painter and index 1 passes false.
    for (int on = 0; on < 2; ++on) {
        s.uiMusic[on] = m.Square(150, [on](int px) { return art::UiMusic(px, on == 0); }, "music");
        s.uiSound[on] = m.Square(150, [on](int px) { return art::UiSound(px, on == 0); }, "sound");
    }
    for (int style = 0; style < 3; ++style)
        s.uiSkill[style] = m.Square(200, [style](int px) { return art::UiSkill(px, style); }, "skill");
}

}  // namespace

GameContent::GameContent(engine::Engine& engine, unsigned threadCount, Painting painting)
    : threads(threadCount), owner(engine) {
    // The maker lives only for this constructor, while the list it fills is a member and stays for
    // WorkAhead.
    PictureMaker maker{pictures};
    MakeWorldPictures(maker, sprites);
    MakeInterfacePictures(maker, sprites);
    music = sounds::Music();
    effects = sounds::AllEffects();
    // Painting::Now runs every job here, whatever the renderer or the audio device. Otherwise a
    // flag leaves the work to the first Draw, which can ask both whether it is needed.
    if (painting == Painting::Now) engine::RunJobs(WorkAhead(true, true), threads);
    else firstFrameToCome = true;
    // Comes after the sprites are made, because the templates store them. It does not need their
    // pixels, so the painting may still be ahead.
    BuildTemplates(engine);
}

GameContent::~GameContent() {
    // Set before the join, so that jobs not yet begun return at once and only those already
    // running are waited for. The jobs use this object, and destroying a joinable std::thread
    // would end the program.
    stopping = true;
    Finish();
}

void GameContent::Finish() {
    // After a join the thread is no longer joinable, so repeated calls do nothing, and neither
    // does a call made before the thread was started.
    if (aside.joinable()) aside.join();
}

void GameContent::Draw() {
    // Reads the flag and clears it in one step, so the work is started once at most. After
    // Painting::Now the flag was never set, and each call returns here.
    if (!std::exchange(firstFrameToCome, false)) return;
    const auto* render = owner.GetModule<engine::RenderModule>();
    auto* audio = owner.GetModule<engine::AudioModule>();
    // Work that nobody would see or hear is left out: no painting without a renderer that draws,
    // and no synthesis without an audible device. A module that is absent counts as no.
    std::vector<std::function<void()>> jobs =
        WorkAhead(render && render->GetRenderer() && render->drawing, audio && audio->Device().Audible());
    // The thread owns the job list and its own copy of the thread count, so neither depends on
    // this call. With no jobs, no thread is started.
    if (!jobs.empty()) aside = std::thread([jobs = std::move(jobs), n = threads] { engine::RunJobs(jobs, n); });
}

GameContent& GameContent::Of(engine::Engine& engine) {
    // The module must already be registered with the engine, as the pointer is used without a
    // check.
    auto& content = *engine.GetModule<GameContent>();
    content.Finish();
    return content;
}

std::vector<std::function<void()>> GameContent::WorkAhead(bool paint, bool synthesise) {
    std::vector<std::function<void()>> jobs;
    // Wraps a job so that it looks at stopping when it runs, not when it is listed. That is what
    // lets the destructor cut a long list short.
    const auto ahead = [this](auto make) {
        return [this, make] {
            if (!stopping) make();
        };
    };
    // The longest jobs go first, so that no thread is left with one at the end.
    if (synthesise) {
        jobs.push_back(ahead([clip = music] { clip->Make(); }));
        // Each closure holds its own copy of the clip handle, so it does not refer to the loop
        // variable.
        for (const ClipPtr& clip : effects) jobs.push_back(ahead([clip] { clip->Make(); }));
    }
    // Goes through the pictures in the order they were made, world before interface.
    if (paint)
        for (const SpritePtr& picture : pictures) jobs.push_back(ahead([texture = picture->texture] { texture->Paint(); }));
    return jobs;
}

void GameContent::BuildTemplates(engine::Engine& engine) {
    const Sprites& s = sprites;
    auto* physics = engine.GetModule<engine::PhysicsWorld>();
    // Without a physics module every layer is 0, so the templates can still be built.
    const auto layer = [physics](const char* name) { return physics ? physics->LayerIndex(name) : 0; };

    // Kept under its own name as well as in its slot, and built first because the wall is made of
    // copies of it.
    box = BuildBox(engine, s, layer(Layer::Box));
    slots[PoolSlot::Box] = box;
    slots[PoolSlot::Wall] = BuildWall(engine, *box);
    slots[PoolSlot::Food] = BuildFood(engine, s);
    BuildEffects(engine);
    slots[PoolSlot::Segment] = BuildSegment(engine, s);
    slots[PoolSlot::Jamb] = BuildJamb(engine, s);
    BuildPieces(engine);
    // Built before the snakes, which each store a pointer to it.
    rocket = BuildRocket(engine, s, layer(Layer::Rocket));
    for (int type = 1; type <= GameContent::kSnakeTypes; ++type)
        snakes[static_cast<std::size_t>(type - 1)] = BuildSnake(engine, s, type, layer(Layer::Snake), rocket);
    flyingGem = BuildFlyingGem(engine, s);
}

void GameContent::BuildEffects(engine::Engine& engine) {
    const Sprites& s = sprites;
    slots[PoolSlot::PickupFlash] = Effect(engine, s,
        {.name = "EatFlash", .flash = {0.6f, 1.0f, 0.6f, 0.9f}, .flashSize = 1.6f,
         .dots = {0.7f, 1.0f, 0.5f, 1.0f}, .dotCount = 10, .dotSpeed = 4.0f});
    slots[PoolSlot::StarFlash] = Effect(engine, s,
        {.name = "StarFlash", .flash = {1.0f, 0.9f, 0.3f, 0.9f}, .flashSize = 1.8f,
         .dots = {1.0f, 0.85f, 0.2f, 1.0f}, .dotCount = 12, .dotSpeed = 5.0f});
    slots[PoolSlot::Explosion] = BuildExplosion(engine, s);
    // With no dots given, the count stays 0 and the effect is the flash alone.
    slots[PoolSlot::BiteFlash] = Effect(engine, s,
        {.name = "BiteFlash", .flash = {1.0f, 1.0f, 1.0f, 0.8f}, .flashSize = 1.1f});
    // The flash has alpha 0, so only the sparks are seen. It is still made, because Effect gives
    // the root's system to DeactivateParticle.
    slots[PoolSlot::BiteSparks] = Effect(engine, s,
        {.name = "BiteSparks", .flash = {1.0f, 0.8f, 0.4f, 0.0f}, .flashSize = 0.1f,
         .dots = {1.0f, 0.8f, 0.3f, 1.0f}, .dotCount = 6, .dotSpeed = 5.0f});
    slots[PoolSlot::BoxBreak] = BuildBoxBreak(engine, s);
}

void GameContent::BuildPieces(engine::Engine& engine) {
    const Sprites& s = sprites;
    // A star is a trigger like the pickups, but it turns and has a component of its own, so it is
    // not made by BuildPickup.
    slots[PoolSlot::Star] = BuildPiece(engine, "Star", Tag::Stars, BodyType::Static, 0.9f, true, s.star, 60.0f);
    slots[PoolSlot::Star]->AddComponent<Stars>();
    slots[PoolSlot::Magnet] = BuildPickup(engine, "Magnet", Tag::Magnet, s.magnet);
    slots[PoolSlot::Bomb] = BuildPickup(engine, "BombItem", Tag::Boomb, s.bomb);
    slots[PoolSlot::Power] = BuildPickup(engine, "PowerItem", Tag::Power, s.bolt);
    slots[PoolSlot::RocketItem] = BuildPickup(engine, "RocketItem", Tag::RocketItem, s.rocketItem);
    // Solid, not a trigger, like the sun and the hazard below: the snake meets these pieces as
    // bodies and does not pass through them as it does a pickup.
    slots[PoolSlot::BlackHole] =
        BuildPiece(engine, "BlackHole", Tag::BlackHole, BodyType::Static, 1.5f, false, s.blackHole, -120.0f);
    slots[PoolSlot::BlackHole]->AddComponent<BlackHole>();
    // Suns slide by their position, so they are kinematic.
    slots[PoolSlot::Sun] = BuildPiece(engine, "Sun", Tag::Sun, BodyType::Kinematic, kSunDiameter, false, s.sun, 45.0f);
    slots[PoolSlot::Sun]->AddComponent<SunController>();
    slots[PoolSlot::Hazard] =
        BuildPiece(engine, "Hazard", Tag::ItemBlackHole, BodyType::Static, kHazardDiameter, false, s.hazard, 90.0f);
    slots[PoolSlot::Hazard]->AddComponent<DeactivateBecame>();
}

}  // namespace game
