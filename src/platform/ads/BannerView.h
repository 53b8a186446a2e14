#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdViewEvents.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdScreen.h"

namespace engine {

class AdsModule;

/// One banner of the primary network: loads with a request, then shows or hides on demand. Made by
/// MobileAds; destroying it (or Destroy) takes it off the screen and drops its pending answers.
class BannerView : public AdViewEvents {
public:
    /// A standard banner along one edge.
    BannerView(AdsModule& ads, std::string unitId, AdPosition position);
    /// A banner of `widthDp` x `heightDp` with its top left at (`xDp`, `yDp`) from the screen's top left.
    BannerView(AdsModule& ads, std::string unitId, int widthDp, int heightDp, int xDp, int yDp);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Asks for an ad; the answer comes as OnAdLoaded or OnAdFailedToLoad. A loaded banner starts shown.
    void LoadAd(const AdRequest& request);
    /// Shows or hides the loaded banner; before it loads, decides whether it shows once loaded.
    void Show();
    void Hide();
    void Destroy();
    /// Puts the top left of a banner made with a size at (`xDp`, `yDp`) from the screen's top left; a
    /// banner along an edge stays there. Allowed at any time, loaded or not.
    void SetPosition(int xDp, int yDp);

    bool Visible() const { return shown && loaded; }
    /// Where it is (pixels, origin top left) while on screen.
    const FRect& Rect() const { return slot.rect; }

private:
    void Place();
    void Update();

    AdsModule& ads;
    std::string unitId;
    bool custom = false;
    AdPosition position = AdPosition::Top;
    int widthDp = kBannerWidthDp;
    int heightDp = kBannerHeightDp;
    int xDp = 0;
    int yDp = 0;
    bool loaded = false;
    bool shown = true;
    bool destroyed = false;
    BannerSlot slot;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
