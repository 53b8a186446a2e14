#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/Settings.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/games/GamesClient.h"

// Any bytes as the settings file: each problem is one short line and every value stays in its range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AdNetworkSettings networks;
    engine::GamesClientDef games;
    const auto rows = game::SettingRows(networks, games);
    for (const std::string& line : game::ApplySettings(std::string(reinterpret_cast<const char*>(data), size), rows))
        fuzz::RequireOneLine(line);
    fuzz::Require(networks.fillRate >= 0.0f && networks.fillRate <= 1.0f, "AD_FILL_RATE stays in range");
    fuzz::Require(networks.failRate >= 0.0f && networks.failRate <= 1.0f, "AD_FAIL_RATE stays in range");
    return 0;
}
