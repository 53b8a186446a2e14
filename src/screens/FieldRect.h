#pragma once

#include "platform/core/Component.h"

namespace game {

/// Keeps its UiRect on the part of its parent that the banner's band leaves (or on the band itself), as
/// the window changes shape and the band its height. The band's height comes from BannerBandFor.
class FieldRect : public engine::ComponentOf<FieldRect> {
public:
    enum class Part {
        /// The parent without the band, 1080 canvas units wide: the column counters and buttons stay in.
        Field,
        /// The parent without the band, across its whole width: for veils and bars that fill the window.
        Window,
        /// The band itself, across the whole width: a ground under the banner.
        Band,
    };
    Part part = Part::Field;

    /// Lays the rectangle out for the window as it is now; Start and every Update call it.
    void Fit();

    void Start() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace game
