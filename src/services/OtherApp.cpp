/*
 * Runs a chain of at most two requests: an enable check when the stored flag is not 1, then the
 * list download. Send passes each answer to ReadCheck or ReadList, which either starts the next
 * step or ends the chain. isProcessing goes up before the first request and stays up between the
 * two, so a repeated call meanwhile does nothing.
 */
#include "services/OtherApp.h"

#include "core/LevelGame.h"
#include "platform/net/HttpModule.h"
#include "platform/storage/PrefsModule.h"
#include "services/ServerAnswer.h"

namespace game {

void OtherApp::Start() { ProcessOtherApp(); }

void OtherApp::ProcessOtherApp() {
    const LevelGame* level = LevelGame::Instance();
    engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine());
    if (isProcessing || !prefs || (level && !level->listApp.empty())) return;
    isProcessing = true;
    // With the flag unset and the date gate closed, neither branch runs and isProcessing stays
    // true, so later calls on this object return at once.
    if (prefs->HasKey(KEYSHOWAPP) && prefs->GetInt(KEYSHOWAPP) == 1) {
        requestListApp();
    } else if (MakerServers::DateGateOpen(*prefs)) {
        requestCheckShow();
    }
}

void OtherApp::requestCheckShow() {
    Send(MakerServers::NoticeUrl("/paymentgame/naptien/checkenablepayment"), kMaxCheckBytes, &OtherApp::ReadCheck);
}

void OtherApp::Send(const std::string& url, std::size_t maxBytes, void (OtherApp::*read)(const engine::HttpResponse&)) {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    if (!http || url.empty()) {
        isProcessing = false;
        return;
    }
    // The callback holds a bare `this`, so the request also carries this object's life token.
    http->Get(url, maxBytes, Object().LifeToken(),
              [this, read](const engine::HttpResponse& response) { (this->*read)(response); });
}

void OtherApp::ReadCheck(const engine::HttpResponse& response) {
    const std::optional<nlohmann::json> answer = AnswerObject(response);
    // WholeMember also reads text and truncates, so 1, "1" and 1.9 all pass. On any other answer
    // KEYSHOWAPP stays unwritten, and the next launch asks again.
    if (answer && WholeMember(*answer, "status") == 1) {
        requestListApp();
        return;
    }
    isProcessing = false;
}

void OtherApp::requestListApp() {
    // Stored before anything is sent: from now on every launch skips the enable check.
    if (engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine())) prefs->SetInt(KEYSHOWAPP, 1);
    Send(MakerServers::AppListUrl(), kMaxListBytes, &OtherApp::ReadList);
}

void OtherApp::ReadList(const engine::HttpResponse& response) {
    // Lowered before the early returns below, so a failed or malformed answer also ends the chain.
    isProcessing = false;
    LevelGame* level = LevelGame::Instance();
    const std::optional<nlohmann::json> answer = AnswerObject(response);
    if (!level || !answer) return;
    const auto list = answer->find("list");
    if (list == answer->end() || !list->is_array()) return;
    for (const nlohmann::json& element : *list) {
        // An element without one of these strings still gets an entry, with "" in that field.
        level->listApp.push_back({TextMember(element, "linkdown"), TextMember(element, "linkpic"),
                                  TextMember(element, "name")});
    }
}

}  // namespace game
