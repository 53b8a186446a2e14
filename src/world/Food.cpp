/*
 * Sets a food item's label and picture and pools it once the snake has left it behind. Code that
 * changes index must call GetText afterwards, because the label is not refreshed each frame.
 */
#include "world/Food.h"

#include <string>

#include "core/SnakeView.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "world/LeftBehind.h"
#include "world/ObjectPools.h"

namespace game {

void Food::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (theRenderer) theRenderer->sprite = sprite;
}

void Food::GetText() {
    if (txtNumber) txtNumber->text = std::to_string(index);
}

void Food::Start() {
    GetText();
    if (SnakeView* snake = SnakeView::Instance()) SetSprite(snake->TailSprite());
}

void Food::Update() {
    if (IsLeftBehind(Object())) ObjectPools::Deactivate(&Object());
}

void Food::RemapReferences(const engine::CloneMap& map) {
    map.Fix(txtNumber);
    map.Fix(theRenderer);
}

}  // namespace game
