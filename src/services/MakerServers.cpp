/*
 * Builds the request addresses for the maker's servers from Config, decides by date or stored
 * status whether to ask, and passes links on to the system after checking their kind.
 */
#include "services/MakerServers.h"

#include "core/Config.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Os.h"
#include "services/GameHelper.h"

namespace game {

namespace {

// A base written with a closing slash still gives a single one before the path.
std::string Base(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::string MakerServers::NoticeUrl(const char* path) {
    // An empty setting switches the request off: the caller gets an empty address and sends
    // nothing.
    if (Config::NOTICE_SERVER.empty()) return {};
    return Base(Config::NOTICE_SERVER) + path + "?platform=" + Config::PLATFORM +
           "&lang=" + GameHelper::GetLanguage() + "&gameid=" + Config::GAMEID +
           "&version=" + std::to_string(Config::VERSION);
}

std::string MakerServers::AppListUrl() {
    if (Config::PROMOTION_SERVER.empty()) return {};
    return Base(Config::PROMOTION_SERVER) + "/MiniGame/service/getfreecoin?platform=" + Config::PLATFORM +
           "&gameId=" + Config::GAMEID + "&lang=" + GameHelper::GetLanguage();
}

bool MakerServers::DateGateOpen(const engine::PrefsStore& prefs) {
    // Opens once DEL_DAY seconds have passed since DAY_RW_END on the local clock; a nonzero stored
    // status opens it whatever the date.
    return GameHelper::systemCurrentSecond() - Config::DAY_RW_END >= Config::DEL_DAY ||
           prefs.GetInt(KEY_STATUS_NORMAL, 0) != 0;
}

void MakerServers::OpenLink(const std::string& url) {
    // Links reach this point from server answers, directly or through preferences, so the scheme
    // is checked before the system sees them.
    if (!engine::IsWebAddress(url)) {
        engine::WarnLine("server link not opened: only http and https links are");
        return;
    }
    GameHelper::OpenUrl(url);
}

}  // namespace game
