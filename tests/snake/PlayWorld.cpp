/*
 * Builds a play scene in code and drives it frame by frame for the snake's tests. The constructor
 * adds the engine modules first, then the templates, then the live objects that use them, and ends
 * with one frame. Tests then place objects, deliver contacts by hand or let physics find them, and
 * read the results from the recorded sounds, the log of pool takes, the score and the label. The
 * pool hook and the game state are static, so only one world may live at a time.
 */
#include "snake/PlayWorld.h"

#include <algorithm>
#include <cmath>

#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/PrefsModule.h"
#include "play/GameManager.h"
#include "services/AudioManager.h"
#include "snake/RocketController.h"
#include "snake/Snake.h"
#include "snake/TailSnake.h"
#include "world/BoxController.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/StyleBoxFull.h"

namespace game {

using engine::Body2D;
using engine::Body2DDef;
using engine::BodyType;
using engine::GameObject;
using engine::ShapeType;

namespace {
// A white sprite one unit wide and high: 4 pixels at 4 pixels a unit.
PlayWorld::SpritePtr Square(const char* name) {
    return engine::MakeSprite(engine::PixelImage::Create(4, 4, {255, 255, 255, 255}), 4.0f, name);
}

// The radius is half the width and matters for circles only: the head's 0.9 gives 0.45, the
// distance at which its centre rests from a box's face.
Body2DDef Shape(BodyType type, ShapeType shape, engine::Vec2 size, bool trigger = false) {
    Body2DDef def;
    def.type = type;
    def.shape = shape;
    def.size = size;
    def.radius = size.x * 0.5f;
    def.isTrigger = trigger;
    return def;
}
}  // namespace

PlayWorld::PlayWorld() {
    // The sprites come first because the templates below, and the boxes made later, share them.
    head = Square("head");
    headPower = Square("head-power");
    segment = Square("segment");
    segmentPower = Square("segment-power");

    input = engine.AddModule(std::make_unique<engine::Input>(engine));
    pointer = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
    physics = engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine));
    physics->AddLayer(Layer::Box);
    const int snakeLayer = physics->AddLayer(Layer::Snake);
    const int rocketLayer = physics->AddLayer(Layer::Rocket);
    // A rocket starts out near the snake that fires it; with the two layers ignoring each other
    // they cannot collide.
    physics->IgnoreLayerCollision(snakeLayer, rocketLayer);
    engine.AddModule(std::make_unique<engine::RenderModule>(nullptr));
    auto recording = std::make_unique<engine::RecordingAudioDevice>();
    // The raw pointer is taken before the device moves into its module, which owns it from then
    // on; CountSound() reads through it.
    audio = recording.get();
    engine.AddModule(std::make_unique<engine::AudioModule>(std::move(recording)));
    prefs = &engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()))->Store();

    GameObject* eye = engine.CreateObject("Camera");
    eye->SetPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<engine::Camera>();

    auto* sounds = engine.CreateObject("Audio")->AddComponent<AudioManager>();
    // The clips hold a name and no samples, which is enough since sounds are counted by name. A
    // sound missing from this list has no clip here, so a test for a further sound should add it.
    for (const char* name : {SoundName::BomNo, SoundName::Khoan, SoundName::EatItem, SoundName::Hoden}) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        sounds->audioClips.push_back(clip);
    }

    // Made before the snake's template, which keeps a pointer to it as the rocket to fire.
    GameObject* rocket = engine.CreateTemplate("Rocket");
    rocket->tag = Tag::Rocket;
    rocket->layer = rocketLayer;
    Body2DDef rocketDef = Shape(BodyType::Dynamic, ShapeType::Box, {0.5f, 1.2f});
    rocketDef.bullet = true;
    rocket->AddComponent<Body2D>(rocketDef);
    rocket->AddComponent<engine::SpriteRenderer>()->sprite = Square("rocket");
    rocket->AddComponent<RocketController>();

    GameObject* snakeTemplate = engine.CreateTemplate("Snake");
    snakeTemplate->tag = Tag::Player;
    snakeTemplate->layer = snakeLayer;
    snakeTemplate->AddComponent<engine::SpriteRenderer>()->sprite = head;
    Body2DDef headDef = Shape(BodyType::Dynamic, ShapeType::Circle, {0.9f, 0.9f});
    headDef.bullet = true;
    snakeTemplate->AddComponent<Body2D>(headDef);
    snakeTemplate->AddComponent<engine::AudioSource>();
    // The holder must stay the first child of the snake, and the label the first child of the
    // holder: Label() finds the text by those positions. PositionFinal is therefore created after
    // it.
    GameObject* holder = engine.CreateTemplate("LabelHolder", snakeTemplate);
    engine.CreateTemplate("Label", holder)->AddComponent<engine::TextMesh>();
    auto* chosen = snakeTemplate->AddComponent<Snake>();
    chosen->positionFinal = engine.CreateTemplate("PositionFinal", snakeTemplate);
    chosen->y_Offset = 0.8f;
    chosen->rocKet = rocket;
    chosen->spritePower = headPower;
    chosen->spriteTailSnake = segment;
    chosen->spriteTailSnakePower = segmentPower;

    // LevelGame must hold the chosen snake before the GameManager is added below, as the world
    // reads its own snake from the manager right after that.
    engine.CreateObject("Level")->AddComponent<LevelGame>()->snake = chosen;

    pools = engine.CreateObject("Pools")->AddComponent<ObjectPools>();
    // One prefab per slot, pushed in the order of the PoolSlot values so that an index in the list
    // is the slot's number. Only the segment slot needs real components, because the tests look at
    // the body's sprites and positions.
    for (std::size_t slot = 0; slot < kPoolSlotCount; ++slot) {
        GameObject* original = engine.CreateTemplate("Slot" + std::to_string(slot));
        if (static_cast<PoolSlot>(slot) == PoolSlot::Segment) {
            original->AddComponent<engine::SpriteRenderer>()->sprite = segment;
            original->AddComponent<TailSnake>();
        }
        pools->theObjectPrefabs.push_back({original, 0});
    }
    // Logs each take with its time. The hook is static and captures this world, so the destructor
    // must clear it, or a later take would write to a dead object.
    ObjectPools::onTake = [this](PoolSlot slot, GameObject*) { taken.emplace_back(slot, engine.GetTime().time); };

    // The generator stands far ahead, so it never builds; its rows are one unit high.
    GameObject* wall = engine.CreateObject("Wall");
    wall->SetPosition({0.0f, 1.0e5f, 0.0f});
    auto* style = wall->AddComponent<StyleBoxFull>();
    GameObject* measure = engine.CreateObject("Measure", wall);
    measure->AddComponent<engine::SpriteRenderer>()->sprite = segment;
    style->arrBox[0] = measure;
    GameObject* builder = engine.CreateObject("Generator");
    builder->SetPosition({0.0f, 1.0e5f + 10.0f, 0.0f});
    generator = builder->AddComponent<ObjectGenerator>();
    generator->styleBoxFull = style;

    starIcon = engine.CreateObject("StarIcon");
    starIcon->SetPosition({3.0f, 8.0f, 0.0f});
    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    // The dispatcher and the star counter are set after the component is added but before the
    // first frame runs.
    manager->events = &events;
    manager->imageStars = starIcon;
    snake = manager->snake;
    // Reaches only the objects that exist by now; Box() and Tagged() mark their own, being called
    // later.
    KeepAcrossLoads();

    Frames(1);
}

PlayWorld::~PlayWorld() { ObjectPools::onTake = nullptr; }

// Marks the roots only, on the footing that children stay with their parent.
void PlayWorld::KeepAcrossLoads() {
    for (GameObject* object : engine.AllObjects())
        if (!object->Parent()) object->DontDestroyOnLoad();
}

void PlayWorld::Play() { GameManager::gameState = GameState::Play; }

void PlayWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
}

// Rounds to the nearest frame: 5.9 s is 354 frames. A plain cast could lose one when the float
// quotient falls just below the whole number.
void PlayWorld::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

void PlayWorld::PlaceHead(float x, float y) { snake->MoveHeadTo({x, y}); }

GameObject* PlayWorld::Box(float value, engine::Vec2 at) {
    GameObject* box = engine.CreateObject("Box");
    box->tag = Tag::Box;
    box->layer = physics->LayerIndex(Layer::Box);
    box->SetPosition({at.x, at.y, 0.0f});
    box->AddComponent<Body2D>(Shape(BodyType::Static, ShapeType::Box, {1.0f, 1.0f}));
    engine.CreateObject("Picture", box)->AddComponent<engine::SpriteRenderer>()->sprite = segment;
    auto* controller = box->AddComponent<BoxController>();
    // Both values are set before ShowNumber(), so that the text shows `value` from the start.
    controller->indextDefault = controller->indext = value;
    controller->txtNumber = engine.CreateObject("Number", box)->AddComponent<engine::TextMesh>();
    controller->ShowNumber();
    box->DontDestroyOnLoad();
    return box;
}

GameObject* PlayWorld::Tagged(const std::string& tag, engine::Vec2 at) {
    GameObject* object = engine.CreateObject(tag);
    object->tag = tag;
    object->SetPosition({at.x, at.y, 0.0f});
    object->DontDestroyOnLoad();
    return object;
}

// Tagged() already sets the tag and position and keeps the object across loads; only the body is
// added here.
GameObject* PlayWorld::Jamb(engine::Vec2 at) {
    GameObject* jamb = Tagged(Tag::Jamp, at);
    jamb->AddComponent<Body2D>(Shape(BodyType::Static, ShapeType::Box, {0.18f, 1.0f}));
    return jamb;
}

// Calls the snake's handler directly, past the physics, so `other` needs no body and need not be
// near the head. The handler has run when this returns; a test can check its immediate effects
// without a frame.
void PlayWorld::Touch(GameObject* other, bool trigger) {
    const engine::Collision contact{other, other->tag};
    if (trigger)
        snake->OnTriggerEnter(contact);
    else
        snake->OnCollisionEnter(contact);
}

// Counts from the start of the world; nothing here clears the recording between checks.
int PlayWorld::CountSound(const std::string& name) const {
    const auto& shots = audio->OneShots();
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const auto& s) { return s.name == name; }));
}

int PlayWorld::CountTaken(PoolSlot slot) const {
    return static_cast<int>(std::count_if(taken.begin(), taken.end(), [&](const auto& t) { return t.first == slot; }));
}

int PlayWorld::Score() const { return manager->score; }

std::string PlayWorld::Label() const {
    return snake->Object().Child(0)->Child(0)->GetComponent<engine::TextMesh>()->text;
}

}  // namespace game
