#pragma once

#include "platform/core/Component.h"

namespace engine {
class UiImage;
}

namespace game {

class Snake;

/// One entry of the shop's carousel: the snake it sells and its highlight ring.
class ImageSnake : public engine::ComponentOf<ImageSnake> {
public:
    /// Shown while the entry is centred.
    engine::UiImage* imageXoay = nullptr;
    Snake* snake = nullptr;

    /// Shows the shop's select button when this entry's snake is owned, else its buy button.
    void GetSnake();
};

}  // namespace game
