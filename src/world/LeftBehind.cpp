#include "world/LeftBehind.h"

#include "platform/core/GameObject.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"

namespace game {

bool IsLeftBehind(const engine::GameObject& object) {
    Snake* snake = Snake::Instance();
    ObjectGenerator* generator = ObjectGenerator::Instance();
    if (!snake || !generator) return false;
    return object.Position().y + 5.0f * generator->y_ObssetBox <= snake->FrontLine();
}

}  // namespace game
