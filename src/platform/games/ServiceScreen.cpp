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
constexpr float kRowHeight = 96.0f;
constexpr float kPanelWidth = 940.0f;
constexpr float kPanelHeight = 1500.0f;
/// The page behind the panel and the panel itself; both opaque, so nothing of the game shows through.
const Color kPage{0.05f, 0.06f, 0.12f, 1.0f};
const Color kPanel{0.10f, 0.12f, 0.22f, 1.0f};
const Color kHeading{0.62f, 0.68f, 0.82f, 1.0f};
/// From the panel's top: the title's centre, the headings' and the first row's.
constexpr float kTitleDown = 110.0f;
constexpr float kHeadingsDown = 205.0f;
constexpr float kFirstRowDown = 300.0f;
const Color kHighlight{1.0f, 0.80f, 0.25f, 1.0f};
const Color kRowText{0.92f, 0.94f, 1.0f, 1.0f};
/// Where each of a row's three columns sits from the panel's centre, and how it is aligned.
constexpr float kColumnX[3] = {-380.0f, -120.0f, 400.0f};
constexpr TextAlign kColumnAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};

UiRect* Place(Engine& engine, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    auto* rect = engine.CreateObject(name, parent)->AddComponent<UiRect>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
}

UiText* Label(Engine& engine, GameObject* parent, const std::string& text, Vec2 at, float size, Color color,
              TextAlign align = TextAlign::Center) {
    UiRect* rect = Place(engine, parent, "Label", at, {kPanelWidth - 120.0f, size * 1.3f});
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
        UiRect* band = Place(engine, panel, "Highlight", {0.0f, y}, {kPanelWidth - 60.0f, kRowHeight - 8.0f});
        band->Object().AddComponent<UiImage>()->color = {kHighlight.r, kHighlight.g, kHighlight.b, 0.25f};
    }
    for (std::size_t c = 0; c < cells.size() && c < 3; ++c) {
        UiText* cell = Label(engine, panel, cells[c], {0.0f, y}, 54.0f, highlighted ? kHighlight : text,
                             kColumnAlign[c]);
        // Each column's text is placed by its own rectangle's edge.
        auto* rect = cell->Object().GetComponent<UiRect>();
        rect->sizeDelta.x = 320.0f;
        rect->anchoredPosition.x = kColumnX[c] + (c == 0 ? 160.0f : c == 2 ? -160.0f : 0.0f);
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

    GameObject* panel = &Place(engine, root, "Panel", {}, {kPanelWidth, kPanelHeight})->Object();
    panel->AddComponent<UiImage>()->color = kPanel;
    const float top = kPanelHeight * 0.5f;
    Label(engine, panel, title, {0.0f, top - kTitleDown}, 90.0f, kHighlight);
    if (rows.empty()) Label(engine, panel, "NO SCORES YET", {0.0f, 0.0f}, 60.0f, kRowText);
    else Row(engine, panel, headings, top - kHeadingsDown, false, kHeading);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Row(engine, panel, rows[i], top - kFirstRowDown - kRowHeight * static_cast<float>(i),
            static_cast<int>(i) == highlight);

    UiRect* close = Place(engine, panel, "GamesServiceClose", {0.0f, -top + 120.0f}, {440.0f, 140.0f});
    close->Object().AddComponent<UiImage>()->color = {0.25f, 0.55f, 0.95f, 1.0f};
    close->Object().AddComponent<UiButton>()->onClick = std::move(onClose);
    Label(engine, &close->Object(), "CLOSE", {}, 64.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    return root;
}

}  // namespace engine
