#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TextMesh;
struct Sprite;
}  // namespace engine

namespace game {

class SnakeView;

/// A numbered box: each segment the snake pays takes one point off, and it breaks at 0.
class BoxController : public engine::ComponentOf<BoxController> {
public:
    /// The animator's flag that is set while the head eats into the box.
    static constexpr const char* kHitFlag = "IsHitBox";

    using SpriteSet = std::vector<std::shared_ptr<const engine::Sprite>>;

    /// The value given at placement; a whole number.
    float indextDefault = 0.0f;
    /// The value shown; a whole number.
    float indext = 0.0f;
    /// The current set: intact, damaged, heavily damaged.
    SpriteSet theSpriteBoxs;
    SpriteSet theSpriteBox1s, theSpriteBox2s, theSpriteBox3s, theSpriteBox4s, theSpriteBox5s;
    bool isMoving = false;
    float maxDistance = 0.0f;
    /// World units per second; the sign gives the direction.
    float speed = 2.0f;
    float currentDistance = 0.0f;
    /// Palette index of the current value band, 0 to 4.
    int indexColor32 = 0;
    engine::TextMesh* txtNumber = nullptr;
    engine::Animator* theAnimator = nullptr;
    /// Seconds left of the hit animation.
    float timeAnimator = 0.0f;
    engine::SpriteRenderer* theRenderer = nullptr;

    void GetTheSprite();
    void updateImageForBox();
    void Activate_Animator();
    void Deactivate_Animator();
    void Reset();
    void GetEffectBox();
    /// Writes `indext` as a whole number into the label.
    void ShowNumber();

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetHit(bool value);
    /// Keeps the snake's list of boxes in the camera's view up to date with this box.
    void TrackView(const SnakeView& snake);
    /// Whether the snake's list of boxes in view holds this box; searched again only once the list changed.
    bool Listed(const SnakeView& snake);
    /// A moving box slides and bounces sideways, and settles once the head has climbed level with it.
    void Slide(const SnakeView& snake, float dt);
    /// Goes back to the pool five rows behind the snake's front line.
    void RecycleBehind(const SnakeView& snake);

    /// The list's stamp when `listed` was last found; 0 is no snake's, so a new box searches.
    std::uint64_t listedStamp = 0;
    bool listed = false;
};

}  // namespace game
