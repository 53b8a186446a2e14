/*
 * Ties each GET to its owner's weak pointer: Get records the request in `pending`, and BeginFrame
 * cancels those whose owner has expired before it polls the client.
 */
#include "platform/net/HttpModule.h"

#include <utility>

namespace engine {

void HttpModule::Get(const std::string& url, std::size_t maxBodyBytes, std::weak_ptr<const void> owner, Done done) {
    // The id is known only once Get returns; the completion runs later, in Poll.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = client.Get(url, maxBodyBytes, [this, url, id, owner, done = std::move(done)](const HttpResponse& response) {
        std::erase_if(pending, [&](const Owned& entry) { return entry.id == *id; });
        if (onCompleted) onCompleted(url, response);
        // Tested again here, since an earlier completion of the same poll may have ended the
        // owner.
        if (!owner.expired() && done) done(response);
    });
    pending.push_back({*id, std::move(owner)});
}

void HttpModule::BeginFrame() {
    std::erase_if(pending, [this](const Owned& entry) {
        if (!entry.owner.expired()) return false;
        client.Cancel(entry.id);
        return true;
    });
    client.Poll();
}

} // namespace engine
