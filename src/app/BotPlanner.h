#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "app/BotCrossings.h"
#include "app/BotPieces.h"
#include "core/GameTypes.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class Snake;
class SunController;

/// The bot's reading of the way ahead: the rows of boxes, pickups and dangers in view, the way through
/// them that keeps the most segments, and the column to steer to now. Each choice reads where the pieces
/// stand and what they are worth afresh; kept from one choice to the next are which objects the pieces are
/// (`BotPieces`), what was found of the runs between rows ahead (`BotCrossings`) and the plan past the
/// first row while its inputs stay the same, and the lists it reads into keep their room.
class BotPlanner {
public:
    static constexpr int kColumns = kLaneColumns;

    /// What the bot does with the steering finger this frame.
    struct Choice {
        float x = 0.0f;         ///< world x to steer to
        bool move = false;      ///< false: hold the finger still and wait for a safer moment
        bool feasible = false;  ///< some way through everything in view can be paid for
    };

    /// Plans a way through the rows in view and picks the next column the head of `snake` can reach
    /// without touching a sun or a hazard. `slide`: world units a second the steering finger can carry
    /// the head sideways. Call once a frame while the snake is alive.
    Choice Choose(const Snake& snake, float slide);
    /// The column nearest to `v` column widths from the middle one, halves away from the middle (as
    /// std::lround rounds), and the outermost beyond the lanes.
    static int LaneAt(float v);
    /// Pairs of rows whose runs are kept for the next choice.
    std::size_t KeptPairs() const { return crossings.Kept(); }
    /// The last choice's best value of a way through the rows in view, by the column it takes into the
    /// first row ahead; the lowest float for a column no way goes through.
    const std::array<float, kColumns>& Values() const { return bestByFirst; }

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

        /// Whether a jamb stands on a boundary between columns a and b.
        bool JambBetween(int a, int b) const;
        /// Whether a box stands in a column from a to b other than a.
        bool BoxPast(int a, int b) const;
    };
    /// The best way found so far into one column of a row.
    struct Way {
        float segments = 0.0f;
        float worth = 0.0f;
        int first = -1;  ///< the column taken into the first row ahead
        bool valid = false;

        bool operator==(const Way&) const = default;
    };
    using Ways = std::array<Way, kColumns>;
    /// What the rows past the first one ahead add to a plan, kept with everything it was worked out from:
    /// while the head climbs toward the first row, the ways into it and the rows beyond mostly stay the same.
    struct Tail {
        bool known = false;
        Ways from{};            ///< the ways into the first row ahead
        std::vector<Row> rows;  ///< the rows ahead, the first one included: its runs into the second count
        std::size_t powered = 0;  ///< rows past the first within the power's reach
        float width = 0.0f;
        float climb = 0.0f;
        float slide = 0.0f;
        bool inMap = false;
        /// The best value reached through the rows past the first, by first column, and which reached the end.
        std::array<float, kColumns> best{};
        std::array<bool, kColumns> reached{};
        Ways last{};  ///< the ways into the farthest row they reached
    };
    /// The centre of a deadly cell and how near the head's centre may come to it. Plain floats, so that a
    /// list of them is not cleared for every run asked about, most of which pass no deadly cell.
    struct Spot {
        float x;
        float y;
        float reach;
    };
    /// The deadly cells a sideways run passes: at most one in each of two rows per column; only the first
    /// `count` are set.
    struct Spots {
        std::array<Spot, 2 * kColumns> list;
        std::size_t count = 0;
    };
    /// A deadly piece with what is needed to foresee where it will be.
    struct Danger {
        engine::Vec2 at;
        float radius = 0.0f;
        const SunController* sun = nullptr;  ///< set for a sliding sun
    };

    /// Forgets the last choice's world and reads the snake: the head, its climb, its power.
    void ReadSnake(const Snake& snake, float slide);
    /// Reads the world into rows, beside and ahead of the head, and lists what kills.
    void ReadWorld();
    /// Adds one active piece of the world in reach, standing at `p`, to its row (and to the dangers when it
    /// kills). Built into the reading loop, as a call for each of some thirty pieces a frame cost more than
    /// the reading.
    [[gnu::always_inline]] inline void ReadPiece(const BotPieces::Piece& piece, engine::Vec3 p);
    /// A sun kills unless the power carries the head through it; a sliding one makes its row costly.
    void ReadSun(const SunController* sun, engine::Vec3 p, std::size_t column);
    /// Finds the row beside the head and the rows ahead of it, once the rows are sorted.
    void SplitRows();
    Row& RowAt(float y);
    /// The band `y` stands in, one whose neighbours are bands too; none outside them.
    std::optional<std::size_t> BandOf(float y) const;
    /// Apart from the search, so that the search itself stays a leaf that saves no registers.
    Row& NewRow(float y);
    /// What a run between `below` and `above` depends on, for the kept answers.
    BotCrossings::Pair PairOf(const Row& below, const Row& above) const;
    /// Whether the head can cross from column a to column b on its way from `below` up into `above`.
    bool CanCross(const Row* below, const Row& above, int a, int b, bool fromHead) const;
    /// The deadly cells of both rows between columns a and b, except the one the head leaves below
    /// and the one the plan never enters above.
    Spots DeadlySpots(const Row* below, const Row& above, int a, int b) const;
    /// Whether the slanted run from column a to b can start at some height that clears every spot.
    bool RunStartsClear(const Spots& spots, const Row* below, const Row& above, int a, int b, bool fromHead) const;
    /// Whether the straight run from p0 to p1 keeps out of every spot's reach.
    static bool RunClears(engine::Vec2 p0, engine::Vec2 p1, const Spots& spots);
    /// Whether a jamb or a box the head is passing stops the run from column a to b.
    bool SolidInTheWay(const Row* below, const Row& above, int a, int b, bool fromHead) const;
    /// The best value of a way through the rows, by the column it takes into the first row ahead.
    void PlanWays();
    /// Adds what the rows past the first one ahead add to the ways `into` the first; returns the ways into
    /// the farthest row reached. Worked out again only when what it depends on has changed.
    Ways FollowTail(const Ways& into);
    bool TailHolds(const Ways& into) const;
    void WorkOutTail(const Ways& into);
    std::size_t PoweredPastFirst() const;
    static bool AnyValid(const Ways& ways);
    /// The best ways into each column of `row`, from the ways `now` into the row below it.
    Ways WaysInto(const Ways& now, const Row* below, const Row& row, bool first);
    /// The way `way` from column `from` entering column `to` of `row`, a cell that does not kill; none when
    /// it cannot pay. `powered`: the row lies within the power's reach, so its boxes cost nothing.
    std::optional<Way> Enter(const Way& way, const Row& row, int from, int to, bool first, bool powered) const;
    /// Keeps `value` when it beats the best so far of the ways into column `first` of the first row ahead.
    void Keep(int first, float value);
    /// A way that ends, through a hole or past the last row in view, worth `value`.
    void Arrive(int first, float value);
    /// Where no way reached the end, the ways that went farthest count.
    void KeepFarthestWhenBlocked(const Ways& now);
    /// The most preferred column the head can reach safely, or a wait, or the least bad column.
    Choice PickColumn() const;
    /// How long the head, sliding toward `toX`, keeps clear of every danger, up to `seconds`.
    float TimeClear(float toX, float seconds) const;
    float ColumnX(int c) const { return static_cast<float>(c - 2) * width; }
    int ColumnOf(float x) const { return LaneAt(x / width); }

    const Snake* snake = nullptr;
    BotCrossings crossings;
    float width = 0.0f;
    bool inMap = false;
    engine::Vec3 head;
    float climb = 1.0f;
    float slide = 27.0f;
    float powerReach = 0.0f;
    int here = 0;
    BotPieces known;
    std::vector<Row> rows;
    /// The rows' heights in the order the rows were made, while the world is read.
    std::vector<float> rowHeights;
    /// World units of height from `bandBase` make a band: rows are found by the bands they stand in. The
    /// bands reach from a unit below the lowest piece read to a unit above the highest.
    static constexpr std::size_t kBands = 32;
    static constexpr std::size_t kBandedRows = 64;
    /// A bit for each of the first `kBandedRows` rows made, in the band of its height.
    std::array<std::uint64_t, kBands> rowsByBand{};
    float bandBase = 0.0f;
    /// Every row made so far is in its band.
    bool allBanded = true;
    /// The rows in order of height, once the world is read.
    std::vector<const Row*> byHeight;
    std::vector<Danger> dangers;
    const Row* beside = nullptr;
    std::vector<const Row*> ahead;
    std::array<float, kColumns> bestByFirst{};
    std::array<bool, kColumns> reachedEnd{};
    bool feasible = false;
    Tail tail;
};

}  // namespace game
