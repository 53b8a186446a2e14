#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;

/// Width in pixels of a run of UTF-8 at one font size; 0 for an empty run.
using TextWidth = std::function<float(std::string_view)>;

/// The ellipsis a cut text ends with (U+2026).
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

/// A text broken into lines for a box.
struct TextLines {
    std::vector<std::string> lines;
    /// True when text was left out: the last line then ends with kEllipsis.
    bool cut = false;
};

/// Breaks `text` into lines no wider than `width` pixels as `measure` measures them: at spaces and
/// newlines, before and after each CJK character (those scripts need no spaces), and, inside a word wider than
/// the box, between any two characters. UTF-8 sequences are never split. At most `maxLines` lines
/// (at least one); text beyond them is cut and the last line ends with an ellipsis. Measures only runs
/// about as long as a line, so a word of any length costs what its shown lines cost.
TextLines LayOutText(std::string_view text, float width, int maxLines, const TextWidth& measure);

/// `text` on one line: as it is when it fits `width`, else its longest start that fits with an ellipsis.
std::string FitLine(std::string_view text, float width, const TextWidth& measure);

/// Bytes of the longest start of `text` that fits `width`, ending between two UTF-8 sequences; 0 when
/// not even the first character fits.
std::size_t FittingBytes(std::string_view text, float width, const TextWidth& measure);

/// The box a text is fitted to, and how.
struct TextBox {
    /// The text's size before any shrinking, pixels.
    int pixelSize = 0;
    /// Smallest share of pixelSize the text may shrink to so that it fits; 1 keeps the size and cuts.
    float minScale = 1.0f;
    /// Pixels.
    float width = 0.0f;
    /// Pixels; only wrapped text heeds it: the lines that do not fit are cut.
    float height = 0.0f;
    /// Breaks the text into lines (LayOutText); otherwise it stays on one line (FitLine).
    bool wrap = false;
    /// Outline drawn around the glyphs, pixels: it widens every line by twice this.
    float outlinePx = 0.0f;

    bool operator==(const TextBox&) const = default;
};

/// A text fitted to a TextBox.
struct FittedText {
    TextLines text;
    /// The size it is drawn at, pixels.
    int pixelSize = 0;
    /// Pixels from one line to the next; 0 when the renderer has no font.
    float lineHeight = 0.0f;
    /// Pixels the lines take from the top of the first one's outline to the bottom of the last one's.
    float height = 0.0f;
};

/// Lays `text` out in `box` with the renderer's font: at its full size when it fits, else shrunk as little as
/// makes it fit (not below minScale), else cut at the smallest size allowed. Costs a few layouts of what
/// shows, so callers keep the result until the text or the box changes.
FittedText FitText(Renderer& renderer, std::string_view text, const TextBox& box);

}  // namespace engine
