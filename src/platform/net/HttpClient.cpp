#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

using Callback = std::function<void(const HttpResponse&)>;

constexpr const char* kWebSchemes = "http,https";

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Parsed with curl's own URL parser so that what passes here is exactly what the transfer
// would fetch; a missing scheme is not guessed.
bool IsWebAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    bool web = false;
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            web = std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0;
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    return web;
}

HttpResponse Failure(std::string reason) {
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(reason);
    return response;
}

struct Request {
    std::string url;
    std::size_t maxBodyBytes;
    Callback done;
};

struct Transfer {
    CURL* easy = nullptr;
    Callback done;
    std::vector<std::uint8_t> body;
    std::size_t maxBodyBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

// libcurl's max-filesize only trusts Content-Length, so the cap is enforced here, on the bytes.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
        transfer->overCap = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

} // namespace

struct HttpClient::Impl {
    Settings settings;
    CURLM* multi = nullptr;

    std::mutex mutex;
    bool stopping = false;
    std::deque<Request> queued;
    std::vector<std::pair<Callback, HttpResponse>> finished;

    // Touched by the worker only, and by the destructor once the worker has ended.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::thread worker;

    void Deliver(Callback done, HttpResponse response) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.emplace_back(std::move(done), std::move(response));
    }

    void Start(Request request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            Deliver(std::move(request.done), Failure("could not create a transfer"));
            return;
        }
        transfer->done = std::move(request.done);
        transfer->maxBodyBytes = request.maxBodyBytes;
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.totalTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name lookup still running must not hold up shutting down.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "SnakeClimb");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            Deliver(std::move(transfer->done), Failure("could not start the transfer"));
            return;
        }
        active.emplace(easy, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode result) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        Transfer& transfer = *it->second;
        HttpResponse response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer.body);
        } else if (transfer.overCap) {
            response = Failure("response body is larger than " + std::to_string(transfer.maxBodyBytes) +
                               " bytes");
        } else {
            response = Failure(transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result));
        }
        curl_multi_remove_handle(multi, easy);
        Deliver(std::move(transfer.done), std::move(response));
        active.erase(it);
    }

    void Run() {
        for (;;) {
            std::deque<Request> incoming;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                incoming.swap(queued);
            }
            for (Request& request : incoming) Start(std::move(request));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            // Woken early by curl_multi_wakeup when a request is queued or the client stops.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& entry : active) curl_multi_remove_handle(multi, entry.first);
    }
};

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : impl(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl->settings = settings;
    impl->multi = curl_multi_init();
    if (impl->multi == nullptr) throw std::runtime_error("curl_multi_init failed");
    Impl* state = impl.get();
    impl->worker = std::thread([state] { state->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->stopping = true;
    }
    curl_multi_wakeup(impl->multi);
    impl->worker.join();
    impl->active.clear();
    curl_multi_cleanup(impl->multi);
}

void HttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    Get(url, impl->settings.maxBodyBytes, std::move(done));
}

void HttpClient::Get(const std::string& url, std::size_t maxBodyBytes, std::function<void(const HttpResponse&)> done) {
    if (!IsWebAddress(url)) {
        impl->Deliver(std::move(done), Failure("only http and https addresses are fetched"));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->queued.push_back({url, maxBodyBytes, std::move(done)});
    }
    curl_multi_wakeup(impl->multi);
}

void HttpClient::Poll() {
    std::vector<std::pair<Callback, HttpResponse>> ready;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        ready.swap(impl->finished);
    }
    for (auto& [done, response] : ready) {
        if (done) done(response);
    }
}

} // namespace engine
