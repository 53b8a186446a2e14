#pragma once

#include <string>

namespace game {

/// One of the maker's other apps, shown by the cross-promotion list.
struct ModelApp {
    std::string link;
    std::string img;
    std::string name;

    bool operator==(const ModelApp&) const = default;
};

}  // namespace game
