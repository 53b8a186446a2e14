/*
 * Keeps a flat snapshot of the objects in the pools' lists and the walls' children, and a sorted
 * list of pieces derived from it. A refresh first walks the current lists against the snapshot and
 * rebuilds both only on a difference. Check and rebuild share one walk, so their lists come in the
 * same order and can be compared position by position.
 */
#include "app/BotPieces.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectPools.h"
#include "world/Stars.h"
#include "world/SunController.h"

namespace game {

namespace {

// An object whose tag gives no kind yields no piece, yet it stays in the snapshot, so its coming
// or going still causes a rebuild.
std::optional<BotPieces::Kind> KindOf(std::string_view tag) {
    using Kind = BotPieces::Kind;
    if (tag == Tag::Box) return Kind::Box;
    if (tag == Tag::Jamp) return Kind::Jamb;
    if (tag == Tag::Food) return Kind::Food;
    if (tag == Tag::Stars) return Kind::Star;
    if (tag == Tag::Magnet || tag == Tag::Boomb || tag == Tag::RocketItem) return Kind::Pickup;
    if (tag == Tag::Power) return Kind::Power;
    if (tag == Tag::BlackHole) return Kind::BlackHole;
    if (tag == Tag::Sun) return Kind::Sun;
    if (tag == Tag::ItemBlackHole) return Kind::Hazard;
    return std::nullopt;
}

// Kinds that are read by position alone get null here, so a reader must go by the kind before
// casting the part.
const engine::Component* PartOf(const engine::GameObject& object, BotPieces::Kind kind) {
    using Kind = BotPieces::Kind;
    switch (kind) {
        case Kind::Box: return object.GetComponent<BoxController>();
        case Kind::Food: return object.GetComponent<Food>();
        case Kind::Star: return object.GetComponent<Stars>();
        case Kind::BlackHole: return object.GetComponent<engine::Body2D>();
        case Kind::Sun: return object.GetComponent<SunController>();
        default: return nullptr;
    }
}

}  // namespace

template <class List>
bool BotPieces::EachList(const ObjectPools& pools, const engine::GameObject* firstWall, List&& list) {
    // The wall objects themselves are passed as not being pieces: they are tracked so that a
    // change of walls is noticed, while their children supply the pieces.
    for (const PoolSlot slot : kReadSlots)
        if (!list(pools.Active(slot), slot != PoolSlot::Wall)) return false;
    for (const engine::GameObject* wall : pools.Active(PoolSlot::Wall))
        if (!list(wall->Children(), true)) return false;
    return !firstWall || list(firstWall->Children(), true);
}

bool BotPieces::Holds(const ObjectPools& pools, const engine::GameObject* firstWall) const {
    // Must come before the pointer compare: a new object may sit at a freed one's address and
    // would look unchanged.
    if (engine::GameObject::MadeSoFar() != made) return false;
    std::size_t at = 0;
    std::size_t list = 0;
    const bool same = EachList(pools, firstWall, [&](const std::vector<engine::GameObject*>& objects, bool) {
        // Equal counts up to here also keep the compare below inside `seen`: with kept counts 2
        // and 3, `at` runs 0, 2, 5.
        if (list >= counts.size() || counts[list++] != objects.size()) return false;
        // Pointers side by side in both lists: one compare of the bytes instead of a loop over them.
        const bool equal = objects.empty() || std::memcmp(objects.data(), seen.data() + at,
                                                          objects.size() * sizeof(engine::GameObject*)) == 0;
        at += objects.size();
        return equal;
    });
    // Catches a walk that ended early but matched so far, as when the first wall is now null.
    return same && list == counts.size();
}

void BotPieces::Rebuild(const ObjectPools& pools, const engine::GameObject* firstWall) {
    ++rebuilds;
    seen.clear();
    counts.clear();
    pieces.clear();
    made = engine::GameObject::MadeSoFar();
    EachList(pools, firstWall, [&](const std::vector<engine::GameObject*>& objects, bool arePieces) {
        counts.push_back(objects.size());
        for (const engine::GameObject* object : objects) {
            seen.push_back(object);
            if (arePieces) AddPiece(*object);
        }
        // Never stops the walk, since a partial snapshot would fail the next check.
        return true;
    });
    // Rows gather pieces in the order their objects were made, as they always have.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.serial < b.serial; });
}

void BotPieces::AddPiece(const engine::GameObject& object) {
    const std::optional<Kind> kind = KindOf(object.tag);
    if (kind) pieces.push_back({&object, object.Serial(), *kind, PartOf(object, *kind)});
}

const std::vector<BotPieces::Piece>& BotPieces::Refresh(const ObjectPools& pools,
                                                         const engine::GameObject* firstWall) {
    if (!Holds(pools, firstWall)) Rebuild(pools, firstWall);
    return pieces;
}

}  // namespace game
