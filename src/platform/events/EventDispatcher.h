#pragma once

#include <any>
#include <deque>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

/// Calls back listeners registered for an event id, at once, when the id is posted.
/// Listeners stay for the dispatcher's life. Use from one thread only.
class EventDispatcher {
public:
    using Callback = std::function<void(const std::any&)>;

    /// Adds `cb` after the listeners already registered for `eventId`. Allowed inside a
    /// callback; a listener added there is first called by the next post.
    void RegisterListener(int eventId, Callback cb);

    /// Calls every listener of `eventId` in registration order with `arg`; nothing when the
    /// id has none. Callbacks may post further events.
    void PostEvent(int eventId, const std::any& arg = {});

    template <class E>
        requires std::is_enum_v<E>
    void RegisterListener(E eventId, Callback cb) {
        RegisterListener(static_cast<int>(eventId), std::move(cb));
    }

    template <class E>
        requires std::is_enum_v<E>
    void PostEvent(E eventId, const std::any& arg = {}) {
        PostEvent(static_cast<int>(eventId), arg);
    }

private:
    // A deque keeps each callback in place while one being called registers another.
    std::unordered_map<int, std::deque<Callback>> listeners;
};

}  // namespace engine
