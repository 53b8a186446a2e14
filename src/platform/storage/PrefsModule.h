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
    /// The saves of `engine`, or nullptr when it has none.
    static PrefsStore* Find(const Engine& engine) {
        auto* module = engine.GetModule<PrefsModule>();
        return module ? &module->Store() : nullptr;
    }

private:
    std::unique_ptr<PrefsStore> store;
};

}  // namespace engine
