/*
 * Runs the snake shop: opens and closes its layers, switches between the buy and select buttons,
 * takes payment and keeps the choice. The carousel sets `snake` and then has GetButtonBuySnake or
 * GetButtonSelectSnake called, so BuySnake and SelectSnake act on the entry announced last. Both
 * hand that snake to LevelGame and redraw the menu's picture. SelectAtStart restores the stored
 * choice through StoredShopIndex, which falls back to the first snake.
 */
#include <functional>
#include <string>
#include <utility>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "platform/core/Log.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "screens/GameMenu.h"
#include "screens/MenuStore.h"
#include "screens/Scrollview.h"
#include "services/BackStack.h"
#include "snake/Snake.h"

namespace game {

namespace {

/// Size of the selected snake's picture on the menu, canvas units.
constexpr float kSelectedPictureSize = 300.0f;

}  // namespace

// A layer already in the wanted state is left alone, so one Push is matched by one Pop and a
// second opening cannot overwrite `backId`. Without a BackStack the layer still shows or hides,
// only with no way back. `close` is not used when hiding, so callers pass nullptr then.
void GameMenu::ShowLayer(engine::GameObject* layer, bool on, int& backId, std::function<void()> close) {
    if (!layer || layer->ActiveSelf() == on) return;
    layer->SetActive(on);
    BackStack* back = BackStack::Instance();
    if (!back) return;
    if (on) {
        backId = back->Push(std::move(close));
    } else {
        back->Pop(backId);
        backId = 0;
    }
}

std::string GameMenu::OwnershipKey(const Snake& owned) {
    return Common::STR_SNAKE_OWNED + std::to_string(owned.indexSnake);
}

// With five snakes, a stored 7 fails the range check before the list is indexed, and a stored 2
// counts only if the third snake is bought. An empty list gives 0 too, so a caller that indexes
// with the result must rule that out first, as SelectAtStart does.
int GameMenu::StoredShopIndex(bool report) const {
    const engine::PrefsStore& store = MenuStore(*this);
    const int k = store.GetInt(Common::STR_BUTTON_INDEX_SHOP, 0);
    const bool inShop = k >= 0 && k < static_cast<int>(snakePrefabs.size());
    if (inShop && IsOwned(store, *snakePrefabs[static_cast<std::size_t>(k)])) return k;
    if (report)
        engine::WarnLine("menu: the stored ButtonIndexShop " + std::to_string(k) +
                         (inShop ? " is a snake not bought" : " is not a shop position") +
                         "; the first snake is selected");
    return 0;
}

bool GameMenu::IsOwned(const engine::PrefsStore& store, const Snake& snake) {
    // An absent key reads as 0, which is not bought.
    return snake.indexSnake == 1 || store.GetInt(OwnershipKey(snake), 0) == 1;
}

bool GameMenu::IsShopOpen() const { return panelShop && panelShop->ActiveSelf(); }

void GameMenu::SelectAtStart() {
    if (snakePrefabs.empty()) return;
    snake = snakePrefabs[static_cast<std::size_t>(StoredShopIndex(true))];
    if (LevelGame* level = LevelGame::Instance()) level->snake = snake;
    ShowSelectedPicture(*snake);
}

void GameMenu::ShowSelectedPicture(const Snake& chosen) {
    if (!imageSnake) return;
    for (engine::GameObject* old : imageSnake->Children()) GetEngine().Destroy(old);
    engine::GameObject* picture = GetEngine().CreateObject("SelectedSnake", imageSnake);
    auto* rect = picture->AddComponent<engine::UiRect>();
    rect->sizeDelta = {kSelectedPictureSize, kSelectedPictureSize};
    auto* image = picture->AddComponent<engine::UiImage>();
    image->sprite = chosen.imageSnake;
    image->preserveAspect = true;
    // Touches pass through the picture to what lies under it.
    image->raycastTarget = false;
}

void GameMenu::ShowShop() {
    Play(SoundName::ClickButton);
    // The reference turns up empty once the menu is gone, and Escape then does nothing here.
    ShowLayer(panelShop, true, backShop, [menu = engine::MakeRef(this)] {
        if (GameMenu* m = menu.Get()) m->CancelShop();
    });
    // Without a goal the carousel would settle on the entry nearest the centre instead of the
    // stored choice.
    if (Scrollview* carousel = Scrollview::Instance()) carousel->GoToButton(StoredShopIndex(false));
}

void GameMenu::GetButtonBuySnake() {
    Show(buttonBuySnake, true);
    Show(buttonSelectSnake, false);
    if (textBuySnake && snake) textBuySnake->text = std::to_string(snake->starsSnake);
}

void GameMenu::GetButtonSelectSnake() {
    Show(buttonBuySnake, false);
    Show(buttonSelectSnake, true);
    // The button's label (its first child) tells the snake already chosen from one still to choose.
    engine::GameObject* label = buttonSelectSnake ? buttonSelectSnake->Child(0) : nullptr;
    // The label depends on LevelGame's snake, so BuySnake sets that before it calls this method.
    const LevelGame* level = LevelGame::Instance();
    if (auto* text = label ? label->GetComponent<engine::UiText>() : nullptr)
        text->text = level && snake && level->snake == snake ? "SELECTED" : "SELECT";
}

void GameMenu::BuySnake() {
    if (!snake) return;
    // A balance equal to the price is enough: 50 gems buy a snake of 50 and leave 0.
    if (gem < snake->starsSnake) {
        ShowLayer(panelAdvertise, true, backNotice, [menu = engine::MakeRef(this)] {
            if (GameMenu* m = menu.Get()) m->CancelAdvertise_Shop();
        });
        return;
    }
    Play(SoundName::ClickButton);
    if (LevelGame* level = LevelGame::Instance()) level->snake = snake;
    GetButtonSelectSnake();
    engine::PrefsStore& store = MenuStore(*this);
    const int price = snake->starsSnake;
    gem -= price;
    // The gems and the snake are saved together, or neither is.
    store.Transaction([&] {
        store.SetInt(Common::STR_GEMS, gem);
        if (onGemsChanged) onGemsChanged(-price, gem);
        store.SetInt(OwnershipKey(*snake), 1);
    });
    if (textGem) textGem->text = std::to_string(gem);
    ShowSelectedPicture(*snake);
}

void GameMenu::SelectSnake() {
    if (!snake) return;
    Play(SoundName::ClickButton);
    CloseShop();
    if (LevelGame* level = LevelGame::Instance()) level->snake = snake;
    ShowSelectedPicture(*snake);
    // Positions count from 0 and indexSnake from 1: the third snake is stored as 2, the form
    // StoredShopIndex reads back.
    MenuStore(*this).SetInt(Common::STR_BUTTON_INDEX_SHOP, snake->indexSnake - 1);
}

void GameMenu::CancelShop() {
    Play(SoundName::ClickButton);
    CloseShop();
}

// Plays no sound itself, because SelectSnake and CancelShop have already played the click.
void GameMenu::CloseShop() {
    ShowLayer(panelShop, false, backShop, nullptr);
    GuardUncovered();
}

void GameMenu::CancelAdvertise_Shop() {
    Play(SoundName::ClickButton);
    ShowLayer(panelAdvertise, false, backNotice, nullptr);
}

}  // namespace game
