#pragma once

#include <array>
#include <limits>
#include <vector>

#include "core/GameTypes.h"
#include "platform/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}

namespace game {

class Snake;
class SunController;

/// The bot's reading of the way ahead: the rows of boxes, pickups and dangers in view, the way through
/// them that keeps the most segments, and the column to steer to now. Made afresh every frame.
class BotPlanner {
public:
    static constexpr int kColumns = kLaneColumns;

    /// What the bot does with the steering finger this frame.
    struct Choice {
        float x = 0.0f;         ///< world x to steer to
        bool move = false;      ///< false: hold the finger still and wait for a safer moment
        bool feasible = false;  ///< some way through everything in view can be paid for
    };

    /// `slide`: world units a second the steering finger can carry the head sideways.
    BotPlanner(engine::Engine& engine, const Snake& snake, float slide);

    /// Plans a way through the rows in view and picks the next column the head can reach without
    /// touching a sun or a hazard.
    Choice Choose();

private:
    /// One grid cell of the way ahead.
    struct Cell {
        float box = 0.0f;     ///< value of the box standing here; 0 for none
        float food = 0.0f;    ///< segments the food here adds
        float worth = 0.0f;   ///< stars and pickups, in segments
        float danger = 0.0f;  ///< nearest the head's centre may come to this cell's centre; 0 when harmless
        bool hole = false;    ///< a solid black hole
    };
    /// One row of the grid: objects whose y agree within a little.
    struct Row {
        float y = 0.0f;
        std::array<Cell, kColumns> cells{};
        /// Jambs on the boundaries; boundary k lies between columns k - 1 and k.
        std::array<bool, kColumns + 1> jamb{};
        bool slidingSun = false;
    };
    /// A deadly piece with what is needed to foresee where it will be.
    struct Danger {
        engine::Vec2 at;
        float radius = 0.0f;
        const SunController* sun = nullptr;  ///< set for a sliding sun
    };

    /// Reads the world into rows, beside and ahead of the head, and lists what kills.
    void ReadWorld();
    /// Adds one active piece of the world in reach to its row (and to the dangers when it kills).
    void ReadPiece(const engine::GameObject& object);
    /// Finds the row beside the head and the rows ahead of it, once the rows are sorted.
    void SplitRows();
    Row& RowAt(float y);
    /// Whether the head can cross from column a to column b on its way from `below` up into `above`.
    bool CanCross(const Row* below, const Row& above, int a, int b, bool fromHead) const;
    /// The best value of a way through the rows, by the column it takes into the first row ahead.
    void PlanWays();
    /// The most preferred column the head can reach safely, or a wait, or the least bad column.
    Choice PickColumn() const;
    /// How long the head, sliding toward `toX`, keeps clear of every danger, up to `seconds`.
    float TimeClear(float toX, float seconds) const;
    float ColumnX(int c) const { return static_cast<float>(c - 2) * width; }
    int ColumnOf(float x) const;

    engine::Engine& engine;
    const Snake& snake;
    float width = 2.0f;
    bool inMap = false;
    engine::Vec3 head;
    float climb = 1.0f;
    float slide = 27.0f;
    float powerReach = 0.0f;
    int here = 0;
    std::vector<Row> rows;
    std::vector<Danger> dangers;
    const Row* beside = nullptr;
    std::vector<const Row*> ahead;
    std::array<float, kColumns> bestByFirst{};
    bool feasible = false;
};

}  // namespace game
