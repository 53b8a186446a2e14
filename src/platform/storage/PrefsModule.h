#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/storage/PrefsStore.h"

namespace engine {

/// Holds the player's saved values for every scene.
class PrefsModule : public EngineModule {
public:
    explicit PrefsModule(std::unique_ptr<PrefsStore> owned) : store(std::move(owned)) {}
    PrefsStore& Store() { return *store; }
    /// Puts `other` in place of the saves and returns the ones it replaces; a caller that keeps a
    /// reference to Store() must not use it across the swap.
    std::unique_ptr<PrefsStore> Swap(std::unique_ptr<PrefsStore> other) {
        store.swap(other);
        return other;
    }
    /// The saves of `engine`, or nullptr when it has none.
    static PrefsStore* Find(const Engine& engine) {
        auto* module = engine.GetModule<PrefsModule>();
        return module ? &module->Store() : nullptr;
    }

private:
    std::unique_ptr<PrefsStore> store;
};

}  // namespace engine
