#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

/// The bytes of a PNG of width x height pixels, one colour.
std::vector<std::uint8_t> PngBytes(int width, int height);
std::string Text(const std::vector<std::uint8_t>& bytes);

/// Sets the game's local clock to `seconds` since 1970 for its life.
class ScopedClock {
public:
    explicit ScopedClock(std::int64_t seconds);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

/// Puts a stand-in xdg-open first on PATH for its life; Opened() lists the addresses it was given.
class FakeOpener {
public:
    explicit FakeOpener(const std::string& folder);
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;
    /// Waits up to two seconds for `count` addresses.
    std::vector<std::string> Opened(std::size_t count = 0) const;

private:
    std::string folder;
    std::string oldPath;
};

}  // namespace testsupport
