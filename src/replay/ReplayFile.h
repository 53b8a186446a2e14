#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "replay/ReplayRun.h"

namespace game {

/// The replay file: a binary record of one run, a few kB a minute. It starts with "SCREPLAY" and the
/// format's number, ends with a CRC-32 of everything before it; numbers are LEB128 varints (signed ones
/// zigzagged), positions and fractions IEEE floats, so a run plays back bit for bit.
/// Replay files come from outside (shared, damaged, hostile): reading one checks every count, size and
/// value and gives one line naming the problem, never the file's bytes.
class ReplayFile {
public:
    /// Files larger than this are refused unread: hours of play.
    static constexpr std::size_t kLargestFile = 16u << 20;
    /// A run longer than this many frames (about 46 hours at 60 a second) is refused.
    static constexpr std::int32_t kLongestRun = 10'000'000;
    /// The largest screen side a replay may name, in pixels.
    static constexpr std::int32_t kLargestScreen = 16384;
    /// Banners a frame may hold at once.
    static constexpr std::size_t kMostBanners = 8;
    static constexpr const char* kExtension = ".screplay";

    static std::vector<std::uint8_t> Encode(const ReplayRun& run);
    /// The CRC-32 a file ends with, of everything before it.
    static std::uint32_t Checksum(const std::uint8_t* data, std::size_t size);
    /// The run in `bytes`, or one line saying what is wrong; `gameVersion` is the version that plays it.
    static std::variant<ReplayRun, std::string> Decode(const std::vector<std::uint8_t>& bytes, std::int32_t gameVersion);

    /// Reads and decodes the file at `path`; the line names the file.
    static std::variant<ReplayRun, std::string> Load(const std::string& path, std::int32_t gameVersion);
    /// Writes the run to `path` through a temporary file renamed over it; false when nothing was written.
    static bool Save(const std::string& path, const ReplayRun& run);
};

}  // namespace game
