#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/net/HttpClient.h"
#include "services/ImageCache.h"
#include "services/ServerAnswer.h"

// Any bytes as what a maker's server answers: the notice, check and list readers take them as a body,
// the image cache names a file after them as a URL, and the picture check decodes them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HttpResponse response;
    response.status = 200;
    response.body.assign(data, data + size);
    if (const auto answer = game::AnswerObject(response)) {
        for (const char* key : {"link", "text", "linkpr", "imgpr"}) game::TextMember(*answer, key);
        game::WholeMember(*answer, "status");
        const auto list = answer->find("list");
        if (list != answer->end() && list->is_array())
            for (const auto& element : *list) game::TextMember(element, "linkpic");
    }

    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::string name = game::ImageCache::FileName(url);
    fuzz::Require(name.empty() == url.empty(), "only an empty URL has no name", url);
    fuzz::Require(url.empty() || game::ImageCache::IsFileName(name), "a name stays in the cache folder", name);
    fuzz::Require(name == game::ImageCache::FileName(url), "the same URL gives the same name", url);

    const engine::ImageLimits limits{64, 64};
    if (const auto picture = engine::DecodeImage(response.body, limits)) {
        fuzz::Require(picture->width > 0 && picture->height > 0, "a picture has pixels");
        fuzz::Require(picture->width <= limits.maxWidth && picture->height <= limits.maxHeight,
                      "a picture keeps to the limits");
        fuzz::Require(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4,
                      "four bytes a pixel");
    }
    return 0;
}
