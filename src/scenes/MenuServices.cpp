#include "scenes/MenuServices.h"

#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/DialogFrame.h"
#include "services/DialogManager.h"
#include "services/FirebaseManager.h"
#include "services/OtherApp.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using ui::kGold;

const Color kDialogVeil = ui::Veil(0.75f);
/// Above every other root of the menu's canvas.
constexpr int kDialogOrder = 100;
/// The notice panel's parts, canvas units: title band above the text, button band below it, and the text's
/// height while it is short.
constexpr float kNoticeAbove = 190.0f;
constexpr float kNoticeBelow = 270.0f;
constexpr float kNoticeMinText = 300.0f;

DialogManager* Manager() { return DialogManager::Instance(); }

/// A full-screen layer that dims what lies below and keeps pointers from reaching it.
GameObject* DimLayer(engine::Engine& engine, GameObject* parent, const char* name,
                     const GameContent::Sprites& s) {
    GameObject* layer = ui::Fill(engine, parent, name);
    auto* dim = layer->AddComponent<engine::UiImage>();
    dim->sprite = s.uiWhite;
    dim->color = kDialogVeil;
    dim->raycastTarget = true;
    return layer;
}

// Its first child is the picture widget, which the manager fits to the screen.
GameObject* BuildPromotion(engine::Engine& engine, GameObject* root, const GameContent::Sprites& s) {
    GameObject* dialog = DimLayer(engine, root, "DialogAds", s);
    ui::Button(engine, dialog, "Picture", {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, nullptr, [] {
        if (DialogManager* manager = Manager()) manager->OpenUrlAds();
    });
    // The close button keeps to the field's corner, not the window's.
    GameObject* column = ui::Column(engine, dialog, "Column");
    ui::Button(engine, column, kClosePromotionButton, {{1.0f, 1.0f}, {-100.0f, -100.0f}, {140.0f, 140.0f}}, s.uiCircle, [] {
        if (DialogManager* manager = Manager()) manager->CancelAds();
    });
    ui::Text(engine, column, "CloseLabel", {{1.0f, 1.0f}, {-100.0f, -100.0f}, {140.0f, 140.0f}}, "X", 80.0f);
    dialog->SetActive(false);
    return dialog;
}

/// The notice's panel around its server text: the title hangs from the panel's top edge, the buttons stand on
/// its bottom edge, and the frame grows the panel with the text.
GameObject* BuildNotice(engine::Engine& engine, GameObject* root, const GameContent::Sprites& s,
                        DialogManager& manager) {
    GameObject* dialog = DimLayer(engine, root, "DialogPBM", s);
    GameObject* panel = &ui::Image(engine, dialog, "Panel", {{0.5f, 0.5f}, {}, {920.0f, 760.0f}}, s.uiPanel)->Object();
    ui::Text(engine, panel, "Title", {{0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 120.0f}}, "UPDATE", 100.0f, kGold);
    manager.textDialogPBM = ui::Text(engine, panel, "Text", {{0.5f, 0.5f}, {}, {820.0f, kNoticeMinText}}, "", 48.0f);
    manager.textDialogPBM->wrap = true;
    // A long notice keeps its size and is cut where the screen ends, rather than shrunk past reading.
    manager.textDialogPBM->minFontScale = 1.0f;
    ui::Button(engine, panel, "Update", {{0.5f, 0.0f}, {-200.0f, 160.0f}, {360.0f, 150.0f}}, s.uiButtonGreen, [] {
        if (DialogManager* m = Manager()) m->UpdatePBM();
    });
    ui::Text(engine, panel, "UpdateLabel", {{0.5f, 0.0f}, {-200.0f, 160.0f}, {320.0f, 150.0f}}, "UPDATE", 60.0f);
    ui::Button(engine, panel, kCloseNoticeButton, {{0.5f, 0.0f}, {200.0f, 160.0f}, {360.0f, 150.0f}}, s.uiButtonBlue, [] {
        if (DialogManager* m = Manager()) m->CancelPBM();
    });
    ui::Text(engine, panel, "CloseLabel", {{0.5f, 0.0f}, {200.0f, 160.0f}, {320.0f, 150.0f}}, "CLOSE", 60.0f);
    auto* frame = dialog->AddComponent<DialogFrame>();
    frame->panel = panel->GetComponent<engine::UiRect>();
    frame->body = manager.textDialogPBM;
    frame->above = kNoticeAbove;
    frame->below = kNoticeBelow;
    frame->minTextHeight = kNoticeMinText;
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

DialogManager* BuildServerDialogs(engine::Engine& engine, const GameContent::Sprites& sprites) {
    GameObject* root = ui::Field(engine, nullptr, "DialogManager", FieldRect::Part::Window);
    root->GetComponent<engine::UiRect>()->sortingOrder = kDialogOrder;
    root->SetActive(false);
    auto* manager = root->AddComponent<DialogManager>();
    manager->dialogAds = BuildPromotion(engine, root, sprites);
    manager->dialogPBM = BuildNotice(engine, root, sprites, *manager);
    root->SetActive(true);
    return manager;
}

void BuildMenuServices(engine::Engine& engine) {
    engine.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
    engine.CreateObject("OtherApp")->AddComponent<OtherApp>();
}

}  // namespace game
