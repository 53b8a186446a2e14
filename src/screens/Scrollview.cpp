/*
 * Moves the shop's strip of entries and reports the one to rest on. Each frame Update scales the
 * entries, picks the nearest unless GoToButton has set a goal, and, when no drag is on, glides the
 * strip by LertToBttn and announces the entry by MessageSung. Start must run first: it measures
 * the spacings and sizes arrDistances to the entries, whose number must not grow afterwards.
 */
#include "screens/Scrollview.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "screens/GameMenu.h"
#include "screens/ImageSnake.h"

namespace game {

namespace {

/// The centre of an object's rectangle as drawn on the canvas (its own scale included).
float CanvasX(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::UiRect>()) {
        const engine::UiPlacement p = rect->Place();
        return p.offset.x + p.scale.x * p.pivot.x;
    }
    return object.Position().x;
}

float AnchoredX(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::UiRect>();
    return rect ? rect->anchoredPosition.x : object.LocalPosition().x;
}

/// Critically damped smoothing of `x` towards `goal` over `smoothTime`, one step of `step` seconds.
float SmoothDamp(float x, float goal, float& velocity, float smoothTime, float step) {
    // Keeps the division below valid when the frame time, and with it `smoothTime`, is 0; `x` then
    // stays where it is.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * step;
    // Approximates exp(-k) without calling it: k = 0.2 gives about 0.819.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float c = x - goal;
    const float tmp = (velocity + omega * c) * step;
    velocity = (velocity - omega * tmp) * e;
    float next = goal + (c + tmp) * e;
    // Never past the goal.
    if ((goal - x > 0.0f) == (next > goal)) {
        next = goal;
        velocity = 0.0f;
    }
    return next;
}

}  // namespace

void Scrollview::StartDrag() {
    targetNearestButton = false;
    dragging = true;
}

void Scrollview::EndDrag() { dragging = false; }

void Scrollview::GoToButton(int buttonIndex) {
    minButtonNum = buttonIndex;
    targetNearestButton = true;
}

void Scrollview::Start() {
    arrDistances.assign(bttn.size(), 0.0f);
    if (bttn.size() < 2 || !panel || !centerObject) return;
    // Whole units, so every goal is a whole multiple: with a spacing of 300, entry 2 rests at
    // -600. The strip moves left to bring later entries to the centre, hence the minus sign in
    // Update.
    bttnDistance = static_cast<int>(std::fabs(AnchoredX(*bttn[1]) - AnchoredX(*bttn[0])));
    bttnDistance1 = static_cast<int>(std::fabs(CanvasX(*bttn[1]) - CanvasX(*bttn[0])));
    panel->anchoredPosition = centerObject->anchoredPosition;
    MessageSung(0);
}

void Scrollview::Update() {
    // A canvas spacing of 0, as when Start gave up early, would be a divisor below.
    if (bttn.size() < 2 || !panel || !centerObject || bttnDistance1 <= 0) return;
    const float centre = CanvasX(centerObject->Object());
    const float own = CanvasX(Object());
    for (std::size_t i = 0; i < bttn.size(); ++i) {
        engine::GameObject& entry = *bttn[i];
        const float d = std::fabs(centre - CanvasX(entry));
        if (d <= static_cast<float>(bttnDistance1)) {
            // Falls evenly from 1 at the centre to kFarScale one spacing away: with a spacing of
            // 200, a distance of 50 gives 0.875. Entries farther out keep the scale they had.
            const float s = 1.0f - (1.0f - kFarScale) * d / static_cast<float>(bttnDistance1);
            entry.SetLocalScale({s, s});
        }
        // Only switches rings off; MessageSung, later in the same update, switches the chosen
        // entry's ring on again.
        if (d > kHighlightDistance)
            if (auto* ring = entry.GetComponent<ImageSnake>(); ring && ring->imageXoay)
                ring->imageXoay->Object().SetActive(false);
        arrDistances[i] = std::fabs(own - CanvasX(entry));
    }
    if (!targetNearestButton) {
        // The highest index wins a tie.
        float best = arrDistances[0];
        minButtonNum = 0;
        for (std::size_t i = 1; i < arrDistances.size(); ++i)
            if (arrDistances[i] <= best) best = arrDistances[i], minButtonNum = static_cast<int>(i);
    }
    // During a drag the nearest entry is still tracked, but the strip is left to the finger and
    // the shop hears nothing.
    if (dragging) return;
    LertToBttn(-bttnDistance * minButtonNum);
    MessageSung(minButtonNum);
}

void Scrollview::LertToBttn(int position) {
    const float goal = static_cast<float>(position);
    const float dt = GetEngine().GetTime().deltaTime;
    // The smoothing time is a multiple of the frame time, so a larger lerpSpeed makes the glide
    // slower, not faster.
    float x = SmoothDamp(panel->anchoredPosition.x, goal, velocity, lerpSpeed * dt, dt);
    // Smoothing alone only creeps closer; landing exactly is what lets CentredEntry recognise an
    // entry at rest.
    if (std::fabs(x - goal) <= kSnapDistance) x = goal;
    panel->anchoredPosition.x = x;
}

void Scrollview::MessageSung(int bttnIndex) {
    if (bttnIndex < 0 || bttnIndex >= static_cast<int>(bttn.size())) return;
    auto* entry = bttn[static_cast<std::size_t>(bttnIndex)]->GetComponent<ImageSnake>();
    if (!entry) return;
    if (entry->imageXoay) entry->imageXoay->Object().SetActive(true);
    // Set before GetSnake, whose button methods read the price and the label's state from the
    // menu's snake.
    if (GameMenu* menu = GameMenu::Instance()) menu->snake = entry->snake;
    entry->GetSnake();
}

int Scrollview::CentredEntry() const {
    if (dragging || !panel) return -1;
    // Exact comparison works because LertToBttn assigns this same converted whole number when it
    // snaps.
    return panel->anchoredPosition.x == static_cast<float>(-bttnDistance * minButtonNum) ? minButtonNum : -1;
}

void Scrollview::RemapReferences(const engine::CloneMap& map) {
    map.Fix(panel);
    map.Fix(centerObject);
    // Taken by reference so that the pointer inside the list is replaced, not a copy.
    for (engine::GameObject*& entry : bttn) map.Fix(entry);
}

}  // namespace game
