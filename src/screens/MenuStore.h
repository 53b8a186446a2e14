#pragma once

#include "platform/core/Component.h"
#include "platform/storage/PrefsStore.h"

namespace game {

/// The player's saved values as the menu's components reach them; the menu scene always has them.
engine::PrefsStore& MenuStore(const engine::Component& component);

}  // namespace game
