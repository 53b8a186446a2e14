#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/FullScreenLayout.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

struct AdCreative;
class Texture;
struct Time;

/// A banner on screen: where it is (pixels, origin top left) and what it shows.
struct BannerSlot {
    FRect rect;
    const AdCreative* creative = nullptr;
    std::string network;
    bool test = false;
    /// Sets `rect` afresh for the screen's size; called when the screen changes size.
    std::function<void()> place;
};

/// Where a full-screen ad's parts are drawn (pixels, origin top left); a text by its measured extent, the
/// picture by the whole stretch it slides over. A part the ad does not show is left empty.
struct FullScreenParts {
    FRect picture;
    FRect badge;
    FRect network;
    FRect headline;
    FRect caption;
    FRect action;
    FRect countdown;
    FRect progress;
    std::optional<FRect> close;
};

/// Where ads appear over the game: at most one full-screen ad, which takes every pointer and holds the
/// game's time, and any number of banners, drawn above the interface. Game thread only.
class AdScreen {
public:
    explicit AdScreen(Time& time);

    /// Puts `ad` on screen; false (and nothing shown) while another full-screen ad shows.
    bool Show(FullScreenAd ad);
    bool Showing() const { return current.has_value(); }
    /// The full-screen ad on screen, or nullptr.
    const FullScreenAd* Current() const { return current ? &*current : nullptr; }
    /// True once the current video has played to its end.
    bool Completed() const { return completed; }
    /// Seconds the current full-screen ad has shown; 0 when none.
    float ShownSeconds() const { return current ? elapsed : 0.0f; }
    /// The close button of the full-screen ad (pixels, origin top left) while it can be pressed.
    std::optional<FRect> CloseButton() const;
    /// Where the full-screen ad on screen draws its parts, its texts measured with `renderer`; none when no
    /// full-screen ad shows.
    std::optional<FullScreenParts> Parts(Renderer& renderer) const;

    /// Banners register while visible; the slot must stay valid until removed.
    void Add(const BannerSlot* slot);
    void Remove(const BannerSlot* slot);

    /// Advances the full-screen ad by `unscaledSeconds`; its completion is reported from here.
    void Tick(float unscaledSeconds);
    /// A pointer event (phase as TouchPhase) in pixels, origin top left. True when an ad took it: every
    /// event while a full-screen ad shows, and presses on a banner.
    bool Pointer(int id, int phase, Vec2 px);
    /// The device's back key: closes the full-screen ad when its close button shows. True when it closed one.
    bool Back();
    /// True when `px` lies on an ad.
    bool Covers(Vec2 px) const;
    /// Where the banners on screen are (pixels, origin top left), in the order they were added; the list
    /// holds until the next call.
    const std::vector<FRect>& BannerRects() const;

    /// True when a full-screen ad shows whose ground is opaque: nothing under it can be seen.
    bool HidesScreen() const;
    /// Draws the banners, then the full-screen ad, over `renderer`'s frame; the banners not under an ad
    /// that hides the screen.
    void Draw(Renderer& renderer) const;
    /// Screen size in pixels, for the full-screen layout.
    void SetScreenSize(int width, int height);

private:
    void Close();
    void DrawFullScreen(Renderer& renderer) const;
    void DrawBanner(Renderer& renderer, const BannerSlot& slot) const;
    void DrawButton(Renderer& renderer, const FRect& r, const std::string& text, Color fill) const;
    const Texture& BannerFace(const BannerSlot& slot) const;
    /// The largest text size up to `px` at which `text` fits in `width` pixels; measured once.
    int Fitted(Renderer& renderer, const std::string& text, float px, float width) const;
    int Fitted(Renderer& renderer, const std::string& text, const FullScreenLayout::Line& line) const;
    /// The network's name in small print, and the video's countdown, of the full-screen ad on screen.
    std::string NetworkLine() const;
    std::string CountdownLine() const;

    Time& time;
    int width = 1080;
    int height = 1920;
    FullScreenLayout layout;
    std::optional<FullScreenAd> current;
    float elapsed = 0.0f;
    bool completed = false;
    float heldTimeScale = 1.0f;
    std::optional<int> closePointer;
    std::vector<const BannerSlot*> banners;
    mutable std::vector<FRect> bannerRects;
    mutable std::unordered_map<std::string, int> fittedSizes;
    /// Each banner's still parts (ground, edge, badge, button) as one picture of its size, drawn once.
    struct Face {
        FRect rect;
        std::shared_ptr<Texture> picture;
    };
    mutable std::unordered_map<const BannerSlot*, Face> faces;
};

}  // namespace engine
