#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace engine {

class Engine;
class RenderModule;

/// An orthographic camera looking down the z axis from its object's position (its rotation is ignored).
/// Screen points used by ScreenToWorldPoint and WorldToScreenPoint are pixels with the origin at the
/// BOTTOM left and y up: (0, 0) is the bottom-left corner, (width, height) the top-right one. The
/// renderer's own pixels have the origin at the top left; WorldToDrawPoint gives those.
class Camera : public ComponentOf<Camera> {
public:
    Camera() = default;
    /// Copies the values, not the registration.
    Camera(const Camera& other);

    /// Half the visible height in world units.
    float orthographicSize = 9.6f;
    /// What the frame is cleared with.
    Color background{0.0f, 0.0f, 0.0f, 1.0f};

    /// The first active camera that registered, or nullptr.
    static Camera* Main(Engine& engine);

    /// Output size in pixels: the one set with SetScreenSize, else the RenderModule's, else 1080 x 1920.
    Vec2 ScreenSize() const;
    /// Fixes the output size this camera assumes (for tests and tools); 0 x 0 follows the module again.
    void SetScreenSize(int width, int height);
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;

    /// Screen pixels (bottom-left origin) to the world; the result's z is the camera's z plus screen z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World to screen pixels (bottom-left origin); the result's z is world z minus the camera's z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// World to renderer pixels (top-left origin, y down).
    Vec2 WorldToDrawPoint(Vec2 world) const;
    /// The world box in view.
    WorldRect ViewBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderModule;
    RenderModule* module = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
};

}  // namespace engine
