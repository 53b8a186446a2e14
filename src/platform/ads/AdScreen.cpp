/*
 * Keeps one full-screen ad and a list of banners, draws them, and takes the pointer input that
 * falls on them. Show stores the ad and may stop the time scale, Tick runs the ad's clock, and
 * Pointer or Back lead to Close once the close button is due. Close clears the ad before it tells
 * the ad's handler. The layout is computed again when the screen size changes, while fitted text
 * sizes and banner faces are cached during drawing. Draw paints banners first and the full-screen
 * ad over them; Parts reports where that ad's pieces lie, using the same layout and text fitting.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdCreative.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kBadge{0.98f, 0.78f, 0.1f, 1.0f};
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
/// Seconds of one sweep of a video's moving picture.
constexpr float kVideoSweepSeconds = 2.4f;
/// The countdown's outline, pixels.
constexpr float kCountdownOutline = 2.0f;

/// A full-screen ad's ground: its creative's, or a placeholder's.
Color Ground(const AdCreative* creative) { return creative ? creative->background : Color{0.1f, 0.1f, 0.12f, 1.0f}; }

/// The light band behind a full-screen ad's picture: white at this opacity over the ground.
constexpr float kBandLight = 0.06f;

/// The band's colour over `ground`: on an opaque ground, with `solid`, the one colour the blend gives, which
/// fills at a small share of a blend's cost.
Color Band(Color ground, bool solid) {
    if (!solid || ground.a < 1.0f) return {1.0f, 1.0f, 1.0f, kBandLight};
    // White at opacity 0.06 over a channel c gives c + (1 - c) * 0.06, so 0.1 becomes 0.154. A
    // ground that is not opaque cannot be worked out this way, since what lies behind it shows
    // through.
    auto lit = [](float channel) { return channel + (1.0f - channel) * kBandLight; };
    return {lit(ground.r), lit(ground.g), lit(ground.b), 1.0f};
}

bool Inside(const FRect& r, Vec2 p) { return r.Contains(p); }

// The fraction is dropped and 8 is the floor: 13.9 gives 13, and 5 gives 8.
int PixelSize(float px) { return std::max(8, static_cast<int>(px)); }


void DrawPicture(Renderer& renderer, const AdCreative* creative, float cx, float cy, float side) {
    const Texture* picture = creative ? creative->picture.Get() : nullptr;
    if (picture && !picture->Empty()) {
        // The longer edge takes the full side and the other shrinks with the aspect: a 200 x 100
        // picture with side 50 is drawn 50 x 25.
        const float aspect = static_cast<float>(picture->Width()) / picture->Height();
        const float w = aspect >= 1.0f ? side : side * aspect;
        const float h = aspect >= 1.0f ? side / aspect : side;
        renderer.DrawTexture(*picture, cx, cy, w, h, 0.0f, kWhite);
    } else {
        renderer.FillRect(cx - side / 2, cy - side / 2, side, side, {1.0f, 1.0f, 1.0f, 0.15f});
    }
}

/// The small "Ad" mark every ad carries, its top left at (x, y).
void DrawBadge(Renderer& renderer, float x, float y, float h) {
    renderer.FillRect(x, y, h * 1.5f, h, kBadge);
    renderer.DrawText("Ad", x + h * 0.75f, y + h / 2, PixelSize(h * 0.75f), kInk, TextAlign::Center);
}

}  // namespace

// Measures the text once at the wanted size and scales down by the overshoot: size 40 measuring
// 500 pixels in a width of 250 gives 20. The floor in PixelSize still holds, so a very long line
// can stay wider than asked. The result is cached under the text, the size and the whole-pixel
// width, which spares measuring on later frames.
int AdScreen::Fitted(Renderer& renderer, const std::string& text, float px, float width) const {
    std::string key = text;
    key += '|' + std::to_string(PixelSize(px)) + '|' + std::to_string(static_cast<int>(width));
    if (const auto it = fittedSizes.find(key); it != fittedSizes.end()) return it->second;
    int size = PixelSize(px);
    const float measured = renderer.MeasureText(text, size).x;
    if (measured > width && measured > 0.0f) size = PixelSize(static_cast<float>(size) * width / measured);
    return fittedSizes[key] = size;
}

int AdScreen::Fitted(Renderer& renderer, const std::string& text, const FullScreenLayout::Line& line) const {
    return Fitted(renderer, text, line.size, line.width);
}

std::string AdScreen::NetworkLine() const { return current->network + (current->test ? "  Test ad" : ""); }

void AdScreen::DrawButton(Renderer& renderer, const FRect& r, const std::string& text, Color fill) const {
    renderer.FillRect(r.x, r.y, r.w, r.h, fill);
    renderer.DrawText(text, r.x + r.w / 2, r.y + r.h / 2, Fitted(renderer, text, r.h * 0.5f, r.w * 0.9f), kInk,
                      TextAlign::Center);
}

AdScreen::AdScreen(Time& t) : time(t), layout(FullScreenLayout::For(width, height)) {}

void AdScreen::SetScreenSize(int w, int h) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    layout = FullScreenLayout::For(w, h);
    // A banner's owner computes its rectangle, so each slot is asked to place itself again, and
    // only after the new size is stored.
    for (const BannerSlot* slot : banners)
        if (slot->place) slot->place();
}

bool AdScreen::Show(FullScreenAd ad) {
    // Refusing a second ad also protects heldTimeScale: a second pausing ad would store the 0 set
    // by the first, and time would stay stopped after closing.
    if (current) return false;
    current = std::move(ad);
    elapsed = 0.0f;
    completed = false;
    // A press left over from the previous ad must not count towards closing this one.
    closePointer.reset();
    if (current->pauseGame) {
        heldTimeScale = time.timeScale;
        time.timeScale = 0.0f;
    }
    return true;
}

std::optional<FRect> AdScreen::CloseButton() const {
    // The wait runs on the ad's own clock: with closeAfterSeconds at 3, there is no button at 2.9
    // and there is one from 3.0 on.
    if (!current || elapsed < current->closeAfterSeconds) return std::nullopt;
    return layout.close;
}

void AdScreen::Add(const BannerSlot* slot) {
    if (std::find(banners.begin(), banners.end(), slot) == banners.end()) banners.push_back(slot);
}

void AdScreen::Remove(const BannerSlot* slot) {
    std::erase(banners, slot);
    // Faces are keyed by the slot's address, so the entry has to go with the slot; a later slot at
    // the same address would otherwise find the old face.
    faces.erase(slot);
}

void AdScreen::Tick(float unscaledSeconds) {
    if (!current) return;
    elapsed += unscaledSeconds;
    // The flag is set before the handler runs and limits it to one call per ad, as elapsed stays
    // past the end on later ticks. An ad with videoSeconds at 0 never completes. Completing does
    // not close the ad.
    if (current->videoSeconds > 0.0f && !completed && elapsed >= current->videoSeconds) {
        completed = true;
        if (current->onCompleted) current->onCompleted();
    }
}

bool AdScreen::Pointer(int id, int phase, Vec2 px) {
    if (!current) {
        // With no full-screen ad, only a press that begins on a banner is taken; moves and
        // releases are passed on, even over a banner. A full-screen ad takes every pointer event.
        if (static_cast<TouchPhase>(phase) != TouchPhase::Began) return false;
        return Covers(px);
    }
    const auto close = CloseButton();
    switch (static_cast<TouchPhase>(phase)) {
        case TouchPhase::Began:
            if (close && Inside(*close, px)) closePointer = id;
            break;
        case TouchPhase::Ended:
            // Closing needs the press and the release of the same pointer inside the button. A
            // release elsewhere forgets the press, and so does a cancelled touch.
            if (closePointer == id && close && Inside(*close, px)) Close();
            else if (closePointer == id) closePointer.reset();
            break;
        case TouchPhase::Canceled:
            if (closePointer == id) closePointer.reset();
            break;
        default: break;
    }
    return true;
}

bool AdScreen::Back() {
    // The button is absent both without an ad and before its time, so this one test also
    // guarantees that Close has an ad to work on.
    if (!CloseButton()) return false;
    Close();
    return true;
}

bool AdScreen::Covers(Vec2 px) const {
    if (current) return true;
    return std::any_of(banners.begin(), banners.end(), [px](const BannerSlot* b) { return Inside(b->rect, px); });
}

const std::vector<FRect>& AdScreen::BannerRects() const {
    // The list is a member refilled on each call, so a reference from an earlier call shows the
    // new contents.
    bannerRects.clear();
    for (const BannerSlot* slot : banners) bannerRects.push_back(slot->rect);
    return bannerRects;
}

void AdScreen::Close() {
    // The ad is moved out and cleared first, so the handler may call Show for another ad. The time
    // scale comes back before the handler too; otherwise that next ad would hold 0 as the scale to
    // restore.
    FullScreenAd closing = std::move(*current);
    current.reset();
    if (closing.pauseGame) time.timeScale = heldTimeScale;
    if (closing.onClosed) closing.onClosed(completed);
}

// Under an opaque ground no banner can be seen, which lets Draw skip them all.
bool AdScreen::HidesScreen() const { return current && Ground(current->creative).a >= 1.0f; }

void AdScreen::Draw(Renderer& renderer) const {
    if (!HidesScreen())
        for (const BannerSlot* slot : banners) DrawBanner(renderer, *slot);
    if (current) DrawFullScreen(renderer);
}

namespace {

/// Where a banner's parts go, in pixels from its top left.
struct BannerLayout {
    float pad;
    FRect action;
    float badge;
    float textX;
    float textWidth;
};

// Everything follows from the banner's height, and the text gets the width left over. For 320 x
// 50: pad 5, action button 95 x 25 at x 220, badge 11 high, text from x 60 and 155 wide.
BannerLayout LayOut(const FRect& r) {
    BannerLayout l;
    l.pad = r.h * 0.1f;
    l.action = {r.w - r.h * 1.9f - l.pad, r.h * 0.25f, r.h * 1.9f, r.h * 0.5f};
    l.badge = r.h * 0.22f;
    l.textX = r.h + l.pad * 2;
    l.textWidth = l.action.x - l.pad - l.textX;
    return l;
}

Color32 ToBytes(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

const Texture& AdScreen::BannerFace(const BannerSlot& slot) const {
    Face& face = faces[&slot];
    const FRect& r = slot.rect;
    // Only the width and height are compared, so a banner that merely moves keeps its texture; a
    // new size has it painted again.
    if (face.picture && face.rect.w == r.w && face.rect.h == r.h) return *face.picture;
    const AdCreative* c = slot.creative;
    const BannerLayout l = LayOut(r);
    const Color ground = c ? c->background : Color{0.2f, 0.2f, 0.25f, 1.0f};
    PixelImage image = PixelImage::Create(static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h)),
                                          ToBytes({ground.r, ground.g, ground.b, 1.0f}));
    PixelPainter painter(image);
    // The painter takes a rectangle as left, top, right and bottom edges, unlike FRect, which
    // holds a position and a size. That is why the action button below adds its width and height
    // to its corner.
    painter.FillRoundRect({0.0f, 0.0f, r.w, std::max(1.0f, r.h * 0.03f)}, 0.0f, Color{1.0f, 1.0f, 1.0f, 0.35f});
    painter.FillRoundRect({0.0f, 0.0f, l.badge * 1.5f, l.badge}, 0.0f, kBadge);
    if (c)
        painter.FillRoundRect({l.action.x, l.action.y, l.action.x + l.action.w, l.action.y + l.action.h}, l.action.h * 0.15f,
                              c->accent);
    face = {r, Texture::Create(std::move(image))};
    return *face.picture;
}

void AdScreen::DrawBanner(Renderer& renderer, const BannerSlot& slot) const {
    const FRect& r = slot.rect;
    const AdCreative* c = slot.creative;
    const BannerLayout l = LayOut(r);
    renderer.DrawTexture(BannerFace(slot), r.x, r.y, r.w, r.h, 0.0f, kWhite, {0.0f, 0.0f});
    // DrawPicture wants the centre. At a height of 50 the centre is 25 pixels from the left and
    // the side is 40, so the picture spans 5 to 45 and leaves the pad on each edge.
    DrawPicture(renderer, c, r.x + l.pad + r.h * 0.4f, r.y + r.h / 2, r.h * 0.8f);
    renderer.DrawText("Ad", r.x + l.badge * 0.75f, r.y + l.badge / 2, PixelSize(l.badge * 0.75f), kInk, TextAlign::Center);
    if (!c) return;
    const float x = r.x + l.textX;
    renderer.DrawText(c->headline, x, r.y + r.h * 0.36f, Fitted(renderer, c->headline, r.h * 0.28f, l.textWidth), kWhite);
    // Both branches end in a temporary string, and binding it to this reference keeps it alive
    // until the function returns.
    const std::string& caption = slot.test ? std::string("Test ad") : c->caption;
    renderer.DrawText(caption, x, r.y + r.h * 0.7f, Fitted(renderer, caption, r.h * 0.2f, l.textWidth),
                      {1.0f, 1.0f, 1.0f, 0.75f});
    const FRect action{r.x + l.action.x, r.y + l.action.y, l.action.w, l.action.h};
    renderer.DrawText(c->action, action.x + action.w / 2, action.y + action.h / 2,
                      Fitted(renderer, c->action, action.h * 0.5f, action.w * 0.9f), kInk, TextAlign::Center);
}

namespace {

/// Where a line of text drawn at `size` lies: its measured extent around its anchor, its outline included.
FRect LineRect(Renderer& renderer, const std::string& text, const FullScreenLayout::Line& line, int size, TextAlign align,
               float outline) {
    // The outline widens the extent on both sides: 100 x 20 with an outline of 2 becomes 104 x 24.
    // A left-aligned line therefore starts 2 pixels before its anchor, and the anchor's y is the
    // line's middle in either alignment.
    const Vec2 extent = renderer.MeasureText(text, size) + Vec2{outline * 2, outline * 2};
    const float x = align == TextAlign::Center ? line.at.x - extent.x / 2 : line.at.x - outline;
    return {x, line.at.y - extent.y / 2, extent.x, extent.y};
}

}  // namespace

std::string AdScreen::CountdownLine() const {
    const FullScreenAd& ad = *current;
    const float left = std::max(0.0f, ad.videoSeconds - elapsed);
    // Rounding up keeps the count from reaching 0 while time is left: 14.2 seconds read as 15, and
    // 0.3 as 1.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    return completed ? (ad.rewarded ? "Reward earned" : "Video ended")
                     : (ad.rewarded ? "Reward in " + seconds + " s" : seconds + " s");
}

std::optional<FullScreenParts> AdScreen::Parts(Renderer& renderer) const {
    if (!current) return std::nullopt;
    const AdCreative* c = current->creative;
    const FullScreenLayout& l = layout;
    FullScreenParts parts;
    const float side = l.pictureSide;
    // The rectangle covers the whole path of the sliding picture, not its place at this moment: a
    // side of 400 with a sweep of 50 gives a width of 500. A still ad reports the same width.
    parts.picture = {l.picture.x - side / 2 - l.sweep, l.picture.y - side / 2, side + l.sweep * 2, side};
    parts.badge = l.badge;
    const std::string name = NetworkLine();
    parts.network = LineRect(renderer, name, l.network, Fitted(renderer, name, l.network), TextAlign::Left, 0.0f);
    if (c) {
        parts.headline = LineRect(renderer, c->headline, l.headline, Fitted(renderer, c->headline, l.headline),
                                  TextAlign::Center, l.headlineOutline);
        parts.caption =
            LineRect(renderer, c->caption, l.caption, Fitted(renderer, c->caption, l.caption), TextAlign::Center, 0.0f);
        parts.action = l.action;
    }
    if (current->videoSeconds > 0.0f) {
        const std::string line = CountdownLine();
        parts.countdown = LineRect(renderer, line, l.countdown, Fitted(renderer, line, l.countdown), TextAlign::Center,
                                   kCountdownOutline);
        parts.progress = l.progress;
    }
    parts.close = CloseButton();
    return parts;
}

void AdScreen::DrawFullScreen(Renderer& renderer) const {
    const FullScreenAd& ad = *current;
    const AdCreative* c = ad.creative;
    const FullScreenLayout& l = layout;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Color ground = Ground(c);
    const Color band = Band(ground, renderer.quickCopies);
    if (band.a >= 1.0f) {
        // An opaque band: the ground is filled only above and below it, so no pixel is written twice.
        renderer.FillRect(0, 0, w, l.bandTop, ground);
        renderer.FillRect(0, l.bandTop + l.bandHeight, w, h - l.bandTop - l.bandHeight, ground);
    } else {
        renderer.FillRect(0, 0, w, h, ground);
    }
    renderer.FillRect(0, l.bandTop, w, l.bandHeight, band);

    // A video slides its picture to and fro, unturned: a picture kept at one size is copied, never rescaled.
    const bool video = ad.videoSeconds > 0.0f;
    // One full sine turn takes 2.4 seconds: at 0.6 the phase is 1 and the picture is a full sweep
    // to the right, at 1.8 it is as far to the left.
    const float phase = video ? std::sin(elapsed / kVideoSweepSeconds * 6.2831853f) : 0.0f;
    DrawPicture(renderer, c, l.picture.x + phase * l.sweep, l.picture.y, l.pictureSide);
    if (c) {
        renderer.DrawText(c->headline, l.headline.at.x, l.headline.at.y, Fitted(renderer, c->headline, l.headline),
                          kWhite, TextAlign::Center, l.headlineOutline, kInk);
        renderer.DrawText(c->caption, l.caption.at.x, l.caption.at.y, Fitted(renderer, c->caption, l.caption),
                          {1.0f, 1.0f, 1.0f, 0.8f}, TextAlign::Center);
        DrawButton(renderer, l.action, c->action, c->accent);
    }
    DrawBadge(renderer, l.badge.x, l.badge.y, l.badge.h);
    const std::string name = NetworkLine();
    renderer.DrawText(name, l.network.at.x, l.network.at.y, Fitted(renderer, name, l.network), {1.0f, 1.0f, 1.0f, 0.7f});

    if (video) {
        const std::string line = CountdownLine();
        renderer.DrawText(line, l.countdown.at.x, l.countdown.at.y, Fitted(renderer, line, l.countdown), kWhite,
                          TextAlign::Center, kCountdownOutline, kInk);
        // Six seconds into a 15-second video the share is 0.4. The clamp keeps the bar full, not
        // longer, while a finished video waits to be closed.
        const float share = std::clamp(elapsed / ad.videoSeconds, 0.0f, 1.0f);
        const FRect& bar = l.progress;
        renderer.FillRect(bar.x, bar.y, bar.w, bar.h, kShade);
        renderer.FillRect(bar.x, bar.y, bar.w * share, bar.h, kBadge);
    }
    if (const auto close = CloseButton()) {
        renderer.FillRect(close->x, close->y, close->w, close->h, kShade);
        renderer.DrawText("X", close->x + close->w / 2, close->y + close->h / 2, PixelSize(close->h * 0.6f), kWhite,
                          TextAlign::Center);
    }
}

}  // namespace engine
