#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
struct HttpResponse;
}

namespace game {

/// True for a finished transfer with a status from 200 to 299; anything else is a failure.
bool IsSuccess(const engine::HttpResponse& response);

/// The JSON object a server answered with; nullopt for a failed transfer, a status outside 200-299,
/// a body that is not JSON or JSON that is not an object. Text that is not well-formed UTF-8 is read
/// with U+FFFD in place of each bad sequence, and a number too large for a double is read as null, so
/// neither costs the members beside it.
std::optional<nlohmann::json> AnswerObject(const engine::HttpResponse& response);

/// The string member `key` of `object`; absent, null or not a string counts as "".
std::string TextMember(const nlohmann::json& object, const char* key);

/// The member `key` as a whole number: a JSON number, or a string holding one, truncated toward zero;
/// nullopt when absent, of another kind, or beyond a 32-bit integer.
std::optional<int> WholeMember(const nlohmann::json& object, const char* key);

}  // namespace game
