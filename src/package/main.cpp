// Writes the files an installed game carries beside its program, from the game's own code:
//   sc_package_files icon SIZE FILE   the menu icon, SIZE x SIZE pixels, as a PNG
//   sc_package_files man FILE         the manual page, from the same option table as --help
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/ManPage.h"
#include "platform/render/PixelImage.h"
#include "scenes/Art.h"

namespace {

constexpr int kLargestIcon = 1024;

int Usage() {
    std::fputs("usage: sc_package_files icon SIZE FILE | man FILE\n", stderr);
    return 2;
}

int WriteIcon(const std::string& sizeText, const std::string& path) {
    int size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > kLargestIcon)
        return Usage();
    if (engine::SavePng(game::art::AppIcon(size), path)) return 0;
    std::fprintf(stderr, "sc_package_files: cannot write %s\n", path.c_str());
    return 1;
}

int WriteManPage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << game::ManPage();
    if (out.flush()) return 0;
    std::fprintf(stderr, "sc_package_files: cannot write %s\n", path.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "icon" && argc == 4) return WriteIcon(argv[2], argv[3]);
    if (what == "man" && argc == 3) return WriteManPage(argv[2]);
    return Usage();
}
