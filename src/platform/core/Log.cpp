/*
 * Passes diagnostic lines to one replaceable sink, which LogLine, WarnLine and SetLogSink share
 * through Sink.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

// The sink is built on the first call, so other static initialisers can already log.
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void LogLine(const std::string& line) {
    if (const auto& sink = Sink()) sink(line);
}

void WarnLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    LogLine(line);
}

void SetLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace engine
