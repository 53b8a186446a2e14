#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {
namespace {

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

/// Words of three to nine letters, so that lines break at many different places.
std::string ManyWords(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out.append(static_cast<std::size_t>(3 + i * 5 % 7), static_cast<char>('a' + i % 26));
    }
    return out;
}

/// True when `text` is whole UTF-8: no sequence cut at either end or inside.
bool WholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

struct LongText {
    const char* name;
    std::string text;
};

/// The texts a server may send: thousands of words, one word longer than any line, scripts written
/// without spaces, and a word of two-byte letters.
const std::vector<LongText>& LongTexts() {
    static const std::vector<LongText> texts{
        {"three thousand words", ManyWords(3000)},
        {"one word of 60000 letters", std::string(60000, 'W')},
        {"CJK without spaces", Repeat("\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA", 5000)},
        {"words then one long word", "Update now " + std::string(3000, 'm') + " to play"},
        {"a long word of two-byte letters", Repeat("\xD0\x96", 4000)},
        {"paragraphs", Repeat("New levels!\nNew snakes.\n\n", 200)},
    };
    return texts;
}

void PrintTo(const LongText& text, std::ostream* os) { *os << text.name; }

/// Each character 10 pixels wide, CJK ones 20, like a font's advances; records the longest run measured.
struct FakeFont {
    std::size_t longestRun = 0;
    float operator()(std::string_view run) {
        longestRun = std::max(longestRun, run.size());
        float width = 0.0f;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const auto c = static_cast<unsigned char>(run[i]);
            if ((c & 0xC0) == 0x80) continue;
            width += c >= 0xE0 ? 20.0f : 10.0f;
        }
        return width;
    }
};

class TextLayoutTest : public testing::TestWithParam<LongText> {};

TEST_P(TextLayoutTest, EveryLineFitsItsBoxKeepsItsCharactersWholeAndMeasuresOnlyAboutALine) {
    const std::string& text = GetParam().text;
    for (const int maxLines : {12, 100000}) {
        FakeFont font;
        const TextWidth measure = [&font](std::string_view run) { return font(run); };
        const TextLines laid = LayOutText(text, 305.0f, maxLines, measure);
        SCOPED_TRACE(maxLines);
        ASSERT_FALSE(laid.lines.empty());
        EXPECT_LE(laid.lines.size(), static_cast<std::size_t>(maxLines));
        std::string joined;
        for (const std::string& line : laid.lines) {
            EXPECT_LE(FakeFont{}(line), 305.0f) << line;
            EXPECT_TRUE(WholeUtf8(line)) << line;
            joined += line;
        }
        // Lines are filled: a break comes where the next piece would not fit (a CJK character or a
        // letter of a long word is a piece of its own).
        if (!laid.cut) {
            EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(text));
        } else {
            EXPECT_EQ(laid.lines.size(), static_cast<std::size_t>(maxLines));
            EXPECT_TRUE(laid.lines.back().ends_with(kEllipsis));
        }
        EXPECT_LT(font.longestRun, 200u) << "measured runs far longer than a line";
    }
}

TEST_P(TextLayoutTest, TheRenderersFontKeepsEveryLineInsideItsBox) {
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(64, 64);
    ASSERT_NE(renderer, nullptr);
    if (renderer->MeasureText("", 20).y <= 0.0f) GTEST_SKIP() << "no font installed";
    struct Box {
        TextBox box;
        const char* shape;
    };
    const Box boxes[] = {
        {{48, 1.0f, 820.0f, 1500.0f, true, 0.0f}, "a 1080-wide notice"},
        {{24, 1.0f, 410.0f, 750.0f, true, 2.0f}, "a 540-wide notice, outlined"},
        {{44, 0.6f, 300.0f, 50.0f, false, 2.0f}, "a carousel label"},
        {{36, 0.6f, 96.0f, 120.0f, true, 0.0f}, "a narrow box"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.shape);
        const FittedText fitted = FitText(*renderer, GetParam().text, b.box);
        ASSERT_FALSE(fitted.text.lines.empty());
        if (b.box.wrap) {
            EXPECT_LE(fitted.height, b.box.height + 0.01f);
        } else {
            EXPECT_EQ(fitted.text.lines.size(), 1u);
        }
        EXPECT_GE(fitted.pixelSize, static_cast<int>(b.box.pixelSize * b.box.minScale));
        for (const std::string& line : fitted.text.lines)
            EXPECT_LE(renderer->MeasureText(line, fitted.pixelSize).x + 2.0f * b.box.outlinePx, b.box.width) << line;
    }
}

TEST(FitText, ALabelUpToAFifthTooWideShrinksWholeAndOneFarTooWideIsCutAtTheSmallestSize) {
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(64, 64);
    ASSERT_NE(renderer, nullptr);
    if (renderer->MeasureText("", 20).y <= 0.0f) GTEST_SKIP() << "no font installed";
    // A cut end can take as many bytes as the end it replaces ("gifts" and "gi" + U+2026).
    const std::string label = "play runs and take the gifts";
    const float full = renderer->MeasureText(label, 40).x + 4.0f;
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        for (float width = full * 0.8f; width < full; width += 1.0f) {
            const FittedText shrunk = FitText(*renderer, label, {40, 0.6f, width, 48.0f, wrap, 2.0f});
            EXPECT_EQ(shrunk.text.lines, std::vector<std::string>{label}) << width;
            EXPECT_FALSE(shrunk.text.cut) << width;
            EXPECT_GE(shrunk.pixelSize, 24);
        }
        const FittedText cut = FitText(*renderer, label, {40, 0.6f, full * 0.4f, 48.0f, wrap, 2.0f});
        EXPECT_TRUE(cut.text.cut);
        EXPECT_EQ(cut.pixelSize, 24);
        EXPECT_TRUE(cut.text.lines.back().ends_with(kEllipsis));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextLayoutTest, testing::ValuesIn(LongTexts()),
                         [](const testing::TestParamInfo<LongText>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(TextLayout, BreaksAtSpacesWhereItCanAndBetweenCharactersWhereItMust) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ROCKET + BOMB", 80.0f, {"ROCKET +", "BOMB"}},
        {"ROCKET + BOMB", 130.0f, {"ROCKET + BOMB"}},
        {"abcdefghij", 40.0f, {"abcd", "efgh", "ij"}},
        {"go abcdefghij", 40.0f, {"go", "abcd", "efgh", "ij"}},
        {"  spaced   out  ", 100.0f, {"spaced out"}},
        {"two\n\nparagraphs\n", 200.0f, {"two", "", "paragraphs"}},
        // Each CJK character may start a line, so a run of them fills the line a word leaves room in.
        {"ab \xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B", 60.0f, {"ab \xE6\xBC\xA2", "\xE5\xAD\x97\xE3\x81\x8B"}},
        // However narrow the box, a line holds one character, so the layout always ends.
        {"\xD0\x96\xD0\x96", 5.0f, {"\xD0\x96", "\xD0\x96"}},
    };
    for (const Case& c : cases) {
        const TextLines laid = LayOutText(c.text, c.width, 100, FakeFont{});
        EXPECT_EQ(laid.lines, c.lines) << c.text;
        EXPECT_FALSE(laid.cut) << c.text;
    }
}

TEST(TextLayout, TextPastTheLastLineIsCutWithAnEllipsisThatFits) {
    const TextLines laid = LayOutText("one two three four five six", 95.0f, 2, FakeFont{});
    const std::string ellipsis(kEllipsis);
    EXPECT_EQ(laid.lines, (std::vector<std::string>{"one two", "three" + ellipsis}));
    EXPECT_TRUE(laid.cut);
    EXPECT_FALSE(LayOutText("one two", 95.0f, 1, FakeFont{}).cut) << "text that fits is never cut";

    EXPECT_EQ(FitLine("NOT ENOUGH GEMS", 80.0f, FakeFont{}), "NOT EN" + ellipsis);
    EXPECT_EQ(FitLine("NOT ENOUGH GEMS", 150.0f, FakeFont{}), "NOT ENOUGH GEMS");
    // The cut never leaves a space before the ellipsis.
    EXPECT_EQ(FitLine("NOT ENOUGH", 50.0f, FakeFont{}), "NOT" + ellipsis);
}

}  // namespace
}  // namespace engine
