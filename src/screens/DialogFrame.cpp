/*
 * Measures a dialog's body text, then sets the body's height and offset and the panel's height
 * from it.
 */
#include "screens/DialogFrame.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace game {

void DialogFrame::RemapReferences(const engine::CloneMap& map) {
    map.Fix(panel);
    map.Fix(body);
}

void DialogFrame::Fit() {
    engine::UiRect* bodyRect = body ? body->Object().GetComponent<engine::UiRect>() : nullptr;
    if (!panel || !bodyRect) return;
    const engine::UiRect* layer = panel->ParentRect();
    const auto* ui = GetEngine().GetModule<engine::UiModule>();
    const float layerHeight = layer ? layer->Size().y : ui ? ui->CanvasSize().y : engine::UiModule::kReferenceHeight;
    // A layer 1000 high with a margin of 40, 100 above and 140 below leaves 1000 - 80 - 240 = 680
    // for the text.
    const float room = std::max(minTextHeight, layerHeight - 2.0f * margin - above - below);
    const float text = std::max(minTextHeight, body->PreferredSize(bodyRect->sizeDelta.x, room).y);
    bodyRect->sizeDelta.y = text;
    // Unequal parts shift the body off the panel's centre: 100 above and 140 below move it up by
    // 20.
    bodyRect->anchoredPosition.y = (below - above) * 0.5f;
    panel->sizeDelta.y = above + text + below;
}

}  // namespace game
