/*
 * Builds a miniature play world for each test and offers helpers to change it. The constructor
 * registers the engine modules, then creates the camera, templates, pool, snake, first wall and
 * generator, and ends with one frame so that their start handlers run. BuildTemplates fills the
 * slot table from which both the pool's prefab list and the first wall are made, so it has to come
 * before either. After that, Frames steps the engine, while SetFrontLine and SetSegments alter the
 * snake directly without running a frame.
 */
#include "world/WorldFixture.h"

#include <string>

#include "core/Tag.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/PrefsModule.h"
#include "play/GameManager.h"
#include "snake/Snake.h"
#include "snake/TailSnake.h"
#include "world/BlackHole.h"
#include "world/BoxController.h"
#include "world/DeactivateBecame.h"
#include "world/EffBreakGem.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/Stars.h"
#include "world/StyleBoxFull.h"
#include "world/SunController.h"

namespace worldtest {

using engine::GameObject;
using game::PoolSlot;
using game::Tag;

namespace {
// Four pixels at 4 / 1.2, about 3.33 pixels per unit, make a picture 1.2 units wide, which is one
// box.
std::shared_ptr<const engine::Sprite> Square(const std::string& name) {
    // A real texture, so that the renderer reports the picture leaving the view.
    return engine::MakeSprite(engine::PixelImage::Create(4, 4, {255, 255, 255, 255}), 4.0f / WorldFixture::kBox, name);
}
}  // namespace

std::shared_ptr<const engine::Sprite> WorldFixture::BoxSprite(int band, int stage) {
    // Built on the first call and kept for the whole test program, so the same band and stage give
    // the same sprite pointer in every fixture and pictures can be compared by pointer.
    static const auto sprites = [] {
        std::array<std::array<std::shared_ptr<const engine::Sprite>, 3>, 5> all;
        for (int b = 0; b < 5; ++b)
            for (int s = 0; s < 3; ++s)
                all[b][s] = Square("box" + std::to_string(b) + "-" + std::to_string(s));
        return all;
    }();
    // The indices are not checked: band has to be 0 to 4 and stage 0 to 2.
    return sprites[static_cast<std::size_t>(band)][static_cast<std::size_t>(stage)];
}

WorldFixture::WorldFixture() {
    // The game state is static, so a value left by an earlier test would carry over into this one.
    game::GameManager::gameState = game::GameState::Pause;
    game::ObjectPools::onTake = nullptr;
    engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine));
    engine.AddModule(std::make_unique<engine::RenderModule>(engine::Renderer::CreateHeadless(1080, 1920)));
    engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()));

    GameObject* cameraObject = engine.CreateObject("Main Camera");
    // With a half-height of 9.6 the view runs from y = -5.6 to 13.6, which takes in the first wall
    // at 10.
    cameraObject->SetPosition({0.0f, 4.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();

    BuildTemplates();

    GameObject* poolObject = engine.CreateObject("ObjectPools");
    pools = poolObject->AddComponent<game::ObjectPools>();
    // Every slot gets an entry, so a slot that BuildTemplates skipped would reach the pool without
    // a template.
    for (GameObject* slot : slots) pools->theObjectPrefabs.push_back({slot, 2});

    GameObject* snakeObject = engine.CreateObject("Snake");
    snakeObject->SetPosition({0.0f, 0.0f, -4.0f});
    snake = snakeObject->AddComponent<game::Snake>();
    // The point is a child with no offset of its own, so moving the snake moves it too.
    snake->positionFinal = engine.CreateObject("Point", snakeObject);

    // Made straight from the template, because the pool builds its lists only in the frame at the
    // end.
    GameObject* wall = engine.Instantiate(*slots[game::PoolSlot::Wall], {0.0f, kFirstWallY, 0.0f});
    firstWall = wall->GetComponent<game::StyleBoxFull>();
    background = engine.CreateObject("Background");
    GameObject* generatorObject = engine.CreateObject("ObjectGenerator");
    generatorObject->SetPosition({0.0f, kFirstWallY + 4.0f, 0.0f});
    generator = generatorObject->AddComponent<game::ObjectGenerator>();
    // Both references have to be in place before the first frame, in which the generator measures.
    generator->styleBoxFull = firstWall;
    generator->backGrounds = {background};

    // Start handlers: the pool builds its lists, the snake takes its two segments, the generator measures.
    Frames(1);
}

// A hook may capture a test's locals by reference; clearing it here drops it even when a failed
// assertion left the test early.
WorldFixture::~WorldFixture() { game::ObjectPools::onTake = nullptr; }

void WorldFixture::BuildTemplates() {
    auto plain = [&](PoolSlot slot, const char* name, const char* tag = "") {
        GameObject* t = engine.CreateTemplate(name);
        t->tag = tag;
        slots[slot] = t;
        return t;
    };

    // Finished before the wall is built, because the wall's five boxes are copied from it.
    boxTemplate = engine.CreateTemplate("Box");
    boxTemplate->tag = Tag::Box;
    {
        auto* box = boxTemplate->AddComponent<game::BoxController>();
        engine.CreateTemplate("Picture", boxTemplate)->AddComponent<engine::SpriteRenderer>()->sprite = BoxSprite(0, 0);
        box->txtNumber = engine.CreateTemplate("Number", boxTemplate)->AddComponent<engine::TextMesh>();
        box->theAnimator = boxTemplate->AddComponent<engine::Animator>();
        // Pointers to the sets let the loop pick one by band: band 2, stage 1 lands in
        // theSpriteBox3s at index 1.
        game::BoxController::SpriteSet* sets[5] = {&box->theSpriteBox1s, &box->theSpriteBox2s, &box->theSpriteBox3s,
                                                   &box->theSpriteBox4s, &box->theSpriteBox5s};
        for (int band = 0; band < 5; ++band)
            for (int stage = 0; stage < 3; ++stage) sets[band]->push_back(BoxSprite(band, stage));
        box->theSpriteBoxs.resize(3);
    }

    plain(PoolSlot::Food, "Food", Tag::Food)->AddComponent<game::Food>();
    plain(PoolSlot::PickupFlash, "PickupFlash");
    plain(PoolSlot::StarFlash, "StarFlash");
    plain(PoolSlot::Explosion, "Explosion");
    plain(PoolSlot::Segment, "Segment")->AddComponent<game::TailSnake>();

    GameObject* wall = plain(PoolSlot::Wall, "Wall");
    auto* style = wall->AddComponent<game::StyleBoxFull>();
    // Offsets run from -2.4 through 0 to 2.4, so the five boxes touch and the wall covers x from
    // -3 to 3.
    for (int k = 0; k < 5; ++k)
        style->arrBox[static_cast<std::size_t>(k)] =
            engine.CopyIntoTemplate(*boxTemplate, *wall, {(static_cast<float>(k) - 2.0f) * kBox, 0.0f, 0.0f});

    slots[PoolSlot::Box] = boxTemplate;
    plain(PoolSlot::Jamb, "Jamb", Tag::Jamp)->AddComponent<game::DeactivateBecame>();
    plain(PoolSlot::BiteFlash, "BiteFlash");
    plain(PoolSlot::BiteSparks, "BiteSparks");
    plain(PoolSlot::Star, "Star", Tag::Stars)->AddComponent<game::Stars>();
    plain(PoolSlot::Magnet, "Magnet", Tag::Magnet)->AddComponent<game::DeactivateBecame>();
    plain(PoolSlot::Bomb, "Bomb", Tag::Boomb)->AddComponent<game::DeactivateBecame>();

    GameObject* gem = plain(PoolSlot::BoxBreak, "BoxBreak");
    gem->AddComponent<game::EffBreakGem>();
    engine.CreateTemplate("Glow", gem);
    engine.CreateTemplate("Sparks", gem)->AddComponent<engine::ParticleSystem>();
    engine.CreateTemplate("Dust", gem)->AddComponent<engine::ParticleSystem>();

    plain(PoolSlot::Power, "Power", Tag::Power)->AddComponent<game::DeactivateBecame>();
    plain(PoolSlot::RocketItem, "RocketItem", Tag::RocketItem)->AddComponent<game::DeactivateBecame>();

    GameObject* hole = plain(PoolSlot::BlackHole, "BlackHole", Tag::BlackHole);
    engine::Body2DDef circle;
    circle.shape = engine::ShapeType::Circle;
    hole->AddComponent<engine::Body2D>(circle);
    hole->AddComponent<engine::SpriteRenderer>()->sprite = Square("hole");
    hole->AddComponent<game::BlackHole>();

    plain(PoolSlot::Sun, "Sun", Tag::Sun)->AddComponent<game::SunController>();
    plain(PoolSlot::Hazard, "Hazard", Tag::ItemBlackHole)->AddComponent<game::DeactivateBecame>();
}

// Time advances by the given step and not by the clock: 30 frames at the default make half a
// second.
void WorldFixture::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
}

// Only y changes. At 14 or above the line reaches the generator's starting height, and a section
// can come due in the next frames.
void WorldFixture::SetFrontLine(float y) {
    const engine::Vec3 p = snake->Object().Position();
    snake->Object().SetPosition({p.x, y, p.z});
}

// At most one of the two loops runs. From the two starting segments, a count of 5 takes three more
// from the pool, and a count of 0 removes both. The count must not be negative.
void WorldFixture::SetSegments(int count) {
    auto& body = snake->listTailSnake;
    while (static_cast<int>(body.size()) > count) {
        // Switched off before it leaves the list; otherwise it would stay active in the world
        // without belonging to the body.
        body.back()->SetActive(false);
        body.pop_back();
    }
    while (static_cast<int>(body.size()) < count) body.push_back(pools->GetPooledObject(PoolSlot::Segment, {}));
}

}  // namespace worldtest
