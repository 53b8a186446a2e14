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

/// Everything the scenes are made of, made once at start-up and kept for the program's life: pictures,
/// sounds and the object templates that scenes and pools copy.
///
/// Every picture and sound exists from the start with its size and name, and is painted or synthesised on
/// the first read of its pixels or samples (engine::Texture, engine::AudioClip): a run that is never drawn
/// paints nothing and one that is never heard mixes nothing, while sizes, layout and culling are as in any
/// run. So that the window's frames seldom wait for a picture, the work is done ahead on threads of its own
/// from the end of the first frame, while the loading screen shows: the pictures when that frame was drawn,
/// the sounds when the sound device is heard.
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

    /// When the pictures are painted and the sounds synthesised.
    enum class Painting {
        Now,         ///< all before the constructor returns
        WhenNeeded,  ///< each on the first read of it, and ahead from the end of the first frame (see above)
    };

    /// Makes the pictures and sounds, painting and synthesising them on `threads` threads at once (as
    /// engine::RunJobs counts them), then builds the templates on `engine`. What is painted depends neither on
    /// `threads` nor on `painting`.
    explicit GameContent(engine::Engine& engine, unsigned threads = 0, Painting painting = Painting::Now);
    /// Drops the work ahead not yet started and waits for what is being made.
    ~GameContent() override;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    /// Waits until the work ahead is done; at once when none was started. Call on the game thread.
    void Finish();
    /// At the end of the first frame, starts the work ahead that the frame calls for.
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

    /// The content installed on `engine`, its work ahead done: a scene built on it then never paints on the
    /// game thread what the threads ahead were about to.
    static GameContent& Of(engine::Engine& engine);

private:
    /// One job a sound, then one a picture, each making it unless the content is being destroyed.
    std::vector<std::function<void()>> WorkAhead(bool paint, bool synthesise);
    void BuildTemplates(engine::Engine& engine);
    /// The flashes, sprays and explosions that the pools recycle.
    void BuildEffects(engine::Engine& engine);
    /// The round pieces of the world: stars, pickups, black holes, suns and hazards.
    void BuildPieces(engine::Engine& engine);

    unsigned threads = 0;
    engine::Engine& owner;
    /// Until the first frame ends, with Painting::WhenNeeded.
    bool firstFrameToCome = false;
    /// Runs the work ahead; joined by Finish().
    std::thread aside;
    /// Set on destruction: the jobs ahead not yet started are dropped.
    std::atomic<bool> stopping{false};
};

}  // namespace game
