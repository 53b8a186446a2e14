#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The outcome of one GET. A transfer that got an answer has networkError false and the
/// server's status (an HTTP error status such as 404 is such an answer); `body` holds the
/// bytes as received. A transfer that failed (no connection, time-out, refused address or
/// redirect, body over the cap) has networkError true, an empty body and a reason in `error`.
struct HttpResponse {
    bool networkError = false;
    long status = 0;
    std::vector<std::uint8_t> body;
    std::string error;
};

/// Asynchronous HTTP GET for the game thread. Transfers run on one worker thread owned by
/// the client; their completions are handed back only through Poll(), on the caller's thread.
class HttpClient {
public:
    struct Settings {
        /// Seconds allowed to set up the connection.
        long connectTimeoutSeconds = 10;
        /// A transfer slower than this many bytes per second for lowSpeedSeconds is dropped.
        long lowSpeedBytesPerSecond = 100;
        long lowSpeedSeconds = 15;
        /// Seconds a whole transfer may take, redirects included, however steadily it trickles in.
        long totalTimeoutSeconds = 30;
        /// Largest body accepted; a longer one fails the transfer.
        std::size_t maxBodyBytes = 8u << 20;
        /// Redirects followed before the transfer fails.
        long maxRedirects = 5;
    };

    /// Starts the worker thread, with the default settings or the given ones.
    HttpClient();
    explicit HttpClient(Settings settings);
    /// Stops the worker and joins it promptly, even with transfers under way; callbacks of
    /// unfinished or unpolled requests are never called.
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Names a request for Cancel; never 0.
    using RequestId = std::uint64_t;

    /// Queues a GET of `url`; `done` runs later inside Poll(). Only http:// and https://
    /// addresses are fetched, also as redirect targets; any other address fails with
    /// networkError, reported through Poll() like every other result.
    RequestId Get(const std::string& url, std::function<void(const HttpResponse&)> done);
    /// The same with a body cap of its own, `maxBodyBytes`, instead of Settings::maxBodyBytes.
    RequestId Get(const std::string& url, std::size_t maxBodyBytes, std::function<void(const HttpResponse&)> done);

    /// Gives up request `id`: its transfer ends soon, its connection is closed and its callback is
    /// never called. A request already handed back through Poll(), or an unknown id, is ignored.
    void Cancel(RequestId id);

    /// Runs the callbacks of the requests finished since the last call, in finishing order.
    /// Call once per frame on the game thread; a callback may call Get() again.
    void Poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
