#pragma once

#include <cstddef>
#include <string>

#include "core/Singleton.h"
#include "services/MakerServers.h"

namespace engine {
struct HttpResponse;
}

namespace game {

/// Fetches the list of the maker's other apps once per launch into LevelGame::listApp, on the menu's
/// first frame. Until the maker's server has enabled the list for this device it first asks whether to,
/// and only past the date gate; once enabled, every launch fetches the list straight away. Answers that
/// come after the menu has gone are dropped.
class OtherApp : public engine::ComponentOf<OtherApp, Singleton<OtherApp>> {
public:
    /// Storage key: 1 once the list has been enabled on this device.
    static constexpr const char* KEYSHOWAPP = "_key_show_app";
    static constexpr const char* KEYSTTNM = MakerServers::KEY_STATUS_NORMAL;
    /// Longest answers read: the enable check's and the list's.
    static constexpr std::size_t kMaxCheckBytes = 64u << 10;
    static constexpr std::size_t kMaxListBytes = 256u << 10;

    /// A request of this visit is under way, or this visit's work is over.
    bool isProcessing = false;

    /// Checks, fetches the list, or does nothing, as the stored flag, the list and the date decide.
    void ProcessOtherApp();
    /// Asks the notice server whether to enable the list.
    void requestCheckShow();
    /// Fetches the list.
    void requestListApp();

    void Start() override;

private:
    /// GETs `url` for `read`; with no server or no HTTP this visit's work is over at once.
    void Send(const std::string& url, std::size_t maxBytes, void (OtherApp::*read)(const engine::HttpResponse&));
    void ReadCheck(const engine::HttpResponse& response);
    void ReadList(const engine::HttpResponse& response);
};

}  // namespace game
