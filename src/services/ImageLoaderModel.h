#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace game {

/// Told the full path of a cached picture.
using LoadImageSucces = std::function<void(const std::string& file)>;

/// One picture asked of the ImageLoader: its URL, who is told, and the scene object that asked.
struct ImageLoaderModel {
    std::string image;
    LoadImageSucces callback;
    engine::Ref<engine::GameObject> gObject;

    ImageLoaderModel(std::string img, LoadImageSucces cb, engine::GameObject* gobj);

    /// Hands `file` to the callback, unless the object that asked is gone or on its way out.
    void CallCallback(const std::string& file) const;
};

}  // namespace game
