#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

namespace engine {

RenderModule::RenderModule(std::unique_ptr<Renderer> output) : renderer(std::move(output)) {}

RenderModule::~RenderModule() {
    for (Camera* camera : cameras) camera->module = nullptr;
    for (Drawable* drawable : drawables) {
        drawable->module = nullptr;
        drawable->registryIndex = -1;
        drawable->watchIndex = -1;
    }
}

int RenderModule::Width() const { return renderer ? renderer->Width() : screenWidth; }
int RenderModule::Height() const { return renderer ? renderer->Height() : screenHeight; }

float RenderModule::Dpi() const {
    return std::min(static_cast<float>(Width()), static_cast<float>(Height()) * 9.0f / 16.0f) / 2.57f;
}

void RenderModule::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

void RenderModule::Register(Camera* camera) {
    if (camera->module) return;
    camera->module = this;
    cameras.push_back(camera);
}

void RenderModule::Unregister(Camera* camera) {
    if (camera->module != this) return;
    camera->module = nullptr;
    std::erase(cameras, camera);
}

void RenderModule::Register(Drawable* drawable) {
    if (drawable->module) return;
    drawable->module = this;
    drawable->registryIndex = static_cast<int>(drawables.size());
    drawable->serial = nextSerial++;
    drawable->registeredAfterCheck = checks;
    drawable->seen = false;
    drawables.push_back(drawable);
    if (drawable->ReportsVisibility() && drawable->Object().HearsBecameInvisible()) Watch(drawable);
}

void RenderModule::Unregister(Drawable* drawable) {
    if (drawable->module != this) return;
    if (drawable->watchIndex >= 0) Unwatch(drawable);
    // Swap with the last: draw order comes from the serial, not from the place in this list.
    const int index = drawable->registryIndex;
    drawables[static_cast<std::size_t>(index)] = drawables.back();
    drawables[static_cast<std::size_t>(index)]->registryIndex = index;
    drawables.pop_back();
    drawable->module = nullptr;
    drawable->registryIndex = -1;
    drawable->seen = false;
}

void RenderModule::Rewatch(Drawable* drawable) {
    if (drawable->module != this) return;
    const bool heard = drawable->ReportsVisibility() && drawable->Object().HearsBecameInvisible();
    if (heard == (drawable->watchIndex >= 0)) return;
    if (!heard) {
        Unwatch(drawable);
        return;
    }
    WorldRect bounds;
    drawable->seen = checks > drawable->registeredAfterCheck && drawable->GetBounds(bounds) && bounds.Overlaps(lastView);
    Watch(drawable);
}

void RenderModule::Watch(Drawable* drawable) {
    drawable->watchIndex = static_cast<int>(watched.size());
    watched.push_back(drawable);
}

void RenderModule::Unwatch(Drawable* drawable) {
    const int index = drawable->watchIndex;
    watched[static_cast<std::size_t>(index)] = watched.back();
    watched[static_cast<std::size_t>(index)]->watchIndex = index;
    watched.pop_back();
    drawable->watchIndex = -1;
}

void RenderModule::AfterLateUpdate() {
    const Camera* camera = MainCamera();
    if (!camera) return;
    const WorldRect view = camera->ViewBounds();
    ++checks;
    lastView = view;
    // A sprite no one hears leave the view is never looked at, which is most of them.
    leftView.clear();
    for (Drawable* drawable : watched) {
        WorldRect bounds;
        const bool inView = drawable->GetBounds(bounds) && bounds.Overlaps(view);
        if (drawable->seen && !inView) leftView.push_back(drawable);
        drawable->seen = inView;
    }
    if (leftView.empty()) return;
    // Told in the order of the list of every drawable, whatever order they are watched in.
    std::sort(leftView.begin(), leftView.end(),
              [](const Drawable* a, const Drawable* b) { return a->registryIndex < b->registryIndex; });

    // An object has left the view when no reporting drawable on it or below it is seen any more: its
    // picture may sit on a child. Told once, the object first, then each ancestor that has left too.
    toNotify.clear();
    for (Drawable* drawable : leftView) {
        for (GameObject* object = &drawable->Object(); object; object = object->Parent()) {
            if (std::find(toNotify.begin(), toNotify.end(), object) != toNotify.end()) break;
            if (SeenAtOrBelow(*object)) break;
            toNotify.push_back(object);
        }
    }
    leftView.clear();
    for (GameObject* object : toNotify) {
        // A handler may add components, so walk by index.
        for (std::size_t i = 0; i < object->Components().size() && object->ActiveInHierarchy(); ++i)
            object->Components()[i]->OnBecameInvisible();
    }
    toNotify.clear();
}

bool RenderModule::SeenAtOrBelow(const GameObject& object) const {
    if (!object.ActiveSelf()) return false;
    for (const auto& component : object.Components()) {
        const auto* drawable = ComponentCast<const Drawable>(component.get());
        if (drawable && drawable->module == this && drawable->watchIndex >= 0 && drawable->seen) return true;
    }
    for (const GameObject* child : object.Children())
        if (SeenAtOrBelow(*child)) return true;
    return false;
}

bool RenderModule::ListVisible(const Camera& camera) {
    const WorldRect view = camera.ViewBounds();
    for (const Drawable* drawable : drawables) {
        WorldRect bounds;
        if (!drawable->GetBounds(bounds) || !bounds.Overlaps(view)) continue;
        drawList.push_back({drawable->sortingOrder, drawable->Object().Position().z, drawable->serial, drawable});
    }
    std::sort(drawList.begin(), drawList.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    if (!skipCovered) return false;
    // A quarter pixel of slack: the edges land on the same whole pixels either way.
    const float slack = 0.25f / camera.PixelsPerUnit();
    for (std::size_t i = drawList.size(); i-- > 0;) {
        if (!drawList[i].drawable->HidesView(view, slack)) continue;
        drawList.erase(drawList.begin(), drawList.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

std::size_t RenderModule::HidingOverlay() const {
    if (!skipCovered) return overlays.size();
    for (std::size_t i = overlays.size(); i-- > 0;)
        if (overlays[i].hidesOutput && overlays[i].hidesOutput()) return i;
    return overlays.size();
}

void RenderModule::Draw() {
    if (!renderer || !drawing) return;
    const Camera* camera = MainCamera();
    drawList.clear();
    const std::size_t hiding = HidingOverlay();
    // An overlay over the whole output leaves nothing of the world, nor of the clear, to see.
    const bool worldHidden = hiding < overlays.size();
    if (worldHidden || (camera && ListVisible(*camera)))
        renderer->BeginFrame();
    else
        renderer->BeginFrame(camera ? camera->background : Color{0.0f, 0.0f, 0.0f, 1.0f});
    // What the cover leaves undrawn is drawn again the moment it goes; its copies are kept for then.
    if (worldHidden) renderer->KeepCopiesUnderCover();
    if (camera)
        for (const DrawItem& item : drawList) item.drawable->Draw(*renderer, *camera);
    drawnLastFrame = static_cast<int>(drawList.size());
    for (std::size_t i = worldHidden ? hiding : 0; i < overlays.size(); ++i)
        if (overlays[i].draw) overlays[i].draw(*renderer);
    renderer->EndFrame();
}

}  // namespace engine
