#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Held, pressed and released states of buttons named by number (keys, controller buttons), one frame at
/// a time. A release that arrives in the frame of its button's press takes effect in the next frame, and
/// the events of a button that has one waiting wait behind it, so every press is held for at least one
/// frame and is seen pressed once and released once. Game thread only.
class ButtonStates {
public:
    using Id = std::int64_t;

    /// Starts a frame: clears this frame's presses and releases, then applies the events left waiting.
    void BeginFrame();
    /// A button going down (`down`) or up; a second press of a held button, or a release of a button that
    /// is not held, changes nothing.
    void Apply(Id id, bool down);
    /// Releases every held button for which `which` is true (all when it is empty), as Apply would.
    void ReleaseAll(const std::function<bool(Id)>& which = {});

    /// Forgets this frame's presses (the buttons stay held): someone above the game answered them.
    void ForgetPresses() { pressed.clear(); }

    /// From the frame of the press to the frame before the release.
    bool Held(Id id) const;
    bool Pressed(Id id) const;
    bool Released(Id id) const;
    /// Whether `which` is true for some held (or pressed this frame) button.
    /// Templates, since the game asks every frame and most frames nothing is held at all.
    template <class Which>
    bool AnyHeld(Which which) const {
        return std::any_of(held.begin(), held.end(), which);
    }
    template <class Which>
    bool AnyPressed(Which which) const {
        return std::any_of(pressed.begin(), pressed.end(), which);
    }

private:
    std::vector<Id> held, pressed, released;
    /// Events that wait for the next frame, in their original order.
    std::vector<std::pair<Id, bool>> waiting;
};

}  // namespace engine
