#pragma once

#include "platform/core/Component.h"

namespace game {

/// A body segment of the snake. Each time it is shown (also when taken again from the pool) it wears the
/// chosen snake's segment picture; power mode overrides that picture frame by frame.
class TailSnake : public engine::ComponentOf<TailSnake> {
public:
    void OnEnable() override;
};

}  // namespace game
