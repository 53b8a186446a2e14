#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/Sprite.h"
#include "world/PoolSlot.h"

namespace engine {
class Camera;
class InjectedInputBackend;
class Input;
class PhysicsWorld;
class PrefsStore;
class RecordingAudioDevice;
}  // namespace engine

namespace game {

class GameManager;
class ObjectGenerator;
class ObjectPools;
class Snake;
class StyleBoxFull;

/// Slots print as their numbers in failure messages.
inline std::ostream& operator<<(std::ostream& out, PoolSlot slot) { return out << static_cast<int>(slot); }

/// What a play world holds beyond what every one has.
struct PlayWorldDef {
    /// The real play controller, which copies the snake from a full template (body, label, rocket) and
    /// keeps the score; without it the snake is a bare component whose fields the test sets by hand, and a
    /// controller that does nothing carries the scene's dispatcher, `events`.
    bool controller = true;
    /// Where the first wall stands, the generator 4 units above it; far ahead, nothing is ever built.
    float firstWallY = 1.0e5f;
};

/// A small play scene for the snake's and the world's tests: input with an injected backend, physics with
/// the game's layers, visibility without drawing through a camera at (0, 4), 4 units above the snake as in
/// play, with a view of 10.8 x 19.2 units (100 pixels a unit on a 1080 x 1920 screen), recorded sounds, an
/// in-memory store, a template for every pool slot (two instances each, boxes 1.2 units square), a first
/// wall with the generator above it, and the snake at (0, 0, -4). The constructor runs the first
/// frame, so the snake has its two segments and the generator has measured the wall; the game stays
/// paused until Play(). The game over leaves for the menu scene, which is not built: the play objects are
/// kept across that load so that they can still be examined.
class PlayWorld {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kBox = 1.2f;

    /// One take from the pool: the slot, the instance, where it was put and the engine's scaled time.
    struct Taken {
        PoolSlot slot;
        engine::GameObject* object;
        engine::Vec3 at;
        double time;
    };

    explicit PlayWorld(const PlayWorldDef& def = {});
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    void Play();
    /// Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds = kFrame);
    /// Runs whole frames for about `seconds` of play.
    void Seconds(float seconds);
    /// Puts the head at (x, y) at once, keeping its z.
    void PlaceHead(float x, float y);
    /// Puts the snake's front line at `y` (the head and its reference point move together).
    void SetFrontLine(float y);
    /// Gives the snake exactly `count` body segments.
    void SetSegments(int count);

    /// A solid numbered 1 x 1 box with its value shown, on the "Box" layer.
    engine::GameObject* Box(float value, engine::Vec2 at);
    /// A bare object carrying only `tag`, for contacts delivered by hand.
    engine::GameObject* Tagged(const std::string& tag, engine::Vec2 at = {});
    /// A thin solid bar tagged "Jamp".
    engine::GameObject* Jamb(engine::Vec2 at);
    /// Sends a solid contact (or a trigger when `trigger`) with `other` to the snake.
    void Touch(engine::GameObject* other, bool trigger = false);

    int CountSound(const std::string& name) const;
    /// How many times slot `slot` was taken from the pool since the first frame.
    int CountTaken(PoolSlot slot) const;
    /// The takes of slot `slot` since the first frame, in order.
    std::vector<Taken> TakenOf(PoolSlot slot) const;
    int Score() const;
    std::string Label() const;
    /// Picture of band `band` (0 to 4), damage stage `stage` (0 to 2), as the box templates carry them.
    static SpritePtr BoxSprite(int band, int stage);

    const PlayWorldDef def;
    engine::EventDispatcher events;
    engine::Engine engine;
    engine::Input* input = nullptr;
    engine::InjectedInputBackend* pointer = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::RecordingAudioDevice* audio = nullptr;
    engine::PrefsStore* prefs = nullptr;
    engine::Camera* camera = nullptr;
    SlotTable<engine::GameObject*> slots;
    engine::GameObject* boxTemplate = nullptr;
    ObjectPools* pools = nullptr;
    StyleBoxFull* firstWall = nullptr;
    ObjectGenerator* generator = nullptr;
    engine::GameObject* background = nullptr;
    GameManager* manager = nullptr;
    Snake* snake = nullptr;
    engine::GameObject* starIcon = nullptr;
    /// Every take from the pool since the first frame.
    std::vector<Taken> taken;

    SpritePtr head, headPower, segment, segmentPower;

private:
    void AddModules();
    void AddSounds();
    void BuildSlots();
    void BuildPickupSlots();
    void BuildWorld();
    void BuildControlledSnake();
    void BuildBareSnake();
    void KeepAcrossLoads();
};

}  // namespace game
