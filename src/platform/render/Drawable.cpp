/*
 * Passes a drawable's life events to the RenderModule: enabling looks the module up, while the
 * others use the stored pointer and do nothing when it is null.
 */
#include "platform/render/Drawable.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"

namespace engine {

Drawable::~Drawable() {
    if (module) module->Unregister(this);
}

void Drawable::OnEnable() {
    if (RenderModule* found = GetEngine().GetModule<RenderModule>()) found->Register(this);
}

void Drawable::OnDisable() {
    if (module) module->Unregister(this);
}

void Drawable::OnAncestryChanged() {
    if (module) module->Rewatch(this);
}

}  // namespace engine
