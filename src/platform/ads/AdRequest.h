#pragma once

#include <string>
#include <vector>

namespace engine {

/// What an ad load asks the network for; a fresh one for every load.
struct AdRequest {
    /// Devices that get test ads (always filled, marked as tests) instead of live ones.
    std::vector<std::string> testDevices;

    AdRequest& AddTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

}  // namespace engine
