#include "screens/ImageSnake.h"

#include "screens/GameMenu.h"
#include "screens/MenuStore.h"
#include "snake/Snake.h"

namespace game {

void ImageSnake::GetSnake() {
    GameMenu* menu = GameMenu::Instance();
    if (!menu || !snake) return;
    const engine::PrefsStore& store = MenuStore(*this);
    const std::string key = GameMenu::OwnershipKey(*snake);
    if (snake->indexSnake == 1 || (store.HasKey(key) && store.GetInt(key, 0) == 1))
        menu->GetButtonSelectSnake();
    else
        menu->GetButtonBuySnake();
}

}  // namespace game
