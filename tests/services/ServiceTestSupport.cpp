/*
 * Helpers for the service tests: a picture and text as plain data, and two objects that replace
 * process-wide state while they live. FakeOpener writes a shell script that logs its argument to a
 * file, which Opened() then reads back. ScopedClock clears the clock hook at its end rather than
 * putting an earlier one back, so two must not overlap.
 */
#include "services/ServiceTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/render/PixelImage.h"
#include "platform/system/FileSystem.h"
#include "services/GameHelper.h"

namespace testsupport {

std::vector<std::uint8_t> PngBytes(int width, int height) {
    // The process id keeps test programs that run side by side off each other's file.
    const std::string path = "/tmp/snakeclimb-png-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                             std::to_string(::getpid()) + ".png";
    engine::SavePng(engine::PixelImage::Create(width, height, {30, 160, 90, 255}), path);
    auto bytes = engine::ReadAllBytes(path);
    std::remove(path.c_str());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

ScopedClock::ScopedClock(std::int64_t seconds) {
    // Ticks of 100 ns, 10,000,000 to the second: `seconds` = 2 gives kTicksTo1970 + 20,000,000.
    constexpr std::int64_t kTicksTo1970 = 621'355'968'000'000'000;
    game::GameHelper::localClock = [seconds] { return kTicksTo1970 + seconds * 10'000'000; };
}

ScopedClock::~ScopedClock() { game::GameHelper::localClock = nullptr; }

FakeOpener::FakeOpener(const std::string& dir) : folder(dir) {
    if (const char* path = std::getenv("PATH")) oldPath = path;
    std::ofstream script(folder + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << folder << "/opened'\n";
    script.close();
    chmod((folder + "/xdg-open").c_str(), 0755);
    // Replaces PATH rather than extending it: the script's folder is searched first, and the two
    // system folders keep ordinary commands within reach.
    setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
}

FakeOpener::~FakeOpener() { setenv("PATH", oldPath.c_str(), 1); }

std::vector<std::string> FakeOpener::Opened(std::size_t count) const {
    std::vector<std::string> lines;
    // The script runs in its own process, so the file is read afresh every 10 ms; after 200 tries
    // the lines found so far are returned.
    for (int i = 0; i < 200; ++i) {
        lines.clear();
        std::ifstream in(folder + "/opened");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
}

}  // namespace testsupport
