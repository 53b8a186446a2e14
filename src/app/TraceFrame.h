#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/core/Math.h"

namespace game {

/// The state one trace line records after a frame's work. Filled by Trace from the live scene;
/// plain values so the line format can be checked without a scene.
struct TraceFrame {
    struct SnakeState {
        /// The head's world position.
        float x = 0.0f;
        float y = 0.0f;
        int segments = 0;
        float speed = 0.0f;
        float speedDefault = 0.0f;
        float type_Distance = 0.0f;
        StateSnake stateSnake = StateSnake::Alive;
        bool isMoving = false;
        bool isPower = false;
        float timePower = 0.0f;
        bool isMagnet = false;
        /// Segment positions from the head's first segment to the tip; written only when present.
        std::optional<std::vector<engine::Vec2>> segments_xy;
    };
    struct PlayState {
        int score = 0;
        int stars = 0;
        int hightScore = 0;
        bool panelGameOver = false;
        /// Seconds left on the game-over countdown, while the panel shows.
        std::optional<float> countdown;
    };
    struct GeneratorState {
        bool checkBlackHole = false;
        float numberSnakeBlackHoleDistance = 0.0f;
    };

    struct MenuState {
        int gem = 0;
        bool shopOpen = false;
        /// The carousel's entry at rest; none while it is dragged or gliding, or the shop is closed.
        std::optional<int> centred;
        bool timedGiftReady = false;
        /// The not-enough-gems notice shows over the shop.
        bool noticeOpen = false;
    };

    /// Frames are numbered from 1.
    int frame = 0;
    /// Scaled seconds since the scene loaded.
    float time = 0.0f;
    std::string scene;
    GameState gameState = GameState::Pause;
    float timeScale = 1.0f;
    /// Present while a snake exists.
    std::optional<SnakeState> snake;
    /// Present in the play scene.
    std::optional<PlayState> play;
    /// Present while a world generator exists.
    std::optional<GeneratorState> generator;
    /// Present in the menu.
    std::optional<MenuState> menu;

    /// The frame as one line of JSON (no newline), keys in a fixed order, floats at their shortest exact
    /// form, enumerations by member name.
    std::string ToJson() const;
};

}  // namespace game
