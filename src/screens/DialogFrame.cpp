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
    const auto* ui = GetEngine().GetModule<engine::UiModule>();
    const float canvasHeight = ui ? ui->CanvasSize().y : engine::UiModule::kReferenceHeight;
    const float covered = coveredEdge && ui ? coveredEdge() / ui->Scale() : 0.0f;
    const float room = std::max(minTextHeight, canvasHeight - 2.0f * (margin + covered) - above - below);
    const float text = std::max(minTextHeight, body->PreferredSize(bodyRect->sizeDelta.x, room).y);
    bodyRect->sizeDelta.y = text;
    bodyRect->anchoredPosition.y = (below - above) * 0.5f;
    panel->sizeDelta.y = above + text + below;
}

}  // namespace game
