#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "scenes/Art.h"
#include "world/PoolSlot.h"

namespace game {

/// Everything the scenes are made of, drawn and built once at start-up and kept for the program's life:
/// pictures, sounds and the object templates that scenes and pools copy.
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

    /// Draws the pictures and makes the sounds on `threads` threads at once (as engine::RunJobs counts
    /// them), then builds the templates on `engine`. What is drawn does not depend on `threads`.
    explicit GameContent(engine::Engine& engine, unsigned threads = 0);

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

    /// The content installed on `engine`.
    static GameContent& Of(engine::Engine& engine) { return *engine.GetModule<GameContent>(); }

private:
    /// Draws every picture and makes every sound, each a job of its own, spread over `threads` threads.
    void DrawSprites(unsigned threads);
    void BuildTemplates(engine::Engine& engine);
    /// The flashes, sprays and explosions that the pools recycle.
    void BuildEffects(engine::Engine& engine);
    /// The round pieces of the world: stars, pickups, black holes, suns and hazards.
    void BuildPieces(engine::Engine& engine);
};

}  // namespace game
