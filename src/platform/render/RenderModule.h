#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

namespace engine {

class Camera;

/// Draws the world as the main camera sees it, then the overlays (the user interface), once per frame,
/// and tells objects when their sprites leave the view. Cameras and drawables register themselves while
/// active, so add this module before creating them.
class RenderModule : public EngineModule {
public:
    /// `renderer` may be nullptr (tests, tools): nothing is drawn and the screen size is SetScreenSize's.
    explicit RenderModule(std::unique_ptr<Renderer> renderer);
    ~RenderModule() override;

    Renderer* GetRenderer() const { return renderer.get(); }
    /// Output size in pixels: the renderer's, else the one set (1080 x 1920 at first).
    int Width() const;
    int Height() const;
    /// Dots per inch of the output, taken as a phone's held upright: the widest 9:16 column of the output
    /// spans 2.57 inches (1080 pixels at 420 dpi), so a landscape window's banners keep a phone's proportions.
    float Dpi() const;
    /// The dots per inch at which one density-independent pixel (dp) is one pixel: px per dp = Dpi() / this.
    static constexpr float kDpDpi = 160.0f;
    /// The output size to assume while there is no renderer.
    void SetScreenSize(int width, int height);

    /// Something drawn over the world, such as the interface or the ads.
    struct Overlay {
        std::function<void(Renderer&)> draw;
        /// True when `draw` would now cover the whole output with opaque pixels; may be empty (never).
        std::function<bool()> hidesOutput;
    };
    /// Drawn in order after the world, before the frame is shown. With skipCovered, the world and every
    /// overlay before the last one that hides the output are left undrawn, and so is the clear.
    std::vector<Overlay> overlays;
    /// While false, frames run without being drawn (headless runs that only need their last picture).
    bool drawing = true;
    /// Whether what an opaque backdrop or overlay covers (and the clear), and what an opaque panel of the
    /// interface hides, is left undrawn. Off, everything in view is drawn over a cleared frame: the reference a
    /// comparison draws against.
    bool skipCovered = true;

    /// The first active camera that registered, or nullptr.
    Camera* MainCamera() const { return cameras.empty() ? nullptr : cameras.front(); }
    /// World drawables drawn in the last frame, after culling.
    int DrawnLastFrame() const { return drawnLastFrame; }
    /// Drawables registered now (those on active objects).
    int RegisteredCount() const { return static_cast<int>(drawables.size()); }

    /// Drawables whose leaving the view is heard by a component on their object or above it: the only
    /// ones the visibility check looks at.
    int WatchedCount() const { return static_cast<int>(watched.size()); }

    /// Tells each object whose sprites, its own and its children's, have all left the main camera's view
    /// since the last check (OnBecameInvisible). The main camera is the only one that draws the world.
    /// Only sprites with a component on their object or above it that hears this are looked at.
    void AfterLateUpdate() override;
    /// Clears with the main camera's background, draws the world and the overlays, shows the frame.
    void Draw() override;

    // For cameras and drawables, from their enable and disable handlers.
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Drawable* drawable);
    void Unregister(Drawable* drawable);
    /// Watches or stops watching `drawable` after its object or an ancestor changed; a drawable watched
    /// afresh counts as seen when its bounds now meet the view of the last check.
    void Rewatch(Drawable* drawable);

private:
    struct DrawItem {
        int order;
        float z;
        std::uint64_t serial;
        const Drawable* drawable;
    };

    /// True when a watched drawable on `object` or below it was in view at this check.
    bool SeenAtOrBelow(const GameObject& object) const;
    void Watch(Drawable* drawable);
    void Unwatch(Drawable* drawable);

    /// Fills drawList with what is in `view`, in drawing order, from the last drawable that hides all
    /// before it; true when that one covers the whole view (the clear can go).
    bool ListVisible(const Camera& camera);
    /// The last overlay that hides the output now (with skipCovered); overlays.size() when none does.
    std::size_t HidingOverlay() const;

    std::unique_ptr<Renderer> renderer;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    /// The drawables that report visibility and are heard (in no particular order).
    std::vector<Drawable*> watched;
    std::vector<Drawable*> leftView;
    /// Visibility checks made so far, and the view of the last one.
    std::uint64_t checks = 0;
    WorldRect lastView;
    std::vector<GameObject*> toNotify;
    std::vector<DrawItem> drawList;
    std::uint64_t nextSerial = 1;
    int drawnLastFrame = 0;
};

}  // namespace engine
