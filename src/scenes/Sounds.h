#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

/// Every sound of the game, synthesised by code; each clip's name is the name the game plays it by.
/// Each call gives a fresh clip, synthesised when its samples are first read (the six effects take about 10 ms
/// together, the music about 0.1 s), so a run that plays nothing aloud never makes them; make the set once
/// at start-up and share the results.
namespace game::sounds {

/// "ClickButton": a short soft click for buttons.
std::shared_ptr<const engine::AudioClip> ClickButton();
/// "AddCoin": a bright two-note ding when the score starts counting.
std::shared_ptr<const engine::AudioClip> AddCoin();
/// "EatItem": a quick rising blip for every pickup; stays pleasant when repeated fast.
std::shared_ptr<const engine::AudioClip> EatItem();
/// "BomNo": a punchy small explosion for boxes breaking, blasts and death.
std::shared_ptr<const engine::AudioClip> BomNo();
/// "Khoan": a short, soft drill thunk (under 80 ms) for each segment a box takes.
std::shared_ptr<const engine::AudioClip> Khoan();
/// "Hoden": a warp whoosh of about 0.8 s for entering and leaving the black-hole map.
std::shared_ptr<const engine::AudioClip> Hoden();
/// "Music": the background tune, about 27 s, that loops seamlessly when played from its start again.
std::shared_ptr<const engine::AudioClip> Music();

/// The six effects above (not the music), in the order they are declared.
std::vector<std::shared_ptr<const engine::AudioClip>> AllEffects();

}  // namespace game::sounds
