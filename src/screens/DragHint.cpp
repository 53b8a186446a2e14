#include "screens/DragHint.h"

#include "platform/core/GameObject.h"
#include "snake/Snake.h"

namespace game {

void DragHint::Update() {
    const Snake* snake = Snake::Instance();
    if (snake && snake->isUpdate) Object().SetActive(false);
}

}  // namespace game
