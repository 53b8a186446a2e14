#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// The byte after the character that starts at `pos` (a stray continuation byte counts as one).
std::size_t NextCharacter(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

/// The byte after `count` characters from `pos`, or the text's end.
std::size_t Advance(std::string_view text, std::size_t pos, std::size_t count) {
    for (; count > 0 && pos < text.size(); --count) pos = NextCharacter(text, pos);
    return pos;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

/// The code point that starts at `pos`; 0 for a malformed sequence.
char32_t CodePointAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const std::size_t end = NextCharacter(text, pos);
    const std::size_t length = end - pos;
    if (lead < 0x80) return lead;
    const int expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected == 0 || static_cast<std::size_t>(expected) != length) return 0;
    char32_t value = lead & (0x7F >> expected);
    for (std::size_t i = pos + 1; i < end; ++i) value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

/// Scripts written without spaces between words, where a line may break before any character.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/// Bytes of a word read at once, far more than any line holds.
constexpr std::size_t kLongestPiece = 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Bytes of the longest start of `run` that fits after `prefix`: grows the start by doubling, then halves
/// the gap, so it measures runs at most about twice as long as what fits.
std::size_t Fit(const std::string& prefix, std::string_view run, float width, const TextWidth& measure) {
    const auto fits = [&](std::size_t end) { return measure(prefix + std::string(run.substr(0, end))) <= width; };
    std::size_t good = 0;
    std::size_t bad = run.size() + 1;
    for (std::size_t step = 1;; step *= 2) {
        const std::size_t end = Advance(run, good, step);
        if (end == good) return good;
        if (!fits(end)) {
            bad = end;
            break;
        }
        good = end;
    }
    while (true) {
        const std::size_t between = CharacterCount(run.substr(good, bad - good));
        if (between <= 1) return good;
        const std::size_t middle = Advance(run, good, between / 2);
        (fits(middle) ? good : bad) = middle;
    }
}

/// `line` shortened as needed so that it fits `width` with an ellipsis after it.
std::string Ellipsized(std::string line, float width, const TextWidth& measure) {
    while (true) {
        while (!line.empty() && IsSpace(line.back())) line.pop_back();
        const std::string shown = line + std::string(kEllipsis);
        if (line.empty() || measure(shown) <= width) return shown;
        std::size_t last = line.size() - 1;
        while (last > 0 && IsContinuation(static_cast<unsigned char>(line[last]))) --last;
        line.erase(last);
    }
}

/// Greedy line filling over a text read once from the start, stopping at the last line allowed.
class LineBreaker {
public:
    LineBreaker(std::string_view text, float width, int maxLines, const TextWidth& measure)
        : text(text), width(width), maxLines(static_cast<std::size_t>(std::max(1, maxLines))), measure(measure) {}

    TextLines Run() {
        while (pos < text.size() && !done) Step();
        if (!done && !line.empty()) out.lines.push_back(std::move(line));
        return std::move(out);
    }

private:
    void Step() {
        const char c = text[pos];
        if (IsSpace(c)) {
            ++pos;
            spaced = !line.empty();
        } else if (c == '\n') {
            ++pos;
            if (!RestIsBlank()) NewLine();
        } else {
            Place(NextPiece());
        }
    }

    /// A run of characters that must stay together unless it is wider than a line: a word, or one
    /// character of a script that breaks anywhere. A word is read a longest line's worth at a time: what
    /// follows is glued to it anyway.
    std::string_view NextPiece() const {
        std::size_t end = NextCharacter(text, pos);
        if (BreaksAnywhere(CodePointAt(text, pos))) return text.substr(pos, end - pos);
        while (end < text.size() && end - pos < kLongestPiece && !IsSpace(text[end]) && text[end] != '\n' &&
               !BreaksAnywhere(CodePointAt(text, end)))
            end = NextCharacter(text, end);
        return text.substr(pos, end - pos);
    }

    void Place(std::string_view piece) {
        const std::string prefix = spaced ? line + " " : line;
        const std::size_t fitting = Fit(prefix, piece, width, measure);
        if (fitting == piece.size()) {
            line = prefix + std::string(piece);
            pos += piece.size();
            spaced = false;
        } else if (!line.empty()) {
            NewLine();  // the piece starts the next line and is broken there if it is still too wide
        } else {
            // At least one character per line, however narrow the box.
            const std::size_t taken = fitting > 0 ? fitting : NextCharacter(piece, 0);
            line.assign(piece.substr(0, taken));
            pos += taken;
            if (taken < piece.size()) NewLine();
        }
    }

    /// Ends the current line; text follows it, so the last line allowed is cut instead.
    void NewLine() {
        if (out.lines.size() + 1 >= maxLines) {
            out.lines.push_back(Ellipsized(std::move(line), width, measure));
            out.cut = true;
            done = true;
            return;
        }
        out.lines.push_back(std::move(line));
        line.clear();
        spaced = false;
    }

    bool RestIsBlank() const {
        for (std::size_t i = pos; i < text.size(); ++i)
            if (!IsSpace(text[i]) && text[i] != '\n') return false;
        return true;
    }

    std::string_view text;
    float width;
    std::size_t maxLines;
    const TextWidth& measure;
    TextLines out;
    std::string line;
    std::size_t pos = 0;
    bool spaced = false;
    bool done = false;
};

}  // namespace

TextLines LayOutText(std::string_view text, float width, int maxLines, const TextWidth& measure) {
    return LineBreaker(text, width, maxLines, measure).Run();
}

std::string FitLine(std::string_view text, float width, const TextWidth& measure) {
    const std::size_t fitting = FittingBytes(text, width, measure);
    if (fitting == text.size()) return std::string(text);
    return Ellipsized(std::string(text.substr(0, fitting)), width, measure);
}

std::size_t FittingBytes(std::string_view text, float width, const TextWidth& measure) {
    return Fit(std::string(), text, width, measure);
}

namespace {

/// One try of FitText at `pixelSize`.
FittedText FitAt(Renderer& renderer, std::string_view text, const TextBox& box, int pixelSize) {
    FittedText fitted;
    fitted.pixelSize = pixelSize;
    fitted.lineHeight = renderer.MeasureText("", pixelSize).y;
    if (fitted.lineHeight <= 0.0f) {
        fitted.text.lines.emplace_back(text);
        return fitted;
    }
    const TextWidth measure = [&](std::string_view run) {
        return run.empty() ? 0.0f : renderer.MeasureText(std::string(run), pixelSize).x + 2.0f * box.outlinePx;
    };
    if (box.wrap) {
        // The small slack keeps a box made exactly n lines high at n lines despite float rounding.
        const int maxLines = static_cast<int>((box.height - 2.0f * box.outlinePx + 0.01f) / fitted.lineHeight);
        fitted.text = LayOutText(text, box.width, maxLines, measure);
    } else {
        fitted.text.lines.push_back(FitLine(text, box.width, measure));
        fitted.text.cut = fitted.text.lines.front() != text;
    }
    fitted.height = fitted.lineHeight * static_cast<float>(fitted.text.lines.size()) + 2.0f * box.outlinePx;
    return fitted;
}

}  // namespace

FittedText FitText(Renderer& renderer, std::string_view text, const TextBox& box) {
    const int full = std::max(1, box.pixelSize);
    const int smallest = std::clamp(static_cast<int>(std::floor(static_cast<float>(full) * box.minScale)), 1, full);
    int size = full;
    if (!box.wrap && smallest < full) {
        // One line shrinks about in proportion to its overflow; hinting may want a pixel or two more.
        const float width = renderer.MeasureText(std::string(text), full).x + 2.0f * box.outlinePx;
        if (width > box.width && width > 0.0f)
            size = std::max(smallest, static_cast<int>(static_cast<float>(full) * box.width / width));
    }
    FittedText fitted = FitAt(renderer, text, box, size);
    while (fitted.text.cut && size > smallest) {
        // Wrapped text steps down a tenth of its size at a time; a line a pixel at a time.
        size = std::max(smallest, box.wrap ? std::min(size - 1, static_cast<int>(std::lround(size * 0.9f))) : size - 1);
        fitted = FitAt(renderer, text, box, size);
    }
    return fitted;
}

}  // namespace engine
