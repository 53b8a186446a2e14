/*
 * Picks the shop button that fits a carousel entry. The menu's `snake` must already be this
 * entry's, since the price and label are read from there.
 */
#include "screens/ImageSnake.h"

#include "screens/GameMenu.h"
#include "screens/MenuStore.h"
#include "snake/Snake.h"

namespace game {

void ImageSnake::GetSnake() {
    GameMenu* menu = GameMenu::Instance();
    if (!menu || !snake) return;
    if (GameMenu::IsOwned(MenuStore(*this), *snake))
        menu->GetButtonSelectSnake();
    else
        menu->GetButtonBuySnake();
}

}  // namespace game
