#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "core/Config.h"
#include "platform/system/TestSupport.h"
#include "services/LoopbackServer.h"

namespace testsupport {

/// A test of the menu's services with `server` as the notice server, a fresh folder `dir`, and LANG set to
/// `locale` (LANGUAGE unset) so that the player's language is known.
class NoticeServerTest : public ::testing::Test {
protected:
    explicit NoticeServerTest(const char* locale) : lang{"LANG", locale} { game::Config::NOTICE_SERVER = server.Base(); }
    ~NoticeServerTest() override { game::Config::NOTICE_SERVER.clear(); }

    ScopedTempDir dir;
    LoopbackServer server;
    ScopedEnv lang;
    ScopedEnv language{"LANGUAGE", std::nullopt};
};

}  // namespace testsupport
