#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "scenes/MenuScene.h"
#include "screens/GameMenu.h"
#include "screens/MenuFixture.h"
#include "screens/Scrollview.h"
#include "services/BackStack.h"
#include "snake/Snake.h"

namespace {

using game::Common;
using game::Scrollview;

class ShopTest : public menutest::MenuFixture {
protected:
    /// Launches with the price of snake `k` and `extra` gems more stored.
    void LaunchWithPriceOf(int k, int extra) {
        Launch();
        Store().SetInt(Common::STR_GEMS, Price(k) + extra);
        Launch();
    }
    Scrollview& Carousel() const { return *Scrollview::Instance(); }
    /// Opens the shop and lets the carousel glide to rest on entry `k`.
    void OpenOn(int k) {
        ASSERT_TRUE(Tap(game::kShopButton));
        Carousel().GoToButton(k);
        Frames(60);
        ASSERT_EQ(Carousel().CentredEntry(), k);
    }
    int Price(int k) const { return Menu().snakePrefabs[static_cast<std::size_t>(k)]->starsSnake; }
    /// Taps BUY, then `framesBetween` frames later taps what came up in its place (the notice's OK or
    /// SELECT), as the second tap of a quick double tap does.
    void DoubleTapBuy(int framesBetween, const char* cameUp) {
        ASSERT_TRUE(Tap(game::kBuyButton));
        Frames(framesBetween - 1);
        engine::GameObject* second = Find(cameUp);
        ASSERT_TRUE(second) << cameUp;
        const engine::Vec2 at = second->GetComponent<engine::UiRect>()->ScreenCentre();
        modules.ui->PointerDown(9, at);
        Frames(1);
        modules.ui->PointerUp(9, at);
        Frames(1);
    }
};

struct DoubleTap {
    const char* name;
    int extraGems;
    int framesBetween;
};

void PrintTo(const DoubleTap& tap, std::ostream* out) { *out << tap.name; }

class ShopDoubleTapTest : public ShopTest, public ::testing::WithParamInterface<DoubleTap> {};

// The second tap of a double tap on BUY was meant for BUY: it neither closes the notice that came up under
// it nor selects with the SELECT that took BUY's place; the shop stays open after buying.
TEST_P(ShopDoubleTapTest, TheSecondTapPressesNothingThatAppearedUnderIt) {
    LaunchWithPriceOf(1, GetParam().extraGems);
    OpenOn(1);
    const bool tooFew = GetParam().extraGems < 0;
    DoubleTapBuy(GetParam().framesBetween, tooFew ? game::kNoticeOkButton : game::kSelectButton);
    EXPECT_TRUE(Shown(game::kShopPanel));
    EXPECT_FALSE(Store().HasKey(Common::STR_BUTTON_INDEX_SHOP)) << "nothing was selected";
    if (tooFew) {
        EXPECT_TRUE(Shown(game::kNotEnoughGemsPanel)) << "the notice stays until dismissed on purpose";
    } else {
        EXPECT_TRUE(Shown(game::kSelectButton));
        EXPECT_EQ(Store().GetInt("Snake2", 0), 1);
        EXPECT_EQ(Menu().gem, GetParam().extraGems) << "paid once";
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, ShopDoubleTapTest,
                         ::testing::Values(DoubleTap{"TooFewGemsFourFramesApart", -1, 4},
                                           DoubleTap{"TooFewGemsAtOnce", -1, 1},
                                           DoubleTap{"EnoughGemsAtOnce", 10, 1},
                                           DoubleTap{"EnoughGemsFourFramesApart", 10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, FirstLaunchOpensOnTheFreeSnakeWithTheSelectButton) {
    Launch();
    ASSERT_TRUE(Tap(game::kShopButton));
    Frames(2);
    EXPECT_EQ(Carousel().CentredEntry(), 0);
    EXPECT_TRUE(Shown(game::kSelectButton));
    EXPECT_FALSE(Shown(game::kBuyButton));
}

TEST_F(ShopTest, TheExactBalanceBuysTheSnakeForThisVisitWithoutChangingTheStoredChoice) {
    LaunchWithPriceOf(1, 0);
    OpenOn(1);
    EXPECT_TRUE(Shown(game::kBuyButton));
    EXPECT_EQ(Menu().textBuySnake->text, std::to_string(Price(1)));
    ASSERT_TRUE(Tap(game::kBuyButton));
    EXPECT_EQ(Menu().gem, 0);
    EXPECT_EQ(Store().GetInt(Common::STR_GEMS, -1), 0);
    EXPECT_EQ(Store().GetInt("Snake2", 0), 1);
    EXPECT_FALSE(Store().HasKey(Common::STR_BUTTON_INDEX_SHOP));
    EXPECT_EQ(Level().snake->indexSnake, 2) << "the next run from this visit plays it";
    EXPECT_TRUE(Shown(game::kShopPanel)) << "buying leaves the shop open";
    EXPECT_TRUE(Shown(game::kSelectButton));
    EXPECT_EQ(gemChanges.back(), (std::pair<int, int>{-Price(1), 0}));

    Launch();
    EXPECT_EQ(Level().snake->indexSnake, 1) << "the stored choice applies again";
    OpenOn(1);
    EXPECT_TRUE(Shown(game::kSelectButton)) << "owned for good";
}

TEST_F(ShopTest, TooFewGemsShowTheNoticeAndChangeNothing) {
    LaunchWithPriceOf(1, -1);
    OpenOn(1);
    sounds.clear();
    ASSERT_TRUE(Tap(game::kBuyButton));
    EXPECT_TRUE(Shown(game::kNotEnoughGemsPanel));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Menu().gem, Price(1) - 1);
    EXPECT_FALSE(Store().HasKey("Snake2"));
    EXPECT_EQ(Level().snake->indexSnake, 1);
    Frames(30);  // read, then dismissed
    ASSERT_TRUE(Tap(game::kNoticeOkButton));
    EXPECT_FALSE(Shown(game::kNotEnoughGemsPanel));
    EXPECT_TRUE(Shown(game::kBuyButton));
}

// The shop closes under the finger that pressed BACK or SELECT, and PLAY and RANK lie where those were:
// the second tap of a double tap neither opens the leaderboard nor starts a run; a deliberate tap does.
TEST_F(ShopTest, ADoubleTapThatClosesTheShopPressesNothingUnderIt) {
    struct Case {
        const char* closer;
        const char* under;
        int framesAfter;
    };
    for (const Case& c : {Case{game::kCloseShopButton, game::kLeaderboardButton, 1},
                          Case{game::kCloseShopButton, game::kLeaderboardButton, 4},
                          Case{game::kSelectButton, game::kPlayButton, 1}, Case{game::kSelectButton, game::kPlayButton, 4}}) {
        SCOPED_TRACE(std::string(c.closer) + ", then " + c.under + " " + std::to_string(c.framesAfter) + " frames after");
        Launch();
        Store().SetInt("Snake3", 1);
        OpenOn(2);
        ASSERT_TRUE(Tap(c.closer));
        ASSERT_FALSE(Shown(game::kShopPanel));
        Frames(c.framesAfter - 1);
        ASSERT_TRUE(QuickTap(c.under));
        Frames(3);
        EXPECT_FALSE(Shown("GamesServiceScreen"));
        EXPECT_EQ(engine->Scenes().ActiveScene(), "SceneMenu");

        ASSERT_TRUE(Tap(c.under)) << "the deliberate tap";
        Frames(3);
        EXPECT_TRUE(Shown("GamesServiceScreen") || engine->Scenes().ActiveScene() == "ScenePlay");
    }
}

TEST_F(ShopTest, SelectingStoresThePositionAndTheShopReturnsToIt) {
    Launch();
    Store().SetInt("Snake3", 1);
    OpenOn(2);
    ASSERT_TRUE(Tap(game::kSelectButton));
    EXPECT_EQ(Store().GetInt(Common::STR_BUTTON_INDEX_SHOP, -1), 2);
    EXPECT_FALSE(Shown(game::kShopPanel));
    EXPECT_EQ(Level().snake->indexSnake, 3);

    // Looking at another snake and leaving does not move the next opening off the selection.
    OpenOn(4);
    ASSERT_TRUE(Tap(game::kCloseShopButton));
    ASSERT_TRUE(Tap(game::kShopButton));
    Frames(60);
    EXPECT_EQ(Carousel().CentredEntry(), 2);

    Launch();
    EXPECT_EQ(Level().snake->indexSnake, 3);
    ASSERT_TRUE(Tap(game::kShopButton));
    Frames(60);
    EXPECT_EQ(Carousel().CentredEntry(), 2);
}

TEST_F(ShopTest, EscapeClosesTheNoticeThenTheShopThenLeaves) {
    LaunchWithPriceOf(1, -1);
    OpenOn(1);
    ASSERT_TRUE(Tap(game::kBuyButton));
    ASSERT_TRUE(Shown(game::kNotEnoughGemsPanel));
    game::BackStack& back = *game::BackStack::Instance();
    back.Back();
    Frames(1);
    EXPECT_FALSE(Shown(game::kNotEnoughGemsPanel));
    EXPECT_TRUE(Shown(game::kShopPanel));
    back.Back();
    Frames(1);
    EXPECT_FALSE(Shown(game::kShopPanel));
    EXPECT_TRUE(back.Empty());
    // Closed by its own buttons, the shop leaves nothing behind for Escape either.
    OpenOn(1);
    ASSERT_TRUE(Tap(game::kCloseShopButton));
    EXPECT_TRUE(back.Empty());
}

TEST_F(ShopTest, DyingBetweenPayingAndOwningLeavesNeitherSaved) {
    LaunchWithPriceOf(1, 10);
    const int before = Menu().gem;
    engine.reset();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child buys snake 2 and stops dead once the balance is written, before the ownership.
        close(pipeEnds[0]);
        Launch();
        game::GameMenu::onGemsChanged = [&](int, int) {
            const char ready = 'p';
            if (write(pipeEnds[1], &ready, 1) != 1) _exit(2);
            for (;;) pause();
        };
        OpenOn(1);
        Tap(game::kBuyButton);
        _exit(1);
    }
    close(pipeEnds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1) << "the child never reached the purchase";
    close(pipeEnds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Launch();
    EXPECT_EQ(Menu().gem, before);
    EXPECT_FALSE(Store().HasKey("Snake2"));
}

}  // namespace
