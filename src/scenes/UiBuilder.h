#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "screens/FieldRect.h"

namespace game::ui {

/// Seconds a button that appears where a finger just was (the notice's OK over BUY, SELECT in BUY's place,
/// the game-over panel under a steering finger) ignores presses, so that the second tap of a double tap
/// lands on nothing.
constexpr float kDoubleTapGuardSeconds = 0.3f;

/// Reference-canvas placement of a widget: its anchor in the parent (0..1, y up), its offset and size.
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100.0f, 100.0f};
};

engine::GameObject* Rect(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at);
/// A rectangle that fills its parent.
engine::GameObject* Fill(engine::Engine& engine, engine::GameObject* parent, const std::string& name);
/// A rectangle kept on `part` of its parent: the field or the window clear of the banner's band, or the band.
engine::GameObject* Field(engine::Engine& engine, engine::GameObject* parent, const std::string& name,
                          FieldRect::Part part = FieldRect::Part::Field);
/// A rectangle 1080 units wide down the middle of its parent, over its whole height.
engine::GameObject* Column(engine::Engine& engine, engine::GameObject* parent, const std::string& name);
engine::UiImage* Image(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Color color = {1, 1, 1, 1},
                       bool raycastTarget = false);
engine::UiText* Text(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                     const std::string& text, float fontSize, engine::Color color = {1, 1, 1, 1},
                     engine::TextAlign align = engine::TextAlign::Center);
/// A pressable picture that calls `onClick` when released over it.
engine::UiButton* Button(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                         std::shared_ptr<const engine::Sprite> sprite, std::function<void()> onClick);

}  // namespace game::ui
