#include "services/MakerServers.h"

#include "core/Config.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Os.h"

namespace game {

namespace {

// Seconds from 0001-01-01 to 1970-01-01, and ticks per second, of engine::LocalTicks.
constexpr std::int64_t kTicksEpochSeconds = 62'135'596'800;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A base written with a closing slash still gives a single one before the path.
std::string Base(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

std::string MakerServers::NoticeUrl(const char* path) {
    if (Config::NOTICE_SERVER.empty()) return {};
    return Base(Config::NOTICE_SERVER) + path + "?platform=" + Config::PLATFORM + "&lang=" + Language() +
           "&gameid=" + Config::GAMEID + "&version=" + std::to_string(Config::VERSION);
}

std::string MakerServers::AppListUrl() {
    if (Config::PROMOTION_SERVER.empty()) return {};
    return Base(Config::PROMOTION_SERVER) + "/MiniGame/service/getfreecoin?platform=" + Config::PLATFORM +
           "&gameId=" + Config::GAMEID + "&lang=" + Language();
}

bool MakerServers::DateGateOpen(const engine::PrefsStore& prefs) {
    return CurrentSecond() - Config::DAY_RW_END >= Config::DEL_DAY || prefs.GetInt(KEY_STATUS_NORMAL, 0) != 0;
}

void MakerServers::OpenLink(const std::string& url) {
    if (!engine::IsWebAddress(url)) {
        engine::LogLine("server link not opened: only http and https links are");
        return;
    }
    engine::OpenUrl(url);
}

std::string MakerServers::Language() { return engine::SystemLanguage() == "Vietnamese" ? "VI" : "EN"; }

std::int64_t MakerServers::CurrentSecond() {
    if (clock) return clock();
    return engine::LocalTicks() / kTicksPerSecond - kTicksEpochSeconds;
}

}  // namespace game
