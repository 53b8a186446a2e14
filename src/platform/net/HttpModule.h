#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace engine {

/// HTTP for scene objects. A GET belongs to an owner (a scene object's life token): its completion
/// runs at the start of a later frame, on the game thread, and only while the owner still lives; once
/// the owner is gone the answer is dropped unread and nothing of the owner is touched.
class HttpModule : public EngineModule {
public:
    using Done = std::function<void(const HttpResponse&)>;

    HttpModule() = default;
    explicit HttpModule(HttpClient::Settings settings) : client(settings) {}

    /// Queues a GET of `url` whose body may be at most `maxBodyBytes` long (a longer one fails the
    /// transfer); `done` runs in a later frame's BeginFrame while `owner` has not expired.
    void Get(const std::string& url, std::size_t maxBodyBytes, std::weak_ptr<const void> owner, Done done);

    /// For tools: told of every finished request, its owner alive or not, before its `done`.
    std::function<void(const std::string& url, const HttpResponse& response)> onCompleted;

    /// Runs the completions of the requests finished since the last frame.
    void BeginFrame() override { client.Poll(); }

private:
    HttpClient client;
};

} // namespace engine
