/*
 * Builds a small playable world for tests and gives them handles to drive and inspect it. The
 * constructor adds the engine's modules, fills the pool slots with templates, places a wall, the
 * generator and a snake, then runs one frame so that Start handlers finish; later steps use what
 * earlier ones made. With a controller the snake comes from GameManager; without one it stands
 * alone beside a dispatcher that ignores its calls. Tests then run frames at a fixed step, place
 * objects or feed contacts, and read recorded sounds, pool takes and the score.
 */
#include "support/PlayWorld.h"

#include <algorithm>
#include <cmath>

#include "core/LevelGame.h"
#include "core/PlayController.h"
#include "core/SoundName.h"
#include "core/Tag.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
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
#include "services/AudioManager.h"
#include "snake/RocketController.h"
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

namespace game {

using engine::Body2D;
using engine::Body2DDef;
using engine::BodyType;
using engine::GameObject;
using engine::ShapeType;

namespace {
/// A white square `size` units wide; a real texture, so that the renderer tells when it leaves the view.
PlayWorld::SpritePtr Square(const std::string& name, float size = 1.0f) {
    // Four pixels across at 4 / size pixels per unit come to size units: for size 2 that is 2
    // pixels per unit.
    return engine::MakeSprite(engine::PixelImage::Create(4, 4, {255, 255, 255, 255}), 4.0f / size, name);
}

/// Where there is no real controller, the scene's dispatcher still carries what the world asks of the snake.
class DispatcherOnly : public engine::ComponentOf<DispatcherOnly, Singleton<DispatcherOnly, PlayController>> {
public:
    void GameOver() override {}
    void LoadSceneMenu() override {}
    void RecordRunScore() override {}
    void GetScore_IndexBox(int) override {}
    void ClickButtonRocket(int) override {}
    void ClickBoomb(int) override {}
    void ClickPower(int) override {}
    void HideListImageButton() override {}
    void GetTypeSnake() override {}
    bool IsWaitingForVideo() const override { return false; }
};

}  // namespace

// Built on the first call and shared by the worlds that follow, so a sprite can be compared by
// identity. The caller must keep band within 0 to 4 and stage within 0 to 2.
PlayWorld::SpritePtr PlayWorld::BoxSprite(int band, int stage) {
    static const auto sprites = [] {
        std::array<std::array<SpritePtr, 3>, 5> all;
        for (int b = 0; b < 5; ++b)
            for (int s = 0; s < 3; ++s) all[b][s] = Square("box" + std::to_string(b) + "-" + std::to_string(s), kBox);
        return all;
    }();
    return sprites[static_cast<std::size_t>(band)][static_cast<std::size_t>(stage)];
}

PlayWorld::PlayWorld(const PlayWorldDef& worldDef) : def(worldDef) {
    // The state is static and may still be Play from an earlier test.
    GameManager::gameState = GameState::Pause;
    head = Square("head");
    headPower = Square("head-power");
    segment = Square("segment");
    segmentPower = Square("segment-power");

    AddModules();
    GameObject* eye = engine.CreateObject("Main Camera");
    eye->SetPosition({0.0f, 4.0f, -10.0f});
    camera = eye->AddComponent<engine::Camera>();
    AddSounds();
    BuildSlots();
    pools = engine.CreateObject("ObjectPools")->AddComponent<ObjectPools>();
    for (GameObject* slot : slots) pools->theObjectPrefabs.push_back({slot, 2});
    // A static hook that captures this, so takes go to the world built last. Place and time are
    // written down at the moment of taking, as the object may move later.
    ObjectPools::onTake = [this](PoolSlot slot, GameObject* object) {
        taken.push_back({slot, object, object->Position(), engine.GetTime().time});
    };
    BuildWorld();
    if (def.controller)
        BuildControlledSnake();
    else
        BuildBareSnake();
    // Comes after the builders so that the objects they made are covered; Box and Tagged mark
    // theirs on their own.
    KeepAcrossLoads();

    // Start handlers: the pool builds its lists, the snake takes its two segments, the generator measures.
    Frames(1);
    // Drops what the setup frame took, so a test counts from zero.
    taken.clear();
}

// The hook holds this world's address and must not be called after it is gone.
PlayWorld::~PlayWorld() { ObjectPools::onTake = nullptr; }

void PlayWorld::AddModules() {
    input = engine.AddModule(std::make_unique<engine::Input>(engine));
    pointer = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
    physics = engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine));
    // The layers must exist before the snake, the rocket and the boxes look up their indexes by
    // name.
    physics->AddLayer(Layer::Box);
    const int snakeLayer = physics->AddLayer(Layer::Snake);
    const int rocketLayer = physics->AddLayer(Layer::Rocket);
    physics->IgnoreLayerCollision(snakeLayer, rocketLayer);
    engine.AddModule(std::make_unique<engine::RenderModule>(nullptr));
    auto recording = std::make_unique<engine::RecordingAudioDevice>();
    // Taken before the move: the module owns the device from then on, and CountSound reads it
    // through this pointer.
    audio = recording.get();
    engine.AddModule(std::make_unique<engine::AudioModule>(std::move(recording)));
    // Kept in memory, so a test neither reads nor leaves stored settings.
    prefs = &engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()))->Store();
}

void PlayWorld::AddSounds() {
    auto* sounds = engine.CreateObject("Audio")->AddComponent<AudioManager>();
    for (const char* name : {SoundName::BomNo, SoundName::Khoan, SoundName::EatItem, SoundName::Hoden})
        sounds->audioClips.push_back(std::make_shared<engine::AudioClip>(name));
}

// Order matters: the wall's five boxes are copies of boxTemplate, so its children, sprites and
// components have to be in place first.
void PlayWorld::BuildSlots() {
    boxTemplate = engine.CreateTemplate("Box");
    boxTemplate->tag = Tag::Box;
    auto* box = boxTemplate->AddComponent<BoxController>();
    engine.CreateTemplate("Picture", boxTemplate)->AddComponent<engine::SpriteRenderer>()->sprite = BoxSprite(0, 0);
    box->txtNumber = engine.CreateTemplate("Number", boxTemplate)->AddComponent<engine::TextMesh>();
    box->theAnimator = boxTemplate->AddComponent<engine::Animator>();
    // Band i of the controller holds BoxSprite(i, 0) to BoxSprite(i, 2), so a box's picture tells
    // its band and stage.
    BoxController::SpriteSet* sets[5] = {&box->theSpriteBox1s, &box->theSpriteBox2s, &box->theSpriteBox3s,
                                         &box->theSpriteBox4s, &box->theSpriteBox5s};
    for (int band = 0; band < 5; ++band)
        for (int stage = 0; stage < 3; ++stage) sets[band]->push_back(BoxSprite(band, stage));
    box->theSpriteBoxs.resize(3);
    slots[PoolSlot::Box] = boxTemplate;

    GameObject* wall = engine.CreateTemplate("Wall");
    auto* style = wall->AddComponent<StyleBoxFull>();
    // k = 0 to 4 gives offsets of -2, -1, 0, 1 and 2 box widths, which centres the wall on its own
    // origin.
    for (int k = 0; k < 5; ++k)
        style->arrBox[static_cast<std::size_t>(k)] =
            engine.CopyIntoTemplate(*boxTemplate, *wall, {(static_cast<float>(k) - 2.0f) * kBox, 0.0f, 0.0f});
    slots[PoolSlot::Wall] = wall;

    GameObject* body = engine.CreateTemplate("Segment");
    body->AddComponent<engine::SpriteRenderer>()->sprite = segment;
    body->AddComponent<TailSnake>();
    slots[PoolSlot::Segment] = body;
    BuildPickupSlots();
}

void PlayWorld::BuildPickupSlots() {
    // Files an empty tagged template under its slot and returns it, so the caller can add the
    // components that slot needs.
    auto plain = [&](PoolSlot slot, const char* name, const char* tag = "") {
        GameObject* t = engine.CreateTemplate(name);
        t->tag = tag;
        slots[slot] = t;
        return t;
    };
    plain(PoolSlot::Food, "Food", Tag::Food)->AddComponent<Food>();
    plain(PoolSlot::PickupFlash, "PickupFlash");
    plain(PoolSlot::StarFlash, "StarFlash");
    plain(PoolSlot::Explosion, "Explosion");
    plain(PoolSlot::Jamb, "Jamb", Tag::Jamp)->AddComponent<DeactivateBecame>();
    plain(PoolSlot::BiteFlash, "BiteFlash");
    plain(PoolSlot::BiteSparks, "BiteSparks");
    plain(PoolSlot::Star, "Star", Tag::Stars)->AddComponent<Stars>();
    plain(PoolSlot::Magnet, "Magnet", Tag::Magnet)->AddComponent<DeactivateBecame>();
    plain(PoolSlot::Bomb, "Bomb", Tag::Boomb)->AddComponent<DeactivateBecame>();

    GameObject* gem = plain(PoolSlot::BoxBreak, "BoxBreak");
    gem->AddComponent<EffBreakGem>();
    engine.CreateTemplate("Glow", gem);
    engine.CreateTemplate("Sparks", gem)->AddComponent<engine::ParticleSystem>();
    engine.CreateTemplate("Dust", gem)->AddComponent<engine::ParticleSystem>();

    plain(PoolSlot::Power, "Power", Tag::Power)->AddComponent<DeactivateBecame>();
    plain(PoolSlot::RocketItem, "RocketItem", Tag::RocketItem)->AddComponent<DeactivateBecame>();

    GameObject* hole = plain(PoolSlot::BlackHole, "BlackHole", Tag::BlackHole);
    engine::Body2DDef circle;
    circle.shape = engine::ShapeType::Circle;
    hole->AddComponent<Body2D>(circle);
    hole->AddComponent<engine::SpriteRenderer>()->sprite = Square("hole", kBox);
    hole->AddComponent<BlackHole>();

    plain(PoolSlot::Sun, "Sun", Tag::Sun)->AddComponent<SunController>();
    plain(PoolSlot::Hazard, "Hazard", Tag::ItemBlackHole)->AddComponent<DeactivateBecame>();
}

// The generator gets the first wall here, before the constructor's first frame, because its Start
// handler measures then. It begins 4 units above that wall.
void PlayWorld::BuildWorld() {
    GameObject* wall = engine.Instantiate(*slots[PoolSlot::Wall], {0.0f, def.firstWallY, 0.0f});
    firstWall = wall->GetComponent<StyleBoxFull>();
    background = engine.CreateObject("Background");
    GameObject* builder = engine.CreateObject("ObjectGenerator");
    builder->SetPosition({0.0f, def.firstWallY + 4.0f, 0.0f});
    generator = builder->AddComponent<ObjectGenerator>();
    generator->styleBoxFull = firstWall;
    generator->backGrounds = {background};
}

void PlayWorld::BuildControlledSnake() {
    const int snakeLayer = physics->LayerIndex(Layer::Snake);
    GameObject* rocket = engine.CreateTemplate("Rocket");
    rocket->tag = Tag::Rocket;
    rocket->layer = physics->LayerIndex(Layer::Rocket);
    Body2DDef rocketDef = Body2DDef::Sized(BodyType::Dynamic, ShapeType::Box, {0.5f, 1.2f});
    rocketDef.bullet = true;
    rocket->AddComponent<Body2D>(rocketDef);
    rocket->AddComponent<engine::SpriteRenderer>()->sprite = Square("rocket");
    rocket->AddComponent<RocketController>();

    GameObject* snakeTemplate = engine.CreateTemplate("Snake");
    snakeTemplate->tag = Tag::Player;
    snakeTemplate->layer = snakeLayer;
    snakeTemplate->AddComponent<engine::SpriteRenderer>()->sprite = head;
    Body2DDef headDef = Body2DDef::Sized(BodyType::Dynamic, ShapeType::Circle, {0.9f, 0.9f});
    headDef.bullet = true;
    snakeTemplate->AddComponent<Body2D>(headDef);
    snakeTemplate->AddComponent<engine::AudioSource>();
    // Has to stay the first child, with the label as its own first child: Label() finds the text
    // by Child(0)->Child(0).
    GameObject* holder = engine.CreateTemplate("LabelHolder", snakeTemplate);
    engine.CreateTemplate("Label", holder)->AddComponent<engine::TextMesh>();
    auto* chosen = snakeTemplate->AddComponent<Snake>();
    chosen->positionFinal = engine.CreateTemplate("PositionFinal", snakeTemplate);
    chosen->y_Offset = 0.8f;
    chosen->rocKet = rocket;
    chosen->spritePower = headPower;
    chosen->spriteTailSnake = segment;
    chosen->spriteTailSnakePower = segmentPower;

    // LevelGame holds the chosen template before GameManager is added. The snake that tests drive
    // is not this template but the one read back from the manager straight after, with no frame in
    // between.
    engine.CreateObject("Level")->AddComponent<LevelGame>()->snake = chosen;
    starIcon = engine.CreateObject("StarIcon");
    starIcon->SetPosition({3.0f, 8.0f, 0.0f});
    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->events = &events;
    manager->imageStars = starIcon;
    snake = manager->snake;
}

// Leaves manager unset, so Score() needs a world with a controller. So does Label(), as this
// snake's first child is a bare point with no label under it.
void PlayWorld::BuildBareSnake() {
    engine.CreateObject("Dispatcher")->AddComponent<DispatcherOnly>()->events = &events;
    GameObject* object = engine.CreateObject("Snake");
    object->SetPosition({0.0f, 0.0f, -4.0f});
    object->AddComponent<engine::AudioSource>();
    snake = object->AddComponent<Snake>();
    snake->positionFinal = engine.CreateObject("Point", object);
}

void PlayWorld::KeepAcrossLoads() {
    // Only roots are marked; children go with their parent.
    for (GameObject* object : engine.AllObjects())
        if (!object->Parent()) object->DontDestroyOnLoad();
}

void PlayWorld::Play() { GameManager::gameState = GameState::Play; }

void PlayWorld::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
}

// Rounds to the nearest whole frame. Cutting off instead would lose a frame whenever the division
// lands just under a whole number.
void PlayWorld::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

void PlayWorld::PlaceHead(float x, float y) { snake->MoveHeadTo({x, y}); }

// Changes only the snake object's y and keeps x and z, without going through MoveHeadTo as
// PlaceHead does.
void PlayWorld::SetFrontLine(float y) {
    const engine::Vec3 p = snake->Object().Position();
    snake->Object().SetPosition({p.x, y, p.z});
}

// Shrinks from the tail end and grows from the pool; count must be zero or more. A removed segment
// is switched off before it leaves the list, or it would stay in the scene with nothing placing
// it.
void PlayWorld::SetSegments(int count) {
    auto& body = snake->listTailSnake;
    while (static_cast<int>(body.size()) > count) {
        body.back()->SetActive(false);
        body.pop_back();
    }
    while (static_cast<int>(body.size()) < count) body.push_back(pools->GetPooledObject(PoolSlot::Segment, {}));
}

// The default and the current value start out equal, and the text object is attached before
// ShowNumber is called. The box is marked to outlive loads here because it is made after
// KeepAcrossLoads has run.
GameObject* PlayWorld::Box(float value, engine::Vec2 at) {
    GameObject* box = engine.CreateObject("Box");
    box->tag = Tag::Box;
    box->layer = physics->LayerIndex(Layer::Box);
    box->SetPosition({at.x, at.y, 0.0f});
    box->AddComponent<Body2D>(Body2DDef::Sized(BodyType::Static, ShapeType::Box, {1.0f, 1.0f}));
    engine.CreateObject("Picture", box)->AddComponent<engine::SpriteRenderer>()->sprite = segment;
    auto* controller = box->AddComponent<BoxController>();
    controller->indextDefault = controller->indext = value;
    controller->txtNumber = engine.CreateObject("Number", box)->AddComponent<engine::TextMesh>();
    controller->ShowNumber();
    box->DontDestroyOnLoad();
    return box;
}

// Has no physics body of its own; hand it to Touch, or add a body as Jamb does.
GameObject* PlayWorld::Tagged(const std::string& tag, engine::Vec2 at) {
    GameObject* object = engine.CreateObject(tag);
    object->tag = tag;
    object->SetPosition({at.x, at.y, 0.0f});
    object->DontDestroyOnLoad();
    return object;
}

GameObject* PlayWorld::Jamb(engine::Vec2 at) {
    GameObject* jamb = Tagged(Tag::Jamp, at);
    jamb->AddComponent<Body2D>(Body2DDef::Sized(BodyType::Static, ShapeType::Box, {0.18f, 1.0f}));
    return jamb;
}

// Calls the snake's handler directly, without a physics step, so the contact takes effect at once
// and works for objects with no body. The tag is read at this moment.
void PlayWorld::Touch(GameObject* other, bool trigger) {
    const engine::Collision contact{other, other->tag};
    if (trigger)
        snake->OnTriggerEnter(contact);
    else
        snake->OnCollisionEnter(contact);
}

int PlayWorld::CountSound(const std::string& name) const {
    const auto& shots = audio->OneShots();
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const auto& s) { return s.name == name; }));
}

int PlayWorld::CountTaken(PoolSlot slot) const { return static_cast<int>(TakenOf(slot).size()); }

// Returns copies in the order of taking, each with the place and time it had then.
std::vector<PlayWorld::Taken> PlayWorld::TakenOf(PoolSlot slot) const {
    std::vector<Taken> out;
    std::copy_if(taken.begin(), taken.end(), std::back_inserter(out), [&](const Taken& t) { return t.slot == slot; });
    return out;
}

int PlayWorld::Score() const { return manager->score; }

std::string PlayWorld::Label() const {
    return snake->Object().Child(0)->Child(0)->GetComponent<engine::TextMesh>()->text;
}

}  // namespace game
