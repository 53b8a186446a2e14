#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A real HTTP server on 127.0.0.1, on a free port, answering GETs by path with the handlers a test
/// sets; paths without one get 404. Records every request target ("/path?query") in arrival order.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(mutex);
                targets.push_back(request.target);
                for (const auto& [path, h] : routes)
                    if (path == request.path) handler = h;
            }
            if (handler) {
                handler(request, response);
            } else {
                response.status = 404;
            }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing to a server that is not listening yet, and its thread would then wait forever.
        while (port > 0 && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Answers `path` with `handler` from now on, in place of any earlier one.
    void Route(const std::string& path, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& route : routes)
            if (route.first == path) {
                route.second = std::move(handler);
                return;
            }
        routes.emplace_back(path, std::move(handler));
    }
    /// Answers `path` with `status` and `body`.
    void Answer(const std::string& path, std::string body, int status = 200,
                const char* type = "application/json") {
        Route(path, [body = std::move(body), status, type](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, type);
        });
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<std::string> Targets() const {
        std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }

    /// Handlers for the bad answers a server can give.
    static Handler Dropped() {
        return [](const httplib::Request&, httplib::Response& r) {
            // Promises a body, sends none and closes the connection.
            r.set_content_provider(1000, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) {
                return false;
            });
        };
    }
    static Handler Slow(std::chrono::milliseconds wait, std::string body) {
        return [wait, body = std::move(body)](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(wait);
            r.set_content(body, "application/json");
        };
    }
    static Handler RedirectTo(std::string url) {
        return [url = std::move(url)](const httplib::Request&, httplib::Response& r) { r.set_redirect(url); };
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, Handler>> routes;
    std::vector<std::string> targets;
};

}  // namespace testsupport
