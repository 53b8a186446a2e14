#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/ModelApp.h"
#include "core/Singleton.h"
#include "platform/core/Math.h"

namespace game {

class Snake;

/// What lives across scenes: the chosen snake, the last score, flags until the next restart, the palette.
class LevelGame : public engine::ComponentOf<LevelGame, Singleton<LevelGame>> {
public:
    /// The snake template chosen in the menu; the play scene copies it.
    Snake* snake = nullptr;
    /// The last run's score, written when the snake dies.
    std::int32_t score = 0;
    bool isShowHightScore = false;
    /// True from a run's end until the menu has paid that run's score bonus.
    bool isBonusDue = false;
    bool isCheckDialog = false;
    /// True once the menu has told that another copy of the game holds the saves.
    bool isElsewhereTold = false;
    std::vector<ModelApp> listApp;
    /// Box colour palette, one entry per value band.
    std::array<engine::Color32, 5> arrColor32{};

    /// Pixels: half of the screen height beyond a 16:9 shape.
    static inline float deltaYAdsBannel = 0.0f;
    /// Game-over screens reached since the program started.
    static inline std::int32_t numberAdsInterstitial = 0;

    /// arrColor32[N] for N from 1 to 4, arrColor32[0] for any other N.
    engine::Color32 GetColor(int N) const;

    void Awake() override;
};

}  // namespace game
