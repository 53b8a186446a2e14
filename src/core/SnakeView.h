#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameTypes.h"
#include "core/Singleton.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

/// What the world sees of the snake in play: the world reads the snake through this, never through `Snake`,
/// and asks things of it only through events it posts on the play scene's dispatcher (`PlayController::Post`).
/// The head is this component's object. Only the snake implements it; `Instance()` may be nullptr.
class SnakeView : public Singleton<SnakeView> {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    virtual StateSnake State() const = 0;
    /// Spacing of the body's segments along its road, world units; things spawn this far ahead of the head.
    virtual float SegmentSpacing() const = 0;
    /// Half the height of the head's picture, world units.
    virtual float HalfHeight() const = 0;
    /// The distance stage reached, 0 and up; the world's rows get harder with it.
    virtual float Stage() const = 0;
    virtual int SegmentCount() const = 0;
    /// The y above which the world counts as ahead of the snake.
    virtual float FrontLine() const = 0;
    virtual bool Magnetic() const = 0;
    /// The picture of one body segment, which food wears too.
    virtual SpritePtr TailSprite() const = 0;

    /// The boxes near the camera, which the snake's bomb breaks. A box asks to join or leave the list with
    /// `EventID::OnBoxEnterView` / `OnBoxLeaveView` on the play scene's dispatcher.
    virtual const std::vector<engine::GameObject*>& BoxesInView() const = 0;
    /// Changes whenever `BoxesInView()` does, and never comes back to a value any snake has shown before, so
    /// what a box found in the list holds while the stamp stays the same.
    virtual std::uint64_t BoxesInViewStamp() const = 0;
};

}  // namespace game
