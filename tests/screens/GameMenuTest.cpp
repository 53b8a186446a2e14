/*
 * Drives the main menu through a fixture that launches the game, taps its buttons and moves a
 * clock of its own, then reads back the gems, the labels and the stored preferences. The cases
 * cover the bonus for a finished run, the timed gift, the daily video gift, damaged saves and a
 * data folder held by another process. Launching again within a test stands for a restart on the
 * same folder, so whatever must survive has to come from the store. Gem changes are gathered as
 * pairs of amount added and balance after it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "platform/ads/AdsModule.h"
#include "platform/input/Input.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsModule.h"
#include "screens/GameMenu.h"
#include "scenes/MenuScene.h"
#include "screens/MenuFixture.h"
#include "services/AdsManager.h"
#include "snake/Snake.h"

namespace {

using game::Common;
using game::GameMenu;
using game::SoundName;

class GameMenuTest : public menutest::MenuFixture {
protected:
    // An exact match on the sound's name, over the list the fixture has at the time of the call.
    int Count(const std::string& sound) const {
        const std::vector<std::string> all = Sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    /// Long enough for a gift's three icons to reach the counter.
    void LetGemsArrive() { Frames(150); }
    std::string Countdown() const { return Menu().textTimeReward->text; }
};

TEST_F(GameMenuTest, FirstLaunchHasNoGemsBothGiftsReadyAndTheFirstSnake) {
    Launch();
    EXPECT_EQ(Menu().gem, 0);
    EXPECT_EQ(Menu().textGem->text, "0");
    EXPECT_TRUE(Shown(game::kTimedGiftButton));
    EXPECT_FALSE(Shown(game::kTimedGiftWaiting));
    EXPECT_FALSE(Menu().isAdsReward);
    EXPECT_FALSE(Shown("ScoreTitle")) << "the first visit is not in score mode";
    EXPECT_EQ(Level().snake->indexSnake, 1);
    EXPECT_TRUE(logLines.empty());
}

// One gem per full ten points, at most 20: 19 points pay 1, 199 pay 19, and both 200 and 5000 pay
// 20.
TEST_F(GameMenuTest, TheLastScoreCountsUpAndPaysItsBonusByThresholds) {
    struct Case {
        int score;
        int bonus;
    };
    const std::vector<Case> cases = {{0, 0}, {2, 0}, {3, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {199, 19}, {200, 20}, {5000, 20}};
    Launch();
    // Bonuses add up across the cases because the menu keeps its gems: the sum reaches 4 after the
    // score of 20, and 63 at the end.
    int balance = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ReturnToMenu(c.score, true);
        balance += c.bonus;
        // Stored at once, before any icon flies or the count ends.
        EXPECT_EQ(Store().GetInt(Common::STR_GEMS, 0), balance);
        Frames(20);  // past the 0.3 s wait
        // From 3 points on the score counts up with a coin sound, so halfway it must lie strictly
        // between zero and the final value.
        if (c.score >= 3) {
            EXPECT_EQ(Count(SoundName::AddCoin), 1);
            Frames(24);  // half the count
            const int shown = std::stoi(Menu().textScore->text);
            EXPECT_GT(shown, 0);
            EXPECT_LT(shown, c.score);
        } else {
            EXPECT_EQ(Count(SoundName::AddCoin), 0) << "small scores show without counting";
            EXPECT_EQ(Menu().textScore->text, std::to_string(c.score));
        }
        Frames(30);
        EXPECT_EQ(Menu().textScore->text, std::to_string(c.score));
        // The bonus label belongs to scores that pay; it stays hidden below 10 points.
        EXPECT_EQ(Shown("GemBonus"), c.bonus >= 1);
        EXPECT_EQ(Menu().textGem->text, std::to_string(balance));
        if (c.bonus >= 1) {
            // Appended, not "+" + std::to_string(): GCC 12 warns falsely of overlapping copies (-Wrestrict) there.
            EXPECT_EQ(Find("GemBonus")->GetComponentInChildren<engine::UiText>()->text,
                      std::string("+").append(std::to_string(c.bonus)));
        }
    }
}

TEST_F(GameMenuTest, TheBonusIsPaidOncePerFinishedRunAndSurvivesAQuit) {
    Launch();
    // 150 points pay 150 / 10 = 15 gems.
    ReturnToMenu(150, true);
    Frames(80);
    EXPECT_EQ(Menu().gem, 15);
    // Back from the pause panel, without finishing a run: the scores show again, no second bonus.
    ReturnToMenu(150, false);
    Frames(80);
    EXPECT_EQ(Menu().textScore->text, "150");
    EXPECT_EQ(Menu().gem, 15);
    EXPECT_FALSE(Shown("GemBonus"));
    Launch();
    EXPECT_EQ(Menu().gem, 15) << "the bonus was stored with the balance";
    // The list covers both launches, so its single entry shows that loading the stored balance is
    // not reported as a gain.
    EXPECT_EQ(gemChanges, (std::vector<std::pair<int, int>>{{15, 15}}));
}

TEST_F(GameMenuTest, TheTimedGiftWaitsTwoHoursAcrossRestartsAndPaysFifteenGems) {
    Launch();
    ASSERT_TRUE(Tap(game::kTimedGiftButton));
    EXPECT_FALSE(Shown(game::kTimedGiftButton));
    EXPECT_TRUE(Shown(game::kTimedGiftWaiting));
    // The gift follows this clock and not the frames, so the many frames run below don't shorten
    // the wait.
    now += kSecond;
    Frames(1);
    EXPECT_EQ(Countdown(), "01:59:59");
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 15);
    EXPECT_EQ(Store().GetInt(Common::STR_GEMS, 0), 15);
    // The 15 gems come in three lots of 5, each reported with the balance it leads to.
    EXPECT_EQ(gemChanges, (std::vector<std::pair<int, int>>{{5, 5}, {5, 10}, {5, 15}}));
    EXPECT_FALSE(Tap(game::kTimedGiftButton));
    // Calls the handler directly, past the hidden button, to show that the handler refuses by
    // itself.
    Menu().Reward();
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 15) << "a waiting gift gives nothing";

    now += kHour;
    Launch();
    EXPECT_TRUE(Shown(game::kTimedGiftWaiting));
    // One second and one hour have passed on the clock, so 2:00:00 - 1:00:01 = 0:59:59 remain.
    EXPECT_EQ(Countdown(), "00:59:59");
    // Brings the total to exactly two hours, the first moment at which the gift counts as ready.
    now += kHour - kSecond;
    Frames(1);
    EXPECT_TRUE(Shown(game::kTimedGiftButton)) << "ready when the clock reaches the stored moment";
}

// The menu is drawn once before its first update; a quick tap on that frame must not find a gift that
// was already taken, after a run as after any other way back to the menu.
TEST_F(GameMenuTest, ATakenTimedGiftIsNotOfferedOnTheMenusFirstFrame) {
    Launch();
    ASSERT_TRUE(Tap(game::kTimedGiftButton));
    LetGemsArrive();
    gemChanges.clear();
    for (const char* from : {"ScenePlay", "SceneMenu"}) {
        SCOPED_TRACE(from);
        engine->Scenes().LoadScene(from);
        Frames(2);
        engine->Scenes().LoadScene("SceneMenu");
        // Exactly one frame: running more would let an update correct the buttons and hide the
        // case tested here.
        Frames(1);
        EXPECT_FALSE(Shown(game::kTimedGiftButton));
        EXPECT_TRUE(Shown(game::kTimedGiftWaiting));
        QuickTap(game::kTimedGiftButton);
        LetGemsArrive();
        EXPECT_TRUE(gemChanges.empty());
    }
}

// A balance near the 32-bit limit takes a gift without wrapping: it stays at the limit, also on disk.
TEST_F(GameMenuTest, AGiftStopsTheBalanceAtTheLimitInsteadOfWrapping) {
    constexpr int kLimit = std::numeric_limits<int>::max();
    // The balance must be in the store before Launch reads it, and the handle is gone by then, so
    // the game can open the folder itself.
    engine::PrefsStore::Open(dir.Path())->SetInt(Common::STR_GEMS, kLimit - 7);
    Launch();
    ASSERT_TRUE(Tap(game::kTimedGiftButton));
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, kLimit);
    // Starting 7 below the limit, the first 5 fit, the second lot is cut to 2, and the third adds
    // 0 but is still reported.
    EXPECT_EQ(gemChanges, (std::vector<std::pair<int, int>>{{5, kLimit - 2}, {2, kLimit}, {0, kLimit}}));
    Launch();
    EXPECT_EQ(Menu().gem, kLimit);
}

TEST_F(GameMenuTest, ClockChangesNeverWedgeTheTimedGift) {
    Launch();
    ASSERT_TRUE(Tap(game::kTimedGiftButton));
    // Forward: ready sooner.
    now += 3 * kHour;
    Frames(1);
    EXPECT_TRUE(Shown(game::kTimedGiftButton));
    ASSERT_TRUE(Tap(game::kTimedGiftButton));
    // Back by a day: the wait is still at most two hours from now, also after a restart.
    now -= 24 * kHour;
    Frames(1);
    // The second gift was due two hours after it was taken. With the clock a day back that would
    // be 26 hours away, so the wait is cut to two.
    EXPECT_EQ(Countdown(), "02:00:00");
    Launch();
    now += 2 * kHour;
    Frames(1);
    EXPECT_TRUE(Shown(game::kTimedGiftButton));
}

TEST_F(GameMenuTest, TheVideoGiftPaysOncePerDayOfTheMonth) {
    SetClock({2026, 12, 5, 23, 59, 0, 6});
    Launch();
    // Two ways to earn nothing: the right kind of video not watched to its end, and a finished
    // video of the other kind.
    Menu().OnRewardBasedVideo(static_cast<int>(game::AdsType::Reward), false);
    Menu().OnRewardBasedVideo(static_cast<int>(game::AdsType::Continue), true);
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 0) << "a skipped video or a continue video gives nothing";
    EXPECT_FALSE(Menu().isAdsReward);

    Menu().OnRewardBasedVideo(static_cast<int>(game::AdsType::Reward), true);
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 15);
    EXPECT_TRUE(Menu().isAdsReward);
    // What is stored is the day of the month, here 5, not a full date.
    EXPECT_EQ(Store().GetInt(Common::STR_TIME_REWARD_ADS, 0), 5);
    EXPECT_FLOAT_EQ(Find("Picture")->GetComponent<engine::UiImage>()->color.a, 0.2f) << "dimmed";
    Menu().OnRewardBasedVideo(static_cast<int>(game::AdsType::Reward), true);
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 15) << "once a day";

    // Left open past midnight, the menu takes the next day's video.
    now += 2 * 60 * kSecond;
    Menu().OnRewardBasedVideo(static_cast<int>(game::AdsType::Reward), true);
    LetGemsArrive();
    EXPECT_EQ(Menu().gem, 30);

    struct Restart {
        engine::LocalDateTime day;
        bool dimmed;
    };
    // The last gift was taken on a 6th. On 6 January the day numbers are equal and the button is
    // dimmed although the month differs; on 7 February they differ and it is offered.
    for (const Restart& r : {Restart{{2027, 1, 6, 9, 0, 0, 3}, true}, Restart{{2027, 2, 7, 9, 0, 0, 0}, false}}) {
        SCOPED_TRACE(r.day.month);
        SetClock(r.day);
        Launch();
        EXPECT_EQ(Menu().isAdsReward, r.dimmed);
    }
}

TEST_F(GameMenuTest, TheVideoButtonPlaysARewardedVideoWhoseEndPaysTheGift) {
    Launch();
    Frames(30);  // the networks have their videos ready
    ASSERT_TRUE(Tap(game::kVideoGiftButton));
    engine::AdScreen& screen = engine->GetModule<engine::AdsModule>()->Screen();
    ASSERT_TRUE(screen.Showing());
    // The close button is not there from the start, so the video has to run for a while first.
    Frames(70);
    const std::optional<engine::FRect> close = screen.CloseButton();
    ASSERT_TRUE(close.has_value());
    const engine::Vec2 at{close->x + close->w * 0.5f, close->y + close->h * 0.5f};
    // Press and release go straight to the ad screen at the button's centre, with no frame between
    // them.
    screen.Pointer(3, static_cast<int>(engine::TouchPhase::Began), at);
    screen.Pointer(3, static_cast<int>(engine::TouchPhase::Ended), at);
    LetGemsArrive();
    EXPECT_FALSE(screen.Showing());
    EXPECT_EQ(Menu().gem, 15);
    EXPECT_TRUE(Menu().isAdsReward);
    // Passes if the tap finds no button or if the tap opens no video; only a tap that brings up an
    // ad fails.
    EXPECT_FALSE(Tap(game::kVideoGiftButton) && screen.Showing()) << "taken today: the button asks for no video";
}

// A full-screen ad's close button lies over the timed gift: the second tap of a double tap on the close
// does not take the gift; a deliberate tap does.
TEST_F(GameMenuTest, ADoubleTapOnAnAdsCloseDoesNotTakeTheTimedGift) {
    for (const int framesAfter : {1, 4}) {
        SCOPED_TRACE(std::to_string(framesAfter) + " frames after the close");
        // More than the two-hour wait, because the first round of this loop takes the gift and the
        // second needs it again.
        now += 3 * kHour;  // the gift is ready again
        Launch();
        Frames(30);  // the networks have their ads ready
        game::AdsManager::Instance()->ShowInterstitialAds();
        engine::AdScreen& screen = engine->GetModule<engine::AdsModule>()->Screen();
        // Waits for the close button with an upper bound, so an ad that never offers one fails the
        // ASSERT below instead of hanging the test.
        for (int frame = 0; frame < 300 && !screen.CloseButton(); ++frame) Frames(1);
        const std::optional<engine::FRect> close = screen.CloseButton();
        ASSERT_TRUE(close.has_value());
        const engine::Vec2 at{close->x + close->w * 0.5f, close->y + close->h * 0.5f};
        screen.Pointer(3, static_cast<int>(engine::TouchPhase::Began), at);
        screen.Pointer(3, static_cast<int>(engine::TouchPhase::Ended), at);
        Frames(framesAfter);
        ASSERT_FALSE(screen.Showing());
        gemChanges.clear();
        // The tap must reach the button, or the empty list below would prove nothing; what is
        // tested is that the menu ignores it.
        EXPECT_TRUE(QuickTap(game::kTimedGiftButton));
        LetGemsArrive();
        EXPECT_TRUE(gemChanges.empty());

        ASSERT_TRUE(Tap(game::kTimedGiftButton)) << "the deliberate tap";
        LetGemsArrive();
        // Three entries are the three lots of one gift, so the gift was paid once.
        EXPECT_EQ(gemChanges.size(), 3u);
    }
}

TEST_F(GameMenuTest, StoredValuesTheGameDidNotWriteFallBackWithOneLineEach) {
    struct Case {
        int shopIndex;
        int gems;
        const char* giftMoment;
        std::vector<const char*> keys;
    };
    // Each row lists the keys expected in the log, in order. Gems of -40 are refused and logged,
    // while 0 is a valid balance and gives no line, so the later rows expect two lines instead of
    // three.
    const std::vector<Case> cases = {
        {7, -40, "soon", {"TIME_START_REWARD", "GEMS", "ButtonIndexShop"}},
        {-1, 0, "-5", {"TIME_START_REWARD", "ButtonIndexShop"}},
        // The second snake, never bought.
        {1, 0, "-5", {"TIME_START_REWARD", "ButtonIndexShop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        {
            // The block closes this handle before Launch, so the game opens the store with nobody
            // else on it.
            auto store = engine::PrefsStore::Open(dir.Path());
            store->SetInt(Common::STR_BUTTON_INDEX_SHOP, c.shopIndex);
            store->SetInt(Common::STR_GEMS, c.gems);
            store->SetString(Common::STR_TIME_START_REWARD, c.giftMoment);
        }
        logLines.clear();
        Launch();
        EXPECT_EQ(Menu().gem, 0);
        EXPECT_EQ(Level().snake->indexSnake, 1);
        EXPECT_TRUE(Shown(game::kTimedGiftButton));
        ASSERT_EQ(logLines.size(), c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_NE(logLines[i].find(c.keys[i]), std::string::npos) << logLines[i];
    }
}

// Another copy holds the saves: this window says once a launch that its progress is not kept.
TEST_F(GameMenuTest, AnotherCopyOnTheDataFolderIsToldOnTheScreenOnce) {
    Launch();
    EXPECT_FALSE(Shown(game::kElsewhereNotice)) << "alone on the folder";
    // The running game has to let go of the folder first, or the lock below could not be taken.
    engine.reset();
    // Another copy of the game takes the lock.
    const std::string lockFile = dir / engine::PrefsStore::LockName;
    // A flock lock belongs to the open file, not to the process, so this separate descriptor shuts
    // the game out just as a second process would. LOCK_NB makes a lock already held fail at once
    // instead of blocking the test.
    const int other = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    Launch();
    EXPECT_TRUE(Shown(game::kElsewhereNotice));
    EXPECT_FALSE(Menu().GetEngine().GetModule<engine::PrefsModule>()->Store().IsPersistent());
    Frames(30);
    EXPECT_TRUE(Tap(game::kElsewhereOkButton));
    EXPECT_FALSE(Shown(game::kElsewhereNotice));
    // A finished run rebuilds the menu within the same launch, which must not bring the notice
    // back.
    ReturnToMenu(10, true);
    EXPECT_FALSE(Shown(game::kElsewhereNotice)) << "once a launch, not after every run";
    // Held until here so that the lock lasts through every check above; closing the descriptor
    // releases it.
    close(other);
}

}  // namespace
