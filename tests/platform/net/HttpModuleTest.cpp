/*
 * Checks that HttpModule delivers answers in BeginFrame to callbacks whose owner is still alive,
 * and that a request whose owner has gone ends without calling back or being reported.
 */
#include "platform/net/HttpModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::HttpModule;
using engine::HttpResponse;

// An address the client refuses without the network: its answer is ready for the next frame.
constexpr const char* kRefused = "ftp://127.0.0.1/x";

TEST(HttpModule, AnswersReachOnlyLiveOwnersAndTheRequestsOfGoneOwnersEnd) {
    HttpModule http;
    std::vector<std::string> seen;
    http.onCompleted = [&](const std::string& url, const HttpResponse& r) {
        seen.push_back(url + (r.networkError ? " failed" : " answered"));
    };
    auto alive = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    int aliveCalls = 0;
    int goneCalls = 0;
    http.Get(kRefused, 100, alive, [&](const HttpResponse&) { ++aliveCalls; });
    http.Get(kRefused, 100, gone, [&](const HttpResponse&) { ++goneCalls; });
    // Drops the last reference while the answer is still waiting, so the owner has to be checked
    // at delivery and not just when the request is made.
    gone.reset();
    EXPECT_EQ(aliveCalls, 0) << "answers wait for the next frame";

    // The gone owner's request still counts here; it is cleared by BeginFrame, not by the owner's
    // death.
    EXPECT_EQ(http.Pending(), 2u);
    http.BeginFrame();
    EXPECT_EQ(aliveCalls, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(seen, std::vector<std::string>{std::string(kRefused) + " failed"}) << "the gone owner's request ended";
    EXPECT_EQ(http.Pending(), 0u);
    http.BeginFrame();
    EXPECT_EQ(aliveCalls, 1) << "each answer runs once";
}

} // namespace
