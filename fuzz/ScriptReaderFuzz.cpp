#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/input/ScriptInputBackend.h"

// Any bytes as an input script: the reader refuses them in one short line or plays every event once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::ScriptInputBackend::Parse(text, "s.jsonl", error);
    if (!script) {
        fuzz::RequireOneLine(error);
        fuzz::Require(error.rfind("s.jsonl:", 0) == 0, "a refusal names the script", error);
        return 0;
    }
    engine::InputFrame frame;
    script->Poll(script->LastFrame(), frame);
    fuzz::Require(script->Finished() && script->Error().empty(), "a checked script plays to its end");
    fuzz::Require(frame.pointers.empty() == (script->LastFrame() == 0), "a script with events hands them out");
    return 0;
}
