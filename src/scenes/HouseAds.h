#pragma once

namespace engine {
class AdsModule;
}

namespace game {

/// Registers the game's own ads with the networks: each snake of the shop and the shop's gem offer,
/// drawn by code like the rest of the art, when the networks first load an ad.
void InstallHouseAds(engine::AdsModule& ads);

}  // namespace game
