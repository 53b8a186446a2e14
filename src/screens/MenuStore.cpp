/*
 * Reaches the saved values through the engine's PrefsModule, which must exist before the first
 * call.
 */
#include "screens/MenuStore.h"

#include "platform/core/Engine.h"
#include "platform/storage/PrefsModule.h"

namespace game {

engine::PrefsStore& MenuStore(const engine::Component& component) {
    return component.GetEngine().GetModule<engine::PrefsModule>()->Store();
}

}  // namespace game
