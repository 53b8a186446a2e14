/*
 * Wraps services of the operating system for the game: opening a web address, naming the user's
 * language, and reading and converting the wall clock. OpenUrl checks the address, runs xdg-open
 * behind two forks and learns through a pipe whether it started. SystemLanguage cuts locale names
 * down to a language code and looks that up in a fixed table. DateTimeFromTicks and
 * TicksFromDateTime convert between calendar fields and ticks by arithmetic alone, without a time
 * zone, while Now and LocalTicks apply the local one.
 */
#include "platform/system/Os.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool HasScheme(const std::string& url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

// Runs between fork and exec, so it may only use async-signal-safe calls such as write. errno is
// copied first.
void ReportErrno(int fd) {
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = write(fd, &error, sizeof error);
}

// The language part of a locale name such as "vi_VN.UTF-8@euro", in lower case.
std::string LanguageCode(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

// "C" and "POSIX" are locales that name no language. The code must come from LanguageCode, in
// lower case: "C.UTF-8" arrives here as "c" and is turned down.
bool IsLanguage(const std::string& code) { return !code.empty() && code != "c" && code != "posix"; }

// Expects a lower-case code without region: "vi_VN.UTF-8" must first become "vi" to give
// "Vietnamese". The codes nb, nn and no share one name.
std::string LanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
        {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
        {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
        {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    for (const auto& [key, name] : kNames) {
        if (code == key) return name;
    }
    return "Unknown";
}

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 62'135'596'800;

} // namespace

bool IsWebAddress(const std::string& url) {
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) return false;
    // Taken as unsigned, the bytes of UTF-8 letters (0x80 and up) do not count as below 0x20.
    // Refusing a zero byte also matters to OpenUrl, whose C string would end there.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) return false;

    // Everything the child needs is made before fork: only async-signal-safe calls follow it.
    char program[] = "xdg-open";
    std::vector<char> address(url.begin(), url.end());
    address.push_back('\0');
    char* arguments[] = {program, address.data(), nullptr};
    int report[2];
    // Close-on-exec is what makes the report work: a successful exec closes the opener's write
    // end, and the parent then reads end of file.
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);

    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // The middle process exits at once, so the opener is adopted by init and never left a zombie.
        const pid_t opener = fork();
        // A failed second fork gives -1, so the middle process reports it here and still leaves
        // through the next line.
        if (opener < 0) ReportErrno(report[1]);
        // _exit skips the exit handlers and buffered output copied from the game, which must run
        // only in the game itself.
        if (opener != 0) _exit(0);
        setsid();
        sigset_t none;
        sigemptyset(&none);
        // A signal mask survives both fork and exec, so signals blocked in the calling thread
        // would stay blocked in the opener.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (devNull >= 0) {
            // dup2 leaves close-on-exec off on the copies, so these three outlive exec while
            // devNull itself closes.
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(program, arguments);
        // Reached only when execvp failed, since on success it does not return.
        ReportErrno(report[1]);
        _exit(127);
    }
    // The parent must drop its own write end before reading, or the pipe would never reach end of
    // file and the read would hang.
    close(report[1]);
    if (devNull >= 0) close(devNull);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    // Reaps the middle process. The wait is short, as that process exits right after its fork.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The report pipe closes without data once exec has succeeded.
    int failure = 0;
    ssize_t got;
    do {
        got = read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // No bytes means exec succeeded; an errno value in the pipe means the second fork or the exec
    // failed.
    return got == 0;
}

std::string SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // The list is in order of preference and ends with an entry whose language is null. The
        // first entry that names a language wins.
        for (const SDL_Locale* locale = locales; locale->language != nullptr && code.empty(); ++locale) {
            if (std::string candidate = LanguageCode(locale->language); IsLanguage(candidate)) code = candidate;
        }
        SDL_free(locales);
        if (!code.empty()) return LanguageName(code);
    }
    // SDL reads LANG and LANGUAGE only; the POSIX variables decide when those say nothing.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when it names no language:
        // LC_ALL=C with LANG=vi_VN gives "Unknown".
        if (value != nullptr && value[0] != '\0') return LanguageName(LanguageCode(value));
    }
    return "Unknown";
}

LocalDateTime Now() {
    // Read the clock the ticks and seconds read: std::time may take the kernel's coarser one, a second behind.
    const auto now = static_cast<std::time_t>(UnixSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime result;
    // tm_year counts from 1900 and tm_mon from 0.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.dayOfWeek = local.tm_wday;
    return result;
}

std::int64_t UnixSeconds() {
    // floor rounds down before 1970 too: half a second before the epoch is -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t LocalTicks() {
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC at this moment, daylight saving included. At the Unix epoch in a UTC+7
    // zone it is 25,200, so the result is 62,135,622,000 seconds in ticks.
    const std::int64_t offset = local.tm_gmtoff;
    return sinceEpoch.count() + (kUnixEpochSeconds + offset) * Ticks::period::den;
}

LocalDateTime DateTimeFromTicks(std::int64_t ticks) {
    using namespace std::chrono;
    const Ticks sinceUnix(ticks - kUnixEpochSeconds * Ticks::period::den);
    // Rounding down keeps the time of day from 00:00:00 to 23:59:59 for negative ticks as well:
    // tick -1 is 23:59:59 on 31 December of year 0.
    const sys_days day = floor<days>(sys_time<Ticks>(sinceUnix));
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(floor<seconds>(sys_time<Ticks>(sinceUnix) - day));
    LocalDateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(clock.hours().count());
    result.minute = static_cast<int>(clock.minutes().count());
    result.second = static_cast<int>(clock.seconds().count());
    result.dayOfWeek = static_cast<int>(weekday(day).c_encoding());
    return result;
}

std::int64_t TicksFromDateTime(const LocalDateTime& moment) {
    using namespace std::chrono;
    // Counting days on from the first of the month lets the day overflow: 30 February 2023 is 1
    // February plus 29 days, 2 March. The month itself must be 1 to 12, and dayOfWeek is not read.
    const sys_days day = sys_days(year(moment.year) / month(static_cast<unsigned>(moment.month)) / 1) +
                         days(moment.day - 1);
    const std::int64_t seconds = day.time_since_epoch().count() * 86'400 + moment.hour * 3600 +
                                 moment.minute * 60 + moment.second;
    return (seconds + kUnixEpochSeconds) * Ticks::period::den;
}

} // namespace engine
