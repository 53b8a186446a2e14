/*
 * Keeps one banner's slot registered with the ad screen exactly while the banner is loaded, shown
 * and not destroyed. Loading, showing, hiding, moving and destroying change the flags or position
 * and then call Update, which places and adds the slot or removes it. The screen holds the slot by
 * address, so the destructor removes it.
 */
#include "platform/ads/BannerView.h"

#include <utility>

#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"

namespace engine {

BannerView::BannerView(AdsModule& a, std::string unit, AdPosition p) : ads(a), unitId(std::move(unit)), position(p) {
    slot.network = kPrimaryNetworkName;
    slot.place = [this] { Place(); };
}

BannerView::BannerView(AdsModule& a, std::string unit, int w, int h, int x, int y)
    : ads(a), unitId(std::move(unit)), custom(true), widthDp(w), heightDp(h), xDp(x), yDp(y) {
    slot.network = kPrimaryNetworkName;
    slot.place = [this] { Place(); };
}

BannerView::~BannerView() { ads.Screen().Remove(&slot); }

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed) return;
    ads.Fetch(request, ads.Primary().Served(unitId), life, [this](const AdAnswer& answer) {
        // A failed reload leaves the flags and creative alone, so a banner already on screen keeps
        // its earlier ad.
        if (answer.filled) {
            loaded = true;
            slot.creative = answer.creative;
            slot.test = answer.test;
            Update();
        }
        Announce(answer);
    });
}

void BannerView::Show() {
    shown = true;
    Update();
}

void BannerView::Hide() {
    shown = false;
    Update();
}

void BannerView::Destroy() {
    destroyed = true;
    loaded = false;
    // Replacing the token expires the weak copies held by pending loads, so their answers never
    // arrive.
    life = std::make_shared<int>(0);
    Update();
}

void BannerView::SetPosition(int x, int y) {
    if (!custom || (x == xDp && y == yDp)) return;
    xDp = x;
    yDp = y;
    Update();
}

// A 320 x 50 dp bottom banner at 2 pixels per dp on a 1080 x 1920 screen is 640 x 100 pixels at
// (220, 1820).
void BannerView::Place() {
    const float dp = ads.PixelsPerDp();
    const float w = static_cast<float>(widthDp) * dp;
    const float h = static_cast<float>(heightDp) * dp;
    if (custom) {
        slot.rect = {static_cast<float>(xDp) * dp, static_cast<float>(yDp) * dp, w, h};
        return;
    }
    const float screenW = static_cast<float>(ads.ScreenWidth());
    const float y = position == AdPosition::Top ? 0.0f : static_cast<float>(ads.ScreenHeight()) - h;
    slot.rect = {(screenW - w) / 2, y, w, h};
}

void BannerView::Update() {
    if (Visible() && !destroyed) {
        Place();
        ads.Screen().Add(&slot);
    } else {
        ads.Screen().Remove(&slot);
    }
}

}  // namespace engine
