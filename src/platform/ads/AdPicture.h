#pragma once

#include <functional>
#include <future>
#include <memory>

#include "platform/render/PixelImage.h"

namespace engine {

class Texture;

/// An ad's picture, painted by code once, on a thread of its own, when the networks first need it, so that
/// neither the start nor a frame pays for it. Copies share the one picture. Call from the game thread.
class AdPicture {
public:
    /// No picture: the ad shows a placeholder.
    AdPicture() = default;
    /// A picture ready at once.
    explicit AdPicture(std::shared_ptr<const Texture> ready);
    /// A picture `paint` draws when first needed; `paint` must touch only what is its own.
    explicit AdPicture(std::function<PixelImage()> paint);

    /// Starts painting, unless started or ready; returns at once.
    void Prepare() const;
    /// Whether painting has begun (or the picture was ready from the start).
    bool Prepared() const { return state && state->picture.valid(); }
    /// The picture, painted now or waited for if it is not ready; null for none.
    const Texture* Get() const;

private:
    struct State {
        std::function<PixelImage()> paint;
        std::shared_future<std::shared_ptr<const Texture>> picture;
    };
    std::shared_ptr<State> state;
};

}  // namespace engine
