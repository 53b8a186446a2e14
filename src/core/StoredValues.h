#pragma once

#include <cstdint>

namespace engine {
class PrefsStore;
}

namespace game {

/// a + b, held at the 32-bit bounds instead of wrapping: a balance near the limit plus a gift stays
/// at the limit.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

/// The saved best score. The game never saves a negative one, so one found counts as 0, said in one line.
std::int32_t StoredBest(const engine::PrefsStore& store);

}  // namespace game
