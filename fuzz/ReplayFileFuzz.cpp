#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "core/Config.h"
#include "replay/ReplayFile.h"

namespace {

void Check(const std::vector<std::uint8_t>& bytes) {
    const auto result = game::ReplayFile::Decode(bytes, game::Config::VERSION);
    if (const auto* problem = std::get_if<std::string>(&result)) {
        fuzz::RequireOneLine(*problem);
        return;
    }
    const game::ReplayRun& run = std::get<game::ReplayRun>(result);
    int last = 0;
    for (const game::ReplayEvent& e : run.events) {
        fuzz::Require(e.frame >= last && e.frame <= run.frames, "events stay in order inside the run");
        last = e.frame;
    }
    const std::vector<std::uint8_t> written = game::ReplayFile::Encode(run);
    const auto again = game::ReplayFile::Decode(written, game::Config::VERSION);
    fuzz::Require(std::holds_alternative<game::ReplayRun>(again), "a run written reads back");
    fuzz::Require(game::ReplayFile::Encode(std::get<game::ReplayRun>(again)) == written, "a run reads back as written");
}

}  // namespace

// Any bytes as a replay file: a problem is one short line; a run that reads keeps its events in order
// inside the run, and written out it reads back the same. Each input is tried as it is and sealed
// with its right checksum, so that the mutations reach past the checksum into the events.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    Check(bytes);
    if (size < 4) return 0;
    const std::uint32_t crc = game::ReplayFile::Checksum(data, size - 4);
    for (int i = 0; i < 4; ++i) bytes[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    Check(bytes);
    return 0;
}
