/*
 * Keeps the close handlers of open layers in opening order, so Back runs the newest and Pop can
 * drop one from the middle.
 */
#include "services/BackStack.h"

#include "core/Controls.h"
#include "platform/input/Input.h"

namespace game {

int BackStack::Push(Handler close) {
    handlers.emplace_back(++lastId, std::move(close));
    return lastId;
}

void BackStack::Pop(int id) {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

void BackStack::Back() {
    if (handlers.empty()) {
        if (onEmpty) onEmpty();
        return;
    }
    // Moved out first, since pop_back destroys the entry.
    const Handler close = std::move(handlers.back().second);
    handlers.pop_back();
    if (close) close();
}

void BackStack::Update() {
    const auto* input = GetEngine().GetModule<engine::Input>();
    if (input && BackPressed(*input)) Back();
}

}  // namespace game
