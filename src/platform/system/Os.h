#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A moment on the local wall clock.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0; ///< 0 to 59
    int second = 0; ///< 0 to 60 (a leap second)
    int dayOfWeek = 4; ///< 0 = Sunday to 6 = Saturday
};

/// True for an http:// or https:// address (either case) without control characters: the only
/// addresses OpenUrl opens.
bool IsWebAddress(const std::string& url);

/// Asks the desktop to open `url` in its browser, through xdg-open run without a shell and
/// detached from the game. Only http:// and https:// addresses are opened; others give false.
/// True when xdg-open was started; whether it then manages to open the page is not known.
bool OpenUrl(const std::string& url);

/// The user's preferred language as an English name ("English", "Vietnamese", "French", ...),
/// or "Unknown" when it is not known or not one of the names this engine uses.
std::string SystemLanguage();

/// The current local date and time, in the time zone set for the process.
LocalDateTime Now();

/// Seconds since 1970-01-01 00:00:00 UTC.
std::int64_t UnixSeconds();

/// The local wall clock as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic
/// Gregorian calendar), the form in which dates are stored as text.
std::int64_t LocalTicks();

/// One day in ticks (100-nanosecond intervals).
inline constexpr std::int64_t kTicksPerDay = 864'000'000'000;

/// The calendar date and time of `ticks` (100-ns intervals since 0001-01-01, proleptic Gregorian),
/// with the fraction of a second dropped. Negative ticks name moments before year 1.
LocalDateTime DateTimeFromTicks(std::int64_t ticks);

/// The ticks of a calendar date and time (fields taken as they stand; a day past the month's end
/// runs into the next month).
std::int64_t TicksFromDateTime(const LocalDateTime& moment);

} // namespace engine
