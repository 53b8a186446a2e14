/*
 * Gives the game its wall clock, system language and link opening from the platform layer, with
 * the clock replaceable through localClock.
 */
#include "services/GameHelper.h"

#include "platform/system/Os.h"

namespace game {

namespace {
/// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksTo1970 = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
}  // namespace

std::int64_t GameHelper::LocalTicks() { return localClock ? localClock() : engine::LocalTicks(); }

void GameHelper::OpenUrl(const std::string& url) { engine::OpenUrl(url); }

// One day after the start of 1970 this is 864,000,000,000 / 10,000,000 = 86400.
std::int64_t GameHelper::systemCurrentSecond() { return (LocalTicks() - kTicksTo1970) / kTicksPerSecond; }

std::string GameHelper::GetLanguage() { return engine::SystemLanguage() == "Vietnamese" ? "VI" : "EN"; }

}  // namespace game
