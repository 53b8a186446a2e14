/*
 * Places the tutorial hand, fires the matching animation trigger and switches the dimming overlay,
 * all from one index.
 */
#include "services/Guide.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace game {

void Guide::Init(int index) {
    engine::Vec2 at = placeStart;
    const char* trigger = "TriggerStart";
    bool overlay = false;
    // Both skill buttons share a trigger and differ only in place; other indexes keep the defaults
    // above, without the overlay.
    if (index == 1 || index == 2) {
        at = index == 1 ? placeLeft : placeRight;
        trigger = "TriggerItem";
        overlay = true;
    }
    if (auto* rect = Object().GetComponent<engine::UiRect>()) rect->anchoredPosition = at;
    if (theAnimator) theAnimator->SetTrigger(trigger);
    if (panel) panel->SetActive(overlay);
}

void Guide::RemapReferences(const engine::CloneMap& map) {
    map.Fix(theAnimator);
    map.Fix(panel);
    map.Fix(caption);
}

}  // namespace game
