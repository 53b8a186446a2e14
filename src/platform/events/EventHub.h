#pragma once

#include "platform/core/Component.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// A scene's event dispatcher, carried by a scene object so that it lives and ends with its scene.
class EventHub : public ComponentOf<EventHub> {
public:
    EventHub() = default;
    /// A copy starts with no listeners.
    EventHub(const EventHub& other) : ComponentOf<EventHub>(other) {}

    EventDispatcher dispatcher;
};

}  // namespace engine
