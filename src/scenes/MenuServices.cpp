#include "scenes/MenuServices.h"

#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "scenes/MenuLayout.h"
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
    const MenuLayout::Promotion& at = kMenuLayout.promotion;
    GameObject* dialog = DimLayer(engine, root, "DialogAds", s);
    ui::Button(engine, dialog, "Picture", at.picture, nullptr, [] {
        if (DialogManager* manager = Manager()) manager->OpenUrlAds();
    });
    // The close button keeps to the field's corner, not the window's.
    GameObject* column = ui::Column(engine, dialog, "Column");
    ui::Button(engine, column, kClosePromotionButton, at.close, s.uiCircle, [] {
        if (DialogManager* manager = Manager()) manager->CancelAds();
    });
    ui::Text(engine, column, "CloseLabel", at.close, "X", at.closeFont);
    dialog->SetActive(false);
    return dialog;
}

/// UPDATE and CLOSE on the notice's panel.
void BuildNoticeButtons(engine::Engine& engine, GameObject* panel, const GameContent::Sprites& s) {
    const MenuLayout::UpdateNotice& at = kMenuLayout.updateNotice;
    ui::Button(engine, panel, "Update", at.update, s.uiButtonGreen, [] {
        if (DialogManager* m = Manager()) m->UpdatePBM();
    });
    ui::Text(engine, panel, "UpdateLabel", {at.update.anchor, at.update.position, at.buttonLabel}, "UPDATE",
             at.buttonFont);
    ui::Button(engine, panel, kCloseNoticeButton, at.close, s.uiButtonBlue, [] {
        if (DialogManager* m = Manager()) m->CancelPBM();
    });
    ui::Text(engine, panel, "CloseLabel", {at.close.anchor, at.close.position, at.buttonLabel}, "CLOSE", at.buttonFont);
}

/// The notice's panel around its server text; the frame grows the panel with the text.
GameObject* BuildNotice(engine::Engine& engine, GameObject* root, const GameContent::Sprites& s,
                        DialogManager& manager) {
    const MenuLayout::UpdateNotice& at = kMenuLayout.updateNotice;
    GameObject* dialog = DimLayer(engine, root, "DialogPBM", s);
    GameObject* panel = &ui::Image(engine, dialog, "Panel", at.panel, s.uiPanel)->Object();
    ui::Text(engine, panel, "Title", at.title, "UPDATE", at.titleFont, kGold);
    manager.textDialogPBM =
        ui::Text(engine, panel, "Text", {{0.5f, 0.5f}, {}, {at.textWidth, at.minText}}, "", at.textFont);
    manager.textDialogPBM->wrap = true;
    // A long notice keeps its size and is cut where the screen ends, rather than shrunk past reading.
    manager.textDialogPBM->minFontScale = 1.0f;
    BuildNoticeButtons(engine, panel, s);
    auto* frame = dialog->AddComponent<DialogFrame>();
    frame->panel = panel->GetComponent<engine::UiRect>();
    frame->body = manager.textDialogPBM;
    frame->above = at.above;
    frame->below = at.below;
    frame->minTextHeight = at.minText;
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
