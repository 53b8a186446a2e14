#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/RenderModule.h"

namespace game {

/// The platform functions the game calls by name. Several have nothing to do on a desktop and
/// do nothing, or return a fixed value.
class GameHelper {
public:
    /// Banner height in dp (1 dp = 1/160 inch).
    static inline float hightBanner = 70.0f;
    /// The local wall clock in 100-ns ticks since 0001-01-01; every date the game compares comes
    /// from here, so a test may point it at a clock of its own.
    static inline std::function<std::int64_t()> localClock;

    /// The local wall clock now, in ticks (see localClock).
    static std::int64_t LocalTicks();
    /// Asks the operating system to open `url` (http and https only, no shell).
    static void OpenUrl(const std::string& url);
    /// Local wall-clock seconds since 1970-01-01 00:00:00 local time, fractions dropped.
    static std::int64_t systemCurrentSecond();
    /// "VI" when the system language is Vietnamese, "EN" for any other.
    static std::string GetLanguage();
    static void ShareApp(const std::string&) {}
    static void authenLeaderboard(const std::string&) {}
    static void GetLeardBoard() {}
    static void SumitScore(int, const std::string&) {}
    static int GetWidthBanner() { return 0; }
    /// The banner height in pixels on a screen of `dpi` dots per inch.
    static float GetHeightBanner(float dpi) { return hightBanner * dpi / engine::RenderModule::kDpDpi; }
    /// No test devices on this platform.
    static std::optional<std::string> GetDeviceTestFb() { return std::nullopt; }
    static std::optional<std::string> GetDeviceTestAdmob() { return std::nullopt; }
};

}  // namespace game
