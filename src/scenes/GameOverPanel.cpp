#include "scenes/GameOverPanel.h"

#include "play/GameManager.h"
#include "scenes/GameContent.h"
#include "scenes/PlayLayout.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/PanelGameOver.h"

namespace game {

namespace {

constexpr engine::Color kSoft{0.85f, 0.9f, 1.0f, 0.95f};
constexpr engine::Color kRingBack{1.0f, 1.0f, 1.0f, 0.12f};
/// The part of the countdown still to run, and the hole the digit sits in.
constexpr engine::Color kRing{ui::kGold.r, ui::kGold.g, ui::kGold.b, 0.85f};
constexpr engine::Color kRingHole{0.08f, 0.1f, 0.2f, 1.0f};

GameManager* Manager() { return GameManager::Instance(); }

constexpr const PlayLayout::GameOver& kLayout = kPlayLayout.gameOver;

/// The ring with the digit in its middle.
void BuildCountdown(engine::Engine& engine, const GameContent& content, engine::GameObject* panel,
                    PanelGameOver& over) {
    const auto& s = content.sprites;
    const engine::Vec2 at{0.0f, kLayout.countdownY};
    ui::Image(engine, panel, "RingBack", {{0.5f, 0.5f}, at, kLayout.ring}, s.uiCircle, kRingBack);
    over.imageDelay = ui::Image(engine, panel, "Ring", {{0.5f, 0.5f}, at, kLayout.ring}, s.uiCircle, kRing);
    over.imageDelay->fillMethod = engine::UiFillMethod::Radial360;
    ui::Image(engine, panel, "RingHole", {{0.5f, 0.5f}, at, kLayout.ringHole}, s.uiCircle, kRingHole);
    over.textDelay = ui::Text(engine, panel, "Digit", {{0.5f, 0.5f}, at, kLayout.digit}, "5", kLayout.digitFont);
}

void BuildButtons(engine::Engine& engine, const GameContent& content, engine::GameObject* panel, PanelGameOver& over) {
    const auto& s = content.sprites;
    // Both buttons show under a finger that may still be steering, or tapping the run that just ended.
    ui::Button(engine, panel, "ContinueByVideo", kLayout.video, s.uiButtonGreen, [] { Manager()->ShowReward(); })
        ->appearGuardSeconds = ui::kDoubleTapGuardSeconds;
    ui::Image(engine, panel, "VideoIcon", kLayout.videoIcon, s.uiPlay);
    ui::Text(engine, panel, "ContinueByVideoLabel", kLayout.videoLabel, "CONTINUE", kLayout.videoFont);
    ui::Text(engine, panel, "ContinueByVideoHint", kLayout.videoHint, "watch a video to play on", kLayout.videoHintFont,
             kSoft);

    // It gives the continue up and goes to the menu, and says so.
    engine::UiButton* button = ui::Button(engine, panel, "TapToContinue", kLayout.noThanks, s.uiButtonBlue,
                                          [] { Manager()->TapToContinue(); });
    button->appearGuardSeconds = ui::kDoubleTapGuardSeconds;
    ui::Text(engine, &button->Object(), "Label", {{0.5f, 0.5f}, {}, kLayout.noThanks.size}, "NO THANKS",
             kLayout.noThanksFont);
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

    ui::Image(engine, root, "Panel", kLayout.panel, s.uiPanel);
    ui::Text(engine, root, "Title", kLayout.title, "GAME OVER", kLayout.titleFont, ui::kGold);
    over->textScore = ui::Text(engine, root, "Score", kLayout.score, "0", kLayout.scoreFont);
    over->textBestScore = ui::Text(engine, root, "BestScore", kLayout.best, "Best Score: 0", kLayout.bestFont, kSoft);
    BuildCountdown(engine, content, root, *over);
    BuildButtons(engine, content, root, *over);
    root->SetActive(false);
    return over;
}

}  // namespace game
