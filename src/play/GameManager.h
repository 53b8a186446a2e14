#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/GameTypes.h"
#include "core/PlayController.h"
#include "core/Singleton.h"

namespace engine {
class EventDispatcher;
class UiImage;
class UiText;
struct Sprite;
}  // namespace engine

namespace game {

enum class AudioChannel;
class Guide;
class ImageButtonSkill;
class PanelGameOver;
class Snake;

/// The play scene's controller: game state, score, stars, the display, pause, skills and game over.
class GameManager : public engine::ComponentOf<GameManager, Singleton<GameManager, PlayController>> {
public:
    using SpritePair = std::array<std::shared_ptr<const engine::Sprite>, 2>;

    std::int32_t stars = 0;
    std::int32_t score = 0;
    engine::UiText* textHightScore = nullptr;
    engine::UiText* textStars = nullptr;
    engine::UiText* textScore = nullptr;
    engine::GameObject* buttonPause = nullptr;
    engine::GameObject* panelPause = nullptr;
    PanelGameOver* panelGameOver = nullptr;
    /// True once this run has been continued by a video.
    bool isRewardBaseVideo = false;
    /// Rocket, bomb and power buttons, in that order.
    std::array<ImageButtonSkill*, 3> listImageButtonTypeSnake{};
    Snake* snake = nullptr;
    engine::GameObject* panelTop = nullptr;
    engine::GameObject* buttonMusic = nullptr;
    engine::GameObject* buttonSound = nullptr;
    /// Picture 0 for on, 1 for off.
    SpritePair spriteButtonMusic;
    SpritePair spriteButtonSound;
    bool isShowMusic = true;
    bool isShowSound = true;
    engine::GameObject* panelTaptoPlay = nullptr;

    // Bound to the scene's buttons.
    void Pause();
    void ClickButtonMusic();
    void ClickButtonSound();
    void Continue_Pause();
    void BackMenu();
    void TapToPlay();
    /// Starts the run from the tap-to-play overlay without a finger on the screen (a key or a pad).
    void StartRun();
    /// Escape in play: resumes from the pause panel, pauses a run, and before the first tap goes back
    /// to the menu; otherwise (the tutorial hand, a death) does nothing.
    void Back();
    /// Asks for the continue video; the run then waits for its outcome (IsWaitingForVideo).
    void ShowReward();
    void TapToContinue();
    /// True from a continue video taken by a network until its close: the countdown stands still and the
    /// run neither ends nor goes to the menu meanwhile.
    bool IsWaitingForVideo() const override;

    void GameOver() override;
    void LoadSceneMenu() override;
    void RecordRunScore() override;
    void GetScore_IndexBox(int n) override;
    void ClickButtonRocket(int StarsActivate) override;
    void ClickBoomb(int StarsActivate) override;
    void ClickPower(int StarsActivate) override;
    void HideListImageButton() override;
    void GetTypeSnake() override;

    // The rewarded-video hooks, installed on the ads manager when the scene starts.
    void OnRewardBasedVideo(int type, bool isFinish);
    void OnStartBasedVideo(int type);
    void OnCloseBasedVideo(int type);

    void GetStars();
    void GetScore();
    void BlurListImageButtonSkill();

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// A live run may be paused: playing, the snake alive, neither the tutorial hand nor a full-screen ad
    /// showing.
    bool CanPause() const;
    /// True once the run has asked for the menu; nothing may start a video after that.
    bool isLeaving = false;
    /// True while the continue video this run asked for has not closed.
    bool isWaitingVideo = false;
    /// True while the tutorial hand holds play until a skill is pressed.
    bool IsHandHolding() const;
    /// A skill's key or pad button: the skill's button is pressed when a tap could press it.
    void PressSkill(StyleBttnSKill skill);
    /// Tells under the hand which keys ask for the skills it points at.
    void ShowHandCaption();
    /// P and the pad's Start: the pause panel opens, or closes when it is open.
    void TogglePause();
    void InstallAdHooks();
    void PayAndPost(int cost, EventID event);
    void ShowStars();
    void ShowScore();
    void SetButtonPicture(engine::GameObject* button, const SpritePair& pictures, bool on);
    /// A pause-panel audio toggle: flips its state and picture and switches `channel` to match.
    void ClickAudioToggle(bool& isShown, engine::GameObject* button, const SpritePair& pictures, AudioChannel channel);
};

}  // namespace game
