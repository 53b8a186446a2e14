#pragma once

#include "scenes/GameContent.h"

namespace game {

class DialogManager;

/// The close buttons of the update notice and of the promotion, by name.
inline constexpr const char* kCloseNoticeButton = "ClosePBM";
inline constexpr const char* kClosePromotionButton = "CloseAds";

/// The menu's two server dialogs over everything else, both hidden until their manager shows them: the
/// promotion (its picture, which opens the promotion's link, and a close button) and the update notice
/// (its text, Update and Close). Sprites left empty draw plain colours.
DialogManager* BuildServerDialogs(engine::Engine& engine, const GameContent::Sprites& sprites);

/// The rest of the menu's server work: the list of other apps and the remote-configuration defaults.
void BuildMenuServices(engine::Engine& engine);

}  // namespace game
