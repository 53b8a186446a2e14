/*
 * Lays a rectangle on the banner's band or on what the band leaves of the parent. Fit looks up the
 * rectangle and the two modules, gets the measured band from Band and turns it into anchors, size
 * and offset; if one of the three is missing, the layout stays as it was.
 */
#include "screens/FieldRect.h"

#include "core/Config.h"
#include "core/LevelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "services/BannerBand.h"

namespace game {

const FieldRect::Measure& FieldRect::Band(const engine::RenderModule& render, const engine::UiModule& ui) {
    const int width = render.Width(), height = render.Height();
    // The width and height start at -1, which no window has, so the first call measures.
    if (width == measured.width && height == measured.height && LevelGame::deltaYAdsBannel == measured.customBandPx &&
        Config::STRBANNER == measured.banner)
        return measured;
    const float pixelsPerDp = render.Dpi() / engine::RenderModule::kDpDpi;
    const BannerBand band = BannerBandFor(Config::STRBANNER, pixelsPerDp, LevelGame::deltaYAdsBannel);
    // Dividing by the canvas scale turns pixels into canvas units: 150 pixels at a scale of 1.5
    // become 100.
    measured = {width, height, LevelGame::deltaYAdsBannel, Config::STRBANNER, band.top, band.height / ui.Scale()};
    return measured;
}

void FieldRect::Fit() {
    if (!rect) rect = Object().GetComponent<engine::UiRect>();
    auto* render = GetEngine().GetModule<engine::RenderModule>();
    auto* ui = GetEngine().GetModule<engine::UiModule>();
    if (!rect || !render || !ui) return;
    const Measure& band = Band(*render, *ui);
    const float height = band.bandHeight;
    const float edge = band.top ? 1.0f : 0.0f;
    if (part == Part::Band) {
        rect->anchorMin = {0.0f, edge};
        rect->anchorMax = {1.0f, edge};
        rect->sizeDelta = {0.0f, height};
        // The anchors lie on the parent's edge, so half the height brings a centred rectangle
        // inside: a top band 100 high sits at -50.
        rect->anchoredPosition = {0.0f, band.top ? -height * 0.5f : height * 0.5f};
        return;
    }
    const bool field = part == Part::Field;
    rect->anchorMin = {field ? 0.5f : 0.0f, 0.0f};
    rect->anchorMax = {field ? 0.5f : 1.0f, 1.0f};
    rect->sizeDelta = {field ? engine::UiModule::kReferenceWidth : 0.0f, -height};
    // The stretched height has lost the band, and half of it moves the middle away from the
    // banner: a bottom band of 100 gives +50, which lifts the lower edge by 100 and leaves the
    // upper one in place.
    rect->anchoredPosition = {0.0f, band.top ? -height * 0.5f : height * 0.5f};
}

void FieldRect::RemapReferences(const engine::CloneMap& map) { map.Fix(rect); }

}  // namespace game
