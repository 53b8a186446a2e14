#include "services/ServerAnswer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/net/HttpClient.h"

namespace game {

namespace {

std::optional<int> Truncated(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> NumberInText(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return Truncated(value);
}

}  // namespace

bool IsSuccess(const engine::HttpResponse& response) {
    return !response.networkError && response.status >= 200 && response.status <= 299;
}

std::optional<nlohmann::json> AnswerObject(const engine::HttpResponse& response) {
    if (!IsSuccess(response)) return std::nullopt;
    // Parsing checks the UTF-8 of every string; a failure gives a discarded value, not an exception.
    nlohmann::json parsed = nlohmann::json::parse(response.body.begin(), response.body.end(), nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

std::string TextMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<int> WholeMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number()) return Truncated(found->get<double>());
    if (found->is_string()) return NumberInText(found->get<std::string>());
    return std::nullopt;
}

}  // namespace game
