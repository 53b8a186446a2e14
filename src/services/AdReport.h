#pragma once

#include <functional>
#include <string>

namespace game {

/// One step in the life of an ad, as the adapters see it: for the trace and other observers.
struct AdReport {
    /// "primary" or "video".
    const char* network = "";
    /// "banner", "interstitial" or "rewarded".
    const char* format = "";
    /// "request", "loaded", "failed", "shown", "started", "rewarded", "closed" or "result".
    const char* what = "";
    /// The video network's show result ("finished", "skipped", "failed") when `what` is "result".
    const char* result = nullptr;
};

/// One call of a rewarded-video hook: "start", "close" or "reward", with its type and, for "reward",
/// whether the video was watched to the end.
struct AdHookReport {
    const char* hook = "";
    int type = 0;
    bool isFinish = false;
};

}  // namespace game
