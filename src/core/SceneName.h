#pragma once

namespace game {

/// The scenes the game registers, by the names the engine loads them with.
inline constexpr const char* kSceneMenu = "SceneMenu";
inline constexpr const char* kScenePlay = "ScenePlay";

}  // namespace game
