#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "scenes/Art.h"
#include "world/PoolSlot.h"

namespace game {

/// Everything the scenes are made of, drawn and built once at start-up and kept for the program's life:
/// pictures, sounds and the object templates that scenes and pools copy.
///
/// The game paints aside: the loading screen's few pictures are drawn before the constructor returns and
/// the rest on threads of their own from the end of the first frame, while that screen shows, so the first
/// frame comes at once and has the machine to itself. Every
/// picture and template exists from the start (a picture drawn aside is an empty sprite until then); read
/// the pictures' pixels and the sounds only after Finish(), which Of() calls.
class GameContent : public engine::EngineModule {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;
    static constexpr int kSnakeTypes = art::kSnakeTypeCount;
    /// Sizes of the bodies that end a run, world units: for whatever must judge what the head will touch.
    static constexpr float kHeadRadius = 0.45f;
    static constexpr float kSunDiameter = 1.3f;
    static constexpr float kHazardDiameter = 0.95f;

    struct Sprites {
        std::array<std::array<SpritePtr, art::kBoxStageCount>, art::kBandCount> boxes;  ///< [band][stage]
        std::array<std::array<SpritePtr, 2>, kSnakeTypes> heads;     ///< [type-1][power]
        std::array<std::array<SpritePtr, 2>, kSnakeTypes> segments;  ///< [type-1][power]
        SpritePtr star, sun, blackHole, hazard, magnet, bomb, bolt, rocketItem, rocket, jamb, foodRing;
        SpritePtr dot, flash, ring;
        SpritePtr background, backgroundBlackHole;
        SpritePtr uiPause, uiPlay, uiHome, uiGift, uiVideo, uiPanel, uiCircle, uiHand, uiStar, uiGem, uiWhite;
        SpritePtr uiButtonGreen, uiButtonBlue, uiButtonOrange;
        std::array<SpritePtr, 2> uiMusic, uiSound;  ///< [0] on, [1] off
        std::array<SpritePtr, 3> uiSkill;           ///< rocket, bomb, power
    };

    /// When the pictures and sounds are drawn.
    enum class Painting {
        Now,    ///< all before the constructor returns
        Aside,  ///< the loading screen's before it returns, the rest after the first frame, until Finish()
    };

    /// Draws the pictures and makes the sounds on `threads` threads at once (as engine::RunJobs counts
    /// them), then builds the templates on `engine`. What is drawn depends neither on `threads` nor on
    /// `painting`.
    explicit GameContent(engine::Engine& engine, unsigned threads = 0, Painting painting = Painting::Now);
    /// Drops the work aside not yet started and waits for what is being drawn.
    ~GameContent() override;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    /// Waits until everything drawn aside is done (drawing it now if the first frame has not ended); at
    /// once when it is. Call on the game thread.
    void Finish();
    /// At the end of the first frame, starts the work aside.
    void Draw() override;

    Sprites sprites;
    /// Every picture of `sprites`, in the order they are drawn: for checks over all of them.
    std::vector<SpritePtr> pictures;
    std::vector<ClipPtr> effects;
    ClipPtr music;
    /// The template of every pool slot.
    SlotTable<engine::GameObject*> slots;
    /// Snake templates by type 1 to 5, at index type - 1.
    std::array<engine::GameObject*, kSnakeTypes> snakes{};
    engine::GameObject* rocket = nullptr;
    /// The menu's flying gem icon.
    engine::GameObject* flyingGem = nullptr;
    /// The box that walls and free-standing boxes share.
    engine::GameObject* box = nullptr;

    /// The content installed on `engine`, finished.
    static GameContent& Of(engine::Engine& engine);
    /// The content installed on `engine` as the loading screen may read it, unfinished: the templates and
    /// the loading screen's pictures (the flash, the first snake's head, white).
    static const GameContent& Loading(engine::Engine& engine) { return *engine.GetModule<GameContent>(); }

private:
    /// Draws every picture and makes every sound, each a job of its own, spread over `threads` threads.
    void DrawSprites(unsigned threads, Painting painting);
    void BuildTemplates(engine::Engine& engine);
    /// The flashes, sprays and explosions that the pools recycle.
    void BuildEffects(engine::Engine& engine);
    /// The round pieces of the world: stars, pickups, black holes, suns and hazards.
    void BuildPieces(engine::Engine& engine);

    /// The work aside, until it starts.
    std::vector<std::function<void()>> later;
    unsigned threads = 0;
    /// Runs the work aside; joined by Finish().
    std::thread aside;
    /// Set on destruction: the jobs aside not yet started are dropped.
    std::atomic<bool> stopping{false};
};

}  // namespace game
