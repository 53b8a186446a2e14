/*
 * Compares an object's height with the snake's front line: with rows of 3 units, y 30 is left
 * behind once the line reaches 45.
 */
#include "world/LeftBehind.h"

#include "core/SnakeView.h"
#include "platform/core/GameObject.h"
#include "world/ObjectGenerator.h"

namespace game {

bool IsLeftBehind(const engine::GameObject& object) {
    SnakeView* snake = SnakeView::Instance();
    ObjectGenerator* generator = ObjectGenerator::Instance();
    if (!snake || !generator) return false;
    return object.Position().y + 5.0f * generator->y_ObssetBox <= snake->FrontLine();
}

}  // namespace game
