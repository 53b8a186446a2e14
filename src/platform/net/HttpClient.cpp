/*
 * Runs HTTP GETs on a worker thread around one curl multi handle and hands the outcomes back on
 * the thread that calls Poll. Get registers an id and queues the request; the worker's loop takes
 * the queue over, drives the transfers and files their outcomes in `finished`, which Poll empties.
 * The queue, the outcomes, the ids and the stop flag are shared under one mutex, while the running
 * transfers belong to the worker. While the worker runs, other threads touch the multi handle only
 * with curl_multi_wakeup, which curl allows from any thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

using Callback = std::function<void(const HttpResponse&)>;

// Set for the first address and for redirect targets alike, so a redirect cannot lead a transfer
// to another scheme such as file.
constexpr const char* kWebSchemes = "http,https";

// curl's global set-up has to come before its other calls and must not run twice at once;
// call_once sees to both when clients are built on several threads.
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
            // The scheme string is curl's allocation, handed over to the caller.
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    return web;
}

// Status stays 0 and the body empty, so a failure carries nothing that looks like an answer.
HttpResponse Failure(std::string reason) {
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(reason);
    return response;
}

struct Request {
    HttpClient::RequestId id;
    std::string url;
    std::size_t maxBodyBytes;
    Callback done;
};

struct Finished {
    HttpClient::RequestId id;
    Callback done;
    HttpResponse response;
};

// One running transfer. curl keeps raw pointers to this object and to `errorText`, so it lives on
// the heap at a fixed address and cannot be copied.
struct Transfer {
    CURL* easy = nullptr;
    HttpClient::RequestId id = 0;
    Callback done;
    std::vector<std::uint8_t> body;
    std::size_t maxBodyBytes = 0;
    // Set by WriteBody so that Finish can tell a body over the cap from other write errors.
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle must have left the multi handle before this runs.
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

// libcurl's max-filesize only trusts Content-Length, so the cap is enforced here, on the bytes.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never outgrows the cap, so this subtraction cannot wrap, as a sum of the sizes
    // could. With a cap of 10 and 8 bytes held, a block of 2 is taken and a block of 3 refused.
    if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
        transfer->overCap = true;
        // Reporting fewer bytes than were given makes curl end the transfer with a write error.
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
    std::vector<Finished> finished;
    /// Requests asked for and not yet handed back or given up; an answer to any other is dropped.
    std::unordered_set<RequestId> outstanding;
    /// Requests given up, for the worker to end if they are under way.
    std::vector<RequestId> cancelled;
    // Raised before use, so the first id is 1.
    RequestId lastId = 0;

    // Touched by the worker only, and by the destructor once the worker has ended.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::thread worker;

    // Takes the mutex itself, so the caller must not hold it. Check and append share one lock: a
    // Cancel comes either before, and the outcome is dropped here, or after, and removes it from
    // `finished`.
    void Deliver(RequestId id, Callback done, HttpResponse response) {
        std::lock_guard<std::mutex> lock(mutex);
        if (outstanding.count(id) != 0) finished.push_back({id, std::move(done), std::move(response)});
    }

    // Turns a queued request into a running transfer. Its failure paths file an outcome too, so
    // the callback still hears of them through Poll.
    void Start(Request request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            Deliver(request.id, std::move(request.done), Failure("could not create a transfer"));
            return;
        }
        transfer->id = request.id;
        transfer->done = std::move(request.done);
        transfer->maxBodyBytes = request.maxBodyBytes;
        CURL* easy = transfer->easy;
        // curl copies the string, so the request may go when this method returns.
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        // The limits catch different cases: with the default settings a stalled server is dropped
        // after about 15 seconds, a steady trickle at 30.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.totalTimeoutSeconds);
        // Without this curl may use signals for time-outs, which does not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name lookup still running must not hold up shutting down.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "SnakeClimb");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            Deliver(transfer->id, std::move(transfer->done), Failure("could not start the transfer"));
            return;
        }
        // Keyed by the easy handle, which is what curl's completion message names. Moving the
        // unique_ptr leaves the Transfer, and so curl's pointers to it, in place.
        active.emplace(easy, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode result) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        Transfer& transfer = *it->second;
        HttpResponse response;
        // An HTTP error status such as 404 also ends in CURLE_OK, because CURLOPT_FAILONERROR is
        // not set.
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer.body);
        } else if (transfer.overCap) {
            response = Failure("response body is larger than " + std::to_string(transfer.maxBodyBytes) +
                               " bytes");
        } else {
            response = Failure(transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result));
        }
        // The handle leaves the multi handle before the erase below frees it; `transfer` refers
        // into the map, so the erase comes last.
        curl_multi_remove_handle(multi, easy);
        Deliver(transfer.id, std::move(transfer.done), std::move(response));
        active.erase(it);
    }

    // Ends the running transfers among `ids` without filing an outcome. An id with no running
    // transfer matches nothing.
    void End(const std::vector<RequestId>& ids) {
        for (auto it = active.begin(); it != active.end();) {
            if (std::find(ids.begin(), ids.end(), it->second->id) == ids.end()) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            it = active.erase(it);
        }
    }

    void Run() {
        for (;;) {
            std::deque<Request> incoming;
            std::vector<RequestId> ending;
            {
                // Held for the swaps alone, so Get, Cancel and Poll never wait for network work.
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                incoming.swap(queued);
                ending.swap(cancelled);
            }
            // A request cancelled while queued has already left the queue. One cancelled just
            // after the swap is started below and ended on the next round.
            End(ending);
            for (Request& request : incoming) Start(std::move(request));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // Both values are read before Finish removes the handle, which invalidates the
                // message.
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
    // The worker gets the Impl's own address, which stays valid because the destructor joins
    // before `impl` goes.
    Impl* state = impl.get();
    impl->worker = std::thread([state] { state->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->stopping = true;
    }
    // Cuts short a poll of up to 1000 ms; a wake-up that comes before the poll makes that poll
    // return at once.
    curl_multi_wakeup(impl->multi);
    impl->worker.join();
    // Transfers free their easy handles here, before the multi handle is cleaned up.
    impl->active.clear();
    curl_multi_cleanup(impl->multi);
}

HttpClient::RequestId HttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    return Get(url, impl->settings.maxBodyBytes, std::move(done));
}

HttpClient::RequestId HttpClient::Get(const std::string& url, std::size_t maxBodyBytes,
                                      std::function<void(const HttpResponse&)> done) {
    RequestId id = 0;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        id = ++impl->lastId;
        // Registered before the address check, since Deliver drops an outcome whose id is not
        // outstanding.
        impl->outstanding.insert(id);
    }
    if (!IsWebAddress(url)) {
        impl->Deliver(id, std::move(done), Failure("only http and https addresses are fetched"));
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->queued.push_back({id, url, maxBodyBytes, std::move(done)});
    }
    curl_multi_wakeup(impl->multi);
    return id;
}

void HttpClient::Cancel(RequestId id) {
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->outstanding.erase(id) == 0) return;
        auto same = [id](const auto& entry) { return entry.id == id; };
        std::erase_if(impl->queued, same);
        std::erase_if(impl->finished, same);
        // The request may be under way, and running transfers are the worker's to end, so the id
        // is passed on to it.
        impl->cancelled.push_back(id);
    }
    curl_multi_wakeup(impl->multi);
}

void HttpClient::Poll() {
    std::vector<Finished> ready;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        ready.swap(impl->finished);
        // From here on Cancel ignores these ids, also when called from a callback of the same
        // batch.
        for (const Finished& entry : ready) impl->outstanding.erase(entry.id);
    }
    // Runs without the lock, because a callback may call Get or Cancel, which take the same mutex.
    for (Finished& entry : ready) {
        if (entry.done) entry.done(entry.response);
    }
}

} // namespace engine
