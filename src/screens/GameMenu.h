#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class PrefsStore;
class UiButton;
class UiText;
}

namespace game {

class ImgAddGem_Score;
class Snake;

/// The menu scene's controller: the gem balance, the last and best scores with the score bonus,
/// the timed and daily video gifts, the buttons that start a run, open the leaderboard and the
/// store page, and the snake shop. The menu lives in GameMenu.cpp, the shop in GameMenuShop.cpp.
class GameMenu : public engine::ComponentOf<GameMenu, Singleton<GameMenu>> {
public:
    /// Gems one flying icon delivers, and the icons of one gift.
    static constexpr int kGemsPerIcon = 5;
    static constexpr int kIconsPerGift = 3;
    /// How long the timed gift waits after it is taken: two hours in ticks.
    static constexpr std::int64_t kRewardWaitTicks = 72'000'000'000;

    /// Told of every change of the balance: the amount and the new balance (the trace listens).
    static inline std::function<void(int amount, int balance)> onGemsChanged;

    std::int32_t gem = 0;
    engine::UiText* textGem = nullptr;
    std::int32_t hightScore = 0;
    engine::UiText* textHightScore = nullptr;
    engine::GameObject* txtTitleHightScore = nullptr;
    engine::UiText* textScore = nullptr;
    engine::GameObject* txtTileScore = nullptr;
    /// The gem counter's icon, where flying gem icons land.
    engine::GameObject* imageGem = nullptr;
    engine::GameObject* panelShop = nullptr;
    engine::GameObject* buttonBuySnake = nullptr;
    engine::GameObject* buttonSelectSnake = nullptr;
    engine::UiText* textBuySnake = nullptr;
    /// The not-enough-gems notice.
    engine::GameObject* panelAdvertise = nullptr;
    /// The notice that another copy of the game holds the saves, so progress made here is not kept.
    engine::GameObject* panelElsewhere = nullptr;
    /// Every snake on sale in shop order: snakePrefabs[k]->indexSnake is k + 1.
    std::vector<Snake*> snakePrefabs;
    /// The snake centred in the shop, or the one selected at start.
    Snake* snake = nullptr;
    /// When the timed gift is ready again, in local ticks.
    std::int64_t mTimeStart = 0;
    /// Spawn points and parents of the video gift's and the timed gift's gem icons.
    engine::GameObject* positionGeneratorCoin1 = nullptr;
    engine::GameObject* positionGeneratorCoin2 = nullptr;
    engine::UiText* textTimeReward = nullptr;
    /// True while the timed gift is waiting.
    bool isReward = false;
    engine::GameObject* buttonReward = nullptr;
    /// Buttons of the menu's page that a layer over it (the shop, a full-screen ad) leaves under the finger
    /// when it goes; their tap guard starts again then. Filled by the scene.
    std::vector<engine::UiButton*> buttonsUnderLayers;
    /// The timed gift's waiting face, which holds textTimeReward.
    engine::GameObject* imageRewardHide = nullptr;
    /// The video gift's button: child 0 holds a text, the others pictures; it has an Animator.
    engine::GameObject* bttnAdsReward = nullptr;
    /// Plays the best run again; shown while one is kept and reads.
    engine::GameObject* bttnWatch = nullptr;
    /// Set by the scene: whether a best run is kept that can be played (else false, and the line saying
    /// why in the argument, empty when there is none), and the start of playing it (false with the line).
    std::function<bool(std::string& problem)> bestRunKept;
    std::function<bool(std::string& problem)> watchBestRun;
    /// True once the video gift has been taken today.
    bool isAdsReward = false;
    /// The flying gem icon template (carries an ImageGem).
    engine::GameObject* objectGem = nullptr;
    /// A glow placed beside the scores when they are shown, at `glowInScoreMode` (canvas units, anchored).
    engine::GameObject* effImagePower = nullptr;
    engine::Vec2 glowInScoreMode;
    /// Holder of the selected snake's picture (its only child).
    engine::GameObject* imageSnake = nullptr;
    ImgAddGem_Score* imageAddGem_Score = nullptr;

    // Bound to the menu's buttons.
    void PlayGame();
    /// Plays the best run in the play scene; a replay file that cannot be played hides the button and
    /// says why in one line.
    void WatchBest();
    void Reward();
    void ShowRewardBasedVideo();
    void Leadboard();
    void RateApp();
    // Bound to the shop's buttons.
    void ShowShop();
    void BuySnake();
    void SelectSnake();
    void CancelShop();
    void CancelAdvertise_Shop();
    void CancelElsewhere();

    void OnRewardBasedVideo(int type, bool isReward);
    void Blurring_BttnRewardAds();
    engine::Routine DelayScore();
    engine::Routine GeneratorImageGem(int n, engine::GameObject* parent);
    void GetButtonBuySnake();
    void GetButtonSelectSnake();
    /// Adds `amount` gems (negative to pay), stores the balance and, with `refresh`, shows it.
    void AddGems(int amount, bool refresh = true);
    /// The stored shop position of the selected snake, or 0 when absent, not a shop position or a
    /// snake not bought; with `report`, a bad stored value is said in one line.
    int StoredShopIndex(bool report) const;
    /// The key that marks `owned` as bought.
    static std::string OwnershipKey(const Snake& owned);
    /// True for the first snake, always owned, and for a snake whose key says it was bought.
    static bool IsOwned(const engine::PrefsStore& store, const Snake& snake);
    /// True while the shop is open.
    bool IsShopOpen() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReadStoredGift();
    void ReadStoredGems();
    void EnterScoreMode();
    void SelectAtStart();
    /// Shows the WATCH button when a best run is kept; a damaged one is skipped in one line.
    void ShowWatch();
    /// Keeps Escape's way back in step with the games service's screen.
    void FollowServiceScreen();
    /// Starts the tap guard of buttonsUnderLayers again when a full-screen ad goes.
    void FollowFullScreenAd();
    /// Starts the tap guard of buttonsUnderLayers again.
    void GuardUncovered();
    /// Hides the shop and its way back; what lay under it is guarded.
    void CloseShop();
    void UpdateTimedGift();
    void ShowSelectedPicture(const Snake& chosen);
    /// Once a launch, tells the player when another copy of the game holds the saves.
    void TellIfOpenElsewhere();
    /// Shows or hides a layer (may be nullptr) and keeps Escape's way back in step with it: while shown,
    /// Escape runs `close`.
    static void ShowLayer(engine::GameObject* layer, bool on, int& backId, std::function<void()> close);
    void Play(const char* sound) const;
    /// Shows or hides `object` (may be nullptr), leaving it alone when it already is so.
    static void Show(engine::GameObject* object, bool on);

    /// Escape's entries for the open shop and its notice; 0 while closed.
    int backShop = 0;
    int backNotice = 0;
    int backElsewhere = 0;
    int backService = 0;
    /// A full-screen ad showed at the last update.
    bool fullScreenAdShown = false;
};

}  // namespace game
