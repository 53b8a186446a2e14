/*
 * Checks how a settings text is applied through the key table. Each row holds a key and a pointer
 * to the live value, some in Config's statics and others in the fixture's own structs, so
 * ApplySettings writes through the rows and Snapshot reads back through them. Comparing snapshots
 * from before and after shows whether any key changed, including ones a test does not name.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/games/GamesClient.h"

namespace game {
namespace {

/// The game's own key table over a fresh set of network settings; Config's values come back afterwards.
class SettingsTest : public ::testing::Test {
protected:
    // Config is static and outlives the fixture, so its values are saved before the test body and
    // applied again after it; otherwise one test's settings would leak into the next.
    void SetUp() override { saved = Snapshot(); }
    void TearDown() override { ApplySettings(saved, rows); }

    /// Every row's value as a settings file would hold it.
    std::string Snapshot() const {
        nlohmann::json all = nlohmann::json::object();
        for (const SettingRow& row : rows)
            std::visit([&](auto v) {
                // A row's value is either a bare pointer or a struct with the pointer in its value
                // member; the branch is chosen at compile time for each alternative.
                if constexpr (std::is_pointer_v<decltype(v)>) all[row.key] = *v;
                else all[row.key] = *v.value;
            }, row.value);
        return all.dump();
    }

    // SettingRows takes these two by reference, so they must be declared, and thus constructed,
    // before rows.
    engine::AdNetworkSettings networks;
    engine::GamesClientDef games;
    std::vector<SettingRow> rows = SettingRows(networks, games);
    std::string saved;
};

TEST_F(SettingsTest, EveryKeyIsReadAndAbsentKeysKeepTheirDefaults) {
    const std::string defaults = Snapshot();
    // An empty object is valid and names no key, so there is no problem to report and nothing
    // moves.
    EXPECT_TRUE(ApplySettings("{}", rows).empty());
    EXPECT_EQ(Snapshot(), defaults);

    // The numbers include accepted edges: 0 for the load and close-button seconds, and 1 for the
    // fail rate. Whole numbers must also be read into the float fields.
    const auto problems = ApplySettings(R"({"ADMOB_ID_APP": "a", "ADMOB_BANNER": "b", "ADMOB_FULL": "c",
        "ADMOB_REWARD": "d", "VIDEO_NETWORK_ID_APP": "e", "MODE_TEST": 1, "STRBANNER": "CUSTOM", "LINK_APP": "f",
        "LEADERBOARD_ID": "g", "NOTICE_SERVER": "http://n", "PROMOTION_SERVER": "http://p",
        "AD_LOAD_SECONDS": 0, "AD_FILL_RATE": 0.5, "AD_FAIL_RATE": 1,
        "VIDEO_NETWORK_SUPPORTED": false, "VIDEO_SECONDS": 30, "SIGN_IN": "refuse", "INTERSTITIAL_CLOSE_SECONDS": 0})", rows);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Config::ADMOB_ID_APP, "a");
    EXPECT_EQ(Config::ADMOB_BANNER, "b");
    EXPECT_EQ(Config::ADMOB_FULL, "c");
    EXPECT_EQ(Config::ADMOB_REWARD, "d");
    EXPECT_EQ(Config::VIDEO_NETWORK_ID_APP, "e");
    EXPECT_EQ(Config::MODE_TEST, 1);
    EXPECT_EQ(Config::STRBANNER, "CUSTOM");
    EXPECT_EQ(Config::LINK_APP, "f");
    EXPECT_EQ(Config::LEADERBOARD_ID, "g");
    EXPECT_EQ(Config::NOTICE_SERVER, "http://n");
    EXPECT_EQ(Config::PROMOTION_SERVER, "http://p");
    EXPECT_EQ(networks.loadSeconds, 0.0f);
    EXPECT_EQ(networks.fillRate, 0.5f);
    EXPECT_EQ(networks.failRate, 1.0f);
    EXPECT_FALSE(networks.videoSupported);
    EXPECT_EQ(networks.videoSeconds, 30.0f);
    EXPECT_EQ(networks.closeButtonSeconds, 0.0f);
}

TEST_F(SettingsTest, TheReadmeDocumentsEveryKey) {
    // If the file cannot be opened the text stays empty and every key below fails, so a wrong path
    // does not pass unnoticed.
    std::ifstream in(SNAKECLIMB_README);
    std::stringstream text;
    text << in.rdbuf();
    for (const SettingRow& row : rows)
        EXPECT_NE(text.str().find(std::string("`") + row.key + "`"), std::string::npos) << row.key;
}

// The json is one bare "key": value pair, which the test puts into an object. The key must open
// the message, and defaultShown is a piece it must contain; for an unknown key that piece is
// "unknown key", as there is no default.
struct BadSetting {
    const char* json;
    const char* key;
    const char* defaultShown;
};

void PrintTo(const BadSetting& bad, std::ostream* out) { *out << bad.json; }

class BadSettingTest : public SettingsTest, public ::testing::WithParamInterface<BadSetting> {};

// A bad value costs its own key only: one line naming the key and the default kept, the other keys apply.
TEST_P(BadSettingTest, KeepsTheDefaultAndSaysSoInOneLine) {
    const std::string before = Snapshot();
    // For the first case the text is {"LINK_APP": "kept", "AD_FILL_RATE": 1.5}: one good key
    // beside one bad.
    const auto problems = ApplySettings(std::string("{\"LINK_APP\": \"kept\", ") + GetParam().json + "}", rows);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].find('\n'), std::string::npos);
    EXPECT_EQ(problems[0].rfind(GetParam().key, 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(GetParam().defaultShown), std::string::npos) << problems[0];
    EXPECT_EQ(Config::LINK_APP, "kept");
    // LINK_APP was meant to change, so it is put back first; any difference left in the snapshots
    // then comes from the bad key.
    Config::LINK_APP = nlohmann::json::parse(before)["LINK_APP"];
    EXPECT_EQ(Snapshot(), before);
}

// Covers values out of range, of the wrong type, empty, null or outside the allowed words, then
// unknown keys. The last key's \n is a JSON escape that decodes to a real line break, so the
// message must show the key quoted and escaped to stay on one line.
INSTANTIATE_TEST_SUITE_P(
    Values, BadSettingTest,
    ::testing::Values(BadSetting{R"("AD_FILL_RATE": 1.5)", "AD_FILL_RATE", "default 0.9"},
                      BadSetting{R"("AD_FAIL_RATE": -0.1)", "AD_FAIL_RATE", "default 0.05"},
                      BadSetting{R"("AD_LOAD_SECONDS": "soon")", "AD_LOAD_SECONDS", "default 1.5"},
                      BadSetting{R"("VIDEO_SECONDS": 0)", "VIDEO_SECONDS", "default 15"},
                      BadSetting{R"("VIDEO_SECONDS": 600)", "VIDEO_SECONDS", "default 15"},
                      BadSetting{R"("MODE_TEST": 2)", "MODE_TEST", "default 0"},
                      BadSetting{R"("MODE_TEST": 0.5)", "MODE_TEST", "default 0"},
                      BadSetting{R"("VIDEO_NETWORK_SUPPORTED": 1)", "VIDEO_NETWORK_SUPPORTED", "default true"},
                      BadSetting{R"("ADMOB_FULL": 7)", "ADMOB_FULL", "default \"snakeclimb-interstitial\""},
                      BadSetting{R"("ADMOB_ID_APP": "")", "ADMOB_ID_APP", "default \"snakeclimb-app\""},
                      BadSetting{R"("ADMOB_REWARD": "")", "ADMOB_REWARD", "default \"snakeclimb-rewarded\""},
                      BadSetting{R"("VIDEO_NETWORK_ID_APP": "")", "VIDEO_NETWORK_ID_APP", "default \"snakeclimb-video\""},
                      BadSetting{R"("STRBANNER": null)", "STRBANNER", "default \"BOTTOM\""},
                      BadSetting{R"("SIGN_IN": "refused")", "SIGN_IN", "default \"ok\""},
                      BadSetting{R"("ADMOB_BANER": "x")", "ADMOB_BANER", "unknown key"},
                      BadSetting{R"("AD_\nRATE": 1)", R"("AD_\nRATE")", "unknown key"}));

TEST_F(SettingsTest, AFileThatIsNoObjectChangesNothing) {
    const std::string before = Snapshot();
    // Empty text, an array, an object cut off before its brace, and a bare string. The cut-off one
    // holds a complete pair, yet MODE_TEST must not become 1.
    for (const char* text : {"", "[1, 2]", "{\"MODE_TEST\": 1", "\"MODE_TEST\""}) {
        EXPECT_EQ(ApplySettings(text, rows).size(), 1u) << text;
        EXPECT_EQ(Snapshot(), before) << text;
    }
}

TEST_F(SettingsTest, OnlyANamedFileMustExist) {
    // The second argument of LoadSettingsFile says whether the file must exist: without it a
    // missing file passes silently, with it there is one problem that opens with the path.
    const std::string missing = (std::filesystem::temp_directory_path() / "snakeclimb-no-such-settings.json").string();
    EXPECT_TRUE(LoadSettingsFile(missing, false, rows).empty());
    const auto problems = LoadSettingsFile(missing, true, rows);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(missing, 0), 0u) << problems[0];
}

}  // namespace
}  // namespace game
