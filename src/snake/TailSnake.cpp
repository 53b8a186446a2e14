/*
 * Gives a body segment the current snake's tail picture whenever it is enabled; without a level or
 * snake the picture stays unchanged.
 */
#include "snake/TailSnake.h"

#include "core/LevelGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "snake/Snake.h"

namespace game {

void TailSnake::OnEnable() {
    LevelGame* level = LevelGame::Instance();
    if (!level || !level->snake) return;
    if (auto* renderer = Object().GetComponent<engine::SpriteRenderer>()) renderer->sprite = level->snake->spriteTailSnake;
}

}  // namespace game
