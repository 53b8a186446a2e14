#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/system/ImageDecoder.h"
#include "services/ImageCache.h"

namespace engine {
class GameObject;
class UiText;
struct HttpResponse;
}  // namespace engine

namespace game {

/// The menu's two server dialogs. Before its first frame, on the first menu of a launch, it asks the
/// notice server whether to show an update notice (shown as soon as the answer says so) and which
/// promotion the next launch shows; its picture is downloaded into the image cache now and shown then.
/// The promotion already cached is shown at once. Answers that come after the menu has gone are dropped.
/// Escape closes the dialog shown last. The scene's object tree: first child the promotion dialog, whose
/// first child is its picture widget.
class DialogManager : public engine::ComponentOf<DialogManager, Singleton<DialogManager>> {
public:
    static constexpr const char* kUpdateDialog = "update";
    static constexpr const char* kPromotionDialog = "promotion";
    /// Longest notice answer read.
    static constexpr std::size_t kMaxNoticeBytes = 64u << 10;

    engine::GameObject* dialogAds = nullptr;
    engine::GameObject* dialogPBM = nullptr;
    engine::UiText* textDialogPBM = nullptr;
    /// The update link of the notice last received.
    std::string linkUpgradePBM;
    /// The cache folder under the app's data folder.
    std::string folder = "/Images";
    /// Storage keys of the cached promotion's file name and of its link.
    std::string FILENAME_IMG_ADS = "FILENAME_IMG_ADS_101";
    std::string LINK_ADS = "LINK_ADS_101";

    /// For tools: told each time one of the dialogs shows (true) or hides (false).
    static inline std::function<void(const std::string& name, bool shown)> onDialog;

    /// Sends the notice request when the date gate is open and shows the cached promotion; does nothing
    /// once a game has been played in this launch.
    void CallAfterSecond();
    /// Asks the notice server; its answer may show the notice and sets the next launch's promotion.
    void requestCheckShow();
    /// Downloads the promotion's picture into the cache under `name`.
    void LoadImage(const std::string& url, const std::string& name);
    /// Shows the cached promotion, fitted to the screen, when its picture is in the cache.
    void ReadImage();

    /// Buttons: open the update link and close the notice; close the notice; close the promotion;
    /// open the promotion's link and close it.
    void UpdatePBM();
    void CancelPBM();
    void CancelAds();
    void OpenUrlAds();

    /// The promotion picture's size on a user-interface layer 1080 units wide: the whole picture,
    /// proportions kept, as large as fits the screen (both sizes in pixels).
    static engine::Vec2 FitPicture(engine::Vec2 screen, engine::Vec2 picture);

    /// True while the notice or the promotion shows.
    bool AnyDialogShown() const;

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    ImageCache Cache() const;
    void ReadNotice(const engine::HttpResponse& response);
    /// Puts `picture` into the promotion's picture widget, fitted to the screen, and shows the dialog.
    void ShowPicture(engine::DecodedImage picture);
    void SetShown(engine::GameObject* dialog, const char* name, bool shown);
    /// Keeps Escape's way back in step: a shown dialog is the layer it closes first.
    void FollowBackStack(engine::GameObject* dialog, bool shown);

    /// BackStack ids of the shown dialogs; 0 while hidden.
    int backAds = 0;
    int backPBM = 0;
};

}  // namespace game
