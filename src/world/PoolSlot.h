#pragma once

#include <array>
#include <cstddef>

namespace game {

/// The pool's slots, named after the template each one copies. The play scene configures every one.
enum class PoolSlot : int {
    Food = 0,
    PickupFlash = 1,  ///< shown where food, a magnet or a bomb was eaten
    StarFlash = 2,
    Explosion = 3,
    Segment = 4,  ///< a body segment of the snake
    Wall = 5,     ///< five boxes side by side
    Box = 6,      ///< a free-standing numbered box
    Jamb = 7,     ///< a bar on the boundary between two columns
    BiteFlash = 8,
    BiteSparks = 9,
    Star = 10,
    Magnet = 11,
    Bomb = 12,
    BoxBreak = 13,
    Power = 14,
    RocketItem = 15,
    BlackHole = 16,
    Sun = 17,
    Hazard = 18,  ///< the black-hole map's deadly piece
};

/// How many slots there are.
inline constexpr std::size_t kPoolSlotCount = 19;

/// One value per pool slot, looked up by slot; iterates in slot order.
template <class T>
struct SlotTable {
    std::array<T, kPoolSlotCount> values{};

    constexpr T& operator[](PoolSlot slot) { return values[static_cast<std::size_t>(slot)]; }
    constexpr const T& operator[](PoolSlot slot) const { return values[static_cast<std::size_t>(slot)]; }
    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
};

}  // namespace game
