#pragma once

#include <functional>
#include <string>

namespace engine {

struct AdCreative;

/// A full-screen ad handed to the ad screen: what it shows, how long, and whom to tell.
struct FullScreenAd {
    /// Nullptr shows a plain placeholder.
    const AdCreative* creative = nullptr;
    /// The network's name, in small print.
    std::string network;
    bool test = false;
    /// Seconds the video plays; 0 for a still picture.
    float videoSeconds = 0.0f;
    /// Seconds before the close button shows; 0 shows it at once.
    float closeAfterSeconds = 0.0f;
    /// The countdown tells of a reward rather than of the end of the video.
    bool rewarded = false;
    /// Holds the time scale at 0 while the ad shows, and puts it back on close.
    bool pauseGame = true;
    /// The video reached its end (not called for a still picture).
    std::function<void()> onCompleted;
    /// The viewer closed the ad; `completed` tells whether the video had reached its end.
    std::function<void(bool completed)> onClosed;
};

}  // namespace engine
