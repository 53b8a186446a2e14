#pragma once

#include <string>

namespace engine {

/// True when `devices` (a folder laid out as Linux's /dev) holds a node that a graphics card's driver makes:
/// DRM's cards and render nodes under dri/, NVIDIA's own, or the vendor nodes of phone and board GPUs.
/// Without one, OpenGL can only rasterise on the CPU. Reads the folder's names only; any thread.
bool HasGpuDevice(const std::string& devices);

}  // namespace engine
