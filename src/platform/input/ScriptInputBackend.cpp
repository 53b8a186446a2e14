#include "platform/input/ScriptInputBackend.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

/// Reads one script line into `out`; returns the problem, empty when the line is good.
std::string ReadEvent(const std::string& line, int& frame, PointerEvent& out) {
    json value;
    try {
        value = json::parse(line);
    } catch (const json::parse_error& e) {
        return "not valid JSON (at column " + std::to_string(e.byte) + ")";
    }
    if (!value.is_object()) return "expected a JSON object";

    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        if (key != "frame" && key != "type" && key != "x" && key != "y" && key != "id" && key != "device")
            return "unknown field \"" + key + "\"";
    }

    const auto frameIt = value.find("frame");
    if (frameIt == value.end()) return "missing \"frame\"";
    if (!frameIt->is_number_integer() || frameIt->get<long long>() < 1 || frameIt->get<long long>() > INT_MAX)
        return "\"frame\" must be a whole number from 1";
    frame = frameIt->get<int>();

    const auto typeIt = value.find("type");
    if (typeIt == value.end()) return "missing \"type\"";
    const std::string type = typeIt->is_string() ? typeIt->get<std::string>() : typeIt->dump();
    if (type == "down")
        out.action = PointerAction::Down;
    else if (type == "move")
        out.action = PointerAction::Move;
    else if (type == "up")
        out.action = PointerAction::Up;
    else
        return "unknown type " + typeIt->dump() + " (expected \"down\", \"move\" or \"up\")";

    for (const char* axis : {"x", "y"}) {
        const auto it = value.find(axis);
        if (it == value.end()) return std::string("missing \"") + axis + "\"";
        if (!it->is_number()) return std::string("\"") + axis + "\" must be a number";
    }
    out.position = {value["x"].get<float>(), value["y"].get<float>()};

    if (const auto idIt = value.find("id"); idIt != value.end()) {
        if (!idIt->is_number_integer() || idIt->get<long long>() < INT_MIN || idIt->get<long long>() > INT_MAX)
            return "\"id\" must be a whole number";
        out.id = idIt->get<int>();
    }

    if (const auto deviceIt = value.find("device"); deviceIt != value.end()) {
        if (*deviceIt == "touch")
            out.device = PointerDevice::Touch;
        else if (*deviceIt == "mouse")
            out.device = PointerDevice::Mouse;
        else
            return "unknown device " + deviceIt->dump() + " (expected \"touch\" or \"mouse\")";
    }
    return {};
}

}  // namespace

std::unique_ptr<ScriptInputBackend> ScriptInputBackend::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    if (!file.is_open() || file.bad()) {
        error = path + ": cannot read the input script";
        return nullptr;
    }
    return Parse(text.str(), path, error);
}

std::unique_ptr<ScriptInputBackend> ScriptInputBackend::Parse(const std::string& text, const std::string& sourceName,
                                                              std::string& error) {
    std::unique_ptr<ScriptInputBackend> script(new ScriptInputBackend());
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
        TimedEvent timed;
        const std::string problem = ReadEvent(line, timed.frame, timed.event);
        if (!problem.empty()) {
            error = sourceName + ":" + std::to_string(number) + ": " + problem;
            return nullptr;
        }
        script->events.push_back(timed);
    }
    std::stable_sort(script->events.begin(), script->events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.frame < b.frame; });
    return script;
}

void ScriptInputBackend::Poll(int frame, InputFrame& out) {
    for (; next < events.size() && events[next].frame <= frame; ++next) out.pointers.push_back(events[next].event);
}

}  // namespace engine
