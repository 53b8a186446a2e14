/*
 * Checks that GameHelper derives whole seconds from a replaceable clock and a language code from
 * the locale.
 */
#include <gtest/gtest.h>

#include "platform/system/Os.h"
#include "platform/system/TestSupport.h"
#include "services/GameHelper.h"

namespace {

using game::GameHelper;

TEST(GameHelperTest, LocalSecondsSince1970DropTheFraction) {
    // The extra 9,999,999 ticks stay just below a full second, so 31 would mean rounding up.
    GameHelper::localClock = [] { return engine::TicksFromDateTime({1970, 1, 1, 0, 0, 30, 4}) + 9'999'999; };
    EXPECT_EQ(GameHelper::systemCurrentSecond(), 30);
    // The clock is static and would otherwise stay fixed for later tests.
    GameHelper::localClock = nullptr;
}

TEST(GameHelperTest, OnlyVietnameseGivesVi) {
    struct Case {
        const char* lang;
        const char* code;
    };
    for (const Case& c : {Case{"vi_VN.UTF-8", "VI"}, Case{"en_US.UTF-8", "EN"}, Case{"fr_FR.UTF-8", "EN"}, Case{"C", "EN"}}) {
        SCOPED_TRACE(c.lang);
        testsupport::ScopedEnv all("LC_ALL", c.lang);
        EXPECT_EQ(GameHelper::GetLanguage(), c.code);
    }
}

}  // namespace
