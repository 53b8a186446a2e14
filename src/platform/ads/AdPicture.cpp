/*
 * Keeps a picture behind shared state, where a paint function turns into a shared future that
 * every copy of the handle reads.
 */
#include "platform/ads/AdPicture.h"

#include <utility>

#include "platform/render/Texture.h"

namespace engine {

AdPicture::AdPicture(std::shared_ptr<const Texture> ready) {
    if (!ready) return;
    std::promise<std::shared_ptr<const Texture>> made;
    made.set_value(std::move(ready));
    state = std::make_shared<State>(State{{}, made.get_future().share()});
}

AdPicture::AdPicture(std::function<PixelImage()> paint) : state(std::make_shared<State>(State{std::move(paint), {}})) {}

void AdPicture::Prepare() const {
    // A valid future marks the paint function as used up: it is moved into the task, so a second
    // start would have nothing to call.
    if (!state || state->picture.valid()) return;
    state->picture = std::async(std::launch::async, [paint = std::move(state->paint)]() -> std::shared_ptr<const Texture> {
                         return Texture::Create(paint());
                     }).share();
}

const Texture* AdPicture::Get() const {
    if (!state) return nullptr;
    Prepare();
    return state->picture.get().get();
}

}  // namespace engine
