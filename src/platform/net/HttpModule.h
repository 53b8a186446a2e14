#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace engine {

/// HTTP for scene objects. A GET belongs to an owner (a scene object's life token): its completion
/// runs at the start of a later frame, on the game thread, and only while the owner still lives. A
/// request whose owner has gone ends at the start of the next frame, its connection closed and its
/// answer, should one have come, dropped unread: nothing of the owner is touched.
class HttpModule : public EngineModule {
public:
    using Done = std::function<void(const HttpResponse&)>;

    HttpModule() = default;
    explicit HttpModule(HttpClient::Settings settings) : client(settings) {}

    /// Queues a GET of `url` whose body may be at most `maxBodyBytes` long (a longer one fails the
    /// transfer); `done` runs in a later frame's BeginFrame while `owner` has not expired.
    void Get(const std::string& url, std::size_t maxBodyBytes, std::weak_ptr<const void> owner, Done done);

    /// For tools: told of every request that finished before its owner went, before its `done`.
    std::function<void(const std::string& url, const HttpResponse& response)> onCompleted;

    /// Ends the requests of owners that have gone, then runs the completions of the requests
    /// finished since the last frame.
    void BeginFrame() override;

    /// Requests under way or not yet handed back.
    std::size_t Pending() const { return pending.size(); }

private:
    struct Owned {
        HttpClient::RequestId id;
        std::weak_ptr<const void> owner;
    };

    HttpClient client;
    std::vector<Owned> pending;
};

} // namespace engine
