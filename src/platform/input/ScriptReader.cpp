/*
 * Turns script text into checked events, one line at a time. Next takes a line from ReadLine,
 * skips it when blank and gives it to ReadEvent, which parses the JSON, reads the frame and picks
 * a reader from kLineTypes. The helpers return a problem as text, empty for success, and Next
 * passes it to Fail, which adds the source and line number. Once an error is stored, further calls
 * to Next return false at once.
 */
#include "platform/input/ScriptReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/ShownJson.h"
#include "platform/input/KeyNames.h"

namespace engine {

namespace {

using nlohmann::json;

// Built by appending: GCC 12 warns falsely about "\"" + std::string at -O2.
std::string Field(std::string_view name) {
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
}

std::string Shown(const json& value) { return ShownJson(value); }

/// Reads the whole number `name` within [low, high] into `out`; returns the problem or "".
std::string ReadWhole(const json& line, const char* name, long long low, long long high, int& out) {
    const auto it = line.find(name);
    if (it == line.end()) return "missing " + Field(name);
    // Starts just outside the range, so a string, a fraction such as 1.5 or a number too big to
    // convert fails the range test below without a branch of its own.
    long long value = low - 1;
    // Must come before the is_number_integer test, which is also true for unsigned numbers; a
    // value above the long long range would not survive the signed conversion.
    if (it->is_number_unsigned()) {
        const auto whole = it->get<unsigned long long>();
        if (whole <= static_cast<unsigned long long>(high)) value = static_cast<long long>(whole);
    } else if (it->is_number_integer()) {
        value = it->get<long long>();
    }
    if (value < low || value > high) {
        return Field(name) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    }
    out = static_cast<int>(value);
    return {};
}

/// Reads the pixel coordinate `name` into `out`; returns the problem or "".
std::string ReadPixel(const json& line, const char* name, float& out) {
    const auto it = line.find(name);
    if (it == line.end()) return "missing " + Field(name);
    if (!it->is_number()) return Field(name) + " must be a number";
    const double value = it->get<double>();
    // Checked while still a double, because converting a value beyond float's range, such as
    // 1e300, is undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return Field(name) + " is out of range: " + Shown(*it);
    out = static_cast<float>(value);
    return {};
}

/// Fails on any field of `line` not in `allowed`.
std::string CheckFields(const json& line, std::initializer_list<std::string_view> allowed) {
    // Without this check a misspelled optional field, such as "devise", would go unnoticed and the
    // default would be used.
    for (const auto& item : line.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
            return "unknown field " + Shown(item.key());
    }
    return {};
}

/// Reads a pointer line ("down", "move", "up") into `out`; returns the problem or "".
std::string ReadPointer(const json& line, PointerAction action, ScriptEvent& out) {
    if (std::string problem = CheckFields(line, {"frame", "type", "x", "y", "id", "device"}); !problem.empty())
        return problem;
    PointerEvent& pointer = out.pointer;
    pointer.action = action;
    for (auto [name, value] : {std::pair{"x", &pointer.position.x}, std::pair{"y", &pointer.position.y}}) {
        if (std::string problem = ReadPixel(line, name, *value); !problem.empty()) return problem;
    }
    if (line.contains("id")) {
        if (std::string problem = ReadWhole(line, "id", INT_MIN, INT_MAX, pointer.id); !problem.empty())
            return problem;
    }
    if (const auto device = line.find("device"); device != line.end()) {
        // A JSON value that is not a string compares unequal to both names, so a number ends up in
        // the error message instead of throwing.
        if (*device == "touch")
            pointer.device = PointerDevice::Touch;
        else if (*device == "mouse")
            pointer.device = PointerDevice::Mouse;
        else
            return "unknown device " + Shown(*device) + " (expected \"touch\" or \"mouse\")";
    }
    return {};
}

/// Reads a key line ({"frame": N, "type": "key", "key": NAME, "down": true|false}) into `out`; returns the
/// problem or "".
std::string ReadKey(const json& line, ScriptEvent& out) {
    if (std::string problem = CheckFields(line, {"frame", "type", "key", "down"}); !problem.empty()) return problem;
    const auto name = line.find("key");
    if (name == line.end()) return "missing \"key\"";
    // A value that is not a string becomes 0, the same result KeyFromName gives for an unknown
    // name, so one message covers both.
    const int key = name->is_string() ? KeyFromName(name->get_ref<const std::string&>()) : 0;
    if (key == 0) return "unknown key " + Shown(*name) + " (expected a name such as \"Left\", \"Space\" or \"Escape\")";
    const auto down = line.find("down");
    if (down == line.end()) return "missing \"down\"";
    if (!down->is_boolean()) return "\"down\" must be true or false";
    // Having `key` set is what marks the event as a key line; ScriptInputBackend::Poll chooses
    // between key and pointer by it.
    out.key = KeyEvent{key, down->get<bool>()};
    return {};
}

/// What each "type" of line means; a new kind of line is one more row and its reader.
struct LineType {
    std::string_view name;
    std::string (*read)(const json& line, ScriptEvent& out);
};

// ReadEvent searches this table and TypeNames lists it, so a new row also appears in the "unknown
// type" message.
constexpr LineType kLineTypes[] = {
    {"down", [](const json& line, ScriptEvent& out) { return ReadPointer(line, PointerAction::Down, out); }},
    {"move", [](const json& line, ScriptEvent& out) { return ReadPointer(line, PointerAction::Move, out); }},
    {"up", [](const json& line, ScriptEvent& out) { return ReadPointer(line, PointerAction::Up, out); }},
    {"key", ReadKey},
};

/// The known types for a message: "down", "move" or "up".
std::string TypeNames() {
    std::string names;
    for (const LineType& type : kLineTypes) {
        // Comparing addresses finds the last row, which gets " or " in front instead of a comma:
        // "down", "move", "up" or "key".
        if (!names.empty()) names += &type == &kLineTypes[std::size(kLineTypes) - 1] ? " or " : ", ";
        names += Field(type.name);
    }
    return names;
}

/// Reads one line into `out`; returns the problem, empty when the line is good.
std::string ReadEvent(const std::string& text, ScriptEvent& out) {
    json line;
    // parse_error derives from json::exception, so it has to be caught first. Valid JSON can still
    // throw: a number like 1e400 does not fit a double.
    try {
        line = json::parse(text);
    } catch (const json::parse_error& e) {
        return "not valid JSON (at column " + std::to_string(e.byte) + ")";
    } catch (const json::exception&) {
        return "a number is out of range";
    }
    if (!line.is_object()) return "expected a JSON object";

    if (std::string problem = ReadWhole(line, "frame", 1, INT_MAX, out.frame); !problem.empty()) return problem;
    const auto type = line.find("type");
    if (type == line.end()) return "missing \"type\"";
    for (const LineType& known : kLineTypes) {
        if (type->is_string() && type->get_ref<const std::string&>() == known.name) return known.read(line, out);
    }
    return "unknown type " + Shown(*type) + " (expected " + TypeNames() + ")";
}

}  // namespace

ScriptReader::ScriptReader(std::istream& in, std::string sourceName) : in(in), sourceName(std::move(sourceName)) {}

bool ScriptReader::Fail(const std::string& problem) {
    error = sourceName + ":" + std::to_string(lineNumber) + ": " + problem;
    return false;
}

bool ScriptReader::ReadLine(std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return false;
    // Counts blank lines too, so the number in an error message matches the line in the source.
    ++lineNumber;
    for (;;) {
        // Taking single bytes from the buffer lets the length limit apply while the line grows, so
        // an endless line is never held in memory whole.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line break is still returned; the flag set here makes the
            // following call stop at the good() test.
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        // Tested before appending, so a line of exactly maxLineBytes passes and one more byte
        // fails. A carriage return counts as a byte.
        if (line.size() == maxLineBytes)
            return Fail("longer than " + std::to_string(maxLineBytes) + " bytes");
        line += static_cast<char>(c);
    }
}

bool ScriptReader::Next(ScriptEvent& out) {
    if (!error.empty()) return false;
    std::string line;
    while (ReadLine(line)) {
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
        // A fresh event for each line keeps optional fields from carrying over, and `out` stays
        // untouched until the line has passed every check.
        ScriptEvent event;
        if (std::string problem = ReadEvent(line, event); !problem.empty()) return Fail(problem);
        // Equal frames are allowed: 5, 5, 7 is fine, but a 6 after that fails.
        if (event.frame < lastFrame) {
            return Fail("frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(lastFrame) +
                        "; lines go in frame order");
        }
        lastFrame = event.frame;
        out = event;
        return true;
    }
    return false;
}

}  // namespace engine
