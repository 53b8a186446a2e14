#include <string>

#include "core/GameTypes.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/UiButton.h"
#include "play/GameManager.h"
#include "screens/PanelGameOver.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "snake/Snake.h"

namespace game {

namespace {
/// Every this many game overs of a program run show an interstitial.
constexpr int kGameOversPerInterstitial = 3;
}  // namespace

void GameManager::InstallAdHooks() {
    // The hooks outlive the scene; once this controller is gone they do nothing until the next one
    // replaces them.
    const engine::Ref<GameManager> self = engine::MakeRef(this);
    AdsManager::OnRewardBasedVideo = [self](int type, bool isFinish) {
        if (GameManager* manager = self.Get()) manager->OnRewardBasedVideo(type, isFinish);
    };
    AdsManager::OnStartRewardBasedVideo = [self](int type) {
        if (GameManager* manager = self.Get()) manager->OnStartBasedVideo(type);
    };
    AdsManager::OnCloseRewardBasedVideo = [self](int type) {
        if (GameManager* manager = self.Get()) manager->OnCloseBasedVideo(type);
    };
}

void GameManager::GameOver() {
    RecordRunScore();
    LevelGame::numberAdsInterstitial += 1;
    engine::LogLine(std::to_string(LevelGame::numberAdsInterstitial) + std::string(42, '='));
    if (LevelGame::numberAdsInterstitial % kGameOversPerInterstitial == 0)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAds();
    // A scene without the panel has no other way out of the run.
    if (isRewardBaseVideo || !panelGameOver) {
        LoadSceneMenu();
        return;
    }
    panelGameOver->Object().SetActive(true);
    StartCoroutine(panelGameOver->DelayGameOver(score));
    StartCoroutine(panelGameOver->DelayShowBttnTapToContinue());
}

void GameManager::ShowReward() {
    if (isRewardBaseVideo || isLeaving || IsWaitingForVideo()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundName::ClickButton);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardedVideo(static_cast<int>(AdsType::Continue));
    isWaitingVideo = ads->IsRewardedVideoUnderway();
}

bool GameManager::IsWaitingForVideo() const {
    const AdsManager* ads = AdsManager::Instance();
    return isWaitingVideo && ads && ads->IsRewardedVideoUnderway();
}

void GameManager::TapToContinue() {
    // A video already asked for decides how the run goes on.
    if (!IsWaitingForVideo()) LoadSceneMenu();
}

void GameManager::OnStartBasedVideo(int) {
    gameState = GameState::Pause;
    GetEngine().GetTime().timeScale = 0.0f;
}

void GameManager::OnRewardBasedVideo(int type, bool isFinish) {
    if (type != static_cast<int>(AdsType::Continue) || !isFinish) return;
    if (Snake* revived = Snake::Instance()) revived->Continue();
    if (panelGameOver) panelGameOver->Object().SetActive(false);
    isRewardBaseVideo = true;
}

void GameManager::OnCloseBasedVideo(int) {
    isWaitingVideo = false;
    // The video's close button lay over the pause button.
    if (auto* pause = buttonPause ? buttonPause->GetComponent<engine::UiButton>() : nullptr) pause->Guard();
    gameState = GameState::Play;
    GetEngine().GetTime().timeScale = 1.0f;
}

}  // namespace game
