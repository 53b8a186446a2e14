/*
 * Looks for a graphics driver's device node by matching the start of file names, first in the dri
 * folder and then in the given root.
 */
#include "platform/render/GpuDevices.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

/// Whether a node named `name` in `folder` starts with one of `prefixes`.
bool HoldsNode(const std::filesystem::path& folder, std::initializer_list<std::string_view> prefixes) {
    std::error_code error;
    // A folder that is missing or cannot be read sets the error and ends the loop, so it counts as
    // holding no node.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (std::string_view prefix : prefixes)
            if (name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

bool HasGpuDevice(const std::string& devices) {
    const std::filesystem::path root(devices);
    return HoldsNode(root / "dri", {"card", "renderD"}) ||
           HoldsNode(root, {"nvidia", "mali", "kgsl", "galcore", "pvrsrvkm", "dxg"});
}

}  // namespace engine
