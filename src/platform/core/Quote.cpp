/*
 * Turns arbitrary text into text for a one-line message; both public functions share one
 * byte-by-byte escaping loop.
 */
#include "platform/core/Quote.h"

#include <cstdio>

namespace engine {

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool escapeQuote) {
    for (const char c : text) {
        // Unsigned, because a plain char may be negative, and UTF-8 bytes from 0x80 up would then
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || (escapeQuote && c == '\'')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, x, two digits and the terminator: byte 0x1b becomes \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    AppendEscaped(out, text, false);
    return out;
}

std::string Quote(std::string_view text, std::size_t maxBytes) {
    // The limit counts source bytes before escaping, so the result can be longer than maxBytes.
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out(1, '\'');
    AppendEscaped(out, shown, true);
    out += '\'';
    if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
