#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {
struct AdNetworkSettings;
struct GamesClientDef;
}

namespace game {

/// A number setting and the closed range it must lie in.
struct FloatSetting {
    float* value;
    float low;
    float high;
};

/// A whole-number setting and the closed range it must lie in.
struct IntSetting {
    std::int32_t* value;
    std::int32_t low;
    std::int32_t high;
};

/// A string setting that must be one of a few words.
struct ChoiceSetting {
    std::string* value;
    std::vector<std::string> choices;
};

/// An id the networks know the game by: any string but the empty one, which no network accepts.
struct IdSetting {
    std::string* value;
};

/// One key of the settings file and the value it sets; the value's current content is its default.
struct SettingRow {
    const char* key;
    std::variant<std::string*, IdSetting, IntSetting, FloatSetting, bool*, ChoiceSetting> value;
};

/// Every key of the settings file: the deployment values of Config, how the ad networks serve and how the
/// games service answers. Add a key here and in the README's list.
std::vector<SettingRow> SettingRows(engine::AdNetworkSettings& networks, engine::GamesClientDef& games);

/// Sets the rows' values from `json`, a JSON object of keys and values. Returns one line per problem, each
/// naming what was wrong (a key and the default kept for it, or the whole file); empty when all is well.
/// Values of the other keys are still applied.
std::vector<std::string> ApplySettings(const std::string& json, const std::vector<SettingRow>& rows);

/// Reads the settings file at `path` into the rows. A missing file is fine unless `required` (the
/// player named it); otherwise as ApplySettings, each line starting with `path`.
std::vector<std::string> LoadSettingsFile(const std::string& path, bool required,
                                          const std::vector<SettingRow>& rows);

}  // namespace game
