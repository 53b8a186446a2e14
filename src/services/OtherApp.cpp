#include "services/OtherApp.h"

#include "core/LevelGame.h"
#include "platform/net/HttpModule.h"
#include "platform/storage/PrefsModule.h"
#include "services/ServerAnswer.h"

namespace game {

namespace {

engine::PrefsStore* Prefs(engine::Engine& engine) {
    auto* module = engine.GetModule<engine::PrefsModule>();
    return module ? &module->Store() : nullptr;
}

}  // namespace

void OtherApp::Start() { ProcessOtherApp(); }

void OtherApp::ProcessOtherApp() {
    const LevelGame* level = LevelGame::Instance();
    engine::PrefsStore* prefs = Prefs(GetEngine());
    if (isProcessing || !prefs || (level && !level->listApp.empty())) return;
    isProcessing = true;
    if (prefs->HasKey(KEYSHOWAPP) && prefs->GetInt(KEYSHOWAPP) == 1) {
        requestListApp();
    } else if (MakerServers::DateGateOpen(*prefs)) {
        requestCheckShow();
    }
}

void OtherApp::requestCheckShow() {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    const std::string url = MakerServers::NoticeUrl("/paymentgame/naptien/checkenablepayment");
    if (!http || url.empty()) {
        isProcessing = false;
        return;
    }
    http->Get(url, kMaxCheckBytes, Object().LifeToken(),
              [this](const engine::HttpResponse& response) { ReadCheck(response); });
}

void OtherApp::ReadCheck(const engine::HttpResponse& response) {
    const std::optional<nlohmann::json> answer = AnswerObject(response);
    if (answer && WholeMember(*answer, "status") == 1) {
        requestListApp();
        return;
    }
    isProcessing = false;
}

void OtherApp::requestListApp() {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    const std::string url = MakerServers::AppListUrl();
    engine::PrefsStore* prefs = Prefs(GetEngine());
    // Stored before anything is sent: from now on every launch skips the enable check.
    if (prefs) prefs->SetInt(KEYSHOWAPP, 1);
    if (!http || url.empty()) {
        isProcessing = false;
        return;
    }
    http->Get(url, kMaxListBytes, Object().LifeToken(),
              [this](const engine::HttpResponse& response) { ReadList(response); });
}

void OtherApp::ReadList(const engine::HttpResponse& response) {
    isProcessing = false;
    LevelGame* level = LevelGame::Instance();
    const std::optional<nlohmann::json> answer = AnswerObject(response);
    if (!level || !answer) return;
    const auto list = answer->find("list");
    if (list == answer->end() || !list->is_array()) return;
    for (const nlohmann::json& element : *list) {
        level->listApp.push_back({TextMember(element, "linkdown"), TextMember(element, "linkpic"),
                                  TextMember(element, "name")});
    }
}

}  // namespace game
