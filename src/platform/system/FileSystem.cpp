/*
 * Finds the user's data folder, and tests, reads and replaces whole files, telling failure by a
 * false or empty result. Reading is left to ReadCheckedFile, while writing fills and syncs a
 * temporary file before renaming it over the target. The data folder comes from SDL when SDL's
 * reading of the environment agrees with the XDG rules; otherwise, or when SDL gives none, it is
 * worked out and created here.
 */
#include "platform/system/FileSystem.h"

#include <SDL.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/system/ReadableFile.h"
#include "platform/system/StagedOutput.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "snakeclimb";

// Loops because write may take fewer bytes than asked: if 6 of 10 are taken, the next pass offers
// the remaining 4. A call interrupted by a signal is simply repeated.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // Holds the strings that `entry` points to, so pw_dir must be copied into the result before
    // this buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0, with `found` left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// Leaves exactly one slash at the end: "/data//" gives "/data/", and "/" stays "/".
std::string WithSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + '/';
}

// SDL misreads an empty XDG_DATA_HOME or HOME and takes a relative XDG_DATA_HOME as it stands,
// where the XDG rules ignore both.
bool PrefPathFollowsTheRule() {
    // An empty or relative value gives false even when HOME is good, which sends DataFolder to
    // UserDataFolder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) return xdg[0] == '/';
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] != '\0';
}

// The rule SDL_GetPrefPath follows with no organisation, for the cases where SDL does not.
std::string UserDataFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = WithSlash(xdg);
    } else {
        std::string home = HomeFolder();
        if (home.empty()) return {};
        base = WithSlash(home) + ".local/share/";
    }
    std::string folder = base + kAppFolder + '/';
    return CreateDirectory(folder) ? folder : std::string();
}

} // namespace

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

bool CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so its result cannot tell
    // success; looking at the path afterwards does.
    return DirectoryExists(path);
}

bool FileExists(const std::string& path, Links links) {
    std::error_code error;
    if (path.empty()) return false;
    // symlink_status describes the link itself, which is never a regular file.
    const auto status = links == Links::Follow ? std::filesystem::status(path, error)
                                               : std::filesystem::symlink_status(path, error);
    return std::filesystem::is_regular_file(status);
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, Links links, std::size_t maxBytes) {
    std::string problem;
    return ReadCheckedFile(path, maxBytes, links, problem);
}

bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::string temporary = TemporaryNameBeside(path);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Synced before the rename, or a crash could leave the new name on data that never reached the
    // disk.
    bool written = WriteFully(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    // close stands first so that the descriptor is released after a failed write too.
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string DataFolder(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (PrefPathFollowsTheRule()) {
        // The returned string belongs to the caller and is released with SDL_free once copied.
        if (char* path = SDL_GetPrefPath(nullptr, kAppFolder)) {
            std::string folder = path;
            SDL_free(path);
            return folder;
        }
    }
    return UserDataFolder();
}

} // namespace engine
