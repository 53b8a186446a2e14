#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class RenderModule;
class UiModule;
class UiRect;
}  // namespace engine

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
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// What the band was measured from, and what it came to: the window's pixels, the menu camera's band and
    /// the banner's placement; the band's edge and its height in canvas units.
    struct Measure {
        int width = -1, height = -1;
        float customBandPx = 0.0f;
        std::string banner;
        bool top = false;
        float bandHeight = 0.0f;
    };
    /// The band for the window as it is now; measured again only when what it comes from changed.
    const Measure& Band(const engine::RenderModule& render, const engine::UiModule& ui);

    /// The object's rectangle, found on the first fit: components stay on their object for its life.
    engine::UiRect* rect = nullptr;
    Measure measured;
};

}  // namespace game
