#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/PoolSlot.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class ObjectPools;

/// The pieces of the way ahead the bot reads, kept from one frame to the next: which objects they are, of
/// what kind, with the component that says what each is worth, in the order the objects were made. A piece's
/// tag and components never change while it lives, so they are worked out only when the pools' lists of live
/// instances, or a wall's boxes, differ from the ones kept, or objects were made since (one may have taken the
/// place of one that went); most frames nothing came or went.
class BotPieces {
public:
    /// What a piece is to the bot, from its tag.
    enum class Kind : std::uint8_t { Box, Jamb, Food, Star, Pickup, Power, BlackHole, Sun, Hazard };

    struct Piece {
        const engine::GameObject* object = nullptr;
        /// The object's serial: the order it was made in.
        std::uint64_t serial = 0;
        Kind kind = Kind::Box;
        /// By kind: the BoxController, Food, Stars, Body2D or SunController (may be null for the last three).
        const engine::Component* part = nullptr;
    };

    /// The pool slots whose live instances make the way ahead; a wall's boxes are its children.
    static constexpr PoolSlot kReadSlots[] = {
        PoolSlot::Wall,  PoolSlot::Box,    PoolSlot::Jamb,       PoolSlot::Food,      PoolSlot::Star, PoolSlot::Magnet,
        PoolSlot::Bomb,  PoolSlot::Power,  PoolSlot::RocketItem, PoolSlot::BlackHole, PoolSlot::Sun,  PoolSlot::Hazard};

    /// Brings the pieces up to date with the live instances of `pools` and the boxes of `firstWall` (the
    /// scene's own first wall, which is not the pool's; may be null) and returns them in the order their
    /// objects were made. Pieces switched off since are still listed: the reader asks each whether it is
    /// active. The list holds until the next call.
    const std::vector<Piece>& Refresh(const ObjectPools& pools, const engine::GameObject* firstWall);
    /// Times the pieces were worked out again, for tests.
    std::size_t Rebuilds() const { return rebuilds; }

private:
    /// Calls `list(objects, arePieces)` for each slot's live instances in the order of `kReadSlots`, then for
    /// each wall's children (the first wall's last); stops when it returns false.
    template <class List>
    static bool EachList(const ObjectPools& pools, const engine::GameObject* firstWall, List&& list);
    /// Whether the live instances and the walls' children are the ones kept.
    bool Holds(const ObjectPools& pools, const engine::GameObject* firstWall) const;
    void Rebuild(const ObjectPools& pools, const engine::GameObject* firstWall);
    /// Keeps `object` as a piece when its tag is one the bot reads.
    void AddPiece(const engine::GameObject& object);

    /// Every object of the lists, one list after the other, and each list's length.
    std::vector<const engine::GameObject*> seen;
    std::vector<std::size_t> counts;
    /// `engine::GameObject::MadeSoFar()` when the pieces were worked out: while no object is made, an address
    /// kept is the same object.
    std::uint64_t made = 0;
    std::vector<Piece> pieces;
    std::size_t rebuilds = 0;
};

}  // namespace game
