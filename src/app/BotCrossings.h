#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/GameTypes.h"

namespace game {

/// The bot's answers to "can the head slide from column a to column b between these two rows", kept
/// from one frame's plan to the next. A run between two rows ahead depends on those rows alone, never on
/// where the head is, and the rows stand still while the head climbs toward them: most frames ask again
/// what the frame before asked, so each pair of rows is worked out once while it stays the same.
class BotCrossings {
public:
    static constexpr int kColumns = kLaneColumns;

    /// One of the two rows, as far as a run between them cares.
    struct Side {
        float y = 0.0f;
        /// Nearest the head's centre may come to each cell's centre, world units; 0 when harmless.
        std::array<float, kColumns> danger{};
        /// Jambs on the boundaries; boundary k lies between columns k - 1 and k.
        std::array<bool, kColumns + 1> jamb{};
        /// Whether a box stands in the column.
        std::array<bool, kColumns> box{};

        bool operator==(const Side&) const = default;
    };

    /// Everything a run between two rows depends on.
    struct Pair {
        Side below;
        Side above;
        float width = 0.0f;  ///< world units from one column's centre to the next
        float climb = 0.0f;  ///< world units a second the head climbs
        float slide = 0.0f;  ///< world units a second the steering finger can carry the head sideways

        bool operator==(const Pair&) const = default;
    };

    /// The answers known for one pair of rows.
    class Runs {
    public:
        /// Whether the run from column a to column b is open; `cross()` works it out the first time only.
        template <class Cross>
        bool Open(int a, int b, Cross&& cross) {
            std::int8_t& known = answers[static_cast<std::size_t>(a * kColumns + b)];
            if (known == kUnknown) known = cross() ? kOpen : kClosed;
            return known == kOpen;
        }

    private:
        static constexpr std::int8_t kUnknown = 0, kOpen = 1, kClosed = 2;
        std::array<std::int8_t, kColumns * kColumns> answers{};
    };

    /// The answers kept for `pair`; none yet the first time it is asked about. The reference holds until
    /// the next call.
    Runs& For(const Pair& pair);
    /// Call when a plan is made: forgets every pair that plan did not ask about (a row left behind, a box
    /// broken, a new speed), so only the pairs still in view are kept.
    void EndPlan();
    /// Pairs of rows kept.
    std::size_t Kept() const { return entries.size(); }

private:
    struct Entry {
        Pair pair;
        Runs runs;
        bool asked = false;
    };
    Runs& Asked(std::size_t k);

    std::vector<Entry> entries;
    /// Where the pair after the last one asked for stands.
    std::size_t nextAsked = 0;
};

}  // namespace game
