/*
 * Tests the operating system helpers: opening web addresses, naming the user's language, reading
 * the clock and converting calendar ticks. Environment variables are the main lever, with PATH
 * choosing which opener is found, the locale variables choosing the language and TZ the local
 * time. A small shell script stands in for the opener and reports back through a file, which the
 * test polls for. Clock readings are checked by bracketing them between two other readings, since
 * the exact moment cannot be known.
 */
#include "platform/system/Os.h"

#include "platform/system/FileSystem.h"
#include "platform/system/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

using namespace engine;
using testsupport::ScopedEnv;
using testsupport::ScopedTempDir;

// Puts a stand-in xdg-open first on PATH that records its argument count, where its
// standard output goes and its first argument.
class OpenUrlTest : public ::testing::Test {
protected:
    // The system folders stay on PATH behind the temporary one because the script itself needs
    // readlink and mv.
    OpenUrlTest() : path("PATH", dir.Path() + ":/usr/bin:/bin") {
        std::ofstream script(dir / "xdg-open");
        // `$$` stays the script's own process number inside `$(...)`, so readlink reports the
        // script's output and not the pipe of the substitution. The record is written under
        // another name and then moved, so WaitForCall cannot pick up a half-written one.
        script << "#!/bin/sh\n"
               << "out=$(readlink /proc/$$/fd/1)\n"
               << "{ printf '%s\\n' \"$#\" \"$out\"; printf '%s' \"$1\"; } > '" << Record()
               << ".part'\n"
               << "mv '" << Record() << ".part' '" << Record() << "'\n";
        // Closing flushes the script and gives up the write handle before anything tries to run
        // it.
        script.close();
        // A file made by ofstream has no execute permission, and without it the PATH search would
        // not accept the script.
        chmod((dir / "xdg-open").c_str(), 0755);
    }

    std::string Record() const { return dir / "call"; }

    // Polls for up to 1000 * 10 ms, about ten seconds, because the opener runs on its own after
    // OpenUrl returns. The record is deleted once read, so the next address in the same test waits
    // for its own call. On timeout the result is nullopt, which equals no expected text.
    std::optional<std::string> WaitForCall() const {
        for (int i = 0; i < 1000 && !FileExists(Record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto bytes = ReadAllBytes(Record());
        std::remove(Record().c_str());
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    // Must be declared before `path`, whose initialiser uses this folder; members are built in
    // order of declaration.
    ScopedTempDir dir;
    ScopedEnv path;
};

TEST_F(OpenUrlTest, StartsTheOpenerWithTheAddressAsOneArgumentAndNoShell) {
    const std::vector<std::string> urls = {
        "https://example.com/a?b=1&c=$(touch pwned);d='e' \"f\" `g`|h",
        "HTTP://EXAMPLE.COM/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(OpenUrl(url));
        // The three parts are the argument count, the target of standard output and the address
        // unchanged. A shell or a split at spaces would alter the count or the text.
        EXPECT_EQ(WaitForCall(), "1\n/dev/null\n" + url);
        // Cleared first so that ECHILD below can come from nothing but this waitpid.
        errno = 0;
        // With WNOHANG a child still running would give 0 and a finished, unreaped one its process
        // number; -1 with ECHILD means there is none at all.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours is left to reap";
        EXPECT_EQ(errno, ECHILD);
    }
    // This file would appear if a shell had expanded the `$(touch pwned)` part of the first
    // address.
    EXPECT_FALSE(FileExists("pwned"));
}

TEST_F(OpenUrlTest, RefusesEverythingButWebAddresses) {
    // Besides foreign schemes, the list holds near misses: a scheme with no host, a single slash,
    // a leading space, and a line break followed by something shaped like an option.
    const std::vector<std::string> urls = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/file", "mailto:someone@example.com",
        "", "http://", "http:/example.com", "example.com", " https://example.com",
        "https://example.com/\n--help",
    };
    for (const std::string& url : urls) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
    EXPECT_FALSE(FileExists(Record())) << "the opener must not have been started";
}

TEST(OpenUrl, ReportsAMissingOpener) {
    ScopedTempDir empty;
    // With an empty folder as the whole PATH, no opener can be found, and that failure has to
    // reach the caller.
    ScopedEnv path("PATH", empty.Path());
    EXPECT_FALSE(OpenUrl("https://example.com/"));
}

// Clears the variables that could name a language, so the locale of the machine running the tests
// does not leak into the results.
class SystemLanguageTest : public ::testing::Test {
protected:
    ScopedEnv lang{"LANG", std::nullopt};
    ScopedEnv language{"LANGUAGE", std::nullopt};
    ScopedEnv all{"LC_ALL", std::nullopt};
    ScopedEnv messages{"LC_MESSAGES", std::nullopt};
    ScopedEnv hint{"SDL_PREFERRED_LOCALES", std::nullopt};
};

TEST_F(SystemLanguageTest, NamesTheLanguageOfTheLocale) {
    struct Case {
        const char* variable;
        const char* value;
        const char* expected;
    };
    // Country, encoding and modifier must not matter, as in "de_DE@euro", and from a list such as
    // "vi:en" the first entry counts. A code with no known name gives "Unknown".
    const std::vector<Case> cases = {
        {"LANG", "vi_VN.UTF-8", "Vietnamese"}, {"LANG", "en_US.UTF-8", "English"}, {"LANG", "fr_FR", "French"},
        {"LANG", "de_DE@euro", "German"},      {"LANG", "es_ES.UTF-8", "Spanish"}, {"LANG", "ja_JP.UTF-8", "Japanese"},
        {"LANG", "ko_KR.UTF-8", "Korean"},     {"LANG", "zh_CN.UTF-8", "Chinese"}, {"LANG", "ru_RU.UTF-8", "Russian"},
        {"LANG", "pt_BR.UTF-8", "Portuguese"}, {"LANG", "it_IT", "Italian"},       {"LANG", "xx_YY.UTF-8", "Unknown"},
        {"LANGUAGE", "vi:en", "Vietnamese"},   {"LC_ALL", "ja_JP.UTF-8", "Japanese"},
        {"LC_MESSAGES", "de_DE.UTF-8", "German"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // Lives for one pass of the loop, so each case is judged with a single locale variable
        // set.
        ScopedEnv set(c.variable, c.value);
        EXPECT_EQ(SystemLanguage(), c.expected);
    }
}

TEST_F(SystemLanguageTest, SkipsTheCLocale) {
    EXPECT_EQ(SystemLanguage(), "Unknown");
    ScopedEnv set("LANG", "C.UTF-8");
    EXPECT_EQ(SystemLanguage(), "Unknown");
    {
        // LANG is still "C.UTF-8" here, so the answer has to come from LANGUAGE. The block ends
        // its effect before LC_ALL is tried.
        ScopedEnv preferred("LANGUAGE", "vi");
        EXPECT_EQ(SystemLanguage(), "Vietnamese");
    }
    ScopedEnv posix("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(SystemLanguage(), "French");
}

// Seconds from 0001-01-01 to 1970-01-01, counted by the calendar rather than taken as a constant.
std::int64_t EpochOffsetSeconds() {
    using namespace std::chrono;
    // The span is 719,162 days, which at 86,400 seconds each makes 62,135,596,800.
    return duration_cast<seconds>(sys_days{1970y / January / 1} - sys_days{year{1} / January / 1}).count();
}

class LocalClockTest : public ::testing::Test {
protected:
    ~LocalClockTest() override { tzset(); }
    void UseZone(const char* zone) {
        // emplace destroys the previous ScopedEnv before building the next, so two settings of TZ
        // never overlap.
        timeZone.emplace("TZ", zone);
        // The C library keeps its own copy of the zone rules, and tzset makes it read TZ again.
        tzset();
    }
    std::optional<ScopedEnv> timeZone;
};

TEST_F(LocalClockTest, TicksAndDateFollowTheTimeZone) {
    struct Case {
        const char* zone;
        std::int64_t offsetSeconds;
    };
    // In a TZ value the sign says what to add to local time to reach UTC, so it is opposite to the
    // offset: "ICT-7" is seven hours ahead, and "IST-5:30" is 5.5 * 3600 = 19800 seconds ahead.
    const std::vector<Case> cases = {{"UTC0", 0}, {"ICT-7", 7 * 3600}, {"EST+5", -5 * 3600}, {"IST-5:30", 19800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);

        const std::int64_t before = UnixSeconds();
        const std::int64_t ticks = LocalTicks();
        const LocalDateTime now = Now();
        const std::int64_t after = UnixSeconds();

        const std::int64_t base = EpochOffsetSeconds() + c.offsetSeconds;
        EXPECT_GE(ticks, (before + base) * 10'000'000);
        // A tick is 100 ns, hence ten million per second. `after` is in whole seconds, so the true
        // moment may lie almost a second later, which the extra 1 and the strict comparison allow
        // for.
        EXPECT_LT(ticks, (after + 1 + base) * 10'000'000);

        bool matched = false;
        // The second may turn between the readings, so each one in the bracket is tried until one
        // fits.
        for (std::int64_t unix = before; unix <= after && !matched; ++unix) {
            // Adding the offset and then converting as UTC gives the expected local fields without
            // using the zone rules under test.
            const std::time_t shifted = static_cast<std::time_t>(unix + c.offsetSeconds);
            std::tm expected{};
            gmtime_r(&shifted, &expected);
            // tm_year counts from 1900 and tm_mon from 0, while the engine's fields hold the plain
            // year and month; both count weekdays from Sunday as 0.
            matched = now.year == expected.tm_year + 1900 && now.month == expected.tm_mon + 1 &&
                      now.day == expected.tm_mday && now.hour == expected.tm_hour &&
                      now.minute == expected.tm_min && now.second == expected.tm_sec &&
                      now.dayOfWeek == expected.tm_wday;
        }
        EXPECT_TRUE(matched) << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":"
                             << now.minute << ":" << now.second << " day " << now.dayOfWeek;
    }
}

TEST(UnixSeconds, MatchesTheSystemClock) {
    // std::time may read the kernel's coarse clock, a tick behind the one UnixSeconds reads.
    const auto seconds = [] {
        // Rounded down to whole seconds, so a reading taken within the same second equals both
        // ends, and the bounds below include equality.
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const std::int64_t before = seconds();
    const std::int64_t unix = UnixSeconds();
    const std::int64_t after = seconds();
    EXPECT_GE(unix, before);
    EXPECT_LE(unix, after);
}

TEST(TickCalendar, KnownDatesConvertBothWaysAndFractionsAreDropped) {
    struct Case {
        LocalDateTime moment;
        std::int64_t ticks;
    };
    // Each moment ends with its weekday, so 1 January of year 1, tick 0, is a Monday. The others
    // cover the Unix epoch, a leap day's last second and the last second of year 9999.
    const std::vector<Case> cases = {
        {{1, 1, 1, 0, 0, 0, 1}, 0},
        {{1970, 1, 1, 0, 0, 0, 4}, 621'355'968'000'000'000},
        {{2000, 1, 1, 0, 0, 0, 6}, 630'822'816'000'000'000},
        {{2024, 2, 29, 23, 59, 59, 4}, 638'448'479'990'000'000},
        {{9999, 12, 31, 23, 59, 59, 5}, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(TicksFromDateTime(c.moment), c.ticks);
        // Adds one tick less than a full second; the conversion must drop it and stay on the same
        // second, not round up to the next.
        const LocalDateTime back = DateTimeFromTicks(c.ticks + 9'999'999);
        EXPECT_EQ(back.year, c.moment.year);
        EXPECT_EQ(back.month, c.moment.month);
        EXPECT_EQ(back.day, c.moment.day);
        EXPECT_EQ(back.hour, c.moment.hour);
        EXPECT_EQ(back.minute, c.moment.minute);
        EXPECT_EQ(back.second, c.moment.second);
        EXPECT_EQ(back.dayOfWeek, c.moment.dayOfWeek);
    }
    // A day past the month's end runs on, as a clock put forward would.
    EXPECT_EQ(TicksFromDateTime({2023, 2, 29, 0, 0, 0, 0}), TicksFromDateTime({2023, 3, 1, 0, 0, 0, 0}));
}

} // namespace
