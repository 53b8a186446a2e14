/*
 * Turns a stream of button events into per-frame lists. Events that must not take effect yet go to
 * `waiting`, which the next BeginFrame feeds back through Apply ahead of new ones.
 */
#include "platform/input/ButtonStates.h"

#include <algorithm>

namespace engine {

namespace {

bool Contains(const std::vector<ButtonStates::Id>& list, ButtonStates::Id id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void ButtonStates::BeginFrame() {
    pressed.clear();
    released.clear();
    std::vector<std::pair<Id, bool>> due;
    // The swap empties `waiting` first; otherwise Apply would find each event waiting behind
    // itself.
    due.swap(waiting);
    for (const auto& [id, down] : due) Apply(id, down);
}

void ButtonStates::Apply(Id id, bool down) {
    const bool behind = std::any_of(waiting.begin(), waiting.end(), [id](const auto& w) { return w.first == id; });
    // Press, release, press in one frame: the release and second press wait, and both show next
    // frame.
    if (behind || (!down && Contains(pressed, id))) {
        waiting.emplace_back(id, down);
        return;
    }
    if (down == Contains(held, id)) return;
    if (down) {
        held.push_back(id);
        pressed.push_back(id);
    } else {
        std::erase(held, id);
        released.push_back(id);
    }
}

void ButtonStates::ReleaseAll(const std::function<bool(Id)>& which) {
    // Apply erases from `held`, so the loop walks a copy.
    const std::vector<Id> before = held;
    for (Id id : before)
        if (!which || which(id)) Apply(id, false);
}

bool ButtonStates::Held(Id id) const { return Contains(held, id); }
bool ButtonStates::Pressed(Id id) const { return Contains(pressed, id); }
bool ButtonStates::Released(Id id) const { return Contains(released, id); }

}  // namespace engine
