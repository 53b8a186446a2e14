#pragma once

#include <string>

namespace engine {

struct AdCreative;

/// What a network answered to a load: an ad to show, or why there is none.
struct AdAnswer {
    bool filled = false;
    bool test = false;
    const AdCreative* creative = nullptr;
    /// Empty when filled.
    std::string error;
};

}  // namespace engine
