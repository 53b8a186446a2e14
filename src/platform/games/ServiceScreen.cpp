#include "platform/games/ServiceScreen.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace engine {

namespace {

/// Above any of the game's own interface.
constexpr int kScreenOrder = 1000;
/// The page behind the panel and the panel itself; both opaque, so nothing of the game shows through.
const Color kPage{0.05f, 0.06f, 0.12f, 1.0f};
const Color kPanel{0.10f, 0.12f, 0.22f, 1.0f};
const Color kHeading{0.62f, 0.68f, 0.82f, 1.0f};
const Color kHighlight{1.0f, 0.80f, 0.25f, 1.0f};
const Color kHighlightBand{kHighlight.r, kHighlight.g, kHighlight.b, 0.25f};
const Color kRowText{0.92f, 0.94f, 1.0f, 1.0f};
const Color kCloseButton{0.25f, 0.55f, 0.95f, 1.0f};
const Color kCloseText{1.0f, 1.0f, 1.0f, 1.0f};

/// Where the screen's parts sit, in canvas units from the panel's centre unless said otherwise.
struct Layout {
    Vec2 panel{940.0f, 1500.0f};
    /// From the panel's top: the title's centre, the headings' and the first row's.
    float titleDown = 110.0f;
    float headingsDown = 205.0f;
    float firstRowDown = 300.0f;
    float rowHeight = 96.0f;
    /// A label is this much narrower than the panel and this many times its text size tall.
    float labelInset = 120.0f;
    float lineHeight = 1.3f;
    /// The highlighted row's band: narrower than the panel and lower than a row by these.
    float bandInset = 60.0f;
    float bandGap = 8.0f;
    /// Each of a row's three columns: its text's rectangle (left edge and width) and how the text sits in it.
    /// The rectangles leave a gap between them, so a rank, the widest score and a date never run together
    /// (a text too wide for its rectangle shrinks inside it).
    float columnLeft[3] = {-410.0f, -190.0f, 90.0f};
    float columnWidth[3] = {190.0f, 250.0f, 320.0f};
    TextAlign columnAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    float titleFont = 90.0f;
    float rowFont = 54.0f;
    float emptyFont = 60.0f;
    /// The close button's centre above the panel's bottom edge, its size and its word.
    float closeUp = 120.0f;
    Vec2 close{440.0f, 140.0f};
    float closeFont = 64.0f;
};

constexpr Layout kLayout{};
/// Seconds after the screen opens in which a press on CLOSE does nothing: the screen comes up under the
/// finger that asked for it, and the second tap of a double tap must not close it at once.
constexpr float kCloseGuardSeconds = 0.3f;

UiRect* Place(Engine& engine, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    auto* rect = engine.CreateObject(name, parent)->AddComponent<UiRect>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
}

UiText* Label(Engine& engine, GameObject* parent, const std::string& text, Vec2 at, float size, Color color,
              TextAlign align = TextAlign::Center) {
    const Vec2 box{kLayout.panel.x - kLayout.labelInset, size * kLayout.lineHeight};
    UiRect* rect = Place(engine, parent, "Label", at, box);
    auto* label = rect->Object().AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = align;
    return label;
}

void Row(Engine& engine, GameObject* panel, const std::vector<std::string>& cells, float y, bool highlighted,
         Color text = kRowText) {
    if (highlighted) {
        UiRect* band = Place(engine, panel, "Highlight", {0.0f, y},
                             {kLayout.panel.x - kLayout.bandInset, kLayout.rowHeight - kLayout.bandGap});
        band->Object().AddComponent<UiImage>()->color = kHighlightBand;
    }
    for (std::size_t c = 0; c < cells.size() && c < 3; ++c) {
        UiText* cell = Label(engine, panel, cells[c], {0.0f, y}, kLayout.rowFont, highlighted ? kHighlight : text,
                             kLayout.columnAlign[c]);
        auto* rect = cell->Object().GetComponent<UiRect>();
        rect->sizeDelta.x = kLayout.columnWidth[c];
        rect->anchoredPosition.x = kLayout.columnLeft[c] + kLayout.columnWidth[c] * 0.5f;
    }
}

}  // namespace

GameObject* BuildServiceScreen(Engine& engine, const std::string& title, const std::vector<std::string>& headings,
                               const std::vector<std::vector<std::string>>& rows, int highlight,
                               std::function<void()> onClose) {
    GameObject* root = engine.CreateObject("GamesServiceScreen");
    auto* rootRect = root->AddComponent<UiRect>();
    rootRect->Stretch();
    rootRect->sortingOrder = kScreenOrder;
    // A page of its own over the whole window, as the service's screens are: it takes every pointer, so
    // nothing under it is pressed, and hides the game whole rather than cutting its labels.
    root->AddComponent<UiImage>()->color = kPage;

    GameObject* panel = &Place(engine, root, "Panel", {}, kLayout.panel)->Object();
    panel->AddComponent<UiImage>()->color = kPanel;
    const float top = kLayout.panel.y * 0.5f;
    Label(engine, panel, title, {0.0f, top - kLayout.titleDown}, kLayout.titleFont, kHighlight);
    if (rows.empty()) Label(engine, panel, "NO SCORES YET", {0.0f, 0.0f}, kLayout.emptyFont, kRowText);
    else Row(engine, panel, headings, top - kLayout.headingsDown, false, kHeading);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Row(engine, panel, rows[i], top - kLayout.firstRowDown - kLayout.rowHeight * static_cast<float>(i),
            static_cast<int>(i) == highlight);

    UiRect* close = Place(engine, panel, "GamesServiceClose", {0.0f, -top + kLayout.closeUp}, kLayout.close);
    close->Object().AddComponent<UiImage>()->color = kCloseButton;
    auto* button = close->Object().AddComponent<UiButton>();
    button->onClick = std::move(onClose);
    button->appearGuardSeconds = kCloseGuardSeconds;
    Label(engine, &close->Object(), "CLOSE", {}, kLayout.closeFont, kCloseText);
    return root;
}

}  // namespace engine
