#include "scenes/GameOverPanel.h"

#include "play/GameManager.h"
#include "scenes/GameContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/PanelGameOver.h"

namespace game {

namespace {

constexpr engine::Color kSoft{0.85f, 0.9f, 1.0f, 0.95f};
constexpr engine::Color kRingBack{1.0f, 1.0f, 1.0f, 0.12f};

GameManager* Manager() { return GameManager::Instance(); }

/// The ring with the digit in its middle, centred at `y`.
void BuildCountdown(engine::Engine& engine, const GameContent& content, engine::GameObject* panel, float y,
                    PanelGameOver& over) {
    const auto& s = content.sprites;
    ui::Image(engine, panel, "RingBack", {{0.5f, 0.5f}, {0.0f, y}, {280.0f, 280.0f}}, s.uiCircle, kRingBack);
    over.imageDelay = ui::Image(engine, panel, "Ring", {{0.5f, 0.5f}, {0.0f, y}, {280.0f, 280.0f}}, s.uiCircle,
                                {ui::kGold.r, ui::kGold.g, ui::kGold.b, 0.85f});
    over.imageDelay->fillMethod = engine::UiFillMethod::Radial360;
    ui::Image(engine, panel, "RingHole", {{0.5f, 0.5f}, {0.0f, y}, {220.0f, 220.0f}}, s.uiCircle,
              {0.08f, 0.1f, 0.2f, 1.0f});
    over.textDelay = ui::Text(engine, panel, "Digit", {{0.5f, 0.5f}, {0.0f, y}, {220.0f, 200.0f}}, "5", 140.0f);
}

void BuildButtons(engine::Engine& engine, const GameContent& content, engine::GameObject* panel, PanelGameOver& over) {
    const auto& s = content.sprites;
    const ui::Place video{{0.5f, 0.5f}, {0.0f, -250.0f}, {640.0f, 170.0f}};
    ui::Button(engine, panel, "ContinueByVideo", video, s.uiButtonGreen, [] { Manager()->ShowReward(); });
    ui::Image(engine, panel, "VideoIcon", {{0.5f, 0.5f}, {-235.0f, -250.0f}, {90.0f, 90.0f}}, s.uiPlay);
    ui::Text(engine, panel, "ContinueByVideoLabel", {{0.5f, 0.5f}, {45.0f, -250.0f}, {520.0f, 170.0f}}, "CONTINUE",
             66.0f);
    ui::Text(engine, panel, "ContinueByVideoHint", {{0.5f, 0.5f}, {0.0f, -370.0f}, {700.0f, 60.0f}},
             "watch a video to play on", 40.0f, kSoft);

    // Inside the panel's lower edge; it gives the continue up and goes to the menu, and says so.
    const ui::Place tap{{0.5f, 0.5f}, {0.0f, -490.0f}, {520.0f, 120.0f}};
    engine::UiButton* button = ui::Button(engine, panel, "TapToContinue", tap, s.uiButtonBlue,
                                          [] { Manager()->TapToContinue(); });
    ui::Text(engine, &button->Object(), "Label", {{0.5f, 0.5f}, {}, {520.0f, 120.0f}}, "NO THANKS", 56.0f);
    over.bttnTapToContinue = &button->Object();
    over.bttnTapToContinue->SetActive(false);
}

}  // namespace

PanelGameOver* BuildPanelGameOver(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas) {
    const auto& s = content.sprites;
    engine::GameObject* root = ui::Fill(engine, canvas, "PanelGameOver");
    // The veil takes the taps that miss the buttons, so that nothing behind the panel reacts.
    auto* veil = root->AddComponent<engine::UiImage>();
    veil->sprite = s.uiWhite;
    veil->color = ui::kDim;
    veil->raycastTarget = true;
    auto* over = root->AddComponent<PanelGameOver>();

    ui::Image(engine, root, "Panel", {{0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1240.0f}}, s.uiPanel);
    ui::Text(engine, root, "Title", {{0.5f, 0.5f}, {0.0f, 540.0f}, {800.0f, 120.0f}}, "GAME OVER", 100.0f, ui::kGold);
    over->textScore = ui::Text(engine, root, "Score", {{0.5f, 0.5f}, {0.0f, 390.0f}, {800.0f, 170.0f}}, "0", 160.0f);
    over->textBestScore =
        ui::Text(engine, root, "BestScore", {{0.5f, 0.5f}, {0.0f, 265.0f}, {800.0f, 70.0f}}, "Best Score: 0", 56.0f, kSoft);
    BuildCountdown(engine, content, root, 40.0f, *over);
    BuildButtons(engine, content, root, *over);
    root->SetActive(false);
    return over;
}

}  // namespace game
