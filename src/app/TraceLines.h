#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/AdReport.h"

namespace game {

/// Trace lines keep their keys in the order written.
using TraceJson = nlohmann::ordered_json;

/// `value` as the double that prints as its shortest exact float form (0.1f prints 0.1, not
/// 0.10000000149011612).
double TraceNumber(float value);

/// `line` as one line of text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string ToLine(const TraceJson& line);

/// Event lines: one line of JSON each (no newline), carrying the number of the frame they belong to.
std::string SoundEventLine(int frame, const std::string& name);
std::string SceneEventLine(int frame, const std::string& name);
std::string LogEventLine(int frame, const std::string& text);
/// An object taken from pool `slot`, at world (x, y) as it stands at the end of the frame; `value` is a
/// box's or food's number, written as a whole number when it is one.
std::string SpawnEventLine(int frame, int slot, float x, float y, std::optional<float> value);
/// A finished HTTP request: the server's status, or without one the transfer's error, and the body's length.
std::string HttpEventLine(int frame, const std::string& url, std::optional<long> status, const std::string& error,
                          std::size_t bytes);
/// A run's replay kept: `kept` "best", "last" or "record", the file it went to and the run's score.
std::string ReplayEventLine(int frame, const std::string& kept, const std::string& path, int score);
/// A change of the gem balance by `amount`, to `balance`.
std::string GemEventLine(int frame, int amount, int balance);
/// One of the menu's server dialogs shown or hidden.
std::string DialogEventLine(int frame, const std::string& name, bool shown);
/// A step of an ad: its network, format and what happened, with the video network's show result.
std::string AdEventLine(int frame, const AdReport& report);
/// A rewarded-video hook called: "start", "close" or "reward" (the last with isFinish).
std::string AdHookLine(int frame, const AdHookReport& report);

}  // namespace game
