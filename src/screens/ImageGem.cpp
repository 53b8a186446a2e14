#include "screens/ImageGem.h"

#include <algorithm>

#include "core/SoundName.h"
#include "platform/core/Engine.h"
#include "platform/render/UiRect.h"
#include "screens/GameMenu.h"
#include "services/AudioManager.h"

namespace game {

namespace {
/// Half a unit of the menu camera's world: the icon has arrived within this many canvas units.
constexpr float kArrivalDistance = 50.0f;

/// The rectangle's pivot as drawn, in canvas units.
engine::Vec2 DrawnPivot(const engine::UiRect& rect) {
    const engine::UiPlacement p = rect.Place();
    return {p.offset.x + p.scale.x * p.pivot.x, p.offset.y + p.scale.y * p.pivot.y};
}
}  // namespace

void ImageGem::Update() {
    auto* rect = Object().GetComponent<engine::UiRect>();
    auto* goal = target ? target->GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !goal) return;
    if (Object().Parent() != target) {
        // Under the target from now on, staying where it is drawn.
        const engine::Vec2 before = DrawnPivot(*rect);
        Object().SetParent(target, false);
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {};
        const float scale = goal->Place().scale.x;
        const engine::Vec2 after = DrawnPivot(*rect);
        if (scale != 0.0f) rect->anchoredPosition = (before - after) * (1.0f / scale);
    }
    // The target's pivot is the centre it is anchored to, so the icon closes in on the origin.
    const float t = speed * GetEngine().GetTime().deltaTime;
    rect->anchoredPosition = rect->anchoredPosition * (1.0f - std::min(t, 1.0f));
    if (rect->anchoredPosition.Length() * goal->Place().scale.x >= kArrivalDistance) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundName::EatItem);
    if (GameMenu* menu = GameMenu::Instance()) menu->AddGems(GameMenu::kGemsPerIcon);
    GetEngine().Destroy(&Object());
}

}  // namespace game
