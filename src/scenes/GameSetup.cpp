/*
 * Prepares an engine to run the game: it sets up the collision layers, adds the shared content and
 * registers a builder for each scene under its name. The builders are only handed over here, not
 * called.
 */
#include "scenes/GameSetup.h"

#include <memory>

#include "core/Tag.h"
#include "platform/ads/AdsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GameContent.h"
#include "scenes/HouseAds.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"

namespace game {

void InstallGame(engine::Engine& engine) {
    if (auto* physics = engine.GetModule<engine::PhysicsWorld>()) {
        physics->AddLayer(Layer::Box);
        const int snake = physics->AddLayer(Layer::Snake);
        const int rocket = physics->AddLayer(Layer::Rocket);
        physics->IgnoreLayerCollision(snake, rocket);
    }
    // Added before the scenes are registered, since BuildLoadingScene fetches the content through
    // GameContent::Of().
    engine.AddModule(std::make_unique<GameContent>(engine, 0, GameContent::Painting::WhenNeeded));
    engine.Scenes().Register(kSceneLoading, BuildLoadingScene);
    if (auto* ads = engine.GetModule<engine::AdsModule>()) InstallHouseAds(*ads);
    engine.Scenes().Register("SceneMenu", BuildMenuScene);
    engine.Scenes().Register("ScenePlay", BuildPlayScene);
}

std::string FirstScene() { return kSceneLoading; }

}  // namespace game
