/*
 * Reads a JSON settings file into variables that live elsewhere. SettingRows ties each key to a
 * pointer and the values it accepts; LoadSettingsFile reads the bytes, and ApplySettings parses
 * them and looks up the row for each key. A value is stored only if it fits its row, so one bad
 * entry leaves its own variable untouched and the others still apply. Problems do not stop the
 * work: they are collected as lines and returned to the caller.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Config.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/core/Quote.h"
#include "platform/core/ShownJson.h"
#include "platform/games/GamesClient.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ReadableFile.h"

namespace game {

namespace {

/// Longest settings file read: a few hundred bytes are enough for every key.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

using Json = nlohmann::json;

/// What a row accepts, for the problem lines.
std::string Expected(const SettingRow& row) {
    // std::visit needs an overload for every kind a row can hold, so a new kind of setting must be
    // added here and in Current and Store too.
    struct {
        std::string operator()(std::string*) const { return "a string"; }
        std::string operator()(const IdSetting&) const { return "an id that is not empty"; }
        std::string operator()(const IntSetting& s) const {
            return "a whole number from " + std::to_string(s.low) + " to " + std::to_string(s.high);
        }
        std::string operator()(const FloatSetting& s) const {
            std::ostringstream out;
            out << "a number from " << s.low << " to " << s.high;
            return out.str();
        }
        std::string operator()(bool*) const { return "true or false"; }
        std::string operator()(const ChoiceSetting& s) const {
            std::string words;
            // dump adds the quotes, so the choices for SIGN_IN read "ok" or "refuse" or "cancel",
            // as they would be typed in the file.
            for (const std::string& choice : s.choices) words += (words.empty() ? "" : " or ") + Json(choice).dump();
            return words;
        }
    } expected;
    return std::visit(expected, row.value);
}

/// The row's current value as it would be written in the file.
std::string Current(const SettingRow& row) {
    struct {
        std::string operator()(std::string* v) const { return engine::ShownJson(*v); }
        std::string operator()(const IdSetting& s) const { return engine::ShownJson(*s.value); }
        std::string operator()(const IntSetting& s) const { return std::to_string(*s.value); }
        std::string operator()(const FloatSetting& s) const {
            std::ostringstream out;
            out << *s.value;
            return out.str();
        }
        std::string operator()(bool* v) const { return *v ? "true" : "false"; }
        std::string operator()(const ChoiceSetting& s) const { return engine::ShownJson(*s.value); }
    } current;
    return std::visit(current, row.value);
}

/// Stores `value` in the row when it has the row's type and range; false otherwise.
bool Store(const SettingRow& row, const Json& value) {
    struct {
        const Json& value;
        bool operator()(std::string* v) const {
            if (!value.is_string()) return false;
            *v = value.get<std::string>();
            return true;
        }
        bool operator()(const IdSetting& s) const {
            // The type test must come first: get_ref throws when the value is not a string.
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) return false;
            *s.value = value.get<std::string>();
            return true;
        }
        bool operator()(const IntSetting& s) const {
            // Only a number written as an integer counts; 1.0 is a floating-point value in JSON
            // and is refused.
            if (!value.is_number_integer()) return false;
            const auto n = value.get<long long>();
            // Compared as long long before the cast, so 4294967297 is refused for MODE_TEST
            // instead of wrapping round to 1.
            if (n < s.low || n > s.high) return false;
            *s.value = static_cast<std::int32_t>(n);
            return true;
        }
        bool operator()(const FloatSetting& s) const {
            // Integers are welcome here, so a rate may be written as 1 as well as 1.0.
            if (!value.is_number()) return false;
            const double x = value.get<double>();
            // isfinite is needed beside the range test, because NaN makes both comparisons false
            // and would slip through.
            if (!std::isfinite(x) || x < s.low || x > s.high) return false;
            *s.value = static_cast<float>(x);
            return true;
        }
        bool operator()(bool* v) const {
            if (!value.is_boolean()) return false;
            *v = value.get<bool>();
            return true;
        }
        bool operator()(const ChoiceSetting& s) const {
            if (!value.is_string()) return false;
            const std::string word = value.get<std::string>();
            if (std::find(s.choices.begin(), s.choices.end(), word) == s.choices.end()) return false;
            *s.value = word;
            return true;
        }
    } store{value};
    return std::visit(store, row.value);
}

// Matches the exact key, including case, and returns a pointer into rows, valid only while that
// vector is unchanged; nullptr means an unknown key.
const SettingRow* Find(const std::vector<SettingRow>& rows, const std::string& key) {
    for (const SettingRow& row : rows)
        if (key == row.key) return &row;
    return nullptr;
}

}  // namespace

// The rows own no settings: they point at Config's static members and into the two arguments,
// which must outlive them. IdSetting refuses an empty string, while a plain string pointer accepts
// one. Values already in the variables when a file is applied serve as the defaults.
std::vector<SettingRow> SettingRows(engine::AdNetworkSettings& networks, engine::GamesClientDef& games) {
    // The three limits are in seconds; the two rates below run from 0 to 1.
    constexpr float kLongestWait = 600.0f;
    // Below the game's bound on a video that never reports its end.
    constexpr float kLongestVideo = 90.0f;
    constexpr float kLongestCloseDelay = 30.0f;
    return {
        {"ADMOB_ID_APP", IdSetting{&Config::ADMOB_ID_APP}},
        {"ADMOB_BANNER", IdSetting{&Config::ADMOB_BANNER}},
        {"ADMOB_FULL", IdSetting{&Config::ADMOB_FULL}},
        {"ADMOB_REWARD", IdSetting{&Config::ADMOB_REWARD}},
        {"VIDEO_NETWORK_ID_APP", IdSetting{&Config::VIDEO_NETWORK_ID_APP}},
        {"MODE_TEST", IntSetting{&Config::MODE_TEST, 0, 1}},
        {"STRBANNER", &Config::STRBANNER},
        {"LINK_APP", &Config::LINK_APP},
        {"LEADERBOARD_ID", &Config::LEADERBOARD_ID},
        {"NOTICE_SERVER", &Config::NOTICE_SERVER},
        {"PROMOTION_SERVER", &Config::PROMOTION_SERVER},
        {"AD_LOAD_SECONDS", FloatSetting{&networks.loadSeconds, 0.0f, kLongestWait}},
        {"AD_FILL_RATE", FloatSetting{&networks.fillRate, 0.0f, 1.0f}},
        {"AD_FAIL_RATE", FloatSetting{&networks.failRate, 0.0f, 1.0f}},
        {"VIDEO_NETWORK_SUPPORTED", &networks.videoSupported},
        {"VIDEO_SECONDS", FloatSetting{&networks.videoSeconds, 1.0f, kLongestVideo}},
        {"INTERSTITIAL_CLOSE_SECONDS", FloatSetting{&networks.closeButtonSeconds, 0.0f, kLongestCloseDelay}},
        {"SIGN_IN", ChoiceSetting{&games.signIn, {"ok", "refuse", "cancel"}}},
    };
}

std::vector<std::string> ApplySettings(const std::string& json, const std::vector<SettingRow>& rows) {
    // The last argument turns exceptions off, so a syntax error gives a discarded value that the
    // next line tests.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return {"not a JSON object of settings; every key keeps its default"};
    std::vector<std::string> problems;
    // The parsed object keeps its keys sorted, so problems come out in key order and not in file
    // order. A key written twice arrives here once, with its last value.
    for (const auto& [key, value] : document.items()) {
        const SettingRow* row = Find(rows, key);
        if (!row) {
            problems.push_back(engine::ShownKey(key) + ": unknown key, ignored");
        } else if (!Store(*row, value)) {
            // Store changes nothing when it fails, so Current still reads the value from before
            // this key. For example, AD_FILL_RATE set to 2 reports a number from 0 to 1 as
            // expected and names the rate that stays in use.
            problems.push_back(key + ": expected " + Expected(*row) + ", got " + engine::ShownJson(value) +
                               "; using the default " + Current(*row));
        }
    }
    return problems;
}

std::vector<std::string> LoadSettingsFile(const std::string& path, bool required,
                                          const std::vector<SettingRow>& rows) {
    // An absent file is normal when it is optional and gives no problems. A required one goes on
    // to the read below, so that its absence is reported.
    if (!required && !engine::FileExists(path)) return {};
    std::string problem;
    const auto bytes = engine::ReadCheckedFile(path, kMaxSettingsBytes, engine::Links::Follow, problem);
    if (!bytes)
        return {engine::Escaped(path) + ": cannot read the settings file (" + problem + "); every key keeps its default"};
    // The bytes are copied by their length, not up to a zero byte, so the parser sees the whole
    // file.
    std::vector<std::string> problems = ApplySettings(std::string(bytes->begin(), bytes->end()), rows);
    // ApplySettings does not know where its text came from, so the path is put in front of each
    // line here.
    for (std::string& line : problems) line = engine::Escaped(path) + ": " + line;
    return problems;
}

}  // namespace game
