/*
 * Converts between world units and screen pixels, and finds the main camera. The conversions start
 * from ScreenSize, which picks the output size, and scale by PixelsPerUnit, so both axes share one
 * scale taken from the height. OnEnable and OnDisable tie the camera to the render module, which
 * Main asks first.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"

namespace engine {

// The module pointer keeps its nullptr default, so disabling a copy that was never registered
// unregisters nothing.
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      orthographicSize(other.orthographicSize),
      background(other.background),
      screenWidth(other.screenWidth),
      screenHeight(other.screenHeight) {}

namespace {
/// Kept out of line: the world's objects ask for the main camera every frame, and there is nearly always a
/// render module to answer, so the common path saves no registers for this search.
[[gnu::noinline]] Camera* FindCamera(Engine& engine) { return engine.FindObjectOfType<Camera>(); }
}  // namespace

Camera* Camera::Main(Engine& engine) {
    if (RenderModule* module = engine.GetModule<RenderModule>()) return module->MainCamera();
    return FindCamera(engine);
}

Vec2 Camera::ScreenSize() const {
    // Both sides must be positive for the fixed size to count; a width alone is ignored.
    if (screenWidth > 0 && screenHeight > 0)
        return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // The module the camera is registered with spares the engine lookup; an unregistered camera
    // still gets a size through the engine.
    const RenderModule* source = module ? module : GetEngine().GetModule<RenderModule>();
    if (source) return {static_cast<float>(source->Width()), static_cast<float>(source->Height())};
    return {1080.0f, 1920.0f};
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

// The full visible height is twice orthographicSize: 1920 pixels at 9.6 give 1920 / 19.2 = 100
// pixels per unit.
float Camera::PixelsPerUnit() const { return ScreenSize().y / (2.0f * orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 eye = Object().Position();
    // The screen's centre maps to the eye. On 1080 x 1920 at 100 pixels per unit, screen x 640
    // lies (640 - 540) / 100 = 1 unit to its right.
    return {eye.x + (screen.x - size.x * 0.5f) / ppu, eye.y + (screen.y - size.y * 0.5f) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 eye = Object().Position();
    return {(world.x - eye.x) * ppu + size.x * 0.5f, (world.y - eye.y) * ppu + size.y * 0.5f, world.z - eye.z};
}

Vec2 Camera::WorldToDrawPoint(Vec2 world) const {
    const Vec3 screen = WorldToScreenPoint({world.x, world.y, 0.0f});
    // Flips y for the top-left origin: on a height of 1920, screen y 1920 becomes 0.
    return {screen.x, ScreenSize().y - screen.y};
}

WorldRect Camera::ViewBounds() const {
    const Vec2 size = ScreenSize();
    const float halfHeight = orthographicSize;
    // Width follows the aspect ratio: 9.6 * 1080 / 1920 = 5.4, a view 10.8 units wide.
    const float halfWidth = orthographicSize * size.x / size.y;
    const Vec3 eye = Object().Position();
    return {{eye.x - halfWidth, eye.y - halfHeight}, {eye.x + halfWidth, eye.y + halfHeight}};
}

void Camera::OnEnable() {
    // Without a render module the camera stays unregistered, and Main finds it by searching the
    // engine's objects.
    if (RenderModule* found = GetEngine().GetModule<RenderModule>()) found->Register(this);
}

void Camera::OnDisable() {
    if (module) module->Unregister(this);
}

}  // namespace engine
