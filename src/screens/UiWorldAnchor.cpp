#include "screens/UiWorldAnchor.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/UiRect.h"

namespace game {

void UiWorldAnchor::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!camera || !target || !target->IsActive()) return;
    const engine::Vec2 centre = target->ScreenCentre();
    const engine::Vec2 screen = camera->ScreenSize();
    // Screen rectangles have a top-left origin; the camera counts pixels from the bottom left.
    engine::Vec3 world = camera->ScreenToWorldPoint({centre.x, screen.y - centre.y, 0.0f});
    world.z = Object().Position().z;
    Object().SetPosition(world);
}

void UiWorldAnchor::RemapReferences(const engine::CloneMap& map) { map.Fix(target); }

}  // namespace game
