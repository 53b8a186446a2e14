#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// Columns across the lane; a wall holds one box in each.
inline constexpr int kLaneColumns = 5;

enum class GameState : std::int32_t { Pause = 0, Play = 1 };
enum class StateSnake : std::int32_t { Alive = 0, Death = 1 };
enum class StyleBttnSKill : std::int32_t { Rocket = 0, Boomb = 1, Power = 2 };
enum class AdsType : std::int32_t { Continue = 0, Reward = 1 };
/// Events exchanged between the play-scene controller and the snake, and posted by the world for the snake.
enum class EventID : std::int32_t {
    OnTriggerStars = 0,
    OnTriggerScore = 1,
    OnClickRocket = 2,
    OnClickBoomb = 3,
    OnTriggerScore_IndexBox = 4,
    OnClickPower = 5,
    OnBoxEnterView = 6,  ///< a box (its `engine::GameObject*`) came near the camera
    OnBoxLeaveView = 7,  ///< a box (its `engine::GameObject*`) left the view or went back to its pool
    OnWarpHead = 8,      ///< the black hole's warp: the head goes to the `engine::Vec2` given
};

/// The skill buttons a snake of type `indexSnake` (1 to 5) plays with; any other type has the rocket.
std::vector<StyleBttnSKill> SkillsOfSnake(int indexSnake);
/// The skill's name as the shop shows it.
const char* SkillName(StyleBttnSKill skill);

const char* ToString(GameState v);
const char* ToString(StateSnake v);

}  // namespace game
