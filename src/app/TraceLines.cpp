/*
 * Builds the JSON text of the event lines and holds the number and text conversions that frame
 * lines share. Each event function starts from Event, adds its own keys in the order they should
 * appear, and ends in ToLine. None of them keeps state, so a line depends only on its arguments.
 */
#include "app/TraceLines.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// Puts `frame` and `event` first in every event line, since the keys keep the order in which they
// are added.
TraceJson Event(int frame, const char* event) {
    TraceJson line;
    line["frame"] = frame;
    line["event"] = event;
    return line;
}

}  // namespace

// Prints the float in its shortest form and reads that text back as a double. For 2.7f the text is
// "2.7" and the result 2.7, where a plain cast would print 2.7000000476837158.
double TraceNumber(float value) {
    // NaN and the infinities skip the round trip; the JSON library writes them as null.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0.0;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

// An indent of -1 keeps the output on one line, and line breaks inside strings are escaped, so a
// log text of several lines still takes one line of the trace.
std::string ToLine(const TraceJson& line) { return line.dump(-1, ' ', false, TraceJson::error_handler_t::replace); }

std::string SoundEventLine(int frame, const std::string& name) {
    TraceJson line = Event(frame, "sound");
    line["name"] = name;
    return ToLine(line);
}

std::string SceneEventLine(int frame, const std::string& name) {
    TraceJson line = Event(frame, "scene");
    line["name"] = name;
    return ToLine(line);
}

std::string LogEventLine(int frame, const std::string& text) {
    TraceJson line = Event(frame, "log");
    line["text"] = text;
    return ToLine(line);
}

std::string SpawnEventLine(int frame, int slot, float x, float y, std::optional<float> value) {
    TraceJson line = Event(frame, "spawn");
    line["slot"] = slot;
    line["x"] = TraceNumber(x);
    line["y"] = TraceNumber(y);
    if (value) {
        // 5.0f is written as 5 and 2.5f as 2.5. The bound keeps the cast within long long and
        // turns away infinity, which equals its own rounding; NaN fails the equality.
        const float whole = std::round(*value);
        if (whole == *value && std::abs(whole) < 1e15f)
            line["value"] = static_cast<long long>(whole);
        else
            line["value"] = TraceNumber(*value);
    }
    return ToLine(line);
}

std::string HttpEventLine(int frame, const std::string& url, std::optional<long> status, const std::string& error,
                          std::size_t bytes) {
    TraceJson line = Event(frame, "http");
    line["url"] = url;
    // Exactly one of `status` and `error` is written, so the key present tells whether the server
    // answered.
    if (status) {
        line["status"] = *status;
    } else {
        line["error"] = error;
    }
    line["bytes"] = bytes;
    return ToLine(line);
}

std::string GemEventLine(int frame, int amount, int balance) {
    TraceJson line = Event(frame, "gem");
    line["amount"] = amount;
    line["balance"] = balance;
    return ToLine(line);
}

std::string ReplayEventLine(int frame, const std::string& kept, const std::string& path, int score) {
    TraceJson line = Event(frame, "replay");
    line["kept"] = kept;
    line["path"] = path;
    line["score"] = score;
    return ToLine(line);
}

std::string DialogEventLine(int frame, const std::string& name, bool shown) {
    TraceJson line = Event(frame, "dialog");
    line["name"] = name;
    line["shown"] = shown;
    return ToLine(line);
}

std::string AdEventLine(int frame, const AdReport& report) {
    TraceJson line = Event(frame, "ad");
    line["network"] = report.network;
    line["format"] = report.format;
    line["what"] = report.what;
    // Left out when the report carries no result.
    if (report.result) line["result"] = report.result;
    return ToLine(line);
}

// Shares the event name "ad" with AdEventLine; the `hook` key tells the two kinds of line apart.
std::string AdHookLine(int frame, const AdHookReport& report) {
    TraceJson line = Event(frame, "ad");
    line["hook"] = report.hook;
    line["type"] = report.type;
    // Wrapped in a std::string so that the characters are compared, not the pointers.
    if (std::string(report.hook) == "reward") line["isFinish"] = report.isFinish;
    return ToLine(line);
}

}  // namespace game
