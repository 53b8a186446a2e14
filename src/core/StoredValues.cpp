/*
 * Keeps stored numbers in range: sums stop at the 32-bit bounds, and a negative best score reads
 * as 0.
 */
#include "core/StoredValues.h"

#include <limits>
#include <string>

#include "core/Common.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

namespace game {

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Only operands of the same sign can overflow, so b alone tells the bound: 2147483647 + 1
    // stays 2147483647.
    return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

std::int32_t StoredBest(const engine::PrefsStore& store) {
    const std::int32_t best = store.GetInt(Common::STR_HIGHTSCORE, 0);
    if (best >= 0) return best;
    engine::WarnLine("the stored " + std::string(Common::STR_HIGHTSCORE) + " " + std::to_string(best) +
                    " is negative; the best counts as 0");
    return 0;
}

}  // namespace game
