#include "platform/render/GpuDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/TestSupport.h"

namespace engine {
namespace {

struct Devices {
    const char* machine;
    std::vector<std::string> nodes;  // a trailing '/' makes a folder
    bool gpu;
};

// A window's renderer loads OpenGL only to learn whether it runs on the CPU when a graphics card's node
// exists; a machine without one must be told apart without it, and a card must never be missed.
TEST(GpuDevicesTest, AGraphicsCardIsFoundByItsDriversNodes) {
    const Devices cases[] = {
        {"a server's devices", {"null", "tty0", "shm/", "input/event0"}, false},
        {"an empty DRM folder", {"dri/", "dri/by-path/"}, false},
        {"a DRM card", {"dri/card0"}, true},
        {"a DRM render node alone", {"dri/renderD128"}, true},
        {"NVIDIA's driver without DRM", {"nvidia0", "nvidiactl"}, true},
        {"a phone's GPU", {"mali0"}, true},
        {"a GPU passed to a Linux guest on Windows", {"dxg"}, true},
    };
    for (const Devices& c : cases) {
        SCOPED_TRACE(c.machine);
        testsupport::ScopedTempDir dev;
        for (const std::string& node : c.nodes) {
            const std::filesystem::path path = dev / node;
            std::filesystem::create_directories(node.ends_with('/') ? path : path.parent_path());
            if (!node.ends_with('/')) std::ofstream(path).put('\n');
        }
        EXPECT_EQ(HasGpuDevice(dev.Path()), c.gpu);
    }
    EXPECT_FALSE(HasGpuDevice("/no/such/folder"));
}

}  // namespace
}  // namespace engine
