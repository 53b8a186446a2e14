/*
 * Runs HttpClient against a small HTTP server on the loopback address and checks what its
 * callbacks receive. A test usually gives the server canned replies, starts it, queues requests
 * and then calls Poll in a loop until the callbacks have filled in variables of the test. The
 * server works on its own thread, so its routes have to be set before Start, and what tests read
 * from it while it serves is atomic or held under a mutex. The cases cover statuses, redirects,
 * size caps, refused addresses, cancelling, timeouts and destroying the client in mid-transfer.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpResponse;

// Every entry in headers must bring its own "\r\n", because the blank line that ends the header
// block follows directly. Connection: close matches the server, which closes the socket after one
// reply.
std::string Reply(int status, const std::string& reason, const std::string& body,
                  const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

std::string Redirect(const std::string& location) {
    return Reply(302, "Found", "", "Location: " + location + "\r\n");
}

// Answers each connection on 127.0.0.1 with the canned reply of its path, one at a time.
// Requests for "/stall" are read and then left unanswered until the server stops.
class TestServer {
public:
    // The port is left at 0 in bind, so the system picks a free one and getsockname reads it back.
    // Listening begins here, so Url is usable before Start and early connections wait in the
    // backlog.
    TestServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(listener, 16);
    }

    // The thread is joined before any descriptor is closed, since Serve still uses the listener
    // and the stalled list until it ends. After the join no lock is needed. The thread is not
    // joinable if Start was never called.
    ~TestServer() {
        stop = true;
        if (thread.joinable()) thread.join();
        for (int fd : stalled) close(fd);
        close(listener);
    }

    // Writes the map without a lock, so call it before Start; the server thread reads the map
    // while it serves.
    void Route(const std::string& path, std::string reply) { routes[path] = std::move(reply); }
    void Start() { thread = std::thread([this] { Serve(); }); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int Port() const { return port; }
    int Connections() const { return connections; }
    int StalledRequests() const { return stalledCount; }
    /// True once the client has closed every stalled connection. Call after Start, while serving.
    bool StalledClosedByClient() {
        std::lock_guard<std::mutex> lock(stalledMutex);
        for (int fd : stalled) {
            pollfd waiting{fd, POLLIN, 0};
            char byte;
            // A peek that returns 0 bytes means that the client has closed its end. A connection
            // with nothing to report, or with data still waiting, counts as open. Neither call
            // blocks, so the lock is held briefly.
            if (poll(&waiting, 1, 0) <= 0 || recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0) return false;
        }
        // With no stalled connection the answer is false, so a test cannot pass before its request
        // has arrived.
        return !stalled.empty();
    }

private:
    void Serve() {
        while (!stop) {
            pollfd waiting{listener, POLLIN, 0};
            // The wait is capped at 20 ms so that the loop looks at stop again even when nobody
            // connects.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int client = accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            ++connections;
            std::string path = ReadPath(client);
            if (path == "/stall") {
                // The descriptor stays open and now belongs to the list, which the destructor
                // closes. The count goes up after the push, so a test that has seen it can rely on
                // the entry being there.
                std::lock_guard<std::mutex> lock(stalledMutex);
                stalled.push_back(client);
                ++stalledCount;
                continue;
            }
            auto route = routes.find(path);
            std::string reply = route != routes.end() ? route->second : Reply(404, "Not Found", "");
            // MSG_NOSIGNAL turns a write to a connection the client has already dropped, as it may
            // when a body is over its cap, into an error instead of a SIGPIPE that would end the
            // test process.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    // Reads up to the blank line after the headers and returns the text between the first two
    // spaces: "GET /ok HTTP/1.1" has them at 3 and 7, which gives "/ok". A request without two
    // spaces gives an empty path. One client is served at a time, so the two second limit keeps a
    // silent one from holding up the others.
    static std::string ReadPath(int client) {
        timeval limit{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t start = request.find(' ');
        std::size_t end = request.find(' ', start + 1);
        if (start == std::string::npos || end == std::string::npos) return {};
        return request.substr(start + 1, end - start - 1);
    }

    int listener = -1;
    int port = 0;
    std::map<std::string, std::string> routes;
    std::mutex stalledMutex;
    std::vector<int> stalled;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::atomic<int> stalledCount{0};
    std::thread thread;
};

// Gives up after 2000 rounds of at least 5 ms, so about ten seconds or more, and returns whether
// the condition holds by then. Callbacks run inside Poll on this thread, so the condition can read
// their variables without a lock.
template <class Done>
bool PollUntil(HttpClient& client, Done done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

constexpr std::size_t kCap = 50000;

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : client(Settings()) {}

    static HttpClient::Settings Settings() {
        HttpClient::Settings settings;
        settings.maxBodyBytes = kCap;
        settings.maxRedirects = 3;
        return settings;
    }

    // Fetches every url at once and waits for all of them.
    std::vector<HttpResponse> FetchAll(const std::vector<std::string>& urls) {
        // Sized once and filled by index, so answers may arrive in any order and still line up
        // with their urls.
        std::vector<std::optional<HttpResponse>> slots(urls.size());
        for (std::size_t i = 0; i < urls.size(); ++i) {
            client.Get(urls[i], [&slots, i](const HttpResponse& response) { slots[i] = response; });
        }
        auto allDone = [&] {
            for (auto& slot : slots)
                if (!slot) return false;
            return true;
        };
        // An ASSERT cannot be used in a function that returns a value. After a timeout, value_or
        // below fills the gaps so that the caller can go on to its own checks.
        EXPECT_TRUE(PollUntil(client, allDone));
        std::vector<HttpResponse> responses;
        for (auto& slot : slots) responses.push_back(slot.value_or(HttpResponse{}));
        return responses;
    }

    // Declared before the client and so destroyed after it: the client drops its transfers while
    // the server is still there.
    TestServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReportsBodiesStatusesRedirectsAndFailures) {
    struct Case {
        const char* path;
        std::string reply;
        bool networkError;
        long status;
        std::string body;
    };
    TestServer trap; // the refused redirect must never reach it
    trap.Start();
    const std::string exact(kCap, 'x');
    // A 404 is an answer, not a network error. The ftp redirect points at a live port, so that an
    // attempt to follow it would show up in the trap's connection count. The loop outruns the
    // limit of 3 redirects. A body of exactly 50000 bytes passes, while one of 50001 fails and
    // hands over none of it.
    const std::vector<Case> cases = {
        {"/ok", Reply(200, "OK", "hello"), false, 200, "hello"},
        {"/missing", Reply(404, "Not Found", "nope"), false, 404, "nope"},
        {"/moved", Redirect("/ok"), false, 200, "hello"},
        {"/to-ftp", Redirect("ftp://127.0.0.1:" + std::to_string(trap.Port()) + "/ok"), true, 0, ""},
        {"/to-file", Redirect("file:///etc/passwd"), true, 0, ""},
        {"/loop", Redirect("/loop"), true, 0, ""},
        {"/exact", Reply(200, "OK", exact), false, 200, exact},
        {"/over", Reply(200, "OK", exact + "y"), true, 0, ""},
    };
    std::vector<std::string> urls;
    for (const Case& c : cases) {
        server.Route(c.path, c.reply);
        urls.push_back(server.Url(c.path));
    }
    server.Start();

    std::vector<HttpResponse> responses = FetchAll(urls);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(responses[i].networkError, cases[i].networkError);
        // The error text has to be present exactly when the request failed.
        EXPECT_EQ(responses[i].networkError, !responses[i].error.empty()) << responses[i].error;
        if (!cases[i].networkError) {
            EXPECT_EQ(responses[i].status, cases[i].status);
        }
        EXPECT_EQ(Text(responses[i].body), cases[i].body);
    }
    EXPECT_EQ(trap.Connections(), 0);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // Binding and closing a socket finds a port that was free a moment ago, so a connection to it
    // is refused.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe); // nothing listens on that port now

    std::vector<HttpResponse> responses =
        FetchAll({"http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"});
    EXPECT_TRUE(responses[0].networkError);
    EXPECT_FALSE(responses[0].error.empty());
}

TEST_F(HttpClientTest, NonWebAddressesFailWithoutReachingTheNetwork) {
    // The server is running and reachable, so the zero connection count at the end shows that the
    // client turned these addresses down by itself.
    server.Start();
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    const std::vector<std::string> urls = {
        "ftp://" + hostPort + "/ok", "file:///etc/passwd", "javascript:alert(1)", hostPort + "/ok", "",
    };
    std::vector<HttpResponse> responses = FetchAll(urls);
    for (std::size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_TRUE(responses[i].networkError);
        EXPECT_TRUE(responses[i].body.empty());
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(HttpClientTest, CallbacksRunInsidePollOnItsThreadAndMayQueueMore) {
    server.Route("/ok", Reply(200, "OK", "hello"));
    server.Route("/moved", Redirect("/ok"));
    server.Start();

    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::string second;
    // The second request is queued while Poll is still running the first callback, so Poll must
    // cope with its request list growing under it.
    client.Get(server.Url("/ok"), [&](const HttpResponse&) {
        threads.push_back(std::this_thread::get_id());
        client.Get(server.Url("/moved"), [&](const HttpResponse& response) {
            threads.push_back(std::this_thread::get_id());
            second = Text(response.body);
        });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return threads.size() == 2; }));
    EXPECT_EQ(threads[0], gameThread);
    EXPECT_EQ(threads[1], gameThread);
    EXPECT_EQ(second, "hello");
}

TEST_F(HttpClientTest, ARequestsOwnCapReplacesTheClients) {
    server.Route("/ok", Reply(200, "OK", "hello"));
    server.Start();
    std::vector<std::optional<HttpResponse>> got(3);
    // The cap is inclusive: "hello" has 5 bytes, so a cap of 4 fails with no body and a cap of 5
    // lets it through.
    client.Get(server.Url("/ok"), 4, [&](const HttpResponse& r) { got[0] = r; });
    client.Get(server.Url("/ok"), 5, [&](const HttpResponse& r) { got[1] = r; });
    client.Get(server.Url("/ok"), kCap * 4, [&](const HttpResponse& r) { got[2] = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return got[0] && got[1] && got[2]; }));
    EXPECT_TRUE(got[0]->networkError);
    EXPECT_TRUE(got[0]->body.empty());
    EXPECT_EQ(Text(got[1]->body), "hello");
    EXPECT_EQ(Text(got[2]->body), "hello");
}

TEST_F(HttpClientTest, ACancelledRequestIsNeverAnsweredAndItsConnectionCloses) {
    server.Start();
    bool called = false;
    const HttpClient::RequestId stalled = client.Get(server.Url("/stall"), [&](const HttpResponse&) { called = true; });
    // Answered at once, so still waiting for Poll when cancelled.
    const HttpClient::RequestId refused = client.Get("ftp://127.0.0.1/x", [&](const HttpResponse&) { called = true; });
    client.Cancel(refused);
    // Waits until the server has read the request, so that the cancel below hits a transfer under
    // way. These polls would also deliver the refused answer if its cancel had not worked.
    ASSERT_TRUE(PollUntil(client, [&] { return server.StalledRequests() == 1; }));
    client.Cancel(stalled);
    // An id that this test was not given, after one that is already cancelled; neither may upset
    // the client.
    client.Cancel(stalled + refused + 100);
    EXPECT_TRUE(PollUntil(client, [&] { return server.StalledClosedByClient(); }));
    EXPECT_FALSE(called);
}

TEST(HttpClientTimeouts, AnAnswerThatNeverComesEndsAtTheTotalTimeout) {
    TestServer server;
    server.Start();
    HttpClient::Settings settings;
    // Far above the total timeout, so the one second limit is what ends the request.
    settings.lowSpeedSeconds = 600;
    settings.totalTimeoutSeconds = 1;
    HttpClient client(settings);
    std::optional<HttpResponse> got;
    client.Get(server.Url("/stall"), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->networkError);
    EXPECT_FALSE(got->error.empty());
}

TEST(HttpClientShutdown, DestroyingWithATransferUnderWayDropsItsCallback) {
    TestServer server;
    server.Start();
    bool called = false;
    {
        HttpClient client;
        client.Get(server.Url("/stall"), [&](const HttpResponse&) { called = true; });
        client.Get(server.Url("/never-polled"), [&](const HttpResponse&) { called = true; });
        // Poll is not called here, yet the request reaches the server: transfers advance without
        // it, and only the callbacks wait for it.
        for (int i = 0; i < 2000 && server.StalledRequests() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Leaving the scope now destroys the client with one request stalled and the other not yet
        // delivered.
        ASSERT_EQ(server.StalledRequests(), 1);
    }
    EXPECT_FALSE(called);
}

} // namespace
