/*
 * Runs ImageLoader against a local HTTP server and a temporary folder, and checks its queue, its
 * cached files and its callbacks. Requests enter through AddImage, frames are then run until the
 * queue reaches the expected state, and callbacks append to `told`. That record is compared with
 * the request targets the server saw, which shows both what was fetched and in which order. The
 * last test checks the cache's file names without a server.
 */
#include "services/ImageLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/FileSystem.h"
#include "platform/system/TestSupport.h"
#include "scenes/CommonScene.h"
#include "services/LoopbackServer.h"
#include "services/ServiceLaunch.h"
#include "services/ServiceTestSupport.h"

namespace {

using game::ImageCache;
using game::ImageLoader;
using game::ImageLoaderModel;
using testsupport::LoopbackServer;
using testsupport::ScopedTempDir;
using testsupport::ServiceLaunch;

class ImageLoaderTest : public ::testing::Test {
protected:
    ImageLoaderTest() : launch(dir.Path()) {
        for (const char* path : {"/a.png", "/b.png", "/c.png"})
            server.Answer(path, testsupport::Text(testsupport::PngBytes(4, 4)), 200, "image/png");
        // Status and content type both claim a picture, so only a look at the bytes can reject
        // this body.
        server.Answer("/text.png", "not a picture", 200, "image/png");
        game::BuildServices(launch.engine);
        loader = ImageLoader::Instance();
        owner = launch.engine.CreateObject("Asker");
    }

    std::string Url(const char* path) const { return server.Base() + path; }
    std::string CachePath(const char* path) const {
        return dir.Path() + "/Images/" + ImageCache::FileName(Url(path));
    }
    /// Queues `path`; its callback records "<tag> <file>".
    void Add(const char* path, const std::string& tag, engine::GameObject* asker) {
        loader->AddImage(ImageLoaderModel(Url(path), [this, tag](const std::string& file) {
            told.push_back(tag + " " + file);
        }, asker));
    }

    // Declared before `launch`, which is built from its path. Destruction runs in reverse, so the
    // launch ends before the server and the folder it uses.
    ScopedTempDir dir;
    LoopbackServer server;
    ServiceLaunch launch;
    ImageLoader* loader = nullptr;
    engine::GameObject* owner = nullptr;
    std::vector<std::string> told;
};

TEST_F(ImageLoaderTest, DownloadsOneAtATimeInOrderAndSkipsFailures) {
    Add("/a.png", "a", owner);
    Add("/missing.png", "missing", owner);
    Add("/text.png", "text", owner);
    Add("/b.png", "b", owner);
    EXPECT_TRUE(loader->isLoading);
    // All four entries are still listed although loading has begun, so the picture being fetched
    // keeps its place in the list until it is done.
    EXPECT_EQ(loader->listImages.size(), 4u);
    ASSERT_TRUE(launch.RunUntil([&] { return loader->listImages.empty(); }));
    EXPECT_FALSE(loader->isLoading);
    // The 404 and the body that is no picture end without a callback; their entries are just
    // dropped.
    EXPECT_EQ(told, (std::vector<std::string>{"a " + CachePath("/a.png"), "b " + CachePath("/b.png")}));
    const std::vector<std::string> targets = server.Targets();
    // Each target appears once, so a failed entry is not retried.
    EXPECT_EQ(targets, (std::vector<std::string>{"/a.png", "/missing.png", "/text.png", "/b.png"}));
    EXPECT_FALSE(std::filesystem::exists(CachePath("/text.png"))) << "only pictures are kept";
}

TEST_F(ImageLoaderTest, ACachedPictureIsHandedOverAtOnceEvenDuringADownload) {
    Add("/a.png", "first", owner);
    ASSERT_TRUE(launch.RunUntil([&] { return !told.empty(); }));
    // The 300 ms delay keeps this download running while the cached picture is asked for.
    server.Route("/b.png", LoopbackServer::Slow(std::chrono::milliseconds(300), "x"));
    Add("/b.png", "slow", owner);
    Add("/a.png", "again", owner);
    // No frame runs between Add and this check, so the callback must have been called inside
    // AddImage.
    EXPECT_EQ(told.back(), "again " + CachePath("/a.png"));
    // Only /b.png is queued; the cached picture never joins the list.
    EXPECT_EQ(loader->listImages.size(), 1u);
    EXPECT_TRUE(loader->isLoading);
    ASSERT_TRUE(launch.RunUntil([&] { return server.Targets().size() == 2; }));
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ImageLoaderTest, TheSameUncachedPictureTwiceIsDownloadedTwiceEachCallbackAfterItsOwn) {
    std::size_t asked = 0;
    loader->AddImage(ImageLoaderModel(Url("/c.png"), [&](const std::string& file) {
        // Samples the request count at the moment of the first callback; 2 here would mean the
        // downloads overlap.
        asked = server.Targets().size();
        told.push_back("one " + file);
    }, owner));
    Add("/c.png", "two", owner);
    ASSERT_TRUE(launch.RunUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(asked, 1u) << "the second download starts after the first has ended";
    // The second entry was queued before the file existed and is fetched again, even though the
    // first download has cached it by then.
    EXPECT_EQ(server.Targets().size(), 2u);
    EXPECT_EQ(told, (std::vector<std::string>{"one " + CachePath("/c.png"), "two " + CachePath("/c.png")}));
}

TEST_F(ImageLoaderTest, AnAskerThatHasGoneIsNotToldButThePictureIsKept) {
    engine::GameObject* gone = launch.engine.CreateObject("Gone");
    Add("/a.png", "gone", gone);
    Add("/b.png", "dying", owner);
    Add("/c.png", "nobody", nullptr);
    launch.engine.Destroy(gone);
    launch.Frame();
    // Two entries left means /a.png is finished and /b.png is next, so `owner` can be destroyed
    // before its own picture is handed over.
    ASSERT_TRUE(launch.RunUntil([&] { return loader->listImages.size() == 2; }));
    launch.engine.Destroy(owner);  // on its way out when its picture arrives
    ASSERT_TRUE(launch.RunUntil([&] { return loader->listImages.empty(); }));
    // A null asker counts as gone too: the "nobody" callback stays silent while /c.png is still
    // cached.
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(std::filesystem::exists(CachePath("/a.png")));
    EXPECT_TRUE(std::filesystem::exists(CachePath("/c.png")));
}

TEST_F(ImageLoaderTest, AWriteThatFailsLeavesNoFileAndTheQueueMovesOn) {
    // The cache folder cannot be made: a file holds its name.
    ASSERT_TRUE(engine::WriteAllBytes(dir.Path() + "/Images", {1}));
    Add("/a.png", "a", owner);
    Add("/b.png", "b", owner);
    ASSERT_TRUE(launch.RunUntil([&] { return loader->listImages.empty(); }));
    EXPECT_FALSE(loader->isLoading);
    EXPECT_TRUE(told.empty());
    // Both pictures were requested, so the failed write of the first did not hold up the second.
    EXPECT_EQ(server.Targets().size(), 2u);
}

TEST_F(ImageLoaderTest, TheLoaderOutlivesTheMenuAndOnlyOneIsKept) {
    Add("/a.png", "a", owner);
    // The fixture has already built the services once; this second build must leave the same
    // loader in place and add no other.
    game::BuildServices(launch.engine);
    launch.Frame();
    std::vector<ImageLoader*> loaders;
    for (engine::GameObject* object : launch.engine.AllObjects())
        if (auto* found = object->GetComponent<ImageLoader>()) loaders.push_back(found);
    EXPECT_EQ(loaders, std::vector<ImageLoader*>{loader});
    EXPECT_TRUE(loader->Object().KeptAcrossLoads());
}

TEST(ImageCacheNames, SameUrlSameNameAndNoNameLeavesTheFolder) {
    const std::string longUrl = "https://example.com/" + std::string(400, 'a');
    // The long URL has 420 characters and shares its first 300 with two others, so names made by
    // simply cutting the text would collide.
    const std::vector<std::string> urls = {
        "https://example.com/a.png", "https://example.com/b.png", "http://x/?\?>>~~", "..", ".", "/", "//",
        "https://example.com/\xe1\xba\xa1.png", longUrl, longUrl + "b", longUrl.substr(0, 300),
    };
    std::vector<std::string> names;
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const std::string name = ImageCache::FileName(url);
        EXPECT_EQ(name, ImageCache::FileName(url));
        EXPECT_TRUE(ImageCache::IsFileName(name)) << name;
        EXPECT_LE(name.size(), ImageCache::kMaxNameLength);
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
        names.push_back(name);
    }
    // Sorting puts equal names side by side, where adjacent_find can see them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "every URL has a name of its own";
    EXPECT_EQ(ImageCache::FileName("https://example.com/a.png"), "aHR0cHM6Ly9leGFtcGxlLmNvbS9hLnBuZw==");
    // Standard base64 gives "Pz8+" here and "Pz8/" for the next one. The names use '-' and '_'
    // instead, so no slash can split them into folders.
    EXPECT_EQ(ImageCache::FileName("?\?>"), "Pz8-");
    EXPECT_EQ(ImageCache::FileName("?\??"), "Pz8_");
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x", "a/b", "x.tmp1-0", std::string(201, 'a'), "a b"})
        EXPECT_FALSE(ImageCache::IsFileName(bad)) << bad;
}

}  // namespace
