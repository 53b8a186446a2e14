/*
 * Runs the whole game headlessly through MenuFixture to check the loading bar and the leaderboard
 * screen. The loading test counts frames while the bar fills and the menu takes over. The
 * leaderboard tests launch, store a best score, tap the leaderboard button, and then compare what
 * the screen shows with what the score file in the fixture's folder holds. A score must be stored
 * before that tap, since signing in is what reports it. The layout test measures text with a
 * second renderer to prove that columns never touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Config.h"
#include "platform/games/ScoreBook.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiSlider.h"
#include "platform/render/UiText.h"
#include "scenes/MenuScene.h"
#include "screens/GameStart.h"
#include "screens/MenuFixture.h"
#include "services/BackStack.h"

namespace {

using game::Common;

class LoadingTest : public menutest::MenuFixture {};

TEST_F(LoadingTest, TheBarHoldsAtNinetyPercentAndTheLoadBeginsAFrameLate) {
    Launch("SceneLoading");
    // Two frames have run: the scene was built, started and drawn at the end of the first.
    ASSERT_TRUE(Shown("LoadingImage"));
    std::vector<std::pair<int, float>> bar;  // frame, value shown
    // Launch has already run two frames, so counting starts at 2. The callback captures this
    // variable by reference, so the loop raises it before running the frame, and the first change
    // is logged as frame 3.
    int frame = 2;
    game::GameStart::Instance()->loadingBar->onValueChanged = [&](float v) { bar.emplace_back(frame, v); };
    // The limit of 20 frames ends the loop if the menu never loads; the check on the active scene
    // then reports it.
    while (engine->Scenes().ActiveScene() == "SceneLoading" && frame < 20) {
        ++frame;
        Frames(1);
    }
    EXPECT_EQ(engine->Scenes().ActiveScene(), "SceneMenu");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front().first, 3) << "the load began in the scene's first update and had progressed by the next";
    EXPECT_EQ(bar.back(), (std::pair<int, float>{frame, 0.9f})) << "the menu takes over in the frame the bar shows 0.9";
    for (const auto& [at, value] : bar) EXPECT_LE(value, 0.9f) << at;
}

class LeaderboardTest : public menutest::MenuFixture {
protected:
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        // Find returns only objects that are active and not being destroyed, so a closed board
        // gives an empty list.
        if (engine::GameObject* screen = Find("GamesServiceScreen")) {
            std::vector<engine::UiText*> all;
            screen->GetComponentsInChildren(all);
            for (const engine::UiText* t : all) texts.push_back(t->text);
        }
        return texts;
    }
    bool Lists(const std::string& text) const {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Reads the score file from disk through its own ScoreBook, at the path Launch hands to the
    // games client. It therefore proves what was saved, independently of what the screen lists.
    std::vector<engine::ScoreEntry> Board() const {
        return engine::ScoreBook::Open(dir / engine::PrefsStore::FileName)->Top(game::Config::LEADERBOARD_ID, 10);
    }
};

TEST_F(LeaderboardTest, SigningInReportsTheStoredBestAndShowsTheBoard) {
    Launch();
    Store().SetInt(Common::STR_HIGHTSCORE, 321);
    ASSERT_TRUE(Tap(game::kLeaderboardButton));
    Frames(3);
    EXPECT_TRUE(Shown("GamesServiceScreen"));
    EXPECT_TRUE(Lists("321"));
    // The date comes from the fixture's fixed clock, which starts on 5 December 2026.
    EXPECT_TRUE(Lists("2026-12-05"));
    ASSERT_EQ(Board().size(), 1u);
    EXPECT_EQ(Board()[0].score, 321);

    // Escape closes the board before it would leave the game.
    game::BackStack::Instance()->Back();
    Frames(2);
    EXPECT_FALSE(Shown("GamesServiceScreen"));
    EXPECT_TRUE(game::BackStack::Instance()->Empty());
}

TEST_F(LeaderboardTest, WithNoBestStoredItReportsZero) {
    Launch();
    ASSERT_TRUE(Tap(game::kLeaderboardButton));
    Frames(3);
    EXPECT_TRUE(Lists("0"));
    ASSERT_EQ(Board().size(), 1u);
    EXPECT_EQ(Board()[0].score, 0);
}

// The board comes up under the finger that pressed RANK, with CLOSE where RANK was: the second tap of a
// double tap does not close it; a deliberate tap does.
TEST_F(LeaderboardTest, ADoubleTapOnRankLeavesTheBoardOpen) {
    // With 1, no frame runs between seeing the board and the second tap; with 4, three frames do.
    for (const int framesAfter : {1, 4}) {
        SCOPED_TRACE(std::to_string(framesAfter) + " frames after the board showed");
        Launch();
        ASSERT_TRUE(Tap(game::kLeaderboardButton));
        for (int frame = 0; frame < 10 && !Shown("GamesServiceScreen"); ++frame) Frames(1);
        ASSERT_TRUE(Shown("GamesServiceScreen"));
        Frames(framesAfter - 1);
        // A true result means only that the button was found. Whether the press was ignored shows
        // in the board still being open two frames later.
        ASSERT_TRUE(QuickTap("GamesServiceClose"));
        Frames(2);
        EXPECT_TRUE(Shown("GamesServiceScreen"));

        ASSERT_TRUE(Tap("GamesServiceClose")) << "the deliberate tap";
        Frames(2);
        EXPECT_FALSE(Shown("GamesServiceScreen"));
    }
}

/// Where a label's letters fall across the window, in pixels: its box's edge or middle by its alignment,
/// as wide as the text drawn at the size it fits at.
std::pair<float, float> InkAcross(const engine::UiText& label, engine::Renderer& renderer, float scale) {
    const engine::FRect r = label.Object().GetComponent<engine::UiRect>()->ScreenRect();
    // The font size is rounded to whole pixels at the current scale before fitting.
    const engine::TextBox box{static_cast<int>(std::lround(label.fontSize * scale)), label.minFontScale, r.w, r.h};
    const engine::FittedText fitted = engine::FitText(renderer, label.text, box);
    // Only the first fitted line is measured; a label without lines has zero width.
    const float w = fitted.text.lines.empty() ? 0.0f : renderer.MeasureText(fitted.text.lines[0], fitted.pixelSize).x;
    // For a box starting at 100 and 200 wide with text 50 wide, left gives 100 to 150, right 250
    // to 300 and the middle 175 to 225.
    switch (label.alignment) {
        case engine::TextAlign::Left: return {r.x, r.x + w};
        case engine::TextAlign::Right: return {r.x + r.w - w, r.x + r.w};
        default: return {r.x + (r.w - w) * 0.5f, r.x + (r.w + w) * 0.5f};
    }
}

// The headings and the rows read as columns: on every shape, the words on one line stand apart by at least
// half a letter's height, with the widest figures a board shows.
TEST_F(LeaderboardTest, TheHeadingsAndEachRowsCellsStandApart) {
    Launch();
    {
        // Nine scores, 88888880 to 88888888, go straight into the file, and the book is closed
        // before the game reads it. The best of 99999999 reported at sign-in makes the tenth row.
        auto book = engine::ScoreBook::Open(dir / engine::PrefsStore::FileName);
        for (int i = 0; i < 9; ++i) book->Report(game::Config::LEADERBOARD_ID, 88888880 + i, now);
    }
    Store().SetInt(Common::STR_HIGHTSCORE, 99999999);
    ASSERT_TRUE(Tap(game::kLeaderboardButton));
    Frames(3);
    engine::GameObject* screen = Find("GamesServiceScreen");
    ASSERT_NE(screen, nullptr);
    auto measure = engine::Renderer::CreateHeadless(64, 64);
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 1080}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        modules.render->SetScreenSize(width, height);
        // The layout needs a frame at the new size before the rectangles and the scale are read.
        Frames(1);
        const float scale = engine->GetModule<engine::UiModule>()->Scale();
        std::vector<engine::UiText*> labels;
        screen->GetComponentsInChildren(labels);
        std::map<long, std::vector<const engine::UiText*>> lines;  // by the line's middle, in pixels
        for (const engine::UiText* label : labels) {
            const engine::FRect r = label->Object().GetComponent<engine::UiRect>()->ScreenRect();
            // Rounding puts labels whose middles differ by a fraction on one line: 239.6 and 240.4
            // both land on 240.
            lines[std::lround(r.y + r.h * 0.5f)].push_back(label);
        }
        int cellsSeen = 0;
        for (auto& [middle, cells] : lines) {
            if (cells.size() < 2) continue;
            std::vector<std::pair<std::pair<float, float>, std::string>> spans;
            for (const engine::UiText* cell : cells) spans.push_back({InkAcross(*cell, *measure, scale), cell->text});
            // Pairs sort by left edge first, so neighbours in the list are neighbours on the
            // screen.
            std::sort(spans.begin(), spans.end());
            for (std::size_t i = 1; i < spans.size(); ++i)
                EXPECT_GE(spans[i].first.first - spans[i - 1].first.second, 0.5f * cells[0]->fontSize * scale)
                    << '"' << spans[i - 1].second << "\" and \"" << spans[i].second << "\" run together";
            cellsSeen += static_cast<int>(cells.size());
        }
        // Without this count the gap checks would pass on an empty board, because lines with a
        // single label are skipped.
        EXPECT_EQ(cellsSeen, 3 * 11) << "the headings and ten rows";
    }
}

TEST_F(LeaderboardTest, ARefusedOrCancelledSignInEndsSilently) {
    for (const char* answer : {"refuse", "cancel"}) {
        SCOPED_TRACE(answer);
        // Set before Launch, which hands the games settings to the engine it builds.
        games.signIn = answer;
        Launch();
        Store().SetInt(Common::STR_HIGHTSCORE, 50);
        // Drops the lines logged during start-up, so that only the sign-in can fill the list.
        logLines.clear();
        ASSERT_TRUE(Tap(game::kLeaderboardButton));
        Frames(3);
        EXPECT_FALSE(Shown("GamesServiceScreen"));
        EXPECT_TRUE(Board().empty());
        EXPECT_TRUE(logLines.empty()) << "nothing is said to the player";
    }
}

}  // namespace
