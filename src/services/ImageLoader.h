#pragma once

#include <deque>
#include <string>

#include "core/Singleton.h"
#include "services/ImageCache.h"
#include "services/ImageLoaderModel.h"

namespace game {

/// Fetches pictures by URL into the image cache, one at a time in the order asked, and tells each
/// asker the cached file's path; a picture already cached is told at once. Lives across scene loads;
/// when it goes, the waiting requests go with it untold.
class ImageLoader : public engine::ComponentOf<ImageLoader, Singleton<ImageLoader>> {
public:
    /// The cache folder under the app's data folder.
    std::string folder = "/Images";
    /// A download is under way.
    bool isLoading = false;
    /// The waiting requests; the head is the one being downloaded.
    std::deque<ImageLoaderModel> listImages;

    /// Tells `item` at once when its picture is cached, else queues it and starts the queue.
    void AddImage(ImageLoaderModel item);
    /// Starts downloading the queue's head unless a download runs.
    void LoadImage();
    /// Downloads `image`; a picture is kept in the cache and its asker told, anything else dropped.
    void DownImage(const std::string& image);

    void Awake() override;

private:
    ImageCache Cache() const;
    void Downloaded(const std::string& image, bool ok, const std::vector<std::uint8_t>& body);
    /// Ends the head request: its asker is told of the file `name` when it was `kept`; the queue moves on.
    void Kept(const ImageCache& cache, const std::string& name, bool kept);
};

}  // namespace game
