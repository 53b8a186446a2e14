/*
 * Creates the objects that more than one scene needs: the level holder, the audio, the services
 * and the back handler. The level and audio builders take their sprites, snakes and clips from an
 * already built GameContent. Both keep their object inactive until its fields are filled.
 */
#include "scenes/CommonScene.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PrefsModule.h"
#include "scenes/Art.h"
#include "scenes/GameContent.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/BackStack.h"
#include "services/ImageLoader.h"
#include "services/PlayGameServices.h"
#include "snake/Snake.h"

namespace game {

void BuildLevelGame(engine::Engine& engine, const GameContent& content) {
    engine::GameObject* object = engine.CreateObject("LevelGame");
    // Inactive until the colours and the snake are in place, so the component does not go live
    // with empty fields.
    object->SetActive(false);
    auto* level = object->AddComponent<LevelGame>();
    // The loop below writes one colour for each band, so the array must have exactly that many
    // places.
    static_assert(std::tuple_size_v<decltype(level->arrColor32)> == art::kBandCount);
    for (int band = 0; band < art::kBandCount; ++band)
        level->arrColor32[static_cast<std::size_t>(band)] = art::BandColor(band);
    // The shop's last choice, until the shop itself sets it.
    auto* prefs = engine.GetModule<engine::PrefsModule>();
    const int chosen = prefs ? prefs->Store().GetInt(Common::STR_BUTTON_INDEX_SHOP, 0) : 0;
    // The clamp comes before the cast: a stored -1 would otherwise become a huge index. It gives
    // 0, the first snake.
    const auto index = static_cast<std::size_t>(std::clamp(chosen, 0, GameContent::kSnakeTypes - 1));
    level->snake = content.snakes[index]->GetComponent<Snake>();
    object->SetActive(true);
}

void BuildAudio(engine::Engine& engine, const GameContent& content) {
    engine::GameObject* object = engine.CreateObject("AudioManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->audioClips = content.effects;
    manager->audioSource = object->AddComponent<engine::AudioSource>();
    engine::GameObject* musicObject = engine.CreateObject("Music", object);
    auto* music = musicObject->AddComponent<engine::AudioSource>();
    music->music = true;
    music->clip = content.music;
    // Silent until the manager applies the stored volume before the first frame.
    music->volume = 0.0f;
    // The music plays from a child object with a source of its own, so its volume is separate from
    // that of the effects.
    manager->musicSource = music;
    manager->musicVolumeDefault = 0.6f;
    manager->effectVolumeDefault = 1.0f;
    object->SetActive(true);
}

void BuildServices(engine::Engine& engine) {
    engine.CreateObject("PlayGameServices")->AddComponent<PlayGameServices>();
    engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine.CreateObject("ImageLoader")->AddComponent<ImageLoader>();
}

void BuildBackStack(engine::Engine& engine, std::function<void()> onEmpty) {
    engine.CreateObject("BackStack")->AddComponent<BackStack>()->onEmpty = std::move(onEmpty);
}

}  // namespace game
