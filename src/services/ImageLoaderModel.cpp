/*
 * Ties a picture request to the object that asked for it, through a reference that is looked up
 * again when the picture is ready.
 */
#include "services/ImageLoaderModel.h"

#include <utility>

namespace game {

ImageLoaderModel::ImageLoaderModel(std::string img, LoadImageSucces cb, engine::GameObject* gobj)
    : image(std::move(img)), callback(std::move(cb)), gObject(gobj ? gobj->GetRef() : engine::Ref<engine::GameObject>()) {}

void ImageLoaderModel::CallCallback(const std::string& file) const {
    const engine::GameObject* owner = gObject.Get();
    if (!owner || owner->IsDestroying()) return;
    if (callback) callback(file);
}

}  // namespace game
