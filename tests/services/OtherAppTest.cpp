/*
 * Checks how OtherApp decides whether to fetch a list of apps, and what it stores in the level. On
 * the first frame of a menu visit it asks the check address; a status of one sets a preference and
 * leads to the list request, whose entries fill `listApp`. With the preference set, later launches
 * go straight to the list. Each test scripts the answers on a local server, visits the menu
 * through VisitMenu, and then compares preferences, list and request counts.
 */
#include "services/OtherApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/system/TestSupport.h"
#include "scenes/MenuServices.h"
#include "services/LoopbackServer.h"
#include "services/NoticeServerTest.h"
#include "services/ServiceLaunch.h"
#include "services/ServiceTestSupport.h"

namespace {

using game::Config;
using game::MakerServers;
using game::ModelApp;
using game::OtherApp;
using testsupport::LoopbackServer;
using testsupport::ServiceLaunch;

constexpr const char* kCheckPath = "/paymentgame/naptien/checkenablepayment";
constexpr const char* kListPath = "/MiniGame/service/getfreecoin";
// The first entry has an extra member "x" and the second lacks "linkpic", so unknown and absent
// fields are both covered.
const std::string kTwoApps =
    R"({"list": [{"name": "Ball", "linkdown": "https://s/ball", "linkpic": "https://s/ball.png", "x": 1},
                 {"name": "Cube", "linkdown": "https://s/cube"}]})";

// One below the sum of the two Config values, which keeps a clock set to it short of the date.
constexpr std::int64_t kBeforeTheDate = Config::DAY_RW_END + Config::DEL_DAY - 1;

class OtherAppTest : public testsupport::NoticeServerTest {
protected:
    OtherAppTest() : NoticeServerTest("vi_VN.UTF-8") {}
    void SetUp() override { Config::PROMOTION_SERVER = server.Base() + "/"; }
    // Config values are static and outlive the test, so the address of a stopped server must not
    // stay behind.
    void TearDown() override { Config::PROMOTION_SERVER.clear(); }

    /// Opens the menu of `launch` (its OtherApp runs on the first frame) and waits for `requests` answers.
    OtherApp* VisitMenu(ServiceLaunch& launch, int requests) {
        // Starts the count anew, so that `requests` covers this visit alone and not earlier ones
        // of the same launch.
        launch.finished = 0;
        // Leaving the menu ends its OtherApp; the next visit makes a new one.
        if (OtherApp* earlier = OtherApp::Instance()) {
            launch.engine.Destroy(&earlier->Object());
            launch.Frame();
        }
        game::BuildMenuServices(launch.engine);
        auto* other = OtherApp::Instance();
        launch.Frame();
        EXPECT_TRUE(launch.RunUntilFinished(requests));
        launch.Frame();
        return other;
    }
    int Count(const char* path) const {
        int n = 0;
        // rfind with position 0 matches only at the start, so this counts targets that begin with
        // `path`, whatever their query.
        for (const std::string& target : server.Targets()) n += target.rfind(path, 0) == 0;
        return n;
    }
};

TEST_F(OtherAppTest, OnlyAStatusOfOneEnablesTheList) {
    struct Case {
        const char* body;
        bool enabled;
    };
    // A fraction is cut, so 1.9 counts as 1. 4294967297 is 2^32 + 1 and would turn into 1 if it
    // were squeezed into 32 bits. Text must be a number to its end, which rules out "1x".
    const std::vector<Case> cases = {
        {R"({"status": 1})", true},        {R"({"status": "1"})", true},   {R"({"status": 1.9})", true},
        {R"({"status": 0})", false},       {R"({"status": 2})", false},    {R"({"status": "2"})", false},
        {R"({})", false},                  {R"({"status": null})", false}, {R"({"status": "one"})", false},
        {R"({"status": "1x"})", false},    {R"({"status": 4294967297})", false},
        {R"({"status": 1e300})", false},   {R"([{"status": 1}])", false},  {"garbage", false},
    };
    server.Answer(kListPath, kTwoApps);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.Answer(kCheckPath, c.body);
        // A folder of its own for each case, because the preference stored by an enabled one would
        // make the next launch skip the check.
        ServiceLaunch launch(dir / std::to_string(index++));
        // An enabling status brings the list request after the check, so two answers are due; any
        // other status ends with the check.
        OtherApp* other = VisitMenu(launch, c.enabled ? 2 : 1);
        EXPECT_FALSE(other->isProcessing);
        EXPECT_EQ(launch.prefs->HasKey(OtherApp::KEYSHOWAPP), c.enabled);
        EXPECT_EQ(launch.level->listApp.size(), c.enabled ? 2u : 0u);
    }
    const std::vector<std::string> targets = server.Targets();
    // The first case is an enabled one, so the first two targets are its check and its list
    // request. VI follows from the locale given to the fixture.
    EXPECT_EQ(targets[0], std::string(kCheckPath) + "?platform=ANDROID&lang=VI&gameid=1040&version=104");
    EXPECT_EQ(targets[1], std::string(kListPath) + "?platform=ANDROID&gameId=1040&lang=VI");
}

TEST_F(OtherAppTest, TheListKeepsItsEntriesInOrderAndFieldsItLacksStayEmpty) {
    server.Answer(kCheckPath, R"({"status": 1})");
    struct Case {
        const char* label;
        LoopbackServer::Handler answer;
        std::vector<ModelApp> apps;
    };
    auto json = [](std::string body, int status = 200) {
        return [body, status](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, "application/json");
        };
    };
    // A list element that is no object still yields an entry with empty fields, so 7 counts as a
    // second app. The padded body holds 300 << 10 = 307,200 filler bytes, and the slow answer
    // takes 1500 ms against the launch's one-second total timeout.
    const std::vector<Case> cases = {
        {"two apps", json(kTwoApps), {{"https://s/ball", "https://s/ball.png", "Ball"}, {"https://s/cube", "", "Cube"}}},
        {"null members and a non-object", json(R"({"list": [{"name": null, "linkpic": 3}, 7]})"), {{}, {}}},
        {"an empty list", json(R"({"list": []})"), {}},
        {"no list", json(R"({"apps": []})"), {}},
        {"a list that is no array", json(R"({"list": {"name": "x"}})"), {}},
        {"404", json(kTwoApps, 404), {}},
        {"500", json(kTwoApps, 500), {}},
        {"a dropped connection", LoopbackServer::Dropped(), {}},
        {"garbage", json("\x89PNG\r\n"), {}},
        {"a body past the cap", json(R"({"list": [], "pad": ")" + std::string(300 << 10, 'x') + R"("})"), {}},
        {"a slow answer", LoopbackServer::Slow(std::chrono::milliseconds(1500), kTwoApps), {}},
        {"a redirect to ftp", LoopbackServer::RedirectTo("ftp://127.0.0.1/list"), {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.Route(kListPath, c.answer);
        ServiceLaunch launch(dir / std::to_string(index++));
        // Failed list requests count as finished too, so two are awaited in every case.
        OtherApp* other = VisitMenu(launch, 2);
        EXPECT_FALSE(other->isProcessing);
        EXPECT_EQ(launch.prefs->GetInt(OtherApp::KEYSHOWAPP, 0), 1) << "stored before the list was asked for";
        EXPECT_EQ(launch.level->listApp, c.apps);
    }
}

TEST_F(OtherAppTest, OnceEnabledEveryLaunchAsksForTheListAtOnceAndOncePerLaunch) {
    server.Answer(kCheckPath, R"({"status": 1})");
    server.Answer(kListPath, "{}", 500);
    // Both launches use this folder, which is how the stored preference reaches the second one.
    const std::string folder = dir / "data";
    {
        ServiceLaunch first(folder);
        VisitMenu(first, 2);
        EXPECT_TRUE(first.level->listApp.empty());
    }
    EXPECT_EQ(Count(kCheckPath), 1);
    // The list failed, yet the next launch skips the check, even before the date.
    testsupport::ScopedClock clock(kBeforeTheDate);
    server.Answer(kListPath, R"({"list": []})");
    ServiceLaunch second(folder);
    VisitMenu(second, 1);
    VisitMenu(second, 1);
    // One request came from the first launch and one from each of the two visits that got an empty
    // list.
    EXPECT_EQ(Count(kListPath), 3) << "an empty list is asked for again at the next visit";
    server.Answer(kListPath, kTwoApps);
    VisitMenu(second, 1);
    // Zero requests are due, since `listApp` already holds two apps.
    VisitMenu(second, 0);
    EXPECT_EQ(Count(kListPath), 4) << "a filled list is kept for the launch";
    EXPECT_EQ(Count(kCheckPath), 1);
    EXPECT_EQ(second.level->listApp.size(), 2u);
}

TEST_F(OtherAppTest, BeforeTheDateNothingIsAskedUnlessTheFlagSaysSo) {
    server.Answer(kCheckPath, R"({"status": 0})");
    testsupport::ScopedClock clock(kBeforeTheDate);
    {
        ServiceLaunch launch(dir / "closed");
        game::BuildMenuServices(launch.engine);
        // There is no answer to wait for, so thirty frames give an unwanted request time to show
        // up.
        for (int i = 0; i < 30; ++i) launch.Frame();
        EXPECT_EQ(launch.finished, 0);
    }
    ServiceLaunch launch(dir / "flag");
    launch.prefs->SetInt(OtherApp::KEYSTTNM, 1);
    VisitMenu(launch, 1);
    // Both launches share the server, so a total of one also shows that the first launch sent no
    // check.
    EXPECT_EQ(Count(kCheckPath), 1);
}

TEST_F(OtherAppTest, AnAnswerAfterTheMenuHasGoneAddsNothing) {
    server.Answer(kCheckPath, R"({"status": 1})");
    // The 300 ms delay leaves time to destroy OtherApp while the list request is under way.
    server.Route(kListPath, LoopbackServer::Slow(std::chrono::milliseconds(300), kTwoApps));
    ServiceLaunch launch(dir / "data");
    game::BuildMenuServices(launch.engine);
    OtherApp* other = OtherApp::Instance();
    launch.Frame();
    ASSERT_TRUE(launch.RunUntil([&] { return !server.Targets().empty() && Count(kListPath) == 1; }));
    launch.engine.Destroy(&other->Object());
    ASSERT_TRUE(launch.RunUntil([&] { return launch.http->Pending() == 0; }));
    // The result is ignored on purpose: this only keeps frames running for up to 600 ms, past the
    // server's delay, so that a late answer could still do harm. The count of 1 is the check
    // alone.
    launch.RunUntil([&] { return launch.finished > 1; }, std::chrono::milliseconds(600));
    EXPECT_EQ(launch.finished, 1) << "the list request ended with the menu";
    EXPECT_TRUE(launch.level->listApp.empty());
}

}  // namespace
