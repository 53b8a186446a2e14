#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The game's configuration. The deployment values (ids, links, banner placement) start at these defaults
/// and are replaced from the settings file before the first scene loads; the rest is fixed when built.
struct Config {
    /// Where the banner sits: "TOP", "BOTTOM" or "CUSTOM".
    static inline std::string STRBANNER = "BOTTOM";
    /// 1 marks ad requests as coming from a test device.
    static inline std::int32_t MODE_TEST = 0;
    static inline std::string ADMOB_ID_APP = "snakeclimb-app";
    static inline std::string ADMOB_BANNER = "snakeclimb-banner";
    static inline std::string ADMOB_FULL = "snakeclimb-interstitial";
    static inline std::string ADMOB_REWARD = "snakeclimb-rewarded";
    static inline std::string VIDEO_NETWORK_ID_APP = "snakeclimb-video";
    static inline std::string LINK_APP = "https://play.google.com/store/apps/details?id=com.snakeclimb.game";
    /// The games service's leaderboard of best scores.
    static inline std::string LEADERBOARD_ID = "snakeclimb-best-scores";
    /// Base addresses of the maker's notice and promotion servers ("http://host:port"); empty: never asked.
    static inline std::string NOTICE_SERVER;
    static inline std::string PROMOTION_SERVER;

    /// Seconds since 1970-01-01 (2018-10-15 02:06:30 UTC); server checks wait until DAY_RW_END + DEL_DAY.
    static constexpr std::int64_t DAY_RW_END = 1539569190;
    /// Two days, in seconds.
    static constexpr std::int64_t DEL_DAY = 172800;
    static constexpr const char* GAMEID = "1040";
    static constexpr std::int32_t VERSION = 104;
    static constexpr const char* PLATFORM = "ANDROID";
};

}  // namespace game
