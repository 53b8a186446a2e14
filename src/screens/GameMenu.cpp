/*
 * Runs the main menu: the gem balance, the timed gift, the video gift, the score count-up after a
 * run and the buttons that lead elsewhere. Awake reads the stored state and, after a run, starts
 * the count-up; Start hooks up the ad callback and sets what is visible; Update then follows the
 * service screen, full-screen ads and the gift's clock. Gem changes made here go through AddGems,
 * which keeps the `gem` field, the store and the onGemsChanged listener in step. Both gifts store
 * their new date before their icons start to fly, so that a repeated press or callback pays
 * nothing.
 */
#include "screens/GameMenu.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "core/Common.h"
#include "core/Config.h"
#include "core/GameTypes.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "core/StoredValues.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/system/Os.h"
#include "screens/ImageGem.h"
#include "screens/ImgAddGem_Score.h"
#include "screens/MenuStore.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/BackStack.h"
#include "services/GameHelper.h"
#include "services/PlayGameServices.h"

namespace game {

namespace {

constexpr float kScoreWait = 0.3f;
/// The count-up of the last score takes this long whatever the score.
constexpr float kCountSeconds = 0.8f;
/// Scores below this show at once, without counting.
constexpr int kCountFrom = 3;
// Reached at a score of 200, as the bonus is a tenth of the score.
constexpr int kMaxBonus = 20;
constexpr float kGemInterval = 0.2f;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
/// The dimmed video gift's alpha.
constexpr float kDimmedAlpha = 0.2f;

void SetText(engine::UiText* text, int value) {
    if (text) text->text = std::to_string(value);
}

/// Stored ticks: decimal digits of a moment not before year 1.
std::optional<std::int64_t> ParseTicks(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: an empty text or one too large for 64 bits sets `error`,
    // and "12x" stops before the end.
    if (error != std::errc() || at != end || value < 0) return std::nullopt;
    return value;
}

/// hh:mm:ss of an interval; whole days are not shown.
std::string ClockText(std::int64_t ticks) {
    const std::int64_t seconds = ticks / kTicksPerSecond;
    char text[16];
    // An interval of 93,784 seconds is 26 h 3 min 4 s and shows as 02:03:04.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

int DayOfMonth() { return engine::DateTimeFromTicks(GameHelper::LocalTicks()).day; }

}  // namespace

void GameMenu::Show(engine::GameObject* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

void GameMenu::Play(const char* sound) const {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

void GameMenu::Awake() {
    ReadStoredGift();
    // The balance must be read before EnterScoreMode, whose coroutine may add the run's bonus to
    // it.
    ReadStoredGems();
    if (LevelGame* level = LevelGame::Instance(); level && level->isShowHightScore) EnterScoreMode();
}

void GameMenu::ReadStoredGift() {
    engine::PrefsStore& store = MenuStore(*this);
    // 0 stands for a gift that is ready, since the present moment is later; it stays so when the
    // key is missing or its text cannot be parsed.
    mTimeStart = 0;
    if (!store.HasKey(Common::STR_TIME_START_REWARD)) return;
    const std::string stored = store.GetString(Common::STR_TIME_START_REWARD);
    if (const std::optional<std::int64_t> ticks = ParseTicks(stored))
        mTimeStart = *ticks;
    else
        engine::WarnLine("menu: the stored TIME_START_REWARD '" + stored +
                         "' is not a moment; the timed gift is ready");
}

void GameMenu::ReadStoredGems() {
    gem = MenuStore(*this).GetInt(Common::STR_GEMS, 0);
    if (gem < 0) {
        engine::WarnLine("menu: the stored GEMS " + std::to_string(gem) + " is negative; the balance starts at 0");
        gem = 0;
    }
    SetText(textGem, gem);
}

void GameMenu::EnterScoreMode() {
    if (effImagePower)
        if (auto* rect = effImagePower->GetComponent<engine::UiRect>()) rect->anchoredPosition = glowInScoreMode;
    hightScore = StoredBest(MenuStore(*this));
    Show(txtTileScore, true);
    Show(txtTitleHightScore, true);
    SetText(textHightScore, hightScore);
    StartCoroutine(DelayScore());
}

void GameMenu::Start() {
    // The callback is static and outlives a menu, so it looks up the current instance when it is
    // called and does nothing if there is none.
    AdsManager::OnRewardBasedVideo = [](int type, bool finished) {
        if (GameMenu* menu = Instance()) menu->OnRewardBasedVideo(type, finished);
    };
    AdsManager::OnStartRewardBasedVideo = nullptr;
    AdsManager::OnCloseRewardBasedVideo = nullptr;
    SelectAtStart();
    TellIfOpenElsewhere();
    ShowWatch();
    // The default 0 matches no day of the month, so the video gift stays available until one has
    // been stored.
    if (DayOfMonth() == MenuStore(*this).GetInt(Common::STR_TIME_REWARD_ADS, 0)) Blurring_BttnRewardAds();
    // The menu is drawn once before its first update: the gift must show as it stands on that frame.
    UpdateTimedGift();
}

void GameMenu::TellIfOpenElsewhere() {
    LevelGame* level = LevelGame::Instance();
    if (!level || level->isElsewhereTold || !MenuStore(*this).IsHeldElsewhere()) return;
    // Set before the layer opens, so that later menus do not repeat the message while this
    // LevelGame lives.
    level->isElsewhereTold = true;
    // The back action holds a reference instead of `this`, and checks it, because it may be called
    // after the menu is gone.
    ShowLayer(panelElsewhere, true, backElsewhere, [menu = engine::MakeRef(this)] {
        if (GameMenu* m = menu.Get()) m->CancelElsewhere();
    });
}

void GameMenu::CancelElsewhere() {
    Play(SoundName::ClickButton);
    ShowLayer(panelElsewhere, false, backElsewhere, nullptr);
}

engine::Routine GameMenu::DelayScore() {
    LevelGame* level = LevelGame::Instance();
    const int s = level ? level->score : 0;
    // Paid once per finished run, and stored at once with the balance.
    int bonus = 0;
    if (level && level->isBonusDue) {
        // The flag is cleared and the gems are stored before the first wait, so leaving the menu
        // during the count-up neither loses the bonus nor pays it twice.
        level->isBonusDue = false;
        // A score of 57 gives 5, 250 is cut from 25 to 20, and anything below 10 gives nothing.
        bonus = std::clamp(s / 10, 0, kMaxBonus);
        // No refresh here: the label keeps the old balance until the bonus picture appears after
        // the count-up.
        if (bonus > 0) AddGems(bonus, false);
    }
    co_await engine::WaitSeconds{kScoreWait};
    if (s >= kCountFrom) {
        Play(SoundName::AddCoin);
        float shown = 0.0f;
        while (shown < static_cast<float>(s)) {
            // Each frame adds its share of the score: with a score of 80, a frame of 0.02 s adds
            // 2. The last step may overshoot, hence the min below.
            shown += GetEngine().GetTime().deltaTime * static_cast<float>(s) / kCountSeconds;
            SetText(textScore, std::min(static_cast<int>(shown), s));
            co_await engine::NextFrame{};
        }
    }
    if (bonus >= 1 && imageAddGem_Score) {
        imageAddGem_Score->Object().SetActive(true);
        imageAddGem_Score->ActivateOj(bonus);
        SetText(textGem, gem);
    }
    SetText(textScore, s);
}

void GameMenu::Update() {
    FollowServiceScreen();
    FollowFullScreenAd();
    UpdateTimedGift();
}

void GameMenu::FollowFullScreenAd() {
    const AdsManager* ads = AdsManager::Instance();
    const bool shown = ads && ads->IsShowingFullScreenAd();
    // Acts only on the frame in which an ad has gone, so the buttons it covered are guarded once
    // and not for as long as the menu is open.
    if (fullScreenAdShown && !shown) GuardUncovered();
    fullScreenAdShown = shown;
}

void GameMenu::GuardUncovered() {
    // The entries are used unchecked, so the list must hold no null pointers.
    for (engine::UiButton* button : buttonsUnderLayers) button->Guard();
}

void GameMenu::FollowServiceScreen() {
    BackStack* back = BackStack::Instance();
    const bool shown = PlayGameServices::IsScreenShown();
    // backService is the handle of the entry pushed for the service screen, 0 while there is none.
    // Nothing happens until the screen's state differs from it, so one opening makes one Push and
    // one closing one Pop.
    if (!back || shown == (backService != 0)) return;
    if (shown) {
        backService = back->Push(PlayGameServices::CloseScreen);
    } else {
        back->Pop(backService);
        backService = 0;
    }
}

void GameMenu::UpdateTimedGift() {
    const std::int64_t now = GameHelper::LocalTicks();
    // mTimeStart is the moment the gift becomes ready, not the one the wait began; `d` is the
    // ticks still to go, zero or less once it is ready.
    std::int64_t d = mTimeStart - now;
    if (d > kRewardWaitTicks) {
        // The clock was put back: the gift never waits longer than one interval from now.
        mTimeStart = now + kRewardWaitTicks;
        MenuStore(*this).SetString(Common::STR_TIME_START_REWARD, std::to_string(mTimeStart));
        d = kRewardWaitTicks;
    }
    if (d <= 0) {
        isReward = false;
        Show(imageRewardHide, false);
        Show(buttonReward, true);
        return;
    }
    if (textTimeReward) textTimeReward->text = ClockText(d);
    // isReward means that the gift is still waiting; Reward refuses presses while it is set.
    isReward = true;
    Show(imageRewardHide, true);
    Show(buttonReward, false);
}

void GameMenu::Reward() {
    if (isReward) return;
    Play(SoundName::ClickButton);
    Show(imageRewardHide, true);
    Show(buttonReward, false);
    // Waiting from now on, so that a second press in this frame gives nothing.
    isReward = true;
    mTimeStart = GameHelper::LocalTicks() + kRewardWaitTicks;
    // Stored before the icons start, so restarting the game does not bring the gift back.
    MenuStore(*this).SetString(Common::STR_TIME_START_REWARD, std::to_string(mTimeStart));
    StartCoroutine(GeneratorImageGem(kIconsPerGift, positionGeneratorCoin2));
}

void GameMenu::ShowRewardBasedVideo() {
    if (isAdsReward) return;
    Play(SoundName::ClickButton);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedVideo(static_cast<int>(AdsType::Reward));
}

void GameMenu::OnRewardBasedVideo(int type, bool finished) {
    // A video that was closed early, or one shown for another purpose, earns nothing here.
    if (type != static_cast<int>(AdsType::Reward) || !finished) return;
    const int day = DayOfMonth();
    engine::PrefsStore& store = MenuStore(*this);
    if (day == store.GetInt(Common::STR_TIME_REWARD_ADS, 0)) return;
    // The day is written before the icons start, so a second callback on this day stops at the
    // check above.
    store.SetInt(Common::STR_TIME_REWARD_ADS, day);
    StartCoroutine(GeneratorImageGem(kIconsPerGift, positionGeneratorCoin1));
    Blurring_BttnRewardAds();
}

void GameMenu::Blurring_BttnRewardAds() {
    if (bttnAdsReward) {
        for (int i = 0; i < bttnAdsReward->ChildCount(); ++i) {
            engine::GameObject* child = bttnAdsReward->Child(i);
            // Relies on the order of the children: the first holds the text and the others hold
            // images; a child without the expected component is left as it is.
            if (i == 0) {
                if (auto* text = child->GetComponent<engine::UiText>()) text->color.a = kDimmedAlpha;
            } else if (auto* image = child->GetComponent<engine::UiImage>()) {
                image->color.a = kDimmedAlpha;
            }
        }
        if (auto* animator = bttnAdsReward->GetComponent<engine::Animator>()) {
            animator->program = nullptr;
            // The animation may have left the button at another size, so the scale is reset once
            // its program is removed.
            bttnAdsReward->SetLocalScale({1.0f, 1.0f});
        }
    }
    isAdsReward = true;
}

engine::Routine GameMenu::GeneratorImageGem(int n, engine::GameObject* parent) {
    for (int i = 0; i < n; ++i) {
        // The wait comes before each icon: the first appears after 0.2 s, and five would take 1 s
        // in all.
        co_await engine::WaitSeconds{kGemInterval};
        // Without a prefab or a parent the icon is skipped; no gems are added in this coroutine,
        // which only sends icons to imageGem.
        if (!objectGem || !parent) continue;
        engine::GameObject* icon = GetEngine().Instantiate(*objectGem, parent->Position());
        icon->SetParent(parent, false);
        if (auto* rect = icon->GetComponent<engine::UiRect>()) rect->anchoredPosition = {};
        if (auto* flying = icon->GetComponent<ImageGem>()) flying->target = imageGem;
    }
}

void GameMenu::AddGems(int amount, bool refresh) {
    const int before = gem;
    gem = SaturatingAdd(gem, amount);
    MenuStore(*this).SetInt(Common::STR_GEMS, gem);
    if (refresh) SetText(textGem, gem);
    // Reports how far the balance really moved, which is less than `amount` when the sum is
    // capped: a balance that could rise by only 5 reports 5. The subtraction is done in 64 bits so
    // that it cannot overflow.
    if (onGemsChanged) onGemsChanged(static_cast<int>(static_cast<std::int64_t>(gem) - before), gem);
}

void GameMenu::PlayGame() {
    Play(SoundName::ClickButton);
    GetEngine().Scenes().LoadScene("ScenePlay");
    // Read by Awake of the next menu, which then opens in score mode.
    if (LevelGame* level = LevelGame::Instance()) level->isShowHightScore = true;
}

void GameMenu::ShowWatch() {
    std::string problem;
    const bool kept = bestRunKept && bestRunKept(problem);
    // Logged whether or not a run is kept, since the check can report a problem in both cases.
    if (!problem.empty()) engine::LogLine(problem + " (skipped)");
    Show(bttnWatch, kept);
}

void GameMenu::WatchBest() {
    Play(SoundName::ClickButton);
    std::string problem;
    // On success there is nothing more to do here; on failure the button is hidden, so that it
    // does not offer a run that will not play.
    if (watchBestRun && watchBestRun(problem)) return;
    if (!problem.empty()) engine::LogLine(problem + " (skipped)");
    Show(bttnWatch, false);
}

void GameMenu::Leadboard() {
    Play(SoundName::ClickButton);
    // The best score is read from the store because hightScore is filled by EnterScoreMode, which
    // does not run on every menu.
    if (PlayGameServices* services = PlayGameServices::Instance())
        services->SignIn(StoredBest(MenuStore(*this)));
}

void GameMenu::RateApp() {
    Play(SoundName::ClickButton);
    GameHelper::OpenUrl(Config::LINK_APP);
}

}  // namespace game
