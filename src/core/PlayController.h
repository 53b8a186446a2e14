#pragma once

#include <any>
#include <cstdint>

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace engine {
class UiImage;
}  // namespace engine

namespace game {

class Guide;

/// The play scene's controller as the snake, its skill buttons and the game-over panel reach it, so they
/// need not know the controller, which knows them. Only `GameManager` implements it; `Instance()` may be nullptr.
class PlayController : public Singleton<PlayController> {
public:
    /// Play while the snake may move; only the snake's own handlers honour it.
    static inline GameState gameState = GameState::Pause;
    /// The stored best score, read once when the scene starts.
    std::int32_t hightScore = 0;
    /// The star icon of the display; picked stars fly to it (in world units).
    engine::GameObject* imageStars = nullptr;
    engine::UiImage* imageButtonRocket = nullptr;
    engine::UiImage* imageButtonBoomb = nullptr;
    engine::UiImage* imageButtonPower = nullptr;
    /// The tutorial hand shown before the first skill is used; null in scenes without one.
    Guide* Hand = nullptr;
    /// The scene's event dispatcher between the controller, the snake and the world.
    engine::EventDispatcher* events = nullptr;

    /// Posts `id` with `arg` on the play scene's dispatcher; nothing without a controller or a dispatcher.
    static void Post(EventID id, const std::any& arg = {}) {
        if (PlayController* controller = Instance(); controller && controller->events)
            controller->events->PostEvent(id, arg);
    }

    virtual void GameOver() = 0;
    virtual void LoadSceneMenu() = 0;
    /// Keeps the run's score as the last run's and, when it beats the stored best, as the best. Called
    /// at the death and again when the run is over, since a rocket or bomb can still score in between.
    virtual void RecordRunScore() = 0;
    virtual void GetScore_IndexBox(int n) = 0;
    virtual void ClickButtonRocket(int StarsActivate) = 0;
    virtual void ClickBoomb(int StarsActivate) = 0;
    virtual void ClickPower(int StarsActivate) = 0;
    virtual void HideListImageButton() = 0;
    virtual void GetTypeSnake() = 0;
    /// True while the run waits for the outcome of a continue video it asked for.
    virtual bool IsWaitingForVideo() const = 0;
};

}  // namespace game
