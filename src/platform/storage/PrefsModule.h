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

private:
    std::unique_ptr<PrefsStore> store;
};

}  // namespace engine
