/*
 * Drives GamesClient through sign-in, score reports, achievement progress and its leaderboard
 * screen, on a real engine without a window. A request is answered through a completion that
 * arrives in the next frame, so the fixture's helpers ask, run one frame and return the answer.
 * What was stored is then checked by opening the same file again with ScoreBook or PrefsStore.
 * Initialize must come before Activate, and both before a sign-in can succeed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/games/GamesClient.h"
#include "platform/games/ScoreBook.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Os.h"
#include "platform/system/TestSupport.h"

namespace {

using engine::GamesClient;

/// A client on a store file of its own, set up as the game does, with a clock of the test's.
class GamesClientTest : public ::testing::Test {
protected:
    // A second call in the same test replaces the engine and with it the earlier modules, so
    // references from the first call no longer hold. The store file stays, because the folder
    // belongs to the fixture.
    GamesClient& Make(const std::string& signIn = "ok") {
        engine = std::make_unique<engine::Engine>();
        render = engine->AddModule(std::make_unique<engine::RenderModule>(nullptr));
        engine->AddModule(std::make_unique<engine::UiModule>(*render));
        engine::GamesClientDef def;
        def.storePath = dir / engine::PrefsStore::FileName;
        def.signIn = signIn;
        // Reads the member at each call, so a test moves time on by changing `now`.
        def.clock = [this] { return now; };
        client = engine->AddModule(std::make_unique<GamesClient>(*engine, def));
        return *client;
    }
    // Initialises before activating, as an activation that comes first has no effect.
    GamesClient& Ready(const std::string& signIn = "ok") {
        GamesClient& c = Make(signIn);
        c.Initialize(GamesClient::DefaultConfiguration());
        c.Activate();
        return c;
    }
    /// Runs `ask` and returns what its completion said, after the frame that delivers it.
    std::optional<bool> Answer(const std::function<void(GamesClient::Done)>& ask) {
        // Empty means no answer came, which differs from a refusal: comparing it with either true
        // or false fails. The completion writes to this local, so it has to arrive within the one
        // frame run here.
        std::optional<bool> result;
        ask([&result](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value()) << "never answered inside the call";
        engine->RunFrame(1.0f / 60.0f);
        return result;
    }
    std::optional<bool> SignIn() {
        return Answer([this](GamesClient::Done d) { client->Authenticate(std::move(d)); });
    }
    std::optional<bool> Report(std::int64_t score) {
        return Answer([this, score](GamesClient::Done d) { client->ReportScore("board", score, std::move(d)); });
    }
    // Objects already marked for destruction are passed over, so the labels of a closed screen do
    // not count as shown.
    std::vector<std::string> ScreenTexts() const {
        std::vector<std::string> texts;
        for (engine::GameObject* o : engine->AllObjects())
            if (auto* t = o->GetComponent<engine::UiText>(); t && !o->IsDestroying()) texts.push_back(t->text);
        return texts;
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // client shuts down.
    testsupport::ScopedTempDir dir;
    std::unique_ptr<engine::Engine> engine;
    // Like `client`, owned by the engine and valid only as long as it lives.
    engine::RenderModule* render = nullptr;
    GamesClient* client = nullptr;
    // The morning of 24 December 2026; adding kTicksPerDay once makes it the 25th.
    std::int64_t now = engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0, 4});
};

TEST_F(GamesClientTest, NothingWorksBeforeItIsSetUpAndActive) {
    GamesClient& c = Make();
    EXPECT_EQ(SignIn(), false);
    // Activated without Initialize, the client still refuses, and it needs a second Activate once
    // it is initialised.
    c.Activate();
    EXPECT_EQ(SignIn(), false) << "activation needs initialising first";
    c.Initialize(GamesClient::DefaultConfiguration());
    c.Activate();
    EXPECT_EQ(SignIn(), true);
}

TEST_F(GamesClientTest, ARefusedOrCancelledSignInFailsAndNoScoreIsTaken) {
    for (const char* answer : {"refuse", "cancel"}) {
        SCOPED_TRACE(answer);
        Ready(answer);
        EXPECT_EQ(SignIn(), false);
        EXPECT_EQ(Report(50), false);
        client->ShowLeaderboardUI();
        EXPECT_FALSE(client->IsScreenShown());
    }
    // Both rounds used this one file, so a score taken in either would show up here.
    EXPECT_TRUE(engine::ScoreBook::Open(dir / engine::PrefsStore::FileName)->Top("board", 10).empty());
}

TEST_F(GamesClientTest, ReportsKeepTheBestsInTheSavesFileBesideThePlayersValues) {
    auto prefs = engine::PrefsStore::Open(dir.Path());
    prefs->SetInt("HightScore", 120);
    Ready();
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(Report(120), true);
    // The 120 was reported on the 24th; the 90 and the 300 fall on the 25th.
    now += engine::kTicksPerDay;
    EXPECT_EQ(Report(90), true) << "a lower score is taken but does not join the board";
    EXPECT_EQ(Report(300), true);
    // Ends the client first, so that what is read below comes from the file and not from a running
    // client.
    engine.reset();

    const auto book = engine::ScoreBook::Open(dir / engine::PrefsStore::FileName);
    const std::vector<engine::ScoreEntry> top = book->Top("board", 10);
    // Three reports leave two entries: 90 was below the best of 120 when it came, while 300 beat
    // it and went on top.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 300);
    EXPECT_EQ(engine::DateTimeFromTicks(top[0].localTicks).day, 25);
    EXPECT_EQ(top[1].score, 120);
    EXPECT_TRUE(book->Top("another board", 10).empty());
    EXPECT_EQ(engine::PrefsStore::Open(dir.Path())->GetInt("HightScore", 0), 120) << "the player's values stay";
}

TEST_F(GamesClientTest, TheLeaderboardScreenListsTheBestsWithDatesAndCloses) {
    Ready();
    ASSERT_EQ(SignIn(), true);
    ASSERT_EQ(Report(40), true);
    now += engine::kTicksPerDay;
    ASSERT_EQ(Report(75), true);
    client->ShowLeaderboardUI();
    engine->RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(client->IsScreenShown());
    const std::vector<std::string> texts = ScreenTexts();
    // Both scores must appear with their own day, 40 with the 24th and 75 with the 25th, next to
    // the headings and the button.
    for (const char* expected : {"LEADERBOARD", "RANK", "SCORE", "DATE", "75", "2026-12-25", "40", "2026-12-24", "CLOSE"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // An opaque page: no label of the game under it shows through or is cut by its edge.
    for (engine::GameObject* o : engine->AllObjects())
        if (o->name == "GamesServiceScreen") {
            EXPECT_EQ(o->GetComponent<engine::UiImage>()->color.a, 1.0f);
        }
    client->CloseScreen();
    engine->RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(client->IsScreenShown());
    EXPECT_TRUE(ScreenTexts().empty());
}

TEST_F(GamesClientTest, AchievementProgressNeedsASignInAndARange) {
    Ready();
    auto progress = [this](double percent) {
        return Answer([this, percent](GamesClient::Done d) { client->ReportProgress("first", percent, std::move(d)); });
    };
    // A percentage within range, so the missing sign-in is the reason for the refusal.
    EXPECT_EQ(progress(50.0), false);
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(progress(150.0), false);
    EXPECT_EQ(progress(100.0), true);
    // Going back from 100 to 20 is accepted as a report, yet the stored value remains 100.
    EXPECT_EQ(progress(20.0), true);
    const auto achievements = engine::ScoreBook::Open(dir / engine::PrefsStore::FileName)->Achievements();
    // One entry for "first": repeated reports update it, and the refused 150 left no trace in it.
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_DOUBLE_EQ(achievements[0].second, 100.0) << "progress never goes back";
}

}  // namespace
