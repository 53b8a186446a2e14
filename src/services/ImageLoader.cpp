/*
 * Serves picture requests from the cache or through a queue with one download at a time. AddImage
 * answers a cached picture within the call; otherwise the request waits until it is the head, and
 * LoadImage, DownImage, Downloaded and Kept carry it through. Kept ends a request, successful or
 * not, and starts the next.
 */
#include "services/ImageLoader.h"

#include <utility>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/net/HttpModule.h"
#include "platform/system/DataFolderModule.h"
#include "services/ServerAnswer.h"

namespace game {

void ImageLoader::Awake() { RegisterOrDestroy(); }

ImageCache ImageLoader::Cache() const {
    const auto* data = GetEngine().GetModule<engine::DataFolderModule>();
    return ImageCache(data ? data->Path() : std::string(), folder);
}

void ImageLoader::AddImage(ImageLoaderModel item) {
    const ImageCache cache = Cache();
    const std::string name = ImageCache::FileName(item.image);
    if (cache.Holds(name)) {
        item.CallCallback(cache.PathOf(name));
        return;
    }
    listImages.push_back(std::move(item));
    LoadImage();
}

void ImageLoader::LoadImage() {
    if (!isLoading && !listImages.empty()) DownImage(listImages.front().image);
}

void ImageLoader::DownImage(const std::string& image) {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    // Without the module the request stays queued and isLoading stays false, so a later AddImage
    // tries again.
    if (!http) return;
    isLoading = true;
    // `image` refers into the queue's head, which Kept removes, so the callback captures a copy.
    http->Get(image, ImageCache::kMaxPictureBytes, Object().LifeToken(),
              [this, image](const engine::HttpResponse& response) {
                  Downloaded(image, IsSuccess(response), response.body);
              });
}

void ImageLoader::Downloaded(const std::string& image, bool ok, const std::vector<std::uint8_t>& body) {
    // A failed write or a body that is no picture counts as a failed download: nobody is told of a file
    // that is not there, and the queue moves on. The picture is checked and written aside.
    if (!ok) return Kept(Cache(), "", false);
    const std::string name = ImageCache::FileName(image);
    engine::RunAside(GetEngine(), Object().LifeToken(),
                     [this, cache = Cache(), name, body]() -> engine::BackgroundWork::Done {
                         std::string problem;
                         const bool kept = cache.KeepPicture(name, body, problem);
                         return [this, cache, name, kept, problem] {
                             if (!kept) engine::LogLine("picture not kept: " + problem);
                             Kept(cache, name, kept);
                         };
                     });
}

void ImageLoader::Kept(const ImageCache& cache, const std::string& name, bool kept) {
    // The queue must not be empty here. The head is removed and isLoading cleared before the
    // callback runs, because the callback may call AddImage and start the next download; the
    // LoadImage at the end then finds isLoading set and does nothing.
    ImageLoaderModel head = std::move(listImages.front());
    listImages.pop_front();
    isLoading = false;
    // A failed request ends without its callback being called.
    if (kept) head.CallCallback(cache.PathOf(name));
    LoadImage();
}

}  // namespace game
