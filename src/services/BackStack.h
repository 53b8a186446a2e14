#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/Singleton.h"

namespace game {

/// Escape, the way back. Each press closes the layer opened last (a shop, a dialog, a panel); with none
/// open it runs the scene's own answer, `onEmpty` (the menu quits the game, play pauses).
///
/// A layer calls Push with its close handler when it opens, and Pop with the id it got when it closes by
/// any road, its own close button included, so that the stack always matches what is open. A handler is
/// taken off the stack before it runs, from this component's Update in the frame Escape was pressed; it
/// may push or pop others. One per scene; the stack goes with its scene. Game thread only.
class BackStack : public engine::ComponentOf<BackStack, Singleton<BackStack>> {
public:
    using Handler = std::function<void()>;

    /// What Escape does when no layer is open; may be empty.
    Handler onEmpty;

    /// Puts `close` on top; returns the id to Pop it with (never 0).
    int Push(Handler close);
    /// Takes the handler `id` off wherever it stands; ids already gone are ignored.
    void Pop(int id);
    bool Empty() const { return handlers.empty(); }
    /// What one Escape does: runs the top handler, or `onEmpty` when there is none.
    void Back();

    void Update() override;

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

}  // namespace game
