#pragma once

#include <array>
#include <string>

#include "core/Singleton.h"

namespace game {

/// The remote-configuration defaults of the menu. Nothing reads them and no configuration service is
/// asked; they stay for the day one is.
class FirebaseManager : public engine::ComponentOf<FirebaseManager, Singleton<FirebaseManager>> {
public:
    std::array<int, 2> arrStringFull{2, 1};
    std::array<int, 2> arrStringReward{2, 1};
    std::string string1 = "game_config";
    std::string string2 = "android";
    std::string keyFull = "step_show_ads";
    std::string keyReward = "step_show_gift";
    std::string keyNm = "maxver";
};

}  // namespace game
