#pragma once

namespace game {

/// The tags the world's objects carry and the contact handlers and the bot compare.
struct Tag {
    static constexpr const char* Food = "Food";
    static constexpr const char* Stars = "Stars";
    static constexpr const char* Magnet = "Magnet";
    static constexpr const char* Boomb = "Boomb";
    static constexpr const char* Power = "Power";
    static constexpr const char* RocketItem = "RocketItem";
    static constexpr const char* BlackHole = "BlackHole";
    static constexpr const char* Sun = "Sun";
    static constexpr const char* ItemBlackHole = "ItemBlackHole";
    static constexpr const char* Box = "Box";
    static constexpr const char* Jamp = "Jamp";
    /// The snake's head and the flying rocket.
    static constexpr const char* Player = "Player";
    static constexpr const char* Rocket = "Rocket";
};

/// The physics layers the play scene adds; which of them meet is set up with the physics.
struct Layer {
    static constexpr const char* Box = "Box";
    static constexpr const char* Snake = "Snake";
    static constexpr const char* Rocket = "Rocket";
};

}  // namespace game
