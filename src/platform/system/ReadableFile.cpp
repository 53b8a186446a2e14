/*
 * Turns a path into an owned descriptor of a regular file and reads from it. Open examines the
 * path, opens it, then examines the descriptor, and only then builds the object. ReadAll collects
 * bytes through Read, and ReadCheckedFile chains Open and ReadAll.
 */
#include "platform/system/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    // Seen only after lstat, since stat and fstat report what a link leads to.
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotAFile(mode_t mode) {
    const std::string kind = Kind(mode);
    // The fallback kind is already a whole phrase; the others are wrapped, as in "it is a FIFO,
    // not a regular file".
    return kind.starts_with("not") ? kind : "it is " + kind + ", not a regular file";
}

}  // namespace

std::optional<ReadableFile> ReadableFile::Open(const std::string& path, Links links, std::string& problem) {
    struct stat before {};
    // lstat describes the link itself, so under Links::Refuse a link fails the regular-file test
    // below; stat follows it.
    const int looked = links == Links::Refuse ? lstat(path.c_str(), &before) : stat(path.c_str(), &before);
    if (looked != 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(before.st_mode)) {
        problem = NotAFile(before.st_mode);
        return std::nullopt;
    }
    // Non-blocking and no controlling terminal: should the path be swapped for a FIFO or a device
    // after the look, opening it still returns at once, and the second look refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when a link has taken the path's place since the
        // look.
        problem = errno == ELOOP ? "it is a symbolic link, not a regular file" : std::strerror(errno);
        return std::nullopt;
    }
    struct stat after {};
    // Asks the descriptor, not the path, so the answer holds for the very file that will be read,
    // whatever the path names by now.
    if (fstat(fd, &after) != 0 || !S_ISREG(after.st_mode)) {
        problem = NotAFile(after.st_mode);
        close(fd);
        return std::nullopt;
    }
    return ReadableFile(fd, static_cast<std::uint64_t>(after.st_size));
}

// The source is left with -1, so its destructor does not close the descriptor the new object now
// owns.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), size(other.size) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    // Without this test, assigning an object to itself would close its own descriptor.
    if (this != &other) {
        if (fd >= 0) close(fd);
        fd = std::exchange(other.fd, -1);
        size = other.size;
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd >= 0) close(fd);
}

long ReadableFile::Read(void* into, std::size_t capacity) {
    for (;;) {
        const ssize_t got = read(fd, into, capacity);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

bool ReadableFile::Seek(std::uint64_t offset) {
    return lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

std::optional<std::vector<std::uint8_t>> ReadableFile::ReadAll(std::size_t maxBytes, std::string& problem) {
    const auto tooLong = [&] { problem = "longer than " + std::to_string(maxBytes) + " bytes"; };
    if (size > maxBytes) {
        tooLong();
        return std::nullopt;
    }
    // The recorded size is only a first guess. With 10 bytes recorded and a cap of 100, the first
    // read can fill 10, the buffer grows to 101, and the next read gives 0 and ends the loop.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room past the cap tells a file that grew beyond it.
        if (filled == bytes.size()) bytes.resize(std::min(maxBytes + 1, filled + 65536));
        // Still full after the resize means maxBytes + 1 bytes have been read, so the file is too
        // long.
        if (filled == bytes.size()) break;
        const long got = Read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            problem = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        tooLong();
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadCheckedFile(const std::string& path, std::size_t maxBytes, Links links,
                                                         std::string& problem) {
    std::optional<ReadableFile> file = ReadableFile::Open(path, links, problem);
    if (!file) return std::nullopt;
    return file->ReadAll(maxBytes, problem);
}

}  // namespace engine
