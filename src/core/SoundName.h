#pragma once

namespace game {

/// The names of the game's sounds: the sound set names its clips with them and the game plays them by them.
struct SoundName {
    static constexpr const char* ClickButton = "ClickButton";
    static constexpr const char* AddCoin = "AddCoin";
    static constexpr const char* EatItem = "EatItem";
    static constexpr const char* BomNo = "BomNo";
    static constexpr const char* Khoan = "Khoan";
    static constexpr const char* Hoden = "Hoden";
    static constexpr const char* Music = "Music";
};

}  // namespace game
