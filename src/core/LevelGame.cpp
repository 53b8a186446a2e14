/*
 * Registers the controller that outlives scene loads, asks for 60 frames a second and picks
 * palette colours.
 */
#include "core/LevelGame.h"

namespace game {

engine::Color32 LevelGame::GetColor(int N) const {
    return N >= 1 && N <= 4 ? arrColor32[static_cast<std::size_t>(N)] : arrColor32[0];
}

void LevelGame::Awake() {
    RegisterOrDestroy();
    GetEngine().GetTime().targetFrameRate = 60;
}

}  // namespace game
