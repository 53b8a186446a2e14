#include "app/OutputPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Quote.h"

namespace game {

namespace {

namespace fs = std::filesystem;

/// Whether `a` and `b` name one file: the same place once links are followed, or one file by two names.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
    if (ec) return false;
    const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && left == right;
}

/// Opens `path` for writing without emptying it, and removes it again when it was made for the check.
std::string Writable(const fs::path& path) {
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    if (!existed) fs::remove(path, ec);
    return {};
}

}  // namespace

std::string CheckOutputPath(const std::string& option, const std::string& path,
                            const std::vector<fs::path>& ownFiles) {
    const bool own = std::any_of(ownFiles.begin(), ownFiles.end(),
                                 [&path](const fs::path& file) { return !file.empty() && SameFile(path, file); });
    if (own) return option + ": " + engine::Quote(path) + " is one of the game's own files; name another";
    if (std::string problem = Writable(path); !problem.empty())
        return option + ": cannot write " + engine::Quote(path) + " (" + problem + ")";
    return {};
}

}  // namespace game
