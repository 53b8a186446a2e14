#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ManPage.h"
#include "app/Options.h"
#include "app/Version.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The page as `man` lays it out, on lines wide enough that no option's line wraps; groff's warnings
/// (a bad request, a broken font change) go to `warnings`.
std::string Rendered(const std::string& page, std::string& warnings) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto source = dir / ("snakeclimb-man-" + std::to_string(::getpid()) + ".6");
    const auto errors = dir / ("snakeclimb-man-" + std::to_string(::getpid()) + ".err");
    std::ofstream(source) << page;
    const std::string command =
        "groff -man -Tascii -ww -rLL=200n -P-cbou '" + source.string() + "' 2>'" + errors.string() + "'";
    std::string shown;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shown.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0);
    }
    std::ifstream in(errors);
    warnings.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(source);
    std::filesystem::remove(errors);
    return shown;
}

TEST(ManPageTest, ShowsEveryOptionOfTheHelpTableUnderItsVersion) {
    std::string warnings;
    const std::vector<std::string> lines = Lines(Rendered(game::ManPage(), warnings));
    EXPECT_EQ(warnings, "");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("SNAKECLIMB(6)"), std::string::npos) << lines[0];
    EXPECT_NE(lines.back().find(std::string("snakeclimb ") + game::kVersion), std::string::npos) << lines.back();
    for (const game::Options::Help& row : game::Options::Table()) {
        const std::string heading = "       " + row.name + (row.value.empty() ? "" : " " + row.value);
        int shown = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(heading, 0) != 0) continue;
            // A short heading shares its line with the text; a long one has it on the next line.
            const std::string rest = lines[i].substr(heading.size()) + (i + 1 < lines.size() ? lines[i + 1] : "");
            shown += rest.find(row.text) != std::string::npos;
        }
        EXPECT_EQ(shown, 1) << row.name;
    }
}

// A bare dash prints as a hyphen (and cannot be searched for as an option), and a line opening with a dot
// or a quote is read as a request: neither may leak from the help texts into the page.
TEST(ManPageTest, EveryLineIsAKnownRequestOrEscapedText) {
    const std::set<std::string> requests{"TH", "SH", "TP", "PP", "B", "BI", "BR", "I", "RI"};
    for (const std::string& line : Lines(game::ManPage())) {
        if (line.empty() || line.rfind(".TH ", 0) == 0) continue;  // the title's date keeps its dashes
        if (line[0] == '.' || line[0] == '\'') {
            EXPECT_TRUE(requests.count(line.substr(1, line.find(' ') - 1))) << line;
        }
        for (std::size_t at = line.find('-'); at != std::string::npos; at = line.find('-', at + 1))
            EXPECT_TRUE(at > 0 && line[at - 1] == '\\') << line;
    }
}

}  // namespace
