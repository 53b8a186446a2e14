#pragma once

#include <string>

namespace engine {
class PrefsStore;
}

namespace game {

/// The requests to the maker's two servers (Config::NOTICE_SERVER, PROMOTION_SERVER), what every request tells them about this copy of the game,
/// and the date before which the menu asks them nothing.
struct MakerServers {
    /// Storage key of the flag that lets requests out before the date (never written by the game).
    static constexpr const char* KEY_STATUS_NORMAL = "_key_status_normal";

    /// The notice server's `path` with the platform, language, game and version; empty without a server.
    static std::string NoticeUrl(const char* path);
    /// The promotion server's list of the maker's other apps; empty without a server.
    static std::string AppListUrl();

    /// True once GameHelper's clock is DEL_DAY past DAY_RW_END, or while the stored flag is set.
    static bool DateGateOpen(const engine::PrefsStore& prefs);

    /// Opens a link a server sent with the operating system; anything but http and https is ignored,
    /// with one log line.
    static void OpenLink(const std::string& url);
};

}  // namespace game
