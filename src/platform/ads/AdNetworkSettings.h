#pragma once

namespace engine {

/// How the ad networks serve this installation; read from the settings file by the program.
struct AdNetworkSettings {
    /// Seconds from a load request to its answer (unscaled time).
    float loadSeconds = 1.5f;
    /// Chance, 0 to 1, that an answered request comes with an ad.
    float fillRate = 0.9f;
    /// Chance, 0 to 1, that a request fails outright with a network error.
    float failRate = 0.05f;
    /// Whether the video network serves this device at all.
    bool videoSupported = true;
    /// Seconds a video ad plays (rewarded, and the video network's interstitial).
    float videoSeconds = 15.0f;
    /// Seconds before an interstitial shows its close button.
    float closeButtonSeconds = 3.0f;
};

}  // namespace engine
