#pragma once

#include <cstdint>

namespace game {

/// Values fixed when the game is built.
struct Config {
    /// Where the banner sits: "TOP", "BOTTOM" or "CUSTOM".
    static constexpr const char* STRBANNER = "BOTTOM";
    /// 1 marks ad requests as coming from a test device.
    static constexpr std::int32_t MODE_TEST = 0;
    static constexpr const char* ADMOB_ID_APP = "snakeclimb-app";
    static constexpr const char* ADMOB_BANNER = "snakeclimb-banner";
    static constexpr const char* ADMOB_FULL = "snakeclimb-interstitial";
    static constexpr const char* ADMOB_REWARD = "snakeclimb-rewarded";
    static constexpr const char* VIDEO_NETWORK_ID_APP = "snakeclimb-video";
    static constexpr const char* LINK_APP = "https://play.google.com/store/apps/details?id=com.snakeclimb.game";
    /// Seconds since 1970-01-01 (2018-10-15 02:06:30 UTC); server checks wait until DAY_RW_END + DEL_DAY.
    static constexpr std::int64_t DAY_RW_END = 1539569190;
    /// Two days, in seconds.
    static constexpr std::int64_t DEL_DAY = 172800;
    static constexpr const char* GAMEID = "1040";
    static constexpr std::int32_t VERSION = 104;
    static constexpr const char* PLATFORM = "ANDROID";
};

}  // namespace game
