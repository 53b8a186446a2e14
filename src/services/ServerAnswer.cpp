#include "services/ServerAnswer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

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

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

/// Bytes of the UTF-8 sequence that starts at `at`, when it is well formed; 0 for an ill-formed one.
std::size_t SequenceLength(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::uint8_t lead = bytes[at];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size() || bytes[at + 1] < low || bytes[at + 1] > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF) return 0;
    return length;
}

bool IsNumberCharacter(std::uint8_t c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

/// The body as JSON text the parser takes whole: an ill-formed UTF-8 sequence becomes U+FFFD, as a text
/// decoder shows it, and a number too large for a double (1e400) becomes null, so one odd value never
/// costs the rest of the answer. The members read treat null as absent, as they would the number.
std::string TolerantJson(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    bool inString = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint8_t c = bytes[at];
        if (!inString && (c == '-' || (c >= '0' && c <= '9'))) {
            std::size_t end = at;
            while (end < bytes.size() && IsNumberCharacter(bytes[end])) ++end;
            const std::string number(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(end));
            text += std::isinf(std::strtod(number.c_str(), nullptr)) ? "null" : number;
            at = end;
            continue;
        }
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0) {
            text += kReplacement;
            ++at;
            continue;
        }
        if (inString && c == '\\' && at + 1 < bytes.size()) {
            text += static_cast<char>(c);
            text += static_cast<char>(bytes[at + 1]);
            at += 2;
            continue;
        }
        if (c == '"') inString = !inString;
        text.append(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return text;
}

}  // namespace

bool IsSuccess(const engine::HttpResponse& response) {
    return !response.networkError && response.status >= 200 && response.status <= 299;
}

std::optional<nlohmann::json> AnswerObject(const engine::HttpResponse& response) {
    if (!IsSuccess(response)) return std::nullopt;
    // A failure to parse gives a discarded value, not an exception.
    nlohmann::json parsed = nlohmann::json::parse(TolerantJson(response.body), nullptr, false);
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
