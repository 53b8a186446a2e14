#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/FileSystem.h"

namespace engine {

/// A regular file open for reading, for everything the game reads from outside (settings, scripts,
/// cached pictures, saves). The path is checked to name a regular file before it is opened, and it is
/// opened without blocking and checked again once open, so a FIFO, a device or a folder in its place
/// is refused at once instead of stalling the game. Owns its descriptor; movable, not copyable.
class ReadableFile {
public:
    /// Opens `path` when it names a regular file (with Links::Refuse, when it is not a symbolic link
    /// either). On failure returns nullopt and sets `problem` to a few words saying why.
    static std::optional<ReadableFile> Open(const std::string& path, Links links, std::string& problem);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    /// The file's size in bytes when it was opened.
    std::uint64_t Size() const { return size; }

    /// Reads up to `capacity` bytes from the current position into `into`; 0 at the end, -1 on an
    /// error (interrupted reads are retried).
    long Read(void* into, std::size_t capacity);
    /// Moves the read position to `offset` bytes from the start; false when it cannot.
    bool Seek(std::uint64_t offset);

    /// The rest of the file, when it is at most `maxBytes` long: the size is checked before a byte is
    /// read, and reading stops one byte past the cap should the file grow meanwhile. On failure returns
    /// nullopt and sets `problem`.
    std::optional<std::vector<std::uint8_t>> ReadAll(std::size_t maxBytes, std::string& problem);

private:
    ReadableFile(int descriptor, std::uint64_t bytes) : fd(descriptor), size(bytes) {}

    int fd = -1;
    std::uint64_t size = 0;
};

/// Reads the whole regular file at `path` through ReadableFile, refusing one longer than `maxBytes`;
/// nullopt with `problem` set on any failure.
std::optional<std::vector<std::uint8_t>> ReadCheckedFile(const std::string& path, std::size_t maxBytes, Links links,
                                                         std::string& problem);

}  // namespace engine
