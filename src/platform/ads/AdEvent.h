#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// An ad event that handlers subscribe to and unsubscribe from. Fired on the game thread only, never
/// from inside the call that caused it.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    ~AdEvent() { *alive = false; }
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    /// Adds `handler`; returns the token that removes it.
    int Subscribe(Handler handler) {
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    /// Removes the handler of `token`; nothing for an unknown token.
    void Unsubscribe(int token) {
        std::erase_if(handlers, [token](const auto& entry) { return entry.first == token; });
    }
    void UnsubscribeAll() { handlers.clear(); }

    /// Calls every handler in the order subscribed; a handler may unsubscribe any of them meanwhile, or
    /// destroy the object that owns the event (the rest are then skipped).
    void Fire(Args... args) {
        const auto snapshot = handlers;
        const std::shared_ptr<bool> living = alive;
        for (const auto& [token, handler] : snapshot) {
            if (!*living) return;
            if (Subscribed(token)) handler(args...);
        }
    }

private:
    bool Subscribed(int token) const {
        for (const auto& entry : handlers)
            if (entry.first == token) return true;
        return false;
    }

    std::vector<std::pair<int, Handler>> handlers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int lastToken = 0;
};

}  // namespace engine
