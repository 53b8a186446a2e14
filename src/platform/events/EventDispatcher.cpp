#include "platform/events/EventDispatcher.h"

namespace engine {

void EventDispatcher::RegisterListener(int eventId, Callback cb) {
    listeners[eventId].push_back(std::move(cb));
}

void EventDispatcher::PostEvent(int eventId, const std::any& arg) {
    const auto found = listeners.find(eventId);
    if (found == listeners.end()) {
        return;
    }
    // Map rehashing keeps element references valid, and the deque keeps its callbacks in place.
    std::deque<Callback>& callbacks = found->second;
    const std::size_t count = callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (callbacks[i]) {
            callbacks[i](arg);
        }
    }
}

}  // namespace engine
