/*
 * Builds UI objects in code: a helper creates a child under the given parent, gives it a rectangle
 * and, for pictures, labels and buttons, adds the component that shows it or reacts to presses.
 * Rect and Fill are the two bases: Image and Text start from Rect and Button from Image, while
 * Column and Field narrow what Fill stretched.
 */
#include "scenes/UiBuilder.h"

#include "platform/render/UiModule.h"

namespace game::ui {

engine::GameObject* Rect(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at) {
    engine::GameObject* object = engine.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::UiRect>();
    // Both anchors sit on one point, so sizeDelta is the widget's full size whatever the parent's
    // is; with the pivot in the middle, anchoredPosition places the widget's centre relative to
    // that point.
    rect->anchorMin = rect->anchorMax = at.anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = at.position;
    rect->sizeDelta = at.size;
    return object;
}

engine::GameObject* Fill(engine::Engine& engine, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<engine::UiRect>()->Stretch();
    return object;
}

engine::GameObject* Column(engine::Engine& engine, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = Fill(engine, parent, name);
    auto* rect = object->GetComponent<engine::UiRect>();
    // Only the horizontal anchors collapse to the middle, which makes sizeDelta.x an absolute
    // width; the vertical ones keep the stretch from Fill.
    rect->anchorMin.x = rect->anchorMax.x = 0.5f;
    rect->sizeDelta.x = engine::UiModule::kReferenceWidth;
    return object;
}

engine::GameObject* Field(engine::Engine& engine, engine::GameObject* parent, const std::string& name,
                          FieldRect::Part part) {
    engine::GameObject* object = Fill(engine, parent, name);
    auto* field = object->AddComponent<FieldRect>();
    field->part = part;
    // Fitted at once, without waiting for the component's own Start; `part` has to be set first
    // because Fit reads it.
    field->Fit();
    return object;
}

engine::UiImage* Image(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Color color, bool raycastTarget) {
    auto* image = Rect(engine, parent, name, at)->AddComponent<engine::UiImage>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::UiText* Text(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                     const std::string& text, float fontSize, engine::Color color, engine::TextAlign align) {
    auto* label = Rect(engine, parent, name, at)->AddComponent<engine::UiText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    // The outline grows with the letters: a font size of 50 gives a width of 3.
    label->outlineWidth = fontSize * 0.06f;
    label->outlineColor = {0.05f, 0.05f, 0.15f, 0.85f};
    return label;
}

engine::UiButton* Button(engine::Engine& engine, engine::GameObject* parent, const std::string& name, const Place& at,
                         std::shared_ptr<const engine::Sprite> sprite, std::function<void()> onClick) {
    // The picture is made a raycast target, unlike Image's default, because the button on the same
    // object needs it to be hit by presses.
    engine::UiImage* image = Image(engine, parent, name, at, std::move(sprite), {1, 1, 1, 1}, true);
    auto* button = image->Object().AddComponent<engine::UiButton>();
    button->onClick = std::move(onClick);
    return button;
}

}  // namespace game::ui
