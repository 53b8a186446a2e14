#pragma once

#include "scenes/UiBuilder.h"

namespace game {

/// Where the loading scene's picture and bar sit: canvas units of the 1080 x 1920 reference, each a ui::Place
/// (anchor in the parent, offset from it, size) measured from the window's centre, with the text sizes beside
/// them. The scene reads every number from here.
struct LoadingLayout {
    /// The glow behind the first snake's head, and the head itself on the same centre.
    ui::Place glow{{0.5f, 0.5f}, {0.0f, 60.0f}, {700.0f, 700.0f}};
    ui::Place snake{{0.5f, 0.5f}, {0.0f, 60.0f}, {360.0f, 360.0f}};
    ui::Place title{{0.5f, 0.5f}, {0.0f, 480.0f}, {1000.0f, 180.0f}};
    float titleFont = 130.0f;
    ui::Place loading{{0.5f, 0.5f}, {0.0f, -330.0f}, {800.0f, 80.0f}};
    float loadingFont = 56.0f;
    /// The bar's track; its fill stretches over the track's filled part.
    ui::Place bar{{0.5f, 0.5f}, {0.0f, -430.0f}, {760.0f, 56.0f}};
};

inline constexpr LoadingLayout kLoadingLayout{};

}  // namespace game
