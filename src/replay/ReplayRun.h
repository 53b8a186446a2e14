#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/render/Renderer.h"

namespace game {

/// One thing that happened in a recorded run, at the start of one of its frames.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        /// Input the window, a script or the bot gave the frame, as the input module gathered it.
        Pointer, Key, Gamepad, FocusLost,
        /// The size the input module was told (`width` x `height`).
        InputScreen,
        /// The size the game drew and laid out at (`width` x `height`).
        View,
        /// A rewarded-video hook the networks called: `hook` 0 start, 1 close, 2 reward (`finished`).
        Hook,
        /// What the ads held at the end of the frame's start: `timeScale`, `fullScreen`, `banners`.
        Ads,
    };
    /// Frames of the run count from 1, the first frame of the play scene.
    int frame = 1;
    Kind kind = Kind::Pointer;
    engine::PointerEvent pointer;
    engine::KeyEvent key;
    engine::GamepadEvent gamepad;
    int width = 0;
    int height = 0;
    int hook = 0;
    int adType = 0;
    bool finished = false;
    float timeScale = 1.0f;
    bool fullScreen = false;
    std::vector<engine::FRect> banners;
};

/// A recorded run from the press of Play to its end, enough to play it again exactly: the run's random
/// draws come from `seed`, and everything from outside the game is in `events`.
struct ReplayRun {
    /// The game's version that recorded it (Config::VERSION); other versions do not play it back.
    std::int32_t gameVersion = 0;
    std::uint32_t seed = 0;
    /// Index of the chosen snake, 0 to GameContent::kSnakeTypes - 1.
    std::int32_t snake = 0;
    /// Screen size in pixels when the run started.
    std::int32_t width = 0;
    std::int32_t height = 0;
    /// Whether the tutorial hand had been shown on the device before the run.
    bool guideSeen = false;
    /// The stored best score when the run started, for the display.
    std::int32_t best = 0;
    /// In frame order.
    std::vector<ReplayEvent> events;
    /// Frames the run lasted, its final score, and the first frame that began with the snake dead (0: none).
    std::int32_t frames = 0;
    std::int32_t score = 0;
    std::int32_t deathFrame = 0;
};

}  // namespace game
