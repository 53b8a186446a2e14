/*
 * Runs the menu's update notice and its promotion picture from two sources: a server answer and
 * what an earlier answer left in preferences and the image cache. Start sends the request and then
 * looks in the cache; ReadNotice shows the notice straight away but only stores the promotion,
 * which ReadImage picks up on a later run. Downloaded pictures are checked, written, read and
 * decoded in background work, and the function that work returns does the rest. The dialogs open
 * and close through SetShown, which keeps the back stack and the onDialog listener in step with
 * what is visible.
 */
#include "services/DialogManager.h"

#include "core/LevelGame.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsModule.h"
#include "platform/system/DataFolderModule.h"
#include "services/BackStack.h"
#include "services/MakerServers.h"
#include "services/ServerAnswer.h"

namespace game {

void DialogManager::Start() { CallAfterSecond(); }

// Points the scene references at their counterparts in a cloned tree; a new pointer member into
// the scene needs its own line here.
void DialogManager::RemapReferences(const engine::CloneMap& map) {
    map.Fix(dialogAds);
    map.Fix(dialogPBM);
    map.Fix(textDialogPBM);
}

// Built afresh for each use from the data folder and `folder`. Without the data folder module the
// path is empty, which turns the cache off: nothing is found in it and nothing is kept.
ImageCache DialogManager::Cache() const {
    const auto* data = GetEngine().GetModule<engine::DataFolderModule>();
    return ImageCache(data ? data->Path() : std::string(), folder);
}

void DialogManager::CallAfterSecond() {
    // This return skips the cached promotion as well as the request, so neither dialog comes up
    // from here.
    if (const LevelGame* level = LevelGame::Instance(); level && level->isCheckDialog) return;
    const engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine());
    if (prefs && MakerServers::DateGateOpen(*prefs)) requestCheckShow();
    // Not tied to the date gate: a promotion stored earlier is shown even when no request is sent.
    ReadImage();
}

void DialogManager::requestCheckShow() {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    const std::string url = MakerServers::NoticeUrl("/paymentgame/naptien/getverupdate");
    // NoticeUrl is empty when no notice server is configured, and then no request goes out.
    if (!http || url.empty()) return;
    // The callback holds a bare `this`; the life token is what ties the request to this object's
    // lifetime, so it must go with every call that captures `this`.
    http->Get(url, kMaxNoticeBytes, Object().LifeToken(),
              [this](const engine::HttpResponse& response) { ReadNotice(response); });
}

void DialogManager::ReadNotice(const engine::HttpResponse& response) {
    engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine());
    const std::optional<nlohmann::json> answer = AnswerObject(response);
    // An answer that is no usable object returns before anything is stored, so the promotion of an
    // earlier answer stays as it was.
    if (!prefs || !answer) return;
    const std::string link = TextMember(*answer, "link");
    const std::string text = TextMember(*answer, "text");
    const std::string linkpr = TextMember(*answer, "linkpr");
    const std::string imgpr = TextMember(*answer, "imgpr");
    // The notice and the promotion are judged apart: an answer may carry either, both or neither,
    // and a notice needs both its link and its text.
    if (!link.empty() && !text.empty()) {
        SetShown(dialogPBM, kUpdateDialog, true);
        if (textDialogPBM) textDialogPBM->text = text;
        linkUpgradePBM = link;
    }
    // Overwritten before the promotion is checked, so an answer without one also drops the name
    // stored earlier. Moving this below the return would keep the old promotion alive.
    prefs->SetString(FILENAME_IMG_ADS, "");
    if (linkpr.empty() || imgpr.empty()) return;
    const std::string name = ImageCache::FileName(imgpr);
    prefs->SetString(LINK_ADS, linkpr);
    prefs->SetString(FILENAME_IMG_ADS, name);
    // The name comes from the URL alone, so a picture already held is not fetched again; a changed
    // picture needs a new URL to be noticed.
    if (!Cache().Holds(name)) LoadImage(imgpr, name);
}

// The name is in preferences before the picture arrives. If the download or the check fails,
// ReadImage finds no such file in the cache and shows nothing.
void DialogManager::LoadImage(const std::string& url, const std::string& name) {
    auto* http = GetEngine().GetModule<engine::HttpModule>();
    if (!http) return;
    http->Get(url, ImageCache::kMaxPictureBytes, Object().LifeToken(),
              [this, name](const engine::HttpResponse& response) {
                  // Cache() is evaluated while the inner lambda is built, so the background work
                  // has its own copy of the cache, name and body and does not touch this manager.
                  if (!IsSuccess(response)) return;
                  // Only a picture is kept: anything else would be taken for the promotion at every launch.
                  engine::RunAside(GetEngine(), Object().LifeToken(),
                                   [cache = Cache(), name, body = response.body]() -> engine::BackgroundWork::Done {
                                       std::string problem;
                                       // Success returns an empty function, as there is nothing
                                       // left to do; a failure returns one that logs the reason.
                                       if (cache.KeepPicture(name, body, problem)) return {};
                                       return [problem] { engine::LogLine("promotion picture not kept: " + problem); };
                                   });
              });
}

void DialogManager::ReadImage() {
    const engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine());
    const ImageCache cache = Cache();
    if (!prefs || !cache.Exists() || !prefs->HasKey(FILENAME_IMG_ADS)) return;
    const std::string name = prefs->GetString(FILENAME_IMG_ADS);
    // The cache reads only names of its own making, so a stored path or ".." reaches nothing.
    if (!cache.Holds(name)) return;
    // Read and decoded aside: the menu keeps coming, and the promotion shows once its picture is ready.
    engine::RunAside(GetEngine(), Object().LifeToken(), [this, cache, name]() -> engine::BackgroundWork::Done {
        std::string problem;
        // Held through a shared pointer so that copying the returned function copies no pixels,
        // and so that its const call operator can still move the picture out.
        auto picture = std::make_shared<std::optional<engine::DecodedImage>>(cache.Picture(name, problem));
        return [this, picture, problem] {
            if (*picture)
                ShowPicture(std::move(**picture));
            else
                engine::LogLine("promotion picture not shown: " + problem);
        };
    });
}

void DialogManager::ShowPicture(engine::DecodedImage picture) {
    engine::GameObject* holder = Object().Child(0);
    engine::GameObject* widget = holder ? holder->Child(0) : nullptr;
    auto* image = widget ? widget->GetComponent<engine::UiImage>() : nullptr;
    auto* rect = widget ? widget->GetComponent<engine::UiRect>() : nullptr;
    // Any missing link in the object tree ends here, before the dialog opens, so no promotion
    // appears without its picture.
    if (!image || !rect) return;
    const engine::Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    image->sprite = engine::MakeSprite({picture.width, picture.height, std::move(picture.rgba)}, 100.0f, "promotion");

    // Fitted to the field the dialog keeps to (1080 units wide, clear of the banner), in canvas units.
    const auto* holderRect = holder->GetComponent<engine::UiRect>();
    const engine::Vec2 room{engine::UiModule::kReferenceWidth,
                            holderRect ? holderRect->Size().y : engine::UiModule::kReferenceHeight};
    rect->sizeDelta = FitPicture(room, size);
    // Comes last, so the dialog opens with its sprite and size already in place.
    SetShown(dialogAds, kPromotionDialog, true);
}

// R is the room's height and A the picture's, both scaled to a width of 1080. In a 1080 x 1920
// room a 1000 x 500 picture has A = 540 and becomes 1080 x 540; a 500 x 1000 one has A = 2160,
// above R = 1920, and becomes 960 x 1920. Small pictures are enlarged too. Both widths are
// divisors and must not be zero.
engine::Vec2 DialogManager::FitPicture(engine::Vec2 screen, engine::Vec2 picture) {
    const float R = 1080.0f * screen.y / screen.x;
    const float A = 1080.0f / picture.x * picture.y;
    if (A <= R) return {1080.0f, A};
    return {R * picture.x / picture.y, R};
}

void DialogManager::UpdatePBM() {
    MakerServers::OpenLink(linkUpgradePBM);
    // The notice closes even when OpenLink turns the link down.
    SetShown(dialogPBM, kUpdateDialog, false);
}

void DialogManager::CancelPBM() { SetShown(dialogPBM, kUpdateDialog, false); }

void DialogManager::CancelAds() { SetShown(dialogAds, kPromotionDialog, false); }

void DialogManager::OpenUrlAds() {
    const engine::PrefsStore* prefs = engine::PrefsModule::Find(GetEngine());
    if (!prefs || !prefs->HasKey(LINK_ADS)) return;
    MakerServers::OpenLink(prefs->GetString(LINK_ADS));
    SetShown(dialogAds, kPromotionDialog, false);
}

bool DialogManager::AnyDialogShown() const {
    return (dialogAds && dialogAds->ActiveSelf()) || (dialogPBM && dialogPBM->ActiveSelf());
}

void DialogManager::SetShown(engine::GameObject* dialog, const char* name, bool shown) {
    // A dialog already in the wanted state is left alone, so a repeated call adds no second back
    // stack layer and sends no second report to onDialog.
    if (!dialog || dialog->ActiveSelf() == shown) return;
    dialog->SetActive(shown);
    FollowBackStack(dialog, shown);
    if (onDialog) onDialog(name, shown);
}

void DialogManager::FollowBackStack(engine::GameObject* dialog, bool shown) {
    BackStack* back = BackStack::Instance();
    // A reference, so the writes below land in the member that belongs to this dialog; a dialog
    // other than dialogAds counts as the notice.
    int& id = dialog == dialogAds ? backAds : backPBM;
    if (!back) return;
    if (shown) {
        const bool promotion = dialog == dialogAds;
        // The stack may outlive this manager, so the entry holds a reference it checks when
        // called, not a bare pointer. Closing through CancelAds or CancelPBM leads back to
        // SetShown, which reaches the Pop below.
        id = back->Push([self = engine::MakeRef(this), promotion] {
            if (DialogManager* manager = self.Get()) promotion ? manager->CancelAds() : manager->CancelPBM();
        });
    } else {
        back->Pop(id);
        id = 0;
    }
}

}  // namespace game
