#include "platform/net/HttpModule.h"

#include <utility>

namespace engine {

void HttpModule::Get(const std::string& url, std::size_t maxBodyBytes, std::weak_ptr<const void> owner, Done done) {
    client.Get(url, maxBodyBytes,
               [this, url, owner = std::move(owner), done = std::move(done)](const HttpResponse& response) {
                   if (onCompleted) onCompleted(url, response);
                   if (!owner.expired() && done) done(response);
               });
}

} // namespace engine
