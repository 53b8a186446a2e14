#pragma once

namespace game {

/// Storage keys of the player's saved values, and the best-score label.
struct Common {
    static constexpr const char* STR_HIGHTSCORE = "HightScore";
    static constexpr const char* STR_GEMS = "GEMS";
    static constexpr const char* STR_GUIDE_ITEM = "GUIDE_ITEM";
    static constexpr const char* STR_TIME_REWARD_ADS = "TIME_REWARD_ADS";
    static constexpr const char* STR_TIME_START_REWARD = "TIME_START_REWARD";
    /// The shop position of the selected snake.
    static constexpr const char* STR_BUTTON_INDEX_SHOP = "ButtonIndexShop";
    /// Followed by a snake's indexSnake: 1 once that snake is bought.
    static constexpr const char* STR_SNAKE_OWNED = "Snake";
    /// Not a key: the label of the play screen's best-score line.
    static constexpr const char* STR_BEST = "BEST";
};

}  // namespace game
