/*
 * Hides the whole steering hint once the snake's isUpdate is set, and until then only its parts
 * while `heldBy` is active.
 */
#include "screens/DragHint.h"

#include "platform/core/GameObject.h"
#include "snake/Snake.h"

namespace game {

void DragHint::LateUpdate() {
    const Snake* snake = Snake::Instance();
    if (snake && snake->isUpdate) {
        Object().SetActive(false);
        return;
    }
    const bool show = !(heldBy && heldBy->ActiveInHierarchy());
    // The children are switched rather than this object, so that this component keeps running and
    // can show them again.
    for (engine::GameObject* part : Object().Children())
        if (part->ActiveSelf() != show) part->SetActive(show);
}

void DragHint::RemapReferences(const engine::CloneMap& map) { map.Fix(heldBy); }

}  // namespace game
