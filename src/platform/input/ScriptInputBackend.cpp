/*
 * Plays scripted input back frame by frame. Both factories hand a stream to Start, which reads it
 * through once to check it and find the last frame, then rewinds it for a second reader. One event
 * is held ahead in `pending`; Poll compares its frame with the current one, hands it out and
 * refills it.
 */
#include "platform/input/ScriptInputBackend.h"

#include <optional>
#include <sstream>

#include "platform/core/Quote.h"
#include "platform/system/ReadableFileStream.h"

namespace engine {

std::unique_ptr<ScriptInputBackend> ScriptInputBackend::Load(const std::string& path, std::string& error) {
    std::string problem;
    std::optional<ReadableFile> file = ReadableFile::Open(path, Links::Follow, problem);
    if (!file) {
        error = Escaped(path) + ": cannot read the input script (" + problem + ")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<ScriptInputBackend> script(new ScriptInputBackend());
    return script->Start(std::make_unique<ReadableFileStream>(std::move(*file)), Escaped(path), error)
               ? std::move(script)
               : nullptr;
}

std::unique_ptr<ScriptInputBackend> ScriptInputBackend::Parse(const std::string& text, const std::string& sourceName,
                                                              std::string& error) {
    std::unique_ptr<ScriptInputBackend> script(new ScriptInputBackend());
    return script->Start(std::make_unique<std::istringstream>(text), sourceName, error) ? std::move(script)
                                                                                        : nullptr;
}

bool ScriptInputBackend::Start(std::unique_ptr<std::istream> given, const std::string& sourceName,
                               std::string& error) {
    stream = std::move(given);
    ScriptReader check(*stream, sourceName);
    for (ScriptEvent event; check.Next(event);) lastFrame = event.frame;
    if (!check.Error().empty()) {
        error = check.Error();
        return false;
    }
    // Noted before clear(), which wipes the bad state along with the end-of-file flag.
    const bool readable = !stream->bad();
    stream->clear();
    if (!readable || !stream->seekg(0)) {
        error = sourceName + ": cannot read the input script";
        return false;
    }
    reader = std::make_unique<ScriptReader>(*stream, sourceName);
    if (ScriptEvent first; reader->Next(first)) pending = first;
    return true;
}

void ScriptInputBackend::Poll(int frame, InputFrame& out) {
    // With `<=`, skipped frames lose nothing: a call for frame 6 after one for frame 3 also hands
    // out the events of 4 and 5.
    while (pending && pending->frame <= frame) {
        if (pending->key)
            out.keys.push_back(*pending->key);
        else
            out.pointers.push_back(pending->pointer);
        if (!reader->Next(*pending)) pending.reset();
    }
}

}  // namespace engine
