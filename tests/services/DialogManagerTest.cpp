/*
 * Runs the menu's server dialogs, the update notice and the promotion picture, against a loopback
 * server and checks what is shown, stored, cached and opened. Most tests open a ServiceLaunch on a
 * data folder, run frames until a number of requests has finished, then look at the manager and
 * the preferences. The folder carries state from one launch to the next: a promotion fetched in
 * one launch is shown by a later one from its stored name and cached file. The remaining tests
 * measure layout, from the pure fitting arithmetic to pixels read back from the renderer.
 */
#include "services/DialogManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/system/FileSystem.h"
#include "platform/system/TestSupport.h"
#include "scenes/CommonScene.h"
#include "scenes/MenuServices.h"
#include "services/BackStack.h"
#include "services/ImageCache.h"
#include "services/LoopbackServer.h"
#include "services/MakerServers.h"
#include "services/NoticeServerTest.h"
#include "services/ServiceLaunch.h"
#include "services/ServiceTestSupport.h"

namespace {

using game::Config;
using game::DialogManager;
using game::ImageCache;
using game::MakerServers;
using testsupport::LoopbackServer;
using testsupport::ServiceLaunch;

constexpr const char* kNoticePath = "/paymentgame/naptien/getverupdate";
constexpr const char* kFileKey = "FILENAME_IMG_ADS_101";
constexpr const char* kLinkKey = "LINK_ADS_101";

// These two values sit on either side of the date gate: the last one before it opens and the first
// one on which it is open.
constexpr std::int64_t kBeforeTheDate = Config::DAY_RW_END + Config::DEL_DAY - 1;
constexpr std::int64_t kOnTheDate = Config::DAY_RW_END + Config::DEL_DAY;

class DialogManagerTest : public testsupport::NoticeServerTest {
protected:
    DialogManagerTest() : NoticeServerTest("en_GB.UTF-8") {}
    void SetUp() override {
        // The picture is twice as wide as it is high, which is where the 1080 by 540 sizes
        // expected further down come from.
        server.Answer("/pic.png", testsupport::Text(testsupport::PngBytes(40, 20)), 200, "image/png");
    }
    // The hook is static and outlives the test, while a test may set it to a lambda that captures
    // its locals by reference. Clearing it here keeps later tests from calling into a dead frame.
    void TearDown() override { DialogManager::onDialog = nullptr; }

    /// A launch on `folder` whose menu has run its first frame.
    std::unique_ptr<ServiceLaunch> OpenMenu(const std::string& folder, int width = 540, int height = 960) {
        auto launch = std::make_unique<ServiceLaunch>(folder, width, height);
        // The manager belongs to this launch's engine, so the fixture's pointer is good only while
        // the returned launch is alive, and each call replaces it.
        manager = game::BuildServerDialogs(launch->engine, game::GameContent::Sprites{});
        launch->Frame();
        return launch;
    }
    /// Runs `launch` until the promotion shows (its picture is read and decoded aside); false when it never does.
    bool PromotionShows(ServiceLaunch& launch) const {
        return launch.RunUntil([&] { return manager->dialogAds->ActiveSelf(); });
    }

    std::string PictureUrl() const { return server.Base() + "/pic.png"; }
    std::string CachePath(const std::string& folder, const std::string& url) const {
        return folder + "/Images/" + ImageCache::FileName(url);
    }

    DialogManager* manager = nullptr;
};

TEST_F(DialogManagerTest, EachAnswerOfTheNoticeServerStoresExactlyWhatItShould) {
    const std::string png = PictureUrl();
    const std::string full = R"({"link": "https://up.example/new", "text": "Version 2 is out", "linkpr": "https://promo.example",
                                 "imgpr": ")" + png + R"("})";
    // The padding alone is 70 << 10 = 71680 bytes. The JSON around it is well formed, so its
    // length is the only reason to turn it down.
    const std::string huge = R"({"link": "https://up.example", "text": "t", "pad": ")" + std::string(70 << 10, 'x') + R"("})";
    // An empty storedName and a missing one mean different things: empty expects the old name to
    // be cleared, nullopt expects it to be left untouched. For storedLink, "old-link" means that
    // the link was not written.
    struct Case {
        const char* label;
        LoopbackServer::Handler answer;
        bool notice;
        std::optional<std::string> storedName;  // nullopt: the old value stays
        std::string storedLink;
        bool cached;
        std::string shown = "Version 2 is out";
    };
    auto json = [](std::string body, int status = 200) {
        // Body and status are captured by value because the server calls the handler later, when
        // the arguments of this call are gone.
        return [body, status](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, "application/json");
        };
    };
    const std::string name = ImageCache::FileName(png);
    // The rows fall into two groups. An answer that parses as a JSON object settles the file name,
    // writing an empty one when it offers no complete promotion, while the old link remains. An
    // HTTP error, a broken transfer, an oversized or late body, a refused redirect or JSON of
    // another kind leaves both values as they were.
    const std::vector<Case> cases = {
        {"everything", json(full), true, name, "https://promo.example", true},
        {"a link without text", json(R"({"link": "https://up.example", "text": ""})"), false, "", "old-link", false},
        {"a promotion link without a picture", json(R"({"linkpr": "https://p.example", "imgpr": ""})"), false, "",
         "old-link", false},
        {"null members", json(R"({"link": null, "text": null, "linkpr": null, "imgpr": null})"), false, "",
         "old-link", false},
        {"no members", json("{}"), false, "", "old-link", false},
        {"members of other kinds", json(R"({"link": 5, "text": true, "linkpr": [], "imgpr": {}})"), false, "",
         "old-link", false},
        {"a picture that is not a picture",
         json(R"({"linkpr": "https://p.example", "imgpr": ")" + server.Base() + R"(/page.html"})"), false,
         ImageCache::FileName(server.Base() + "/page.html"), "https://p.example", false},
        {"404", json(full, 404), false, std::nullopt, "old-link", false},
        {"500", json(full, 500), false, std::nullopt, "old-link", false},
        {"a dropped connection", LoopbackServer::Dropped(), false, std::nullopt, "old-link", false},
        {"garbage", json("\x01\xff<html>}{"), false, std::nullopt, "old-link", false},
        // Each bad sequence shows as U+FFFD; the notice is not lost for it.
        {"bad UTF-8 in the notice",
         json("{\"link\": \"https://up.example/new\", \"text\": \"Version 2 \xff\xc3\x28is out\xed\xa0\x80\"}"), true, "",
         "old-link", false, "Version 2 \xef\xbf\xbd\xef\xbf\xbd(is out\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"a member not read holding a number beyond a double",
         json(full.substr(0, full.size() - 1) + R"(, "pad": 1e400, "more": [-2E+999, 1e-999]})"), true, name,
         "https://promo.example", true},
        {"an array", json("[" + full + "]"), false, std::nullopt, "old-link", false},
        {"a string", json(R"("hello")"), false, std::nullopt, "old-link", false},
        {"a number", json("5"), false, std::nullopt, "old-link", false},
        {"a body past the cap", json(huge), false, std::nullopt, "old-link", false},
        {"a slow answer", LoopbackServer::Slow(std::chrono::milliseconds(1500), full), false, std::nullopt,
         "old-link", false},
        {"a redirect to ftp", LoopbackServer::RedirectTo("ftp://127.0.0.1/x"), false, std::nullopt, "old-link",
         false},
        {"a redirect to a file", LoopbackServer::RedirectTo("file:///etc/passwd"), false, std::nullopt, "old-link",
         false},
    };
    // This page answers with status 200 but is no image, so the name and link are stored while
    // nothing may enter the cache.
    server.Answer("/page.html", "<html>not a picture</html>", 200, "text/html");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = dir / std::to_string(index++);
        // The server is shared by all the cases, so its route is replaced for each one, while the
        // fresh folder keeps preferences and cached files apart.
        server.Route(kNoticePath, c.answer);
        auto launch = OpenMenu(folder);
        // The old values go in after the menu's first frame, so the menu does not take "old-name"
        // for a promotion to show at opening. They are there to reveal whether the answer
        // overwrote them.
        launch->prefs->SetString(kFileKey, "old-name");
        launch->prefs->SetString(kLinkKey, "old-link");
        const bool downloads = c.storedName && !c.storedName->empty();
        // A non-empty stored name means that a picture is requested after the notice, so two
        // requests must finish; otherwise the notice is the only one. A picture that fails to
        // decode still counts as a finished request.
        ASSERT_TRUE(launch->RunUntilFinished(downloads ? 2 : 1));
        launch->Frame();

        EXPECT_EQ(manager->dialogPBM->ActiveSelf(), c.notice);
        // With nullopt, value_or expects the "old-name" written above; with an empty string it
        // expects the key to read empty.
        EXPECT_EQ(launch->prefs->GetString(kFileKey), c.storedName.value_or("old-name"));
        EXPECT_EQ(launch->prefs->GetString(kLinkKey), c.storedLink);
        if (c.storedName && !c.storedName->empty()) {
            EXPECT_EQ(std::filesystem::exists(folder + "/Images/" + *c.storedName), c.cached);
        }
        EXPECT_EQ(std::filesystem::exists(folder + "/Images"), c.cached) << "nothing else is written";
        if (c.notice) {
            EXPECT_EQ(manager->textDialogPBM->text, c.shown);
            EXPECT_EQ(manager->linkUpgradePBM, "https://up.example/new");
        }
        EXPECT_FALSE(manager->dialogAds->ActiveSelf()) << "a promotion shows at the next launch";
    }
    const std::string request = std::string(kNoticePath) + "?platform=ANDROID&lang=EN&gameid=1040&version=104";
    // Only the first target is compared, since every case sends the same notice request and some
    // add a picture request after it.
    EXPECT_EQ(server.Targets().front(), request);
}

TEST_F(DialogManagerTest, APromotionDownloadedInOneLaunchShowsFittedInTheNextAndOpensItsLink) {
    testsupport::FakeOpener opener(dir.Path());
    server.Answer(kNoticePath, R"({"linkpr": "https://promo.example/game", "imgpr": ")" + PictureUrl() + R"("})");
    const std::string folder = dir / "data";
    {
        auto first = OpenMenu(folder);
        // Two requests finish here: the notice, then the picture it names. The promotion must stay
        // hidden even though its picture has just arrived.
        ASSERT_TRUE(first->RunUntilFinished(2));
        EXPECT_FALSE(manager->dialogAds->ActiveSelf());
    }
    // The next launch's answer names no promotion: the picture shows all the same, and not the one after.
    server.Answer(kNoticePath, "{}");
    std::vector<std::pair<std::string, bool>> shown;
    DialogManager::onDialog = [&](const std::string& name, bool on) { shown.emplace_back(name, on); };
    auto second = OpenMenu(folder, 1080, 2400);
    ASSERT_TRUE(PromotionShows(*second));
    // The promotion's picture is the first child of the manager's first child, so reordering the
    // dialog's hierarchy breaks this lookup.
    engine::GameObject* picture = manager->Object().Child(0)->Child(0);
    ASSERT_NE(picture->GetComponent<engine::UiImage>()->sprite, nullptr);
    // The 40 by 20 picture is scaled by 1080 / 40 = 27 to fill the width, which gives a height of
    // 20 * 27 = 540.
    EXPECT_EQ(picture->GetComponent<engine::UiRect>()->sizeDelta, (engine::Vec2{1080.0f, 540.0f}));
    ASSERT_TRUE(second->RunUntilFinished(1));
    // The empty answer has cleared the stored name, and that is why the third launch has nothing
    // to show. The link already read by this launch still opens below.
    EXPECT_EQ(second->prefs->GetString(kFileKey), "");

    manager->OpenUrlAds();
    EXPECT_FALSE(manager->dialogAds->ActiveSelf());
    EXPECT_EQ(opener.Opened(1), std::vector<std::string>{"https://promo.example/game"});
    // The hook reports one opening and one closing, so opening the link also closes the dialog,
    // and neither event is reported twice.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"promotion", true}, {"promotion", false}}));
    // The second launch ends before the third opens the same folder. Until OpenMenu returns, the
    // fixture's manager pointer refers to an object that is gone.
    second.reset();
    auto third = OpenMenu(folder);
    EXPECT_FALSE(manager->dialogAds->ActiveSelf());
}

// The cached picture is read and decoded off the frame: the menu's frames keep coming and the promotion
// shows when it is ready. A cached file longer than a download may be is refused by its size, unread.
TEST_F(DialogManagerTest, TheCachedPictureIsReadAsideAndAnOversizedOneNeverShows) {
    struct Case {
        const char* label;
        std::uintmax_t size;  // 0: the picture as it is
        bool shows;
    };
    const std::vector<Case> cases = {{"a picture", 0, true},
                                     {"a picture followed by a gigabyte", std::uintmax_t{1} << 30, false},
                                     {"one byte past the cap", ImageCache::kMaxPictureBytes + 1, false}};
    Config::NOTICE_SERVER.clear();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = dir / std::to_string(index++);
        {
            ServiceLaunch earlier(folder);
            const ImageCache cache(folder, "/Images");
            // The file is written under the hashed or derived name that FileName returns, and the
            // preference below must hold that same name for the menu to find it.
            ASSERT_TRUE(cache.Write(ImageCache::FileName("u"), testsupport::PngBytes(40, 20)));
            // Sparse: the file claims its size without the disk holding it.
            if (c.size) std::filesystem::resize_file(cache.PathOf(ImageCache::FileName("u")), c.size);
            earlier.prefs->SetString(kFileKey, ImageCache::FileName("u"));
        }
        std::vector<std::string> lines;
        engine::SetLogSink([&](const std::string& line) { lines.push_back(line); });
        auto launch = OpenMenu(folder);
        EXPECT_FALSE(manager->dialogAds->ActiveSelf()) << "the first frame does not wait for the picture";
        EXPECT_EQ(PromotionShows(*launch), c.shows);
        // The sink writes into `lines`, which dies at the end of this pass, so it must be removed
        // first.
        engine::SetLogSink(nullptr);
        if (!c.shows) {
            // Exactly one line is expected: the refusal is logged once and nothing else in the
            // launch logs.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("longer than 4194304 bytes"), std::string::npos) << lines[0];
        }
    }
}

TEST_F(DialogManagerTest, APictureAlreadyCachedIsNotDownloadedAgain) {
    server.Answer(kNoticePath, R"({"linkpr": "https://promo.example", "imgpr": ")" + PictureUrl() + R"("})");
    const std::string folder = dir / "data";
    for (int launch = 0; launch < 2; ++launch) {
        auto menu = OpenMenu(folder);
        // The first launch finishes two requests, notice and picture; the second should finish
        // only the notice.
        ASSERT_TRUE(menu->RunUntilFinished(launch == 0 ? 2 : 1));
        // Time for a second download to show, were one started.
        if (launch == 1) menu->RunUntil([&] { return menu->finished > 1; }, std::chrono::milliseconds(500));
        // The name must survive the second launch too: finding the picture in the cache skips the
        // download but not the storing of its name.
        EXPECT_EQ(menu->prefs->GetString(kFileKey), ImageCache::FileName(PictureUrl()));
    }
    const std::vector<std::string> targets = server.Targets();
    // The count covers both launches, because the server's list of targets goes on growing across
    // them.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/pic.png"), 1);
}

TEST_F(DialogManagerTest, TheCachedPromotionFitsEveryScreenShape) {
    const std::string folder = dir / "data";
    {
        ServiceLaunch earlier(folder);
        ASSERT_TRUE(ImageCache(folder, "/Images").Write(ImageCache::FileName("u"), testsupport::PngBytes(40, 20)));
        earlier.prefs->SetString(kFileKey, ImageCache::FileName("u"));
    }
    Config::NOTICE_SERVER.clear();
    struct Case {
        int width, height;
        engine::Vec2 size;  // canvas units
    };
    // A window wider than 9:16 has a canvas wider than 1080 units, but the picture keeps to the field.
    const std::vector<Case> cases = {
        {540, 960, {1080, 540}},
        {1080, 2400, {1080, 540}},
        {960, 540, {1080, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto launch = OpenMenu(folder, c.width, c.height);
        ASSERT_TRUE(PromotionShows(*launch));
        // The size is in canvas units, not window pixels, so a 540-pixel-wide window still expects
        // a picture 1080 units wide.
        const engine::Vec2 size = manager->Object().Child(0)->Child(0)->GetComponent<engine::UiRect>()->sizeDelta;
        EXPECT_NEAR(size.x, c.size.x, 0.01f);
        EXPECT_NEAR(size.y, c.size.y, 0.01f);
    }
}

bool Inside(const engine::FRect& inner, const engine::FRect& outer) {
    // Half a pixel of slack on each side absorbs rounding: with an outer right edge at 540, an
    // inner edge at 540.4 passes and one at 540.6 fails.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const engine::FRect& a, const engine::FRect& b) {
    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 10
    // and one starting at x = 10 give 10 < 10, which is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Pixels that differ between two frames of one size, as the rectangle around them; w < 0 when none do.
engine::FRect Changed(const engine::PixelImage& a, const engine::PixelImage& b) {
    // The bounds start inverted so that the first differing pixel sets all four. If none differs,
    // the width comes out as -1 + 1 - a.width, for example -540. Both images must have the same
    // size, as b is read at a's coordinates.
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Right and bottom are the last changed pixels themselves, hence the + 1: a single changed
    // pixel at x = 7 gives 7 + 1 - 7 = 1 wide.
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right + 1 - left),
            static_cast<float>(bottom + 1 - top)};
}

TEST_F(DialogManagerTest, ANoticeGrowsItsPanelUpToTheScreenAndDrawsNothingOutsideIt) {
    std::string words;
    for (int i = 0; i < 3000; ++i) {
        if (i) words += ' ';
        // Word lengths cycle from 1 to 9 and letters from a to z, so the text starts "a bb ccc"
        // and the tenth word is a lone "j". The mixture makes lines break at varied widths.
        words.append(static_cast<std::size_t>(1 + i % 9), static_cast<char>('a' + i % 26));
    }
    struct Text {
        const char* label;
        std::string text;
        bool fillsTheScreen;
    };
    // The long texts stress wrapping in different ways: many ordinary words, one word with no
    // place to break, and 4000 * 2 = 8000 three-byte characters without a space.
    const std::vector<Text> texts = {
        {"a short notice", "Version 2 is out", false},
        {"3000 words", words, true},
        {"one word of 60000 letters", std::string(60000, 'W'), true},
        {"Chinese without spaces", [] {
             std::string t;
             for (int i = 0; i < 4000; ++i) t += "\xE6\x96\xB0\xE7\x89\x88";
             return t;
         }(), true},
    };
    const std::pair<int, int> shapes[] = {{540, 960}, {1080, 1920}, {1600, 1600}, {1920, 1080}};
    int index = 0;
    for (const Text& t : texts) {
        server.Route(kNoticePath, [&t](const httplib::Request&, httplib::Response& r) {
            // Building the body with the JSON library escapes the text properly. The handler holds
            // a reference to `t`, which stays valid because `texts` outlives the loop.
            r.set_content(nlohmann::json{{"link", "https://up.example"}, {"text", t.text}}.dump(), "application/json");
        });
        for (const auto& [width, height] : shapes) {
            SCOPED_TRACE(std::string(t.label) + " on " + std::to_string(width) + "x" + std::to_string(height));
            auto launch = OpenMenu(dir / std::to_string(index++), width, height);
            ASSERT_TRUE(launch->RunUntilFinished(1));
            auto* render = launch->engine.GetModule<engine::RenderModule>();
            // Drawing is switched on once the answer is in, because the pixels of the following
            // frames are read back.
            render->drawing = true;
            launch->Frame();
            ASSERT_TRUE(manager->dialogPBM->ActiveSelf());
            engine::GameObject& body = manager->textDialogPBM->Object();
            const engine::FRect panel = body.Parent()->GetComponent<engine::UiRect>()->ScreenRect();
            const engine::FRect text = body.GetComponent<engine::UiRect>()->ScreenRect();
            EXPECT_TRUE(Inside(panel, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}));
            // A long notice takes the height the banner's band leaves.
            EXPECT_EQ(panel.h >= 0.75f * static_cast<float>(height), t.fillsTheScreen) << "panel " << panel.h;
            for (engine::GameObject* part : body.Parent()->Children()) {
                const engine::FRect r = part->GetComponent<engine::UiRect>()->ScreenRect();
                EXPECT_TRUE(Inside(r, panel)) << part->name;
                // The text box would overlap itself, so it is left out; the panel's other children
                // must keep clear of it.
                if (part != &body) {
                    EXPECT_FALSE(Overlap(r, text)) << part->name << " meets the text";
                }
            }
            // What the text draws lies in its own box.
            const engine::PixelImage with = render->GetRenderer()->ReadPixels();
            body.SetActive(false);
            launch->Frame();
            const engine::FRect ink = Changed(with, render->GetRenderer()->ReadPixels());
            // Changed gives a negative width when nothing differs, and such a rectangle could pass
            // the containment test below, so it is ruled out first.
            ASSERT_GT(ink.w, 0.0f) << "the text drew nothing";
            // The box is widened by one pixel on each side, and Inside adds its own half pixel, so
            // ink may stray up to 1.5 pixels.
            EXPECT_TRUE(Inside(ink, {text.x - 1.0f, text.y - 1.0f, text.w + 2.0f, text.h + 2.0f}))
                << "ink " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h << " box " << text.x << "," << text.y
                << " " << text.w << "x" << text.h;
        }
    }
}

TEST(DialogManagerFit, ThePictureFillsTheWidthUnlessItWouldOverrunTheHeight) {
    struct Case {
        engine::Vec2 screen, picture, size;
    };
    // A 500 by 2000 picture on 1080 by 1920 would be 4320 high at full width, so the height
    // decides: 500 * 1920 / 2000 = 480 wide. The 540 by 960 screen is first taken as 1080 units
    // wide and thus 1920 high, so a 100 by 400 picture also ends at 480 by 1920.
    const std::vector<Case> cases = {
        {{1080, 1920}, {1000, 500}, {1080, 540}},
        {{1080, 1920}, {540, 960}, {1080, 1920}},
        {{1080, 1920}, {500, 2000}, {480, 1920}},
        {{540, 960}, {100, 400}, {480, 1920}},
        {{1080, 2400}, {1080, 2400}, {1080, 2400}},
        {{1080, 2400}, {1000, 3000}, {800, 2400}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 size = DialogManager::FitPicture(c.screen, c.picture);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.screen.x << "x" << c.screen.y << " " << c.picture.x;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.screen.x << "x" << c.screen.y << " " << c.picture.x;
    }
}

TEST_F(DialogManagerTest, TheDateGateHoldsTheRequestBackButNotTheCachedPromotion) {
    struct Case {
        std::int64_t now;
        int statusNormal;
        bool asks;
    };
    // Before the date, a status of zero holds the request back, while a nonzero one, negative
    // included, lets it through. On the date a zero status asks as well.
    const std::vector<Case> cases = {
        {kBeforeTheDate, 0, false},
        {kBeforeTheDate, 1, true},
        {kBeforeTheDate, -3, true},
        {kOnTheDate, 0, true},
    };
    server.Answer(kNoticePath, "{}");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        const std::string folder = dir / std::to_string(index++);
        {
            // A promotion left ready by an earlier launch.
            ServiceLaunch earlier(folder);
            ASSERT_TRUE(ImageCache(folder, "/Images").Write(ImageCache::FileName("u"), testsupport::PngBytes(8, 8)));
            earlier.prefs->SetString(kFileKey, ImageCache::FileName("u"));
            earlier.prefs->SetInt("_key_status_normal", c.statusNormal);
        }
        // The server keeps its targets across cases, so the number of requests made by this launch
        // is measured from here.
        const std::size_t before = server.Targets().size();
        // The clock is set before the menu opens, so the gate sees the chosen time from the first
        // frame.
        testsupport::ScopedClock clock(c.now);
        auto launch = OpenMenu(folder);
        EXPECT_TRUE(PromotionShows(*launch));
        if (c.asks) {
            ASSERT_TRUE(launch->RunUntilFinished(1));
            EXPECT_EQ(server.Targets().size(), before + 1);
            EXPECT_EQ(launch->prefs->GetString(kFileKey), "") << "the answer named no promotion";
        } else {
            // With no request expected there is nothing to wait for, so a fixed run of 30 frames
            // gives one the chance to appear. Without an answer the stored name must also remain.
            for (int i = 0; i < 30; ++i) launch->Frame();
            EXPECT_EQ(launch->finished, 0);
            EXPECT_EQ(launch->prefs->GetString(kFileKey), ImageCache::FileName("u"));
        }
    }
}

TEST_F(DialogManagerTest, AfterAGameNeitherIsAskedNorShown) {
    const std::string folder = dir / "data";
    ServiceLaunch launch(folder);
    ASSERT_TRUE(ImageCache(folder, "/Images").Write(ImageCache::FileName("u"), testsupport::PngBytes(8, 8)));
    launch.prefs->SetString(kFileKey, ImageCache::FileName("u"));
    // The flag has to be set before the dialogs are built and the first frame runs. OpenMenu does
    // all of that in one call, so this test puts the launch together by hand.
    launch.level->isCheckDialog = true;
    manager = game::BuildServerDialogs(launch.engine, game::GameContent::Sprites{});
    for (int i = 0; i < 30; ++i) launch.Frame();
    EXPECT_FALSE(manager->dialogAds->ActiveSelf());
    EXPECT_EQ(launch.finished, 0);
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(DialogManagerTest, AStoredNameOutsideTheCacheIsNeverRead) {
    const std::string folder = dir / "data";
    ASSERT_TRUE(std::filesystem::create_directories(folder + "/Images"));
    const std::vector<std::uint8_t> png = testsupport::PngBytes(8, 8);
    ASSERT_TRUE(engine::WriteAllBytes(folder + "/secret.png", png));
    ASSERT_TRUE(engine::WriteAllBytes(folder + "/Images/x.tmp1-0", png));
    // The link lies inside the cache folder but leads to a file outside it, so its name alone
    // looks harmless.
    std::filesystem::create_symlink(folder + "/secret.png", folder + "/Images/link");
    Config::NOTICE_SERVER.clear();
    for (const std::string& name : std::vector<std::string>{"../secret.png", "..", ".", folder + "/secret.png", "link",
                                                          "x.tmp1-0", "Images/../../secret.png"}) {
        SCOPED_TRACE(name);
        {
            ServiceLaunch earlier(folder);
            earlier.prefs->SetString(kFileKey, name);
        }
        auto launch = OpenMenu(folder);
        EXPECT_FALSE(manager->dialogAds->ActiveSelf());
    }
}

TEST_F(DialogManagerTest, TheUpdateButtonOpensTheLastLinkAndOnlyWebLinksOpen) {
    // The opener stands in for the system's link handler and records the links it is given, so no
    // browser starts.
    testsupport::FakeOpener opener(dir.Path());
    std::vector<std::string> logged;
    engine::SetLogSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        std::string link;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://up.example/a?b=1&c=$(touch pwned)", true},
        {"http://up.example/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false},
    };
    std::vector<std::string> expected;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        server.Answer(kNoticePath, nlohmann::json{{"link", c.link}, {"text", "new"}}.dump());
        auto launch = OpenMenu(dir / std::to_string(index++));
        ASSERT_TRUE(launch->RunUntilFinished(1));
        ASSERT_TRUE(manager->dialogPBM->ActiveSelf());
        // Lines logged while the menu opened are dropped, so the count below belongs to UpdatePBM
        // alone.
        logged.clear();
        manager->UpdatePBM();
        // The notice closes whether or not its link could be opened.
        EXPECT_FALSE(manager->dialogPBM->ActiveSelf());
        if (c.opens) expected.push_back(c.link);
        // A refused link leaves exactly one log line, and an accepted one leaves none.
        EXPECT_EQ(logged.size(), c.opens ? 0u : 1u);
    }
    // The sink holds a reference to the local `logged`, so it is removed before the test returns.
    engine::SetLogSink(nullptr);
    EXPECT_EQ(opener.Opened(expected.size()), expected);
    // The first link contains a shell substitution. Had it been run by a shell, it would have left
    // this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DialogManagerTest, AnAnswerAfterTheMenuHasGoneChangesNothing) {
    const std::string full = R"({"link": "https://u", "text": "t", "linkpr": "https://p", "imgpr": ")" + PictureUrl() + R"("})";
    server.Route(kNoticePath, LoopbackServer::Slow(std::chrono::milliseconds(300), full));
    auto launch = OpenMenu(dir / "data");
    launch->prefs->SetString(kFileKey, "old-name");
    // Destroying the object while the server is still holding its answer back is the point of the
    // test; `manager` must not be used after this.
    launch->engine.Destroy(&manager->Object());
    ASSERT_TRUE(launch->RunUntil([&] { return launch->http->Pending() == 0; }));
    // Well past the moment the answer would have come.
    launch->RunUntil([&] { return launch->finished > 0; }, std::chrono::milliseconds(600));
    EXPECT_EQ(launch->prefs->GetString(kFileKey), "old-name");
    EXPECT_EQ(launch->finished, 0) << "the request ended with the menu";
}

TEST_F(DialogManagerTest, EscapeClosesTheDialogShownLastThenTheOtherThenGoesOn) {
    const std::string folder = dir / "data";
    {
        ServiceLaunch earlier(folder);
        ASSERT_TRUE(ImageCache(folder, "/Images").Write(ImageCache::FileName("u"), testsupport::PngBytes(8, 8)));
        earlier.prefs->SetString(kFileKey, ImageCache::FileName("u"));
    }
    // The answer names the cached picture again, so the promotion stays for the second launch. It comes
    // late enough for the cached picture, decoded aside, to show first.
    server.Route(kNoticePath, LoopbackServer::Slow(std::chrono::milliseconds(300),
                                                   R"({"link": "https://u", "text": "t", "linkpr": "https://p", "imgpr": "u"})"));
    // Both passes use one folder, and they differ only in how the notice is closed: by Back or by
    // its own cancel button.
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        ServiceLaunch launch(folder);
        int quits = 0;
        // The back stack is built before the dialogs, and its empty answer counts quits, which
        // shows when Back has run out of dialogs to close.
        game::BuildBackStack(launch.engine, [&] { ++quits; });
        manager = game::BuildServerDialogs(launch.engine, game::GameContent::Sprites{});
        launch.Frame();
        // One request is enough, as the picture named "u" is already cached and needs no download.
        ASSERT_TRUE(launch.RunUntilFinished(1));
        ASSERT_TRUE(manager->dialogAds->ActiveSelf() && manager->dialogPBM->ActiveSelf());
        game::BackStack* back = game::BackStack::Instance();
        if (byButton) {
            // Closing by button must also take the notice off the back stack; otherwise the next
            // Back would be spent on it and the promotion would stay open.
            manager->CancelPBM();
        } else {
            back->Back();
        }
        EXPECT_FALSE(manager->dialogPBM->ActiveSelf()) << "the notice came last";
        EXPECT_TRUE(manager->dialogAds->ActiveSelf());
        back->Back();
        EXPECT_FALSE(manager->dialogAds->ActiveSelf());
        EXPECT_EQ(quits, 0);
        // With both dialogs closed, this call finds the stack empty and reaches the quit callback
        // for the first time.
        back->Back();
        EXPECT_EQ(quits, 1);
    }
}

}  // namespace
