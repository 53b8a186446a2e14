#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Tag.h"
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

/// A small play scene for the snake's tests: input with an injected backend, physics with the game's
/// layers, headless drawing with a camera of 10.8 x 19.2 units centred on the origin (100 pixels a unit on
/// a 1080 x 1920 screen), recorded sounds, an in-memory store, a pool of empty objects (the segment slot
/// holds a real segment), a generator that never builds and the real controller. The constructor runs the first frame,
/// so the snake stands at (0, 0, -4) with its two segments, the game still paused.
/// The game over leaves for the menu scene, which these tests do not build: the play objects are kept
/// across that load so that they can still be examined.
class PlayWorld {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayWorld();
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    void Play();
    void Frames(int n);
    /// Runs whole frames for about `seconds` of play.
    void Seconds(float seconds);
    /// Puts the head at (x, y) at once, keeping its z.
    void PlaceHead(float x, float y);

    /// A numbered 1 x 1 box with its value shown, on the "Box" layer.
    engine::GameObject* Box(float value, engine::Vec2 at);
    /// A bare object carrying only `tag`, for contacts delivered by hand.
    engine::GameObject* Tagged(const std::string& tag, engine::Vec2 at = {});
    /// A thin solid bar tagged "Jamp".
    engine::GameObject* Jamb(engine::Vec2 at);
    /// Sends a solid contact (or a trigger when `trigger`) with `other` to the snake.
    void Touch(engine::GameObject* other, bool trigger = false);

    int CountSound(const std::string& name) const;
    /// How many times slot `slot` was taken from the pool so far.
    int CountTaken(PoolSlot slot) const;
    int Score() const;
    std::string Label() const;

    engine::EventDispatcher events;
    engine::Engine engine;
    engine::Input* input = nullptr;
    engine::InjectedInputBackend* pointer = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::RecordingAudioDevice* audio = nullptr;
    engine::PrefsStore* prefs = nullptr;
    engine::Camera* camera = nullptr;
    ObjectPools* pools = nullptr;
    ObjectGenerator* generator = nullptr;
    GameManager* manager = nullptr;
    Snake* snake = nullptr;
    engine::GameObject* starIcon = nullptr;
    /// Pool takes in order: slot and the engine's scaled time.
    std::vector<std::pair<PoolSlot, double>> taken;

    SpritePtr head, headPower, segment, segmentPower;

private:
    void KeepAcrossLoads();
};

}  // namespace game
